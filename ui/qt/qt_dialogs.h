#pragma once
#include "ui/model/services.h"

namespace ui {

// Message and input boxes titled with the game's application name.
class QtDialogs : public Dialogs {
public:
    void messageBox(const std::string& text) override;
    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
};

} // namespace ui
