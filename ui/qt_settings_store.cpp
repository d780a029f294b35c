#include "ui/qt_settings_store.h"

#include "ui/file_read.h"

#include <QFileInfo>

namespace ui {

namespace {

QString keyPath(const std::string& section, const std::string& key) {
    return QString::fromStdString(section + "/" + key);
}

// Why the file (or its lock) must not be handed to QSettings; empty when it may be.
std::string problemWith(const std::string& file) {
    const FileRead r = readRegularFile(file, kMaxSettingsFileBytes);
    if (r.bytes || r.missing)
        return {};
    return r.problem;
}

std::string lockProblem(const std::string& file) {
    // QSettings reads a lock file it finds; it must be a small regular file too.
    const FileRead r = readRegularFile(file + ".lock", 4096);
    if (r.bytes || r.missing)
        return {};
    return "its lock file " + file + ".lock is " + r.problem;
}

} // namespace

std::string QtSettingsStore::userFile() {
    // QSettings alone knows its folder for the user scope (QSettings::setPath may have moved it),
    // and it reads its files as soon as it is made. Ask one whose name no file has, so that no
    // file of ours is opened before it has been looked at.
    const QSettings probe(QSettings::IniFormat, QSettings::UserScope,
                          QStringLiteral("Drommel.path-probe"), QStringLiteral("none"));
    const QString folder = QFileInfo(QFileInfo(probe.fileName()).path()).path();
    return (folder + QStringLiteral("/Drommel/Drommel.ini")).toStdString();
}

QtSettingsStore::QtSettingsStore() : QtSettingsStore(userFile()) {}

QtSettingsStore::QtSettingsStore(const std::string& file) : file_(file) {
    if (const std::string problem = problemWith(file_); !problem.empty())
        reportFileProblem(file_, problem,
                          "the settings read as defaults and are not saved over it");
    else
        settings_ =
            std::make_unique<QSettings>(QString::fromStdString(file_), QSettings::IniFormat);
}

std::optional<std::string> QtSettingsStore::read(const std::string& section,
                                                 const std::string& key) {
    if (auto it = pending_.find(keyPath(section, key)); it != pending_.end())
        return it->second.toStdString();
    if (!settings_)
        return std::nullopt;
    const QVariant v = settings_->value(keyPath(section, key));
    if (!v.isValid())
        return std::nullopt;
    return v.toString().toStdString();
}

void QtSettingsStore::write(const std::string& section, const std::string& key,
                            const std::string& value) {
    pending_[keyPath(section, key)] = QString::fromStdString(value);
}

bool QtSettingsStore::flush() {
    if (!settings_)
        return false;
    // Saving reads the file again and takes its lock: look at both first, they may have been
    // replaced while the game ran.
    std::string problem = problemWith(file_);
    if (problem.empty())
        problem = lockProblem(file_);
    if (!problem.empty()) {
        reportFileProblem(file_, problem, "the settings are not saved over it");
        return false;
    }
    for (const auto& [key, value] : pending_)
        settings_->setValue(key, value);
    pending_.clear();
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

std::string QtSettingsStore::location() const {
    return file_;
}

} // namespace ui
