#include "ui/model/error_policy.h"

namespace ui {
namespace {
std::function<void(const std::string&)>& reporter() {
    static std::function<void(const std::string&)> r;
    return r;
}
} // namespace

void setErrorReporter(std::function<void(const std::string&)> r) {
    reporter() = std::move(r);
}

void reportError(const std::string& what) {
    // A report shows a modal box in which timers go on ticking: a tick that fails every time
    // must not stack boxes on top of the one already up.
    static bool reporting = false;
    if (!reporter() || reporting)
        return;
    reporting = true;
    try {
        reporter()(what);
    } catch (...) {
    }
    reporting = false;
}

} // namespace ui
