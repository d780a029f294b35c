#include "ui/qt/qt_settings_store.h"

#include "ui/files/file_read.h"
#include "ui/files/ini_text.h"
#include "ui/files/whole_file_writer.h"

#include <QDir>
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

// A QSettings that has written nothing reads the file again whenever it changed on disk.
// Values of a QSettings whose save failed would stay in Qt's shared cache of the file and be
// read back as if saved: that is why this store never writes through one on the file itself.
QSettings openForReading(const std::string& file) {
    return QSettings(QString::fromStdString(file), QSettings::IniFormat);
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
    if (const std::string problem = problemWith(file_); !problem.empty()) {
        reportFileProblem(file_, problem,
                          "the settings read as defaults and are not saved over it");
        refused_ = true;
    }
}

std::optional<std::string> QtSettingsStore::read(const std::string& section,
                                                 const std::string& key) {
    if (auto it = pending_.find(keyPath(section, key)); it != pending_.end())
        return it->second.toStdString();
    // Looked at before every read: the file may have been swapped since the last one.
    if (refused_ || !problemWith(file_).empty())
        return std::nullopt;
    const QVariant v = openForReading(file_).value(keyPath(section, key));
    if (!v.isValid())
        return std::nullopt;
    return v.toString().toStdString();
}

void QtSettingsStore::write(const std::string& section, const std::string& key,
                            const std::string& value) {
    pending_[keyPath(section, key)] = QString::fromStdString(value);
}

bool QtSettingsStore::flush() {
    const auto values = std::move(pending_);
    pending_.clear(); // saved or not, they are not read back from here
    if (refused_)
        return false;
    if (values.empty())
        return true;
    // Saving reads the file again: look at it and its lock first, they may have been replaced
    // while the game ran.
    std::string problem = problemWith(file_);
    if (problem.empty())
        problem = lockProblem(file_);
    if (!problem.empty()) {
        reportFileProblem(file_, problem, "the settings are not saved over it");
        return false;
    }

    // The new file is what is stored with what is new on top,
    const QSettings stored = openForReading(file_);
    if (stored.status() == QSettings::AccessError) {
        reportFileProblem(file_, "cannot be read", "the settings are not saved over it");
        return false; // what cannot be read cannot be kept
    }
    std::map<QString, QVariant> all;
    for (const QString& key : stored.allKeys())
        all[key] = stored.value(key);
    for (const auto& [key, value] : values)
        all[key] = value;

    // and it replaces the stored file in one step: a reader sees the old file or the new one.
    // A text the reader would refuse is not written at all.
    if (!QDir().mkpath(QFileInfo(QString::fromStdString(file_)).absolutePath())) {
        reportFileProblem(file_, "its folder cannot be made", "the settings are not saved");
        return false;
    }
    const QByteArray text = iniText(all);
    const FileWrite written = writeWholeFile(
        file_, std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
        kMaxSettingsFileBytes);
    if (!written.written)
        reportFileProblem(file_, written.problem,
                          "the settings are not saved, the file is as it was");
    return written.written;
}

std::string QtSettingsStore::location() const {
    return file_;
}

} // namespace ui
