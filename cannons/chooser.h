#pragma once
// The cannon chooser "Выбор пушки": the cannons of the cannon folders listed by name, the
// selected one's two pictures and two names, and "OK". It is loaded on its first use and only
// hidden afterwards, so later uses show the same list and selection without reading anything.
#include "ui/model/controls.h"
#include "ui/model/dialog_controls.h"
#include "ui/model/form.h"
#include "ui/model/texts.h"

#include <string>
#include <vector>

class Game;

namespace cannons {

// The hidden file list: the cannon files, entry by entry, and the selected one.
struct FileList {
    std::vector<std::string> files; // full paths
    int listIndex = -1;
};

struct ChooserObjects {
    explicit ChooserObjects(ui::Form& form);
    ui::ListBox dr; // the folder of the cannon files, disabled
    ui::ListBox ds; // its drive (the root of the file system here), disabled
    FileList fl;
    ui::PictureBox pctL, pctR;
    ui::PushButton cmdOK;
    ui::TextField txt; // hidden: the full path of the cannon shown
    ui::TextField txtPNm, txtANm;
    ui::ListBox lstNms; // one entry per file of fl, in the same order
};

class Chooser : public ui::FormOf<ChooserObjects> {
public:
    explicit Chooser(Game& game);

    // The folders whose cannon files the chooser lists, in this order.
    std::vector<std::string> cannonFolders() const;

    static constexpr const char* kNoCannons =
        QT_TRANSLATE_NOOP("Drommel", "Критическая ошибка 13:\rнет файлов KAV!");

protected:
    void onLoad() override;

private:
    void buildNamesList();
    // Selects entry `index` of the file list and shows that cannon, or says what is wrong.
    void selectFile(int index);
    // Selects entry `index` during the first reading, which reads only the names (a damaged
    // file is only listed; a selection that lands on it later says what is wrong), and gives its
    // list entry: the cannon's name, or the file name when the names are not whole.
    std::string listFile(int index);
    Game& game_;
};

} // namespace cannons
