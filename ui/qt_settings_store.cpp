#include "ui/qt_settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

namespace ui {
namespace {

// A QSettings that has written nothing reads the file again whenever it changed on disk.
// Pending writes of a QSettings whose save failed would stay in Qt's shared cache of the file
// and be read back as if saved; that is why this store never writes through one.
std::unique_ptr<QSettings> openStore() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Drommel",
                                       "Drommel");
}

QString keyPath(const std::string& section, const std::string& key) {
    return QString::fromStdString(section + "/" + key);
}

} // namespace

std::optional<std::string> QtSettingsStore::read(const std::string& section,
                                                 const std::string& key) {
    const QVariant v = openStore()->value(keyPath(section, key));
    if (!v.isValid())
        return std::nullopt;
    return v.toString().toStdString();
}

void QtSettingsStore::write(const std::string& section, const std::string& key,
                            const std::string& value) {
    pending_[section + "/" + key] = value;
}

bool QtSettingsStore::flush() {
    if (pending_.empty())
        return true;
    const auto values = std::move(pending_);
    pending_.clear();

    // The new file is put together in a scratch folder, from what is stored and what is new,
    auto stored = openStore();
    if (stored->status() == QSettings::AccessError)
        return false; // what cannot be read cannot be kept
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return false;
    const QString draftPath = scratch.filePath("Drommel.ini");
    {
        QSettings draft(draftPath, QSettings::IniFormat);
        for (const QString& key : stored->allKeys())
            draft.setValue(key, stored->value(key));
        for (const auto& [key, value] : values)
            draft.setValue(QString::fromStdString(key), QString::fromStdString(value));
        draft.sync();
        if (draft.status() != QSettings::NoError)
            return false;
    }
    QFile draftFile(draftPath);
    if (!draftFile.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = draftFile.readAll();

    // then replaces the stored file in one step: a reader sees the old file or the new one.
    const QString target = stored->fileName();
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(text);
    return out.commit();
}

std::string QtSettingsStore::location() const {
    return openStore()->fileName().toStdString();
}

} // namespace ui
