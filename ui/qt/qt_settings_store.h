#pragma once
// The per-user settings store on QSettings: an INI file under the XDG config folder,
// organisation and application "Drommel", values as text. The file is looked at before
// QSettings touches it: one that is not a readable regular file of a sensible size (a named
// pipe, a folder, a device, a huge or unreadable file) reads as empty, and the game never
// writes over it.
//
// Every read looks at the file as it is now, so a change made on disk is seen. Writes are
// collected and go out together on flush(): the file is replaced whole and at once, or not at
// all (ui/files/whole_file_writer.h), never larger than the bound it is read with. A write that
// failed leaves nothing behind, neither on disk nor in what is read later. QSettings only reads;
// the text is written by ui/files/ini_text.h in QSettings' own layout.
#include "ui/model/services.h"

#include <QSettings>

#include <map>

namespace ui {

// No hand-edited settings file of ten values comes near this.
inline constexpr std::size_t kMaxSettingsFileBytes = 64u << 10;

class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();                                 // the per-user file
    explicit QtSettingsStore(const std::string& file); // this file
    std::optional<std::string> read(const std::string& section, const std::string& key) override;
    void write(const std::string& section, const std::string& key,
               const std::string& value) override;
    bool flush() override;
    std::string location() const override;

    // Where QSettings keeps the per-user INI file of "Drommel" (honouring QSettings::setPath).
    static std::string userFile();

private:
    std::string file_;
    bool refused_ = false; // the file was not one to use at start-up: defaults, never saved
    // Written values wait here for flush(), which sends them all or none.
    std::map<QString, QString> pending_;
};

} // namespace ui
