#include "settings/key_catcher.h"

#include "app/declare.h"
#include "ui/model/geometry.h"
#include "ui/model/runtime.h"
#include "ui/model/texts.h"

namespace {

ui::FormDesign catcherDesign() {
    ui::FormDesign d;
    d.caption = "Key Catcher";
    d.clientWidth = 3600; // 240 x 152 pixels
    d.clientHeight = 2280;
    d.back = ui::RGB(0, 0, 0);
    d.menuPointer = false;
    d.frame = ui::Frame::None;
    d.closable = false; // only a key or a mouse button ends a capture
    d.shaped = true;    // rounded on activation
    return d;
}

const char* const kPrompt = QT_TRANSLATE_NOOP("Drommel", "Нажмите клавишу...");
// Arial has the widths of the Windows sans serif, so the words fit the box they were laid out for.
const ui::Font kPromptFont{"Arial", 24, false};

ui::ShapeStyle frameStyle() {
    ui::ShapeStyle s;
    s.kind = ui::ShapeKind::RoundedRectangle;
    s.back = ui::RGB(64, 64, 64);
    s.border = ui::RGB(0, 0, 192);
    s.borderWidth = 10;
    s.hatch = ui::RGB(0, 128, 0);
    s.fillStyle = ui::fill::Horizontal;
    return s;
}

bool contains(const ui::TwipRect& r, double x, double y) {
    return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
}

} // namespace

KeyCatcherObjects::KeyCatcherObjects(ui::Form& f)
    : tmFll(f.scheduler(), 300, false), shp(f.scene(), {120, 120, 3375, 2055}, frameStyle()),
      Label1(f.scene(), {680, 620, 2295, 1095}, kPrompt, kPromptFont, ui::RGB(192, 192, 192),
             ui::Align::Centre),
      lbl(f.scene(), {720, 600, 2292, 1092}, kPrompt, kPromptFont, ui::RGB(255, 255, 255),
          ui::Align::Left) {}

KeyCatcher::KeyCatcher(Game& game) : FormOf(game.rt, catcherDesign()), game_(game) {}

RegionBox KeyCatcher::regionBox(const ui::Shape& frame) {
    const double b = frame.borderWidth();
    return {ui::roundHalfEven(frame.left() / ui::kTwipsPerPixel - b / 2),
            ui::roundHalfEven(frame.top() / ui::kTwipsPerPixel - b / 2),
            ui::roundHalfEven(frame.width() / ui::kTwipsPerPixel + 1.45 * b),
            ui::roundHalfEven(frame.height() / ui::kTwipsPerPixel + 1.45 * b)};
}

void KeyCatcher::onLoad() {
    FillStep = 2;
    obj().tmFll.onTick([this] { turnHatch(); });
}

void KeyCatcher::onActivate() {
    const RegionBox box = regionBox(obj().shp);
    if (ui::FormWindow* w = window())
        w->setRoundRectRegion(box.left, box.top, box.right, box.bottom, kCornerSize, kCornerSize);
}

void KeyCatcher::turnHatch() {
    obj().shp.setFillStyle(FillStep);
    // Horizontal, rising, vertical, falling: the lines seem to turn by 45 degrees a tick.
    switch (FillStep) {
    case 2:
        FillStep = 4;
        break;
    case 4:
        FillStep = 3;
        break;
    case 3:
        FillStep = 5;
        break;
    case 5:
        FillStep = 2;
        break;
    default:
        break;
    }
}

void KeyCatcher::take(std::int16_t code, bool withCue) {
    KeyCod = code;
    obj().tmFll.setEnabled(false);
    if (withCue)
        game_.PlaySnd("sel.wav");
    hide(); // the options screen's wait ends here
}

void KeyCatcher::onKeyDown(std::int32_t virtualKey) {
    take(static_cast<std::int16_t>(virtualKey), true);
}

void KeyCatcher::onMouseUp(int button, double x, double y) {
    // The cue sounds only for a release over the text or its shadow.
    const bool overText =
        contains(obj().lbl.bounds(), x, y) || contains(obj().Label1.bounds(), x, y);
    take(static_cast<std::int16_t>(button), overText);
}
