/*
 * Builds the options screen's controls and wires them up in onLoad. Each check button, arrow and
 * key button writes straight into the main menu's live settings, viewed as settings::Members,
 * while the text fields only show those values. The window scale is a display choice of its own:
 * it takes effect at once and is stored only when scalePicked_ was set after the last load.
 * apply() hands the live values to saveSettings and reports a failed save, and leave() returns to
 * the main menu without storing anything.
 */
#include "settings/options_screen.h"

#include "app/declare.h"
#include "app/main_menu.h"
#include "app/screens.h"
#include "settings/key_catcher.h"
#include "ui/model/display_scale.h"
#include "ui/model/runtime.h"
#include "ui/model/texts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

// Ends in a space because apply() appends the store's location to the translated text.
const char* const OptionsScreen::kNotSaved =
    QT_TRANSLATE_NOOP("Drommel", "Настройки не сохранены.\r\nНе удалось записать ");

namespace {

using ui::RGB;
constexpr ui::Colour kPink = RGB(255, 128, 128);
constexpr ui::Colour kRed = RGB(255, 0, 0);
// Metrics of the Windows sans serif, so the words fit the narrow label as they were meant to.
const ui::Font kLabelFont{"Arial", 8.25, false};

// A borderless pink fill for the band that lies behind the two panels inside frm.
ui::ShapeStyle pinkBand() {
    ui::ShapeStyle s;
    s.back = kPink;
    s.borderWidth = 0;
    return s;
}

// Every key button is 732 by 372 twips; only its corner differs.
ui::TwipRect keyButton(double left, double top) {
    return {left, top, 732, 372};
}

} // namespace

// Members are built in their declaration order, which this list follows. The panels therefore
// exist before the controls made through their own controls() and scene().
OptionsObjects::OptionsObjects(ui::Form& f)
    : frm(f.controls(), "frm", {3414, 3600, 5772, 2292}, RGB(192, 192, 192), true),
      rct(frm.scene(), {840, 240, 4812, 1932}, pinkBand()),
      fraGmp(frm.controls(), "fraGmp", {960, 360, 4575, 1695}, kRed, false, false),
      fraBtt(frm.controls(), "fraBtt", {960, 360, 4572, 1692}, kRed, false, false),
      chkStr(fraGmp.controls(), "chkStr", {120, 840, 1215, 495},
             QT_TRANSLATE_NOOP("Drommel", "Звезды")),
      chkBon(fraGmp.controls(), "chkBon", {1440, 240, 1215, 495},
             QT_TRANSLATE_NOOP("Drommel", "Бонусы")),
      txtFrQ(fraGmp.controls(), "txtFrQ", {3720, 330, 495, 285}, "", kPink),
      chkSnd(fraGmp.controls(), "chkSnd", {120, 240, 1215, 495},
             QT_TRANSLATE_NOOP("Drommel", "Звук")),
      cmdFDn(fraGmp.controls(), "cmdFDn", {4320, 495, 150, 240},
             f.runtime().asset("arrow_down.png")),
      cmdFUp(fraGmp.controls(), "cmdFUp", {4320, 225, 150, 240}, f.runtime().asset("arrow_up.png")),
      lbl(fraGmp.scene(), {2760, 120, 855, 615},
          QT_TRANSLATE_NOOP("Drommel", "Задержка появления бонусов:"), kLabelFont, RGB(0, 0, 0)),
      lblScl(fraGmp.scene(), {2760, 960, 855, 615}, QT_TRANSLATE_NOOP("Drommel", "Масштаб окна:"),
             kLabelFont, RGB(0, 0, 0)),
      txtScl(fraGmp.controls(), "txtScl", {3720, 1170, 495, 285}, "", kPink),
      cmdSDn(fraGmp.controls(), "cmdSDn", {4320, 1335, 150, 240},
             f.runtime().asset("arrow_down.png")),
      cmdSUp(fraGmp.controls(), "cmdSUp", {4320, 1065, 150, 240},
             f.runtime().asset("arrow_up.png")),
      cmd2U(fraBtt.controls(), "cmd2U", keyButton(2880, 120),
            QT_TRANSLATE_NOOP("Drommel", "II игрок Вверх"), kPink),
      cmd2F(fraBtt.controls(), "cmd2F", keyButton(2880, 1200),
            QT_TRANSLATE_NOOP("Drommel", "II игрок Огонь"), kPink),
      cmd2D(fraBtt.controls(), "cmd2D", keyButton(2880, 660),
            QT_TRANSLATE_NOOP("Drommel", "II игрок Вниз"), kPink),
      cmd1F(fraBtt.controls(), "cmd1F", keyButton(960, 1200),
            QT_TRANSLATE_NOOP("Drommel", "I игрок Огонь"), kPink),
      cmd1D(fraBtt.controls(), "cmd1D", keyButton(960, 660),
            QT_TRANSLATE_NOOP("Drommel", "I игрок Вниз"), kPink),
      cmd1U(fraBtt.controls(), "cmd1U", keyButton(960, 120),
            QT_TRANSLATE_NOOP("Drommel", "I игрок Вверх"), kPink),
      SvEx(f.controls(), "SvEx", {3488, 6000, 1575, 615}, "OK"),
      cmdGmp(f.controls(), "cmdGmp", {2814, 4560, 1095, 375}, QT_TRANSLATE_NOOP("Drommel", "Игра"),
             0),
      cmdBtt(f.controls(), "cmdBtt", {2814, 4080, 1095, 375},
             QT_TRANSLATE_NOOP("Drommel", "Кнопки"), 2),
      Sv(f.controls(), "Sv", {6848, 6000, 1575, 615}, QT_TRANSLATE_NOOP("Drommel", "Применить")),
      Bk(f.controls(), "Bk", {5160, 6000, 1575, 615}, QT_TRANSLATE_NOOP("Drommel", "Отмена")) {}

