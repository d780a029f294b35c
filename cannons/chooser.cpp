#include "cannons/chooser.h"

#include "app/declare.h"
#include "cannons/cannon_file.h"
#include "ui/files/file_list.h"
#include "ui/model/runtime.h"
#include "ui/model/texts.h"

namespace cannons {

namespace {

ui::FormDesign chooserDesign() {
    ui::FormDesign d;
    d.caption = QT_TRANSLATE_NOOP("Drommel", "Выбор пушки");
    d.clientWidth = 5370;
    d.clientHeight = 3525;
    d.menuPointer = false;
    d.onTop = true;     // over the screen it was opened from
    d.closable = false; // it ends only through "OK", with a cannon that was shown
    return d;
}

std::string fileNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder and each folder above it, the way a folder list shows an open path.
std::vector<std::string> openFolders(const std::string& folder) {
    std::vector<std::string> entries{"/"};
    std::string indent;
    std::size_t from = 0;
    while (from < folder.size()) {
        const std::size_t slash = folder.find('/', from);
        const std::size_t to = slash == std::string::npos ? folder.size() : slash;
        if (to > from) {
            indent += "  ";
            entries.push_back(indent + folder.substr(from, to - from));
        }
        from = to + 1;
    }
    return entries;
}

} // namespace

ChooserObjects::ChooserObjects(ui::Form& f)
    : dr(f.controls(), "dr", {0, 0, 2055, 2790}, false),
      ds(f.controls(), "ds", {0, 2880, 2055, 315}, false),
      pctL(f.controls(), "pctL", {4560, 120, 615, 615}),
      pctR(f.controls(), "pctR", {4560, 840, 615, 615}),
      cmdOK(f.controls(), "cmdOK", {4440, 1680, 855, 255}, "OK"),
      txt(f.controls(), "txt", {1320, 2040, 255, 285}, false),
      txtPNm(f.controls(), "txtPNm", {0, 3240, 2535, 285}),
      txtANm(f.controls(), "txtANm", {2640, 3240, 2655, 285}),
      lstNms(f.controls(), "lstNms", {2160, 0, 2175, 3180}) {}

Chooser::Chooser(Game& game) : FormOf(game.rt, chooserDesign()), game_(game) {}

std::vector<std::string> Chooser::cannonFolders() const {
    // The shipped cannons first, then the player's own ones (which may not exist yet).
    std::vector<std::string> folders{runtime().programFile("Images")};
    const std::string own = runtime().system.userCannonFolder();
    if (!own.empty() && own != folders.front())
        folders.push_back(own);
    return folders;
}

void Chooser::onLoad() {
    ChooserObjects& o = obj();
    o.lstNms.onClick = [this] {
        game_.PlaySnd("sel.wav");
        selectFile(obj().lstNms.listIndex());
    };
    o.cmdOK.onClick = [this] {
        game_.PlaySnd("sel.wav");
        hide(); // ends the wait of whoever opened the chooser
    };

    const std::vector<std::string> folders = cannonFolders();
    o.ds.addItem("/");
    o.ds.setListIndex(0);
    for (const std::string& entry : openFolders(folders.front()))
        o.dr.addItem(entry);
    o.dr.setListIndex(o.dr.listCount() - 1);
    for (const std::string& folder : folders)
        for (const std::string& name : ui::filesWithExtension(folder, "kav"))
            o.fl.files.push_back(folder + "/" + name);

    if (o.fl.files.empty()) {
        runtime().dialogs.messageBox(kNoCannons);
        runtime().system.endNow();
        return;
    }
    buildNamesList();
}

void Chooser::buildNamesList() {
    ChooserObjects& o = obj();
    o.lstNms.clear();
    const int n = static_cast<int>(o.fl.files.size());
    for (int i = 0; i < n; ++i) {
        game_.ShowLoadingNotice(
            ui::translated(QT_TRANSLATE_NOOP("Drommel", "Подождите, идет загрузка... (%1/%2)"),
                           {std::to_string(i + 1), std::to_string(n)}));
        o.lstNms.addItem(listFile(i));
    }
    o.lstNms.setListIndex(0); // shows the first cannon through the names list's click
    o.fl.listIndex = o.lstNms.listIndex();
    game_.HideLoadingNotice();
}

std::string Chooser::listFile(int index) {
    ChooserObjects& o = obj();
    o.fl.listIndex = index;
    game_.PlaySnd("sel.wav");
    const std::string& path = o.fl.files[static_cast<std::size_t>(index)];
    // Only the names: the chooser is not shown yet, and the cannon it shows first is loaded
    // whole once the list stands. So the reading costs what the list shows, however large the
    // files are; a damaged picture part says so when its entry is selected.
    try {
        return ReadCannonNames(path).PName;
    } catch (const CannonFileError&) {
        return fileNameOf(path); // still listed, so that the player can see what is wrong
    }
}

void Chooser::selectFile(int index) {
    ChooserObjects& o = obj();
    if (index < 0 || index >= static_cast<int>(o.fl.files.size()))
        return;
    o.fl.listIndex = index;
    game_.PlaySnd("sel.wav");
    const std::string path = o.fl.files[static_cast<std::size_t>(index)];
    CannonInfo cannon;
    std::string problem;
    try {
        cannon = LoadCannon(path);
    } catch (const CannonFileError& e) {
        problem = e.what();
        try {
            cannon = ReadCannonNames(path); // no pictures, but the names when they are whole
        } catch (const CannonFileError&) {
        }
    }
    o.pctL.setPicture(cannon.PicLeft);
    o.pctR.setPicture(cannon.PicRight);
    o.txtPNm.setText(cannon.PName);
    o.txtANm.setText(cannon.AName);
    o.txt.setText(path);
    if (!problem.empty())
        runtime().dialogs.messageBox(problem);
}

} // namespace cannons
