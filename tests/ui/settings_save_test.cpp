// Saving the settings on a disk that fills up, past the size the game reads, or killed
// half-way: the old file stays byte for byte, the store says the save failed, and no scratch
// file or folder is left anywhere.
#include "tests/support/file_limits.h"
#include "ui/qt/qt_settings_store.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <set>
#include <string>

using test_files::fileBytes;
using test_files::inChildWithFileLimit;
using test_files::namesIn;
using test_files::putFile;

namespace {

const std::string kOld = "; written by hand\n[Controls]\nK1U = 65\n\n[Extra]\nNote=kept\n";

class SettingsSave : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(tmp.isValid());
        putFile(target, kOld);
    }
    // The ten values, as "Применить" saves them.
    static int saveTen(ui::QtSettingsStore& store) {
        for (const char* key : {"K1U", "K1D", "K1F", "K2U", "K2D", "K2F"})
            store.write("Controls", key, "70");
        for (const char* key : {"Sound", "BonFreq", "IsBonus", "StarOn"})
            store.write("Game", key, "1");
        return store.flush() ? 1 : 0;
    }
    QTemporaryDir dir;
    QTemporaryDir tmp; // the temporary folder of the saving process
    const std::string folder = dir.path().toStdString();
    const std::string target = folder + "/Drommel.ini";
};

TEST_F(SettingsSave, OnAFullDiskFailsAndKeepsTheOldFile) {
    testing::internal::CaptureStderr();
    const int saved = inChildWithFileLimit(10, false, [&] {
        ui::QtSettingsStore store(target);
        return saveTen(store);
    });
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(saved, 0) << "the store called a failed save done";
    EXPECT_EQ(fileBytes(target), kOld);
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"Drommel.ini"});

    // With room, the same save goes through and leaves the file alone in its folder.
    ui::QtSettingsStore store(target);
    EXPECT_EQ(saveTen(store), 1);
    EXPECT_NE(fileBytes(target).find("K2F=70"), std::string::npos);
    EXPECT_NE(fileBytes(target).find("Note=kept"), std::string::npos);
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"Drommel.ini"});
}

// A file just under the read bound that the save would push over it: the game would refuse
// to read what it wrote, so it does not write it.
TEST_F(SettingsSave, AResultLargerThanTheReadBoundIsNotWritten) {
    std::string old = "[Extra]\nNote=";
    old += std::string(ui::kMaxSettingsFileBytes - old.size() - 20, 'n') + "\n";
    putFile(target, old);
    ui::QtSettingsStore store(target);
    testing::internal::CaptureStderr();
    EXPECT_EQ(saveTen(store), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(std::to_string(ui::kMaxSettingsFileBytes)), std::string::npos) << said;
    EXPECT_TRUE(fileBytes(target) == old) << "the settings file changed";
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"Drommel.ini"});
    // What failed is not read back.
    EXPECT_EQ(store.read("Controls", "K1U"), std::nullopt);
}

// Killed by the file-size limit in the middle of writing: nothing in the temporary folder, the
// old file whole, and nothing beside it either.
TEST_F(SettingsSave, KilledHalfWayLeavesNoScratch) {
    const std::string tmpFolder = tmp.path().toStdString();
    const int result = inChildWithFileLimit(10, true, [&] {
        ::setenv("TMPDIR", tmpFolder.c_str(), 1);
        ui::QtSettingsStore store(target);
        return saveTen(store);
    });
    EXPECT_EQ(result, 1000 + SIGXFSZ) << "the save was meant to be killed while writing";
    EXPECT_EQ(namesIn(tmpFolder), std::set<std::string>{});
    EXPECT_EQ(fileBytes(target), kOld);
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"Drommel.ini"});
}

} // namespace
