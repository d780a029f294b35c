// Which language the player reads, and the translation that brings it: Russian (the texts as
// the code has them) for a Russian or C locale with nothing loaded, English for the others,
// unless the settings file or LANGUAGE ask otherwise.
#include "ui/files/help_document.h"
#include "ui/files/language.h"
#include "ui/model/texts.h"
#include "ui/qt/qt_convert.h"
#include "ui/qt/qt_system.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <set>
#include <string>

namespace {

struct PickCase {
    const char* what;
    ui::LanguageAsked asked;
    const char* expected;
};

const PickCase kPickCases[] = {
    {"no locale at all", {}, "ru"},
    {"C", {"", "", "", "", "C"}, "ru"},
    {"C.UTF-8", {"", "", "", "", "C.UTF-8"}, "ru"},
    {"POSIX", {"", "", "POSIX", "", ""}, "ru"},
    {"Russian", {"", "", "", "", "ru_RU.UTF-8"}, "ru"},
    {"Ukrainian has no translation: English", {"", "", "", "", "uk_UA.UTF-8"}, "en"},
    {"American", {"", "", "", "", "en_US.UTF-8"}, "en"},
    {"German has no translation: English", {"", "", "", "", "de_DE.UTF-8"}, "en"},
    {"a third language once it is there", {"", "", "", "", "fr_FR.UTF-8@euro"}, "fr"},
    {"LC_ALL before LANG", {"", "", "ru_RU.UTF-8", "", "en_US.UTF-8"}, "ru"},
    {"LC_MESSAGES before LANG", {"", "", "", "en_GB.UTF-8", "ru_RU.UTF-8"}, "en"},
    {"LC_ALL before LC_MESSAGES", {"", "", "C", "en_GB.UTF-8", ""}, "ru"},
    {"LANGUAGE forces English on a Russian locale", {"", "en", "", "", "ru_RU.UTF-8"}, "en"},
    {"LANGUAGE forces English on C", {"", "en_US", "", "", "C"}, "en"},
    {"LANGUAGE forces Russian on an English locale", {"", "ru", "", "", "en_US.UTF-8"}, "ru"},
    {"LANGUAGE's first language the game has", {"", "de:nl:ru:en", "", "", "en_US.UTF-8"}, "ru"},
    {"LANGUAGE with nothing the game has", {"", "de:nl", "", "", "ru_RU.UTF-8"}, "ru"},
    {"the setting before LANGUAGE", {"ru", "en", "", "", "en_US.UTF-8"}, "ru"},
    {"the setting before the locale", {"en", "", "", "", "C"}, "en"},
    {"a setting without a translation is passed over", {"de", "", "", "", "C"}, "ru"},
};

void PrintTo(const PickCase& c, std::ostream* os) {
    *os << c.what;
}

class Pick : public ::testing::TestWithParam<PickCase> {};

TEST_P(Pick, Language) {
    const std::set<std::string> translations{"en", "fr"};
    std::set<std::string> asked;
    const std::string code = ui::pickLanguage(GetParam().asked, [&](const std::string& c) {
        asked.insert(c);
        return translations.count(c) > 0;
    });
    EXPECT_EQ(code, GetParam().expected);
    // Russian is the game's own: no translation is looked for to show it.
    EXPECT_EQ(asked.count("ru"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Languages, Pick, ::testing::ValuesIn(kPickCases),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(PickLanguage, RussianAndCLocalesLookForNoFile) {
    for (const char* locale : {"C", "POSIX", "ru_RU.UTF-8", ""}) {
        bool looked = false;
        ui::pickLanguage({"", "", "", "", locale},
                         [&](const std::string&) { return looked = true; });
        EXPECT_FALSE(looked) << locale;
    }
}

TEST(Patterns, FillInTheirParts) {
    const struct {
        const char* pattern;
        std::initializer_list<std::string> args;
        const char* expected;
    } cases[] = {
        {"Ваше разрешение экрана - %1x%2", {"640", "480"}, "Ваше разрешение экрана - 640x480"},
        {"%2 и %1", {"a", "b"}, "b и a"},
        {"%1 stays as given", {"%2"}, "%2 stays as given"},
        {"100%", {}, "100%"},
        {"%3 is not given", {"a"}, "%3 is not given"},
        {"%1%1", {"x"}, "xx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::translated(c.pattern, c.args), c.expected) << c.pattern;
}

// The built translation, as the game finds it in its data folder.
class English : public ::testing::Test {
protected:
    void SetUp() override { dataFolder_ = qEnvironmentVariable("DROMMEL_GAME_DIR").toStdString(); }
    void TearDown() override { ui::useLanguage("ru", dataFolder_); }
    std::string dataFolder_;
};

TEST_F(English, LoadedItTranslatesEverywhereAndRussianUnloadsIt) {
    ASSERT_EQ(ui::currentLanguage(), "ru");
    EXPECT_EQ(ui::translated("Ламер"), "Ламер");
    EXPECT_EQ(ui::forLanguage("/data/drommel.hlp"), "/data/drommel.hlp");

    ASSERT_TRUE(ui::useLanguage("en", dataFolder_));
    ui::installLanguageInQt(); // as the game does once its application object exists
    EXPECT_EQ(ui::currentLanguage(), "en");
    EXPECT_EQ(ui::translated("Ламер"), "Newbie");
    EXPECT_EQ(ui::shownText("Ламер").toStdString(), "Newbie"); // what the windows show
    EXPECT_EQ(ui::translated("Ваше разрешение экрана - %1x%2\r\nДля работы игры у вас должно\r\n"
                             "быть разрешение не ниже 800x600",
                             {"640", "480"}),
              "Your screen resolution is 640x480\r\nThe game needs a resolution\r\n"
              "of at least 800x600");
    // What has no translation (a player's own cannon, a number) is shown as it is.
    EXPECT_EQ(ui::translated("Вулкан"), "Вулкан");
    EXPECT_EQ(ui::shownText("12").toStdString(), "12");
    EXPECT_EQ(ui::forLanguage("/data/drommel.hlp"), "/data/drommel_en.hlp");

    EXPECT_FALSE(ui::useLanguage("ru", dataFolder_));
    EXPECT_EQ(ui::currentLanguage(), "ru");
    EXPECT_EQ(ui::translated("Ламер"), "Ламер");
    EXPECT_EQ(ui::shownText("Ламер").toStdString(), "Ламер");
}

// The help viewer shows the help in the player's language when it lies beside the Russian one,
// else the Russian.
TEST_F(English, TheHelpInThePlayersLanguage) {
    QTemporaryDir dir;
    const std::string russian = dir.path().toStdString() + "/drommel.hlp";
    QFile(QString::fromStdString(russian)).open(QIODevice::WriteOnly);
    auto shownHelp = [&] {
        testing::internal::CaptureStderr(); // no data folder around the test program
        ui::QtSystem system;
        testing::internal::GetCapturedStderr();
        system.openHelp(russian);
        std::string shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* viewer = dynamic_cast<ui::HelpBrowser*>(w)) {
                shown = viewer->source().fileName().toStdString();
                delete viewer;
            }
        return shown;
    };
    ASSERT_TRUE(ui::useLanguage("en", dataFolder_));
    EXPECT_EQ(shownHelp(), "drommel.hlp"); // no English help there
    QFile(dir.path() + "/drommel_en.hlp").open(QIODevice::WriteOnly);
    EXPECT_EQ(shownHelp(), "drommel_en.hlp");
    ui::useLanguage("ru", dataFolder_);
    EXPECT_EQ(shownHelp(), "drommel.hlp");
}

TEST_F(English, AMissingTranslationLeavesRussian) {
    EXPECT_FALSE(ui::useLanguage("en", "/nonexistent"));
    EXPECT_EQ(ui::currentLanguage(), "ru");
    EXPECT_EQ(ui::translated("Ламер"), "Ламер");
}

} // namespace
