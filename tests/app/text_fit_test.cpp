// Every text of every screen fits the box it is drawn in, with the font it is drawn in, in each
// language: a label's wrapped lines within its bounds, a round button's caption within the oval
// it is cut to, a key button's words within its face, the about text within its box (a
// descender may hang below a box, as the design's own single lines do). A
// translation that is too long shows here, not cut off on a player's screen.
#include "app/about_screen.h"
#include "app/declare.h"
#include "app/level_screen.h"
#include "app/loading_notice.h"
#include "app/main_menu.h"
#include "app/mode_screens.h"
#include "app/network_screen.h"
#include "battle/battle_screen.h"
#include "cannons/chooser.h"
#include "net/network_game.h"
#include "net/protocol.h"
#include "net/session.h"
#include "settings/key_catcher.h"
#include "settings/options_screen.h"
#include "ui/files/language.h"
#include "ui/headless/fakes.h"
#include "ui/model/controls.h"
#include "ui/model/geometry.h"
#include "ui/model/network.h"
#include "ui/model/panel.h"
#include "ui/model/scene.h"
#include "ui/model/texts.h"
#include "ui/qt/caption_art.h"
#include "ui/qt/qt_convert.h"
#include "ui/system/fonts.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QStaticText>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

class TextFit : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ui::installFontSubstitutes();
        const char* built = std::getenv("DROMMEL_GAME_DIR");
        const std::string language = GetParam();
        ASSERT_EQ(ui::useLanguage(language, built ? built : "."), language != "ru");
    }
    void TearDown() override { ui::useLanguage("ru", ""); }

    // Paints `draw` as the game does, with room around it, and expects every pixel of ink
    // inside `allowed` (both relative to the painting's origin).
    template <class Draw>
    void expectInkInside(const std::string& where, const QString& shown, QRect allowed,
                         Draw&& draw) {
        expectInkInside(where, shown, QRegion(allowed), std::forward<Draw>(draw));
    }
    template <class Draw>
    void expectInkInside(const std::string& where, const QString& shown, const QRegion& allowed,
                         Draw&& draw) {
        ++measured_;
        constexpr int kRoom = 64;
        const QRect bounds = allowed.boundingRect();
        QImage image(bounds.right() + 1 + 2 * kRoom, bounds.bottom() + 1 + 2 * kRoom,
                     QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.translate(kRoom, kRoom);
            p.setPen(Qt::black);
            draw(p);
        }
        QRect ink, outside;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) != 0) {
                    const QRect pixel(x - kRoom, y - kRoom, 1, 1);
                    ink |= pixel;
                    if (!allowed.contains(pixel.topLeft()))
                        outside |= pixel;
                }
        EXPECT_TRUE(outside.isEmpty())
            << where << ": \"" << shown.toStdString() << "\" is drawn over " << ink.x() << ","
            << ink.y() << " " << ink.width() << " x " << ink.height() << ", outside its box "
            << bounds.x() << "," << bounds.y() << " " << bounds.width() << " x " << bounds.height();
    }

    static int descentOf(const QFont& font) {
        return int(std::ceil(QFontMetricsF(font).descent()));
    }

    void expectSceneFits(const std::string& where, ui::Scene& scene) {
        for (ui::SceneObject* o : scene.objects()) {
            auto* label = dynamic_cast<ui::Label*>(o);
            if (!label)
                continue;
            // As the form paints a label (ui/qt/qt_form_window.cpp): wrapped to its width.
            const QString shown = ui::shownText(label->caption());
            const QRect box = ui::toPixels(label->bounds());
            const QFont font = ui::toQt(label->font());
            QStaticText text(shown);
            text.setTextFormat(Qt::PlainText);
            text.setTextWidth(box.width());
            QTextOption option(label->align() == ui::Align::Centre  ? Qt::AlignHCenter
                               : label->align() == ui::Align::Right ? Qt::AlignRight
                                                                    : Qt::AlignLeft);
            option.setWrapMode(QTextOption::WordWrap);
            text.setTextOption(option);
            // A line's descenders may hang below the box, as the design's single lines do.
            expectInkInside(where + " label", shown,
                            QRect(0, 0, box.width(), box.height() + descentOf(font)),
                            [&](QPainter& p) {
                                p.setFont(font);
                                p.drawStaticText(QPointF(0, 0), text);
                            });
        }
    }

    void expectCaptionFits(const std::string& where, const std::string& caption,
                           const ui::TwipRect& rect) {
        // As a round button draws its caption (ui/qt/caption_art.cpp), inside the oval the
        // button is cut to, clear of its rim.
        const QString shown = ui::shownText(caption);
        const QSize size = ui::toPixels(rect).size();
        const QFont font = ui::captionFont();
        const ui::CaptionLayout layout = ui::layOutCaption(shown, size, font);
        constexpr int kRim = 3;
        expectInkInside(
            where + " round button", shown,
            QRegion(QRect(QPoint(0, 0), size).adjusted(kRim, kRim, -kRim, -kRim), QRegion::Ellipse),
            [&](QPainter& p) {
                p.setFont(font);
                p.drawStaticText(layout.at, layout.text);
            });
    }

    void expectControlsFit(const std::string& where, ui::Controls& controls) {
        for (ui::Control* c : controls.all()) {
            if (auto* b = dynamic_cast<ui::RoundButton*>(c)) {
                expectCaptionFits(where, b->caption(), b->rect());
            } else if (auto* pb = dynamic_cast<ui::PushButton*>(c)) {
                // Qt's own push button: its text in the application's font, centred on one
                // line inside the button's frame.
                const QString shown = ui::shownText(pb->caption());
                const QRect inside =
                    QRect(QPoint(0, 0), ui::toPixels(pb->rect()).size()).adjusted(2, 2, -2, -2);
                expectInkInside(where + " push button", shown, inside, [&](QPainter& p) {
                    p.setFont(QGuiApplication::font());
                    p.drawText(inside, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip,
                               shown);
                });
            } else if (auto* f = dynamic_cast<ui::FacePushButton*>(c)) {
                // Centred and wrapped inside the face (ui/qt/qt_panel_widgets.cpp), within its
                // edge.
                const QString shown = ui::shownText(f->caption());
                const QRect face(QPoint(0, 0), ui::toPixels(f->rect()).size());
                // Inside its edge; a descender may touch the edge, as the design's words do.
                QRect inside = face.adjusted(1, 1, -2, -2);
                inside.setBottom(inside.bottom() + descentOf(ui::toQt(ui::Font{})));
                expectInkInside(where + " key button", shown, inside, [&](QPainter& p) {
                    p.setFont(ui::toQt(ui::Font{}));
                    // What the game's drawing would cut off is drawn here.
                    p.drawText(face.adjusted(2, 2, -2, -2),
                               Qt::AlignCenter | Qt::TextWordWrap | Qt::TextDontClip, shown);
                });
            } else if (auto* t = dynamic_cast<ui::TextBox*>(c)) {
                // Wrapped inside the text box's frame and its document's margins.
                const QString shown =
                    ui::shownText(t->text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                const QRect box(QPoint(0, 0), ui::toPixels(t->rect()).size());
                const QRect inside = box.adjusted(5, 5, -5, -5);
                expectInkInside(where + " text box", shown, inside, [&](QPainter& p) {
                    p.setFont(ui::toQt(t->font()));
                    p.drawText(inside,
                               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap |
                                   Qt::TextDontClip,
                               shown);
                });
            } else if (auto* panel = dynamic_cast<ui::Panel*>(c)) {
                expectSceneFits(where, panel->scene());
                expectControlsFit(where, panel->controls());
            }
        }
    }

    int measured_ = 0;
};

