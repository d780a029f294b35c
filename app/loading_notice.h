#pragma once
// The loading notice: a small box without a caption that says what is being read, over
// whatever screen is current. It never becomes current and is never unloaded.
#include "ui/model/dialog_controls.h"
#include "ui/model/form.h"
#include "ui/model/scene.h"

class Game;

struct NoticeObjects {
    explicit NoticeObjects(ui::Form& form);
    ui::EtchedFrame fra;
    ui::Label lbl; // inside fra
};

class LoadingNotice : public ui::FormOf<NoticeObjects> {
public:
    explicit LoadingNotice(Game& game);
};
