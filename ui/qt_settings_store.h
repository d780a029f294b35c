#pragma once
// The per-user settings store on QSettings: an INI file under the XDG config folder,
// organisation and application "Drommel", values as text.
//
// Every read looks at the file as it is now, so a change made on disk is seen. Writes are
// collected and go out together on flush(): the file is replaced whole and at once, or not at
// all. A write that failed leaves nothing behind, neither on disk nor in what is read later.
#include "ui/services.h"

#include <map>
#include <string>

namespace ui {

class QtSettingsStore : public SettingsStore {
public:
    std::optional<std::string> read(const std::string& section, const std::string& key) override;
    void write(const std::string& section, const std::string& key,
               const std::string& value) override;
    bool flush() override;
    std::string location() const override;

private:
    std::map<std::string, std::string> pending_; // "section/key" -> value
};

} // namespace ui
