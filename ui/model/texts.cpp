/*
 * Holds one process-wide translator and fills numbered placeholders into translated patterns.
 */
#include "ui/model/texts.h"

namespace ui {

namespace {
Translator current = nullptr;
} // namespace

void setTranslator(Translator translator) {
    current = translator;
}

std::string translated(const char* text) {
    return current ? current(text) : std::string(text);
}

std::string translated(const char* pattern, std::initializer_list<std::string> args) {
    const std::string text = translated(pattern);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The character after % picks the argument, so "%2" gives index 1; at the end of the text,
        // or for a character with no matching argument, n is out of range and the % is copied
        // unchanged.
        const std::size_t n = i + 1 < text.size() ? std::size_t(text[i + 1] - '1') : args.size();
        if (c == '%' && n < args.size()) {
            out += args.begin()[n];
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace ui
