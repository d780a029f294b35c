#pragma once
#include "ui/services.h"

namespace ui {

class QtSystem : public System {
public:
    // Looks for the game's data once; when it is nowhere, says so on standard error.
    QtSystem();
    std::string programFolder() const override;
    std::string userCannonFolder() const override;
    ScreenMetrics screen() const override;
    void openHelp(const std::string& path) override;
    void endNow() override;
    void doEvents() override;
    std::int64_t clockMs() const override;

private:
    std::string dataFolder_;
};

} // namespace ui
