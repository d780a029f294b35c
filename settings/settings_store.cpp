/*
 * Moves the ten settings between settings::Members and the store as decimal text under kControls
 * and kGame. Loading falls back to each default-constructed value whenever the text is missing or
 * unparsable. Saving writes all ten and reports whether the store's flush succeeded.
 */
#include "settings/settings_store.h"

#include <charconv>
#include <limits>

namespace settings {
namespace {

// A decimal integer that fits T, with blanks around it tolerated; anything else is no value.
template <class T> bool parseDecimal(std::string text, T& out) {
    // Example: " 42\t" trims to "42" and gives 42, while an empty or all-blank text is refused.
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    if (first == std::string::npos)
        return false;
    text = text.substr(first, last - first + 1);
    long long v = 0;
    // Parsed as long long so the range check can see values beyond T. from_chars takes a leading
    // minus but not a plus, so "+5" is refused, and "4x" fails the end test.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    // For int16_t, 40000 parses but is refused here, and out is left untouched.
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
        return false;
    out = static_cast<T>(v);
    return true;
}

template <class T>
void readValue(ui::SettingsStore& store, const char* section, const char* key, T& member,
               T fallback) {
    const auto text = store.read(section, key);
    // Any refusal sets member to its fallback, never to an earlier value.
    if (!text || !parseDecimal(*text, member))
        member = fallback;
}

} // namespace

void loadSettings(Members& m, ui::SettingsStore& store) {
    const Members defaults;
    readValue(store, kControls, "K1U", m.K1U, defaults.K1U);
    readValue(store, kControls, "K1D", m.K1D, defaults.K1D);
    readValue(store, kControls, "K1F", m.K1F, defaults.K1F);
    readValue(store, kControls, "K2U", m.K2U, defaults.K2U);
    readValue(store, kControls, "K2D", m.K2D, defaults.K2D);
    readValue(store, kControls, "K2F", m.K2F, defaults.K2F);
    readValue(store, kGame, "BonFreq", m.BFreq, defaults.BFreq);
    readValue(store, kGame, "Sound", m.SoundOn, defaults.SoundOn);
    readValue(store, kGame, "IsBonus", m.Bonus, defaults.Bonus);
    readValue(store, kGame, "StarOn", m.StarON, defaults.StarON);
}

std::string languageSetting(ui::SettingsStore& store) {
    std::string text = store.read(kGame, "Language").value_or("");
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

bool saveSettings(const Members& m, ui::SettingsStore& store) {
    // Widening to long long lets one lambda write both the 32-bit key codes and the 16-bit flags.
    auto put = [&](const char* section, const char* key, long long v) {
        store.write(section, key, std::to_string(v));
    };
    put(kControls, "K1U", m.K1U);
    put(kControls, "K1D", m.K1D);
    put(kControls, "K1F", m.K1F);
    put(kControls, "K2U", m.K2U);
    put(kControls, "K2D", m.K2D);
    put(kControls, "K2F", m.K2F);
    put(kGame, "Sound", m.SoundOn);
    put(kGame, "BonFreq", m.BFreq);
    put(kGame, "IsBonus", m.Bonus);
    put(kGame, "StarOn", m.StarON);
    return store.flush();
}

} // namespace settings
