/*
 * Holds one process-wide reporter in a function-local static; reportError passes each message to
 * it, or drops the message when none is set.
 */
#include "ui/error_policy.h"

namespace ui {
namespace {
std::function<void(const std::string&)>& reporter() {
    static std::function<void(const std::string&)> r;
    return r;
}
} // namespace

void setErrorReporter(std::function<void(const std::string&)> r) { reporter() = std::move(r); }

void reportError(const std::string& what) {
    if (reporter())
        reporter()(what);
}

} // namespace ui
