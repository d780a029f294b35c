#pragma once
// What happens to an error that no handler of the game catches: it is reported (a message box
// titled "Drommel" in the game) and the game goes on.
#include "ui/model/texts.h"

#include <exception>
#include <functional>
#include <string>

namespace ui {

void setErrorReporter(std::function<void(const std::string&)> reporter);
void reportError(const std::string& what);

// Runs an event handler or a timer tick under that policy. A template, so that wrapping every
// event of the application costs no allocation.
template <class Handler> void runGuarded(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        reportError(e.what());
    } catch (...) {
        reportError(QT_TRANSLATE_NOOP("Drommel", "Неизвестная ошибка"));
    }
}

} // namespace ui
