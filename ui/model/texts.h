#pragma once
// The player's language. The game's texts are Russian where the code uses them, each marked
// QT_TRANSLATE_NOOP("Drommel", "...") so that lupdate collects it into translations/*.ts. The
// windows translate what they show (ui/qt); a text the game puts together from parts is
// translated here, as a pattern with %1, %2 ..., before the parts go in.
#include <initializer_list>
#include <string>

// The same marker as Qt's, for code that includes no Qt header: it leaves the text as it is.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace ui {

// The one context every text of the game and its tools is translated in.
inline constexpr const char* kTextContext = "Drommel";

// What turns a marked text into the player's language; none (the texts as written) until the
// real runtime installs one for a player who does not read Russian.
using Translator = std::string (*)(const char* text);
void setTranslator(Translator translator);

// A marked text as the player reads it.
std::string translated(const char* text);
// A marked pattern as the player reads it, with %1 ... %9 replaced by `args` in one pass (a %
// inside an argument stays as it is).
std::string translated(const char* pattern, std::initializer_list<std::string> args);

} // namespace ui
