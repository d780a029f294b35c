// Caption layouts are shared by labels that look alike: a label must never be painted with the
// layout of a label that differs from it in anything the layout depends on.
#include "ui/model/scene.h"
#include "ui/qt/qt_form_window.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const ui::TwipRect kBox{300, 300, 1500, 900};
const ui::Font kArial{"Arial", 12, false};

// The scene of one label, painted with the layouts given (fresh ones when none).
QImage painted(const ui::Scene& scene, ui::CaptionLayouts* layouts = nullptr) {
    ui::CaptionLayouts fresh;
    QImage image(160, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    ui::paintScene(p, scene, QRegion(image.rect()), layouts ? *layouts : fresh);
    p.end();
    return image;
}

struct Variant {
    const char* name;
    std::string caption;
    ui::Font font;
    ui::TwipRect box;
    ui::Align align;
};

TEST(CaptionLayouts, ALabelThatDiffersInAnyWayIsLaidOutForItself) {
    const Variant variants[] = {
        {"family", "42 Пушки", ui::Font{"Times New Roman", 12, false}, kBox, ui::Align::Left},
        {"size", "42 Пушки", ui::Font{"Arial", 15, false}, kBox, ui::Align::Left},
        {"weight", "42 Пушки", ui::Font{"Arial", 12, true}, kBox, ui::Align::Left},
        {"width", "42 Пушки", kArial, ui::TwipRect{300, 300, 750, 900}, ui::Align::Left},
        {"alignment", "42 Пушки", kArial, kBox, ui::Align::Right},
        {"text", "43 Пушки", kArial, kBox, ui::Align::Left},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        ui::CaptionLayouts shared;
        QImage base, other;
        {
            ui::Scene scene;
            ui::Label label(scene, kBox, "42 Пушки", kArial, ui::RGB(0, 0, 0));
            base = painted(scene, &shared);
        }
        ui::Scene scene;
        ui::Label label(scene, v.box, v.caption, v.font, ui::RGB(0, 0, 0), v.align);
        other = painted(scene, &shared);
        ASSERT_NE(painted(scene), base) << "the variant should look different";
        EXPECT_EQ(other, painted(scene));
    }
}

// A label that goes through more texts than are kept (a counter) leaves every other label as
// it was, and itself still shows its latest text.
TEST(CaptionLayouts, ManyTextsLeaveEveryLabelRight) {
    ui::CaptionLayouts shared;
    ui::Scene scoreScene, counterScene;
    ui::Label score(scoreScene, kBox, "Счёт", kArial, ui::RGB(0, 0, 128));
    ui::Label counter(counterScene, kBox, "0", kArial, ui::RGB(0, 0, 0));
    const QImage scoreAlone = painted(scoreScene);
    painted(scoreScene, &shared);
    for (int n = 1; n <= 1500; ++n) {
        counter.setCaption(std::to_string(n));
        painted(counterScene, &shared);
    }
    EXPECT_EQ(painted(scoreScene, &shared), scoreAlone);
    EXPECT_EQ(painted(counterScene, &shared), painted(counterScene));
    counter.setCaption("7");
    EXPECT_EQ(painted(counterScene, &shared), painted(counterScene));
}

} // namespace
