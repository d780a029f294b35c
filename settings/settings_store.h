#pragma once
// The ten settings of the game: the live values (members of the main menu) and their
// load from and save to the per-user settings store.
#include "ui/model/services.h"

#include <cstdint>
#include <string>

namespace settings {

struct Members {
    // Key codes: Windows virtual-key codes, or mouse buttons 1, 2, 4.
    std::int32_t K1U = 87; // W
    std::int32_t K1D = 83; // S
    std::int32_t K1F = 9;  // Tab
    std::int32_t K2U = 38; // Up arrow
    std::int32_t K2D = 40; // Down arrow
    std::int32_t K2F = 17; // Ctrl
    // On/off settings hold 1 for on and 2 for off; readers test for 1.
    std::int16_t SoundOn = 1;
    std::int16_t BFreq = 3; // bonus delay factor, 1 to 5
    std::int16_t Bonus = 1;
    std::int16_t StarON = 1;
};

inline constexpr const char* kControls = "Controls";
inline constexpr const char* kGame = "Game";

// Reads all ten values; a missing value, or one that is not a decimal integer of its type,
// reads as its default.
void loadSettings(Members& m, ui::SettingsStore& store);

// The language the player chose ("ru", "en", ...; kGame's "Language"), kept beside the ten
// settings and not among them: empty when none was chosen, and the locale decides.
std::string languageSetting(ui::SettingsStore& store);

// Writes all ten values as decimal text. False when the store could not save them; what was
// stored before is then left as it was.
bool saveSettings(const Members& m, ui::SettingsStore& store);

} // namespace settings
