// The key catcher's click cue: a mouse release over the prompt sounds the menu click, whether it
// lands on the white text or on its grey shadow, which pokes out a few pixels left of and below
// the text; a release elsewhere in the window takes the button silently.
#include "tests/settings/catcher_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(KeyCatcherCues, ReleaseOverTheTextOrItsShadowPlaysTheMenuClick) {
    const struct {
        const char* where;
        QPoint at; // pixels in the catcher window
        bool cue;
    } cases[] = {
        {"text and shadow", {100, 80}, true},
        {"shadow only, left of the text", {46, 80}, true},
        {"shadow only, below the text", {100, 113}, true},
        {"text only, right of the shadow", {200, 80}, true},
        {"frame", {20, 130}, false},
    };
    CatcherWorld w;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        w.world.sound.played.clear();
        w.catchWith([&] {
            w.mouse(QEvent::MouseButtonPress, Qt::LeftButton, c.at);
            w.mouse(QEvent::MouseButtonRelease, Qt::LeftButton, c.at);
        });
        std::vector<std::string> cues;
        for (const std::string& path : w.world.sound.played)
            cues.push_back(path.substr(path.find_last_of('/') + 1));
        EXPECT_EQ(cues, c.cue ? std::vector<std::string>{"sel.wav"} : std::vector<std::string>{});
    }
}

} // namespace
