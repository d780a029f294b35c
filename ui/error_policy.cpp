#include "ui/error_policy.h"

#include <exception>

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

void runGuarded(const std::function<void()>& handler) {
    std::string what;
    try {
        handler();
        return;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "Неизвестная ошибка";
    }
    if (reporter())
        reporter()(what);
}

} // namespace ui
