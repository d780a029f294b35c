/*
 * Loads each compiled translation file from a folder and offers per-language text lookup and file
 * naming for pictures that contain words.
 */
#include "translations.h"

#include "ui/model/texts.h"

#include <QDir>
#include <cstdio>

QString Translation::text(const char* russian) const {
    const QString shown = translator->translate(ui::kTextContext, russian);
    // A null result means the translator has no entry, so the Russian source text is shown
    // unchanged.
    return shown.isNull() ? QString::fromUtf8(russian) : shown;
}

QString Translation::fileName(const QString& russianName) const {
    const qsizetype dot = russianName.lastIndexOf(QLatin1Char('.'));
    // lastIndexOf puts the code before the final extension only, so "a.b.png" with "en" becomes
    // "a.b_en.png".
    return russianName.left(dot) + QLatin1Char('_') + code + russianName.mid(dot);
}

std::optional<std::vector<Translation>> loadTranslations(const QString& dir) {
    std::vector<Translation> loaded;
    // An empty folder argument is not an error: it returns an empty list rather than nullopt.
    if (dir.isEmpty())
        return loaded;
    const QStringList files =
        QDir(dir).entryList({QStringLiteral("drommel_*.qm")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        std::fprintf(stderr, "artgen: no translations in %s\n", qPrintable(dir));
        return std::nullopt;
    }
    for (const QString& file : files) {
        auto translator = std::make_shared<QTranslator>();
        if (!translator->load(dir + QLatin1Char('/') + file)) {
            std::fprintf(stderr, "artgen: cannot load %s\n", qPrintable(file));
            return std::nullopt;
        }
        // The 8 characters of "drommel_" and the 3 of ".qm" are dropped, so "drommel_en.qm" yields
        // "en".
        loaded.push_back({file.mid(8, file.size() - 8 - 3), translator}); // drommel_<code>.qm
    }
    return loaded;
}
