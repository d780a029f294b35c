#pragma once
// What happens to an error that no handler of the game catches: it is reported (a message box
// titled "Drommel" in the game) and the game goes on.
#include <functional>
#include <string>

namespace ui {

void setErrorReporter(std::function<void(const std::string&)> reporter);
// Runs an event handler or a timer tick under that policy.
void runGuarded(const std::function<void()>& handler);

} // namespace ui
