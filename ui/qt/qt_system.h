#pragma once
#include "ui/files/data_folder.h"
#include "ui/model/services.h"

#include <functional>
#include <vector>

class QEventLoop;

namespace ui {

class QtSystem : public System {
    std::string dataFolder_; // where the game's data was found, else the program's folder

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
    void waitUntil(const std::function<bool()>& done) override;
    void wakeWaits() override;

    // The size of a pixel in twips (1/1440 inch) at a logical resolution; 0 for none.
    static double twipsPerPixel(double dotsPerInch);

    // Runs once as endNow() ends the program: the last word to whoever must hear of it.
    std::function<void()> beforeEnd;

private:
    std::vector<QEventLoop*> waits_; // the nested loops now running, innermost last
};

} // namespace ui
