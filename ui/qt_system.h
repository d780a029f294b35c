#pragma once
#include "ui/services.h"

namespace ui {

class QtSystem : public System {
public:
    std::string programFolder() const override;
    ScreenMetrics screen() const override;
    void openHelp(const std::string& path) override;
    void endNow() override;
    void doEvents() override;
    std::int64_t clockMs() const override;
};

} // namespace ui
