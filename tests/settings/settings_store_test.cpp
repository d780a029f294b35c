// The ten settings: defaults on a first run, exactly ten text values after a save, bad
// stored values read as defaults, and a store that cannot be written loses nothing.
#include "settings/settings_store.h"
#include "ui/headless/fakes.h"
#include "ui/qt/qt_settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace {

TEST(Settings, FirstRunGivesDefaultsAndWritesNothing) {
    MemorySettings store;
    settings::Members m;
    m.K1U = 1, m.SoundOn = 9; // whatever the members held before
    settings::loadSettings(m, store);
    EXPECT_EQ(m.K1U, 87);
    EXPECT_EQ(m.K1D, 83);
    EXPECT_EQ(m.K1F, 9);
    EXPECT_EQ(m.K2U, 38);
    EXPECT_EQ(m.K2D, 40);
    EXPECT_EQ(m.K2F, 17);
    EXPECT_EQ(m.SoundOn, 1);
    EXPECT_EQ(m.BFreq, 3);
    EXPECT_EQ(m.Bonus, 1);
    EXPECT_EQ(m.StarON, 1);
    EXPECT_TRUE(store.values.empty());
}

TEST(Settings, SaveWritesExactlyTheTenTextValues) {
    MemorySettings store;
    ASSERT_TRUE(settings::saveSettings(settings::Members{}, store));
    const std::map<std::string, std::string> expected{
        {"Controls/K1U", "87"}, {"Controls/K1D", "83"}, {"Controls/K1F", "9"},
        {"Controls/K2U", "38"}, {"Controls/K2D", "40"}, {"Controls/K2F", "17"},
        {"Game/Sound", "1"},    {"Game/BonFreq", "3"},  {"Game/IsBonus", "1"},
        {"Game/StarOn", "1"}};
    EXPECT_EQ(store.values, expected);
}

TEST(Settings, StoredValuesReplaceTheMembers) {
    MemorySettings store;
    store.values = {{"Controls/K1F", "2"}, {"Game/Sound", "2"}, {"Game/BonFreq", "9"}};
    settings::Members m;
    settings::loadSettings(m, store);
    EXPECT_EQ(m.K1F, 2); // the right mouse button
    EXPECT_EQ(m.SoundOn, 2);
    EXPECT_EQ(m.BFreq, 9); // out of the options' range, but used as stored
    EXPECT_EQ(m.K1U, 87);
}

struct BadValue {
    const char* key;
    const char* text;
};

class SettingsBadValue : public ::testing::TestWithParam<BadValue> {};

TEST_P(SettingsBadValue, ReadsAsItsDefault) {
    MemorySettings store;
    store.values[GetParam().key] = GetParam().text;
    settings::Members m;
    settings::loadSettings(m, store);
    const settings::Members defaults;
    EXPECT_EQ(m.K1U, defaults.K1U);
    EXPECT_EQ(m.K2F, defaults.K2F);
    EXPECT_EQ(m.SoundOn, defaults.SoundOn);
    EXPECT_EQ(m.BFreq, defaults.BFreq);
    EXPECT_EQ(m.StarON, defaults.StarON);
}

INSTANTIATE_TEST_SUITE_P(
    NotADecimalOrTooBig, SettingsBadValue,
    ::testing::Values(BadValue{"Controls/K1U", "W"}, BadValue{"Controls/K1U", ""},
                      BadValue{"Controls/K1U", "87abc"}, BadValue{"Controls/K2F", "1.5"},
                      BadValue{"Controls/K2F", "99999999999"}, BadValue{"Game/Sound", "on"},
                      BadValue{"Game/BonFreq", "40000"}, BadValue{"Game/BonFreq", "-40000"},
                      BadValue{"Game/StarOn", "0x1"}));

// The real store: a per-user INI file under the user's config folder.
class RealStore : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Qt reads XDG_CONFIG_HOME once per process; point the user scope here directly.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    }
    QString iniPath() const { return dir.path() + "/Drommel/Drommel.ini"; }
    QTemporaryDir dir;
};

TEST_F(RealStore, RoundTripsThroughTheIniFile) {
    settings::Members m;
    m.K1F = 2;
    m.BFreq = 5;
    {
        ui::QtSettingsStore store;
        ASSERT_TRUE(settings::saveSettings(m, store));
        EXPECT_EQ(store.location(), iniPath().toStdString());
    }
    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("[Controls]"));
    EXPECT_TRUE(text.contains("K1F=2"));
    EXPECT_TRUE(text.contains("[Game]"));
    EXPECT_TRUE(text.contains("BonFreq=5"));

    ui::QtSettingsStore again;
    settings::Members read;
    settings::loadSettings(read, again);
    EXPECT_EQ(read.K1F, 2);
    EXPECT_EQ(read.BFreq, 5);
}

TEST_F(RealStore, HandEditedGarbageReadsAsDefaults) {
    QDir().mkpath(dir.path() + "/Drommel");
    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "[Controls]\nK1U=\xff\xfe\nK1D=\n[Game]\nSound=yes please\nBonFreq=4\n\x01\x02[[[\n");
    file.close();
    ui::QtSettingsStore store;
    settings::Members m;
    settings::loadSettings(m, store);
    EXPECT_EQ(m.K1U, 87);
    EXPECT_EQ(m.K1D, 83);
    EXPECT_EQ(m.SoundOn, 1);
    EXPECT_EQ(m.BFreq, 4);
}

