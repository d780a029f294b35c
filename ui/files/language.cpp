/*
 * Picks the player's language and loads its translation. pickLanguage weighs the settings choice,
 * then LANGUAGE, then the messages locale. useLanguageAsked gives it a test for translation files
 * in the data folder. useLanguage swaps the one QTranslator held in this file's state and points
 * ui texts at it through setTranslator; installLanguageInQt also hands that translator to Qt once
 * the application object exists. loadedCode, loaded and inQt are that shared state: "ru" with no
 * translator means Russian.
 */
#include "ui/files/language.h"

#include "ui/files/data_folder.h"
#include "ui/model/texts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace ui {

namespace {

std::string variable(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// "en_GB.UTF-8@euro" and "en-GB" give "en"; "C", "POSIX" and "C.UTF-8" give "C".
std::string languageOf(const std::string& locale) {
    // A locale with none of these characters is kept whole, and an empty locale gives an empty
    // code.
    const std::string code = locale.substr(0, locale.find_first_of("_.@-"));
    return code == "POSIX" ? "C" : code;
}

std::string loadedCode = "ru";
QTranslator* loaded = nullptr; // lives for the whole run once made
bool inQt = false;             // `loaded` is among the application's translators

// Used only while `loaded` is set; a null result means the file has no entry, so the Russian text
// is shown.
std::string translateWithQt(const char* text) {
    const QString shown = loaded->translate(kTextContext, text);
    return shown.isNull() ? std::string(text) : shown.toStdString();
}

} // namespace

LanguageAsked LanguageAsked::current(const std::string& setting) {
    return {setting, variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"),
            variable("LANG")};
}

std::string pickLanguage(const LanguageAsked& asked,
                         const std::function<bool(const std::string&)>& hasTranslation) {
    // Russian needs no file, so hasTranslation is never asked about "ru".
    auto usable = [&](const std::string& code) { return code == "ru" || hasTranslation(code); };
    if (!asked.setting.empty() && usable(asked.setting))
        return asked.setting;
    // LANGUAGE lists preferences in order; the first the game has wins.
    std::size_t from = 0;
    while (from < asked.language.size()) {
        // With no colon left, find returns npos and min clamps it to the end: "de:en" tries "de",
        // then from 3 tries "en". Empty entries give empty codes and are skipped.
        const std::size_t end = std::min(asked.language.find(':', from), asked.language.size());
        const std::string code = languageOf(asked.language.substr(from, end - from));
        if (!code.empty() && code != "C" && usable(code))
            return code;
        from = end + 1;
    }
    // The locale of messages, as the C library takes it: LC_ALL, LC_MESSAGES, then LANG.
    std::string locale = asked.lcAll;
    if (locale.empty())
        locale = asked.lcMessages;
    if (locale.empty())
        locale = asked.lang;
    const std::string code = languageOf(locale);
    if (code.empty() || code == "C" || code == "ru")
        return "ru";
    if (usable(code))
        return code;
    // Another locale without its own translation gets English if that file exists.
    return hasTranslation("en") ? "en" : "ru";
}

std::string dataFolderOfProcess() {
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return findDataFolder(program.toStdString(), DataEnvironment::current()).found;
}

bool useLanguageAsked(const LanguageAsked& asked) {
    std::optional<std::string> folder;
    // The folder is searched at most once, and only when a language other than Russian is tested.
    auto dataFolder = [&folder] {
        if (!folder)
            folder = dataFolderOfProcess();
        return *folder;
    };
    const std::string code = pickLanguage(asked, [&](const std::string& c) {
        return QFileInfo::exists(QString::fromStdString(translationFile(dataFolder(), c)));
    });
    return useLanguage(code, code == "ru" ? std::string() : dataFolder());
}

std::string translationFile(const std::string& dataFolder, const std::string& code) {
    return dataFolder + "/translations/drommel_" + code + ".qm";
}

bool useLanguage(const std::string& code, const std::string& dataFolder) {
    // Asking again for the language in use reloads nothing; for "ru" `loaded` is null, so this
    // gives false.
    if (code == loadedCode)
        return loaded != nullptr;
    if (loaded) {
        // The ui texts stop using the translator before it is deleted; it is removed from Qt only
        // if it was installed there and the application still exists.
        setTranslator(nullptr);
        if (inQt && QCoreApplication::instance())
            QCoreApplication::removeTranslator(loaded);
        inQt = false;
        delete loaded;
        loaded = nullptr;
        loadedCode = "ru";
    }
    if (code == "ru")
        return false;
    auto* translator = new QTranslator;
    const std::string file = translationFile(dataFolder, code);
    // The old translator is already gone, so a failed load leaves the game in Russian.
    if (!translator->load(QString::fromStdString(file))) {
        std::fprintf(stderr, "drommel: %s: cannot be loaded; the game speaks Russian\n",
                     file.c_str());
        delete translator;
        return false;
    }
    loaded = translator;
    loadedCode = code;
    setTranslator(translateWithQt);
    // Does nothing until the application object exists; it is called again once it does.
    installLanguageInQt();
    return true;
}

void installLanguageInQt() {
    if (loaded && !inQt && QCoreApplication::instance())
        inQt = QCoreApplication::installTranslator(loaded);
}

const std::string& currentLanguage() {
    return loadedCode;
}

std::string forLanguage(const std::string& fileName) {
    if (!loaded)
        return fileName;
    const std::size_t dot = fileName.rfind('.');
    const std::size_t slash = fileName.rfind('/');
    // A dot counts only after the last slash: "dir.d/file" gets "_en" at its end, giving
    // "dir.d/file_en".
    const std::size_t at = dot == std::string::npos || (slash != std::string::npos && dot < slash)
                               ? fileName.size()
                               : dot;
    return fileName.substr(0, at) + "_" + loadedCode + fileName.substr(at);
}

} // namespace ui
