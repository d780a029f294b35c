#pragma once
#include "ui/services.h"

#include <vector>

class QEventLoop;

namespace ui {

class QtSystem : public System {
public:
    std::string programFolder() const override;
    ScreenMetrics screen() const override;
    void openHelp(const std::string& path) override;
    void endNow() override;
    void doEvents() override;
    std::int64_t clockMs() const override;
    void waitUntil(const std::function<bool()>& done) override;
    void wakeWaits() override;

    // The size of a pixel in twips (1/1440 inch) at a logical resolution; 0 for none.
    static double twipsPerPixel(double dotsPerInch);

private:
    std::vector<QEventLoop*> waits_; // the nested loops now running, innermost last
};

} // namespace ui