// Permissions do not stop root: run this one as an ordinary user (the test list does so
// through setpriv when the tests run as root).
TEST_F(RealStore, UnwritableFolderLosesNothingAndIsReported) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions; covered by the setpriv run";
    settings::Members stored;
    stored.K1U = 65;
    {
        ui::QtSettingsStore store;
        ASSERT_TRUE(settings::saveSettings(stored, store));
    }
    QFile::setPermissions(dir.path() + "/Drommel", QFile::ReadOwner | QFile::ExeOwner);
    settings::Members changed;
    changed.K1U = 66;
    {
        ui::QtSettingsStore store;
        EXPECT_FALSE(settings::saveSettings(changed, store));
    }
    QFile::setPermissions(dir.path() + "/Drommel",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // What was stored is still on disk, whole.
    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("K1U=65")) << text.constData();
    EXPECT_TRUE(text.contains("StarOn=1")) << text.constData();
}

} // namespace

namespace {

void writeIni(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// One store for the whole run, as the game has it: every read sees the file as it is now.
TEST_F(RealStore, ReadsSeeTheFileAsItIsNow) {
    ui::QtSettingsStore store;
    settings::Members m;
    settings::loadSettings(m, store);
    EXPECT_EQ(m.K1U, 87);
    writeIni(iniPath(), "[Controls]\nK1U=70\n");
    settings::loadSettings(m, store);
    EXPECT_EQ(m.K1U, 70);
    writeIni(iniPath(), "[Controls]\nK1U=71\n[Game]\nSound=2\n");
    settings::loadSettings(m, store);
    EXPECT_EQ(m.K1U, 71);
    EXPECT_EQ(m.SoundOn, 2);
}

// A save replaces the file whole and keeps what others put there.
TEST_F(RealStore, SaveKeepsOtherKeysOfTheFile) {
    writeIni(iniPath(), "[Controls]\nK1U=70\n[Extra]\nNote=kept\n");
    ui::QtSettingsStore store;
    settings::Members m;
    m.K2F = 2;
    ASSERT_TRUE(settings::saveSettings(m, store));
    QSettings check(iniPath(), QSettings::IniFormat);
    EXPECT_EQ(check.value("Extra/Note").toString(), "kept");
    EXPECT_EQ(check.value("Controls/K1U").toString(), "87");
    EXPECT_EQ(check.value("Controls/K2F").toString(), "2");
}

// Run as an ordinary user (see UnwritableFolderLosesNothingAndIsReported): what failed to be
// saved is not read back afterwards either.
TEST_F(RealStore, UnwritableFolderKeepsTheOldValuesLive) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions; covered by the setpriv run";
    ui::QtSettingsStore store; // one store for the whole run
    settings::Members stored;
    stored.K1U = 65;
    ASSERT_TRUE(settings::saveSettings(stored, store));
    QFile::setPermissions(dir.path() + "/Drommel", QFile::ReadOwner | QFile::ExeOwner);
    settings::Members changed;
    changed.K1U = 66;
    changed.SoundOn = 2;
    EXPECT_FALSE(settings::saveSettings(changed, store));
    settings::Members read;
    settings::loadSettings(read, store);
    QFile::setPermissions(dir.path() + "/Drommel",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(read.K1U, 65);
    EXPECT_EQ(read.SoundOn, 1);
    // Nor does a later save of other values bring the failed ones back.
    ASSERT_TRUE(settings::saveSettings(stored, store));
    settings::loadSettings(read, store);
    EXPECT_EQ(read.K1U, 65);
    EXPECT_EQ(read.SoundOn, 1);
}

} // namespace

// The player's choice of language sits beside the ten settings; files from before it read as
// "no choice", and saving the ten keeps it in the file.
TEST(LanguageSetting, ReadTrimmed) {
    const struct {
        std::optional<std::string> stored;
        const char* expected;
    } cases[] = {{std::nullopt, ""}, {"en", "en"}, {" ru \t", "ru"}, {"  ", ""}};
    for (const auto& c : cases) {
        MemorySettings store;
        if (c.stored)
            store.values[std::string(settings::kGame) + "/Language"] = *c.stored;
        EXPECT_EQ(settings::languageSetting(store), c.expected);
    }
}

TEST(LanguageSetting, KeptWhenTheSettingsAreSaved) {
    QTemporaryDir dir;
    const std::string file = dir.path().toStdString() + "/Drommel.ini";
    {
        QFile f(QString::fromStdString(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Game]\nLanguage=en\nSound=2\n");
    }
    ui::QtSettingsStore store(file);
    settings::Members m;
    settings::loadSettings(m, store);
    EXPECT_EQ(m.SoundOn, 2); // a file with the new key loads as before
    ASSERT_TRUE(settings::saveSettings(m, store));
    EXPECT_EQ(settings::languageSetting(store), "en");
}