OptionsScreen::OptionsScreen(Game& game)
    : FormOf(game.rt, menuScreenDesign(QT_TRANSLATE_NOOP("Drommel", "Дроммели: Options"),
                                       "backdrop_options.bmp")),
      game_(game) {}

// The timer is switched on here because take() switches it off at each capture. showModal returns
// once take() hides the catcher, and KeyCod then holds the code of the key or mouse button.
std::int16_t OptionsScreen::CatchKey() {
    KeyCatcher& catcher = game_.frmCatch;
    catcher.obj().tmFll.setEnabled(true);
    catcher.showModal();
    return catcher.KeyCod;
}

void OptionsScreen::onLoad() {
    MainMenu& live = game_.frmStart;
    OptionsObjects& o = obj();
    o.chkSnd.setPressed(live.SoundOn);
    o.chkBon.setPressed(live.Bonus);
    o.chkStr.setPressed(live.StarON);
    o.txtFrQ.setText(std::to_string(live.BFreq));
    o.txtScl.setText(ui::choiceCaption(ui::currentScaleChoice()));
    // Cleared at each load, so apply() writes only a scale picked after this load.
    scalePicked_ = false;
    // Both panels start hidden and the tabs keep their design latch.

    o.cmdBtt.onClick = [this] {
        game_.PlaySnd("sel.wav");
        OptionsObjects& o = obj();
        // The tabs work as a pair: the clicked one shows its panel and takes state 1, and the
        // other hides its panel and takes state 2.
        o.fraGmp.setVisible(false);
        o.cmdGmp.setPressed(2);
        o.fraBtt.setVisible(true);
        o.cmdBtt.setPressed(1);
    };
    o.cmdGmp.onClick = [this] {
        game_.PlaySnd("sel.wav");
        OptionsObjects& o = obj();
        o.fraBtt.setVisible(false);
        o.cmdBtt.setPressed(2);
        o.fraGmp.setVisible(true);
        o.cmdGmp.setPressed(1);
    };
    // Each check button flips one live on/off member through toggle().
    o.chkSnd.onClick = [this] { toggle(obj().chkSnd, game_.frmStart.SoundOn); };
    o.chkBon.onClick = [this] { toggle(obj().chkBon, game_.frmStart.Bonus); };
    o.chkStr.onClick = [this] { toggle(obj().chkStr, game_.frmStart.StarON); };

    // Pairs each key button with the Members field it sets, as a pointer to member, so one handler
    // body serves all six.
    const struct {
        ui::FacePushButton& button;
        std::int32_t settings::Members::*member;
    } keys[] = {{o.cmd1U, &settings::Members::K1U}, {o.cmd1D, &settings::Members::K1D},
                {o.cmd1F, &settings::Members::K1F}, {o.cmd2U, &settings::Members::K2U},
                {o.cmd2D, &settings::Members::K2D}, {o.cmd2F, &settings::Members::K2F}};
    for (const auto& k : keys)
        k.button.onClick = [this, member = k.member] {
            game_.PlaySnd("sel.wav");
            // Any code is taken, also one that another action uses already.
            const std::int16_t code = CatchKey();
            // A key's virtual-key code and a mouse button's number land in the same 32-bit field,
            // widened from the catcher's 16-bit code.
            static_cast<settings::Members&>(game_.frmStart).*member = code;
        };

    o.cmdFUp.onClick = [this] { stepDelay(+1); };
    o.cmdFDn.onClick = [this] { stepDelay(-1); };
    o.cmdSUp.onClick = [this] { stepScale(+1); };
    o.cmdSDn.onClick = [this] { stepScale(-1); };
    o.Sv.onClick = [this] { apply(); };
    // Stores, then leaves. leave() is called even when the save failed and the message box was
    // shown.
    o.SvEx.onClick = [this] {
        game_.PlaySnd("sel.wav");
        apply();
        leave();
    };
    // Stores nothing, yet changes already made to the live settings stay in force.
    o.Bk.onClick = [this] { leave(); };
}

