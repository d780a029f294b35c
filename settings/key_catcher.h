#pragma once
// The key catcher "Key Catcher": a small borderless black window with rounded corners that asks
// for a key and takes the first key pressed, or mouse button released, as the code of a key.
// It is shown modally by the options screen and only hidden afterwards, never unloaded, so the
// turning of its hatch goes on from one capture to the next.
#include "ui/model/form.h"
#include "ui/model/scene.h"
#include "ui/model/shape.h"
#include "ui/model/timer.h"

#include <cstdint>

class Game;

struct KeyCatcherObjects {
    explicit KeyCatcherObjects(ui::Form& form);
    ui::Timer tmFll;
    // Painted from the back to the front: the hatched frame, the text's shadow, the text.
    ui::Shape shp;
    ui::Label Label1;
    ui::Label lbl;
};

// The window region, in pixels: left and top inside, right and bottom just outside.
struct RegionBox {
    std::int32_t left, top, right, bottom;
    friend bool operator==(const RegionBox&, const RegionBox&) = default;
};

class KeyCatcher : public ui::FormOf<KeyCatcherObjects> {
public:
    explicit KeyCatcher(Game& game);

    std::int16_t KeyCod = 0;   // the captured code; set by every way of closing
    std::int16_t FillStep = 0; // the hatch style the next tick gives the frame

    // The rounded box around the frame and its border, which the window is cut to.
    static RegionBox regionBox(const ui::Shape& frame);
    static constexpr int kCornerSize = 50; // pixels, the corner ellipse's width and height

protected:
    void onLoad() override;
    void onActivate() override;
    void onKeyDown(std::int32_t virtualKey) override;
    void onMouseUp(int button, double xTwips, double yTwips) override;

private:
    void turnHatch();
    void take(std::int16_t code, bool withCue);
    Game& game_;
};
