#include "ui/qt_settings_store.h"

namespace ui {

QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Drommel",
                                            "Drommel")) {}

static QString keyPath(const std::string& section, const std::string& key) {
    return QString::fromStdString(section + "/" + key);
}

std::optional<std::string> QtSettingsStore::read(const std::string& section,
                                                 const std::string& key) {
    const QVariant v = settings_->value(keyPath(section, key));
    if (!v.isValid())
        return std::nullopt;
    return v.toString().toStdString();
}

void QtSettingsStore::write(const std::string& section, const std::string& key,
                            const std::string& value) {
    settings_->setValue(keyPath(section, key), QString::fromStdString(value));
}

bool QtSettingsStore::flush() {
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

std::string QtSettingsStore::location() const {
    return settings_->fileName().toStdString();
}

} // namespace ui
