#pragma once
// The game's built translations (translations/drommel_<code>.qm), for the pictures with words in
// them: each is drawn once more in every translation's language.
#include <QString>
#include <QTranslator>

#include <memory>
#include <optional>
#include <vector>

struct Translation {
    QString code; // "en", ...
    std::shared_ptr<QTranslator> translator;
    // A text marked QT_TRANSLATE_NOOP("Drommel", ...) in this language (as it is without one).
    QString text(const char* russian) const;
    // A file name with the language's code before its extension: "captions_en.png".
    QString fileName(const QString& russianName) const;
};

// Every translation in `dir`, loaded; none for an empty `dir`, and nothing (with a line on
// standard error) when the folder has none or one cannot be loaded.
std::optional<std::vector<Translation>> loadTranslations(const QString& dir);
