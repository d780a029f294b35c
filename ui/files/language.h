#pragma once
// The language the player reads. Russian is the game's own (the texts as the code has them, no
// file loaded); any other is a translation, translations/drommel_<code>.qm in the data folder.
// A Russian locale and the C/POSIX locale get Russian, every other locale English, unless the
// player asks otherwise: the settings file's choice first, then LANGUAGE, then the locale.
#include <functional>
#include <string>

namespace ui {

// What the player asks for; an empty string stands for an unset variable or no setting.
struct LanguageAsked {
    std::string setting;    // the settings file's "Language": "ru", "en", ... or empty
    std::string language;   // $LANGUAGE, a colon-separated list of preferences
    std::string lcAll;      // $LC_ALL
    std::string lcMessages; // $LC_MESSAGES
    std::string lang;       // $LANG
    // The process's environment with this setting.
    static LanguageAsked current(const std::string& setting = {});
};

// The code of the language to show ("ru", "en", ...). `hasTranslation(code)` says whether a
// translation into that language is there; it is asked only for a language other than Russian.
std::string pickLanguage(const LanguageAsked& asked,
                         const std::function<bool(const std::string&)>& hasTranslation);

// The folder the data lies in for this process (ui/files/data_folder.h), found without the
// application object and without a word on standard error.
std::string dataFolderOfProcess();

// The translation file of `code` under the data folder.
std::string translationFile(const std::string& dataFolder, const std::string& code);

// Makes `code` the language of every text shown from now on (ui::translated and
// QCoreApplication::translate): for Russian nothing is loaded (and a translation loaded before
// is dropped); a translation that cannot be loaded leaves the game in Russian, with a line on
// standard error. True when a translation is in use. Call before the first text is shown.
bool useLanguage(const std::string& code, const std::string& dataFolder);

// pickLanguage and useLanguage for what the player asks, with the translations in this
// process's data folder, which is looked for only when a language other than Russian is asked.
bool useLanguageAsked(const LanguageAsked& asked);

// Once the application object exists: hands the translation to Qt as well, so that
// QCoreApplication::translate (the windows' texts) uses it.
void installLanguageInQt();

// The language in use: "ru" until another has been loaded.
const std::string& currentLanguage();

// A file beside its Russian original for the language in use: "drommel.hlp" gives
// "drommel_en.hlp" in English, and stays "drommel.hlp" in Russian.
std::string forLanguage(const std::string& fileName);

} // namespace ui
