#pragma once
// The per-user settings store on QSettings: an INI file under the XDG config folder,
// organisation and application "Drommel", values as text.
#include "ui/services.h"

#include <QSettings>

#include <memory>

namespace ui {

class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();
    std::optional<std::string> read(const std::string& section, const std::string& key) override;
    void write(const std::string& section, const std::string& key,
               const std::string& value) override;
    bool flush() override;
    std::string location() const override;

private:
    std::unique_ptr<QSettings> settings_;
};

} // namespace ui
