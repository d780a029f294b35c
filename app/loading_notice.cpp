#include "app/loading_notice.h"

#include "app/declare.h"

namespace {

constexpr ui::TwipRect kFrame{90, 0, 3135, 975};

ui::FormDesign noticeDesign() {
    ui::FormDesign d;
    d.clientWidth = 3300;
    d.clientHeight = 1050;
    d.frame = ui::Frame::Dialog;
    d.menuPointer = false;
    d.onTop = true;
    d.closable = false; // the notice goes when its reader is done
    return d;
}

} // namespace

NoticeObjects::NoticeObjects(ui::Form& f)
    : fra(f.controls(), "fra", kFrame),
      // The label's place is given inside the frame.
      // A narrow face, so that the count of a large folder still fits on the one line.
      lbl(f.scene(), {kFrame.left + 120, kFrame.top + 420, 2895, 255}, "",
          ui::Font{"Arial", 7.5, false}, ui::RGB(0, 0, 0), ui::Align::Centre) {}

LoadingNotice::LoadingNotice(Game& game) : FormOf(game.rt, noticeDesign()) {}