void OptionsScreen::toggle(ui::RoundButton& button, std::int16_t& member) {
    game_.PlaySnd("sel.wav");
    // Only 2 counts as off here, so a stray stored value is switched off by the first click.
    if (member == 2) {
        button.setPressed(1);
        member = 1;
    } else {
        button.setPressed(2);
        member = 2;
    }
}

void OptionsScreen::stepDelay(int step) {
    game_.PlaySnd("sel.wav");
    // The limits are taken from the text, which starts equal to the setting and only
    // changes with it.
    OptionsObjects& o = obj();
    const std::string text = o.txtFrQ.text();
    int shown = 0;
    // A text that is empty or is not wholly a decimal number leaves both the text and BFreq
    // unchanged.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), shown);
    if (ec != std::errc() || end != text.data() + text.size())
        return;
    // Keeps the shown value within 1 to 5. At 5 the up arrow does nothing; at 3 the down arrow
    // shows 2.
    if ((step > 0 && shown < 5) || (step < 0 && shown > 1)) {
        o.txtFrQ.setText(std::to_string(shown + step));
        game_.frmStart.BFreq = static_cast<std::int16_t>(game_.frmStart.BFreq + step);
    }
}

void OptionsScreen::stepScale(int step) {
    game_.PlaySnd("sel.wav");
    // From the desktop's own up to the largest that fits; the window takes it at once.
    constexpr std::array order{ui::ScaleChoice::Desktop, ui::ScaleChoice::One, ui::ScaleChoice::Two,
                               ui::ScaleChoice::Three, ui::ScaleChoice::Fit};
    const auto at = std::find(order.begin(), order.end(), ui::currentScaleChoice());
    // Example: at One (index 1) the down arrow gives 0, Desktop. At Fit (4) the up arrow clamps
    // back to 4, equals now, and returns without marking a pick.
    const int now = int(at - order.begin());
    const int next = std::clamp(now + step, 0, int(order.size()) - 1);
    if (next == now)
        return;
    // The caption is read back from currentScaleChoice rather than taken from order[next].
    ui::pickScaleChoice(order[std::size_t(next)]);
    obj().txtScl.setText(ui::choiceCaption(ui::currentScaleChoice()));
    scalePicked_ = true;
}

void OptionsScreen::apply() {
    game_.PlaySnd("sel.wav");
    ui::SettingsStore& store = runtime().settings;
    // In a section of its own, written only when picked here: the ten stay as they were.
    if (scalePicked_)
        store.write(ui::kScaleSection, ui::kScaleKey, ui::choiceText(ui::currentScaleChoice()));
    // The scale entry goes into the same store that saveSettings then flushes. On success Bk is
    // recaptioned "Закрыть"; on failure the message shows where the store lives.
    if (settings::saveSettings(game_.frmStart, store))
        obj().Bk.setCaption(QT_TRANSLATE_NOOP("Drommel", "Закрыть"));
    else // a save that did not happen is not reported as done
        runtime().dialogs.messageBox(ui::translated(kNotSaved) + store.location());
}

// Plays the click and switches to the main menu; nothing is stored here.
void OptionsScreen::leave() {
    game_.PlaySnd("sel.wav");
    game_.SwitchForm(game_.frmStart);
}