TEST_P(TextFit, EveryTextFitsItsBox) {
    FakeWorld world;
    Game game(world.runtime);
    // The notice at its longest: the count of a large folder.
    game.ShowLoadingNotice(ui::translated(
        QT_TRANSLATE_NOOP("Drommel", "Подождите, идет загрузка... (%1/%2)"), {"9999", "9999"}));
    std::vector<ui::Form*> screens = {&game.frmStart, &game.frmHlp,   &game.frmSelS, &game.frmSDbl,
                                      &game.frmGam,   &game.frmSlAI,  &game.frmMsg,  &game.frmDlg,
                                      &game.frmOpts,  &game.frmCatch, &game.frmNet};
    for (ui::Form* screen : screens) {
        screen->load();
        const std::string where = screen->design().caption;
        expectSceneFits(where, screen->scene());
        expectControlsFit(where, screen->controls());
    }
    // The cancel button reads "Закрыть" once the settings are applied.
    expectCaptionFits("options", "Закрыть", game.frmOpts.obj().Bk.rect());
    EXPECT_GE(measured_, 40); // the screens were really built
}

// A computer on two networks (home and a VPN, say), whose port 65535 is taken.
class TwoNetworks : public ui::Network {
public:
    bool host(std::uint16_t port, std::string& error) override {
        if (port != 65535)
            return true;
        error = ui::translated(QT_TRANSLATE_NOOP("Drommel", "Порт занят или недоступен"));
        return false;
    }
    bool join(const std::string&, std::uint16_t, std::string&) override { return true; }
    void send(const std::vector<std::uint8_t>&, bool) override {}
    int roundTripMs() const override { return 0; }
    void close() override {}
    void setTicking(bool) override {}
    void tickAt(std::int64_t) override {}
    std::int64_t nowMs() const override { return 0; }
    std::vector<std::string> addresses() const override {
        return {"192.168.100.200", "10.200.100.150"};
    }
    bool answerLookers(std::uint16_t, Answer) override { return true; }
    bool lookForGames(std::uint16_t, const std::vector<std::uint8_t>&) override { return true; }
    void stopLooking() override {}
};

// The network screen's status line holds each of its texts, the longest as a player meets them.
TEST_P(TextFit, EveryNetworkStatusFitsItsLine) {
    FakeWorld world;
    TwoNetworks network; // outlives the game, which closes it
    Game game(world.runtime);
    NetworkScreen& screen = game.frmNet;
    screen.load();
    std::vector<std::string> seen;
    auto measure = [&] {
        seen.push_back(screen.obj().lblStatus.caption());
        expectSceneFits(screen.design().caption, screen.scene());
    };
    screen.network().host(net::kDefaultPort); // no network at all
    measure();
    world.runtime.network = &network;
    for (std::uint16_t port : {net::kDefaultPort, std::uint16_t(65535)}) {
        screen.network().host(port);
        measure();
    }
    // What a player types, and what the game makes of it.
    for (const char* typed : {"192.168.100.200:65535", "", "fe80::1ff:fe23:4567:890a",
                              "192.168.1.20:99999", "192.168.100.200/24"}) {
        screen.network().join(typed);
        measure();
    }
    for (net::Ending e : {net::Ending::kPeerQuit, net::Ending::kLost, net::Ending::kMismatch,
                          net::Ending::kOtherVersion, net::Ending::kBusy}) {
        screen.obj().lblStatus.setCaption(net::endingMessage(e));
        measure();
    }
    screen.obj().lblStatus.setCaption(
        net::endingMessage(net::Ending::kOtherVersion, "10.12.3-beta2", "10.11.0-beta1"));
    measure();
    // Each step really said something of its own.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen.size(), 14u);
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit, ::testing::Values("ru", "en"));

} // namespace
