// A file is replaced whole or not at all: on a disk that fills up part-way, on a file too large
// for its reader, the old bytes stay and the caller is told; nothing else is left in the folder.
#include "tests/support/file_limits.h"
#include "ui/files/whole_file_writer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>

namespace fs = std::filesystem;
using test_files::fileBytes;
using test_files::inChildWithFileLimit;
using test_files::namesIn;
using test_files::putFile;

namespace {

const std::string kOld = "[Controls]\nK1U=65\n";

class WholeFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        putFile(target, kOld);
    }
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string target = folder + "/Drommel.ini";
};

// The disk fills at various points of the write: before its first byte, inside the first
// write call (a short write, then EFBIG), and exactly at the end of the old file's size.
struct FullDisk {
    const char* name;
    rlim_t limit;
    std::size_t newBytes;
};

void PrintTo(const FullDisk& c, std::ostream* os) {
    *os << c.name;
}

class WholeFileOnAFullDisk : public WholeFile, public ::testing::WithParamInterface<FullDisk> {};

TEST_P(WholeFileOnAFullDisk, FailsAndKeepsTheOldBytes) {
    const FullDisk c = GetParam();
    const std::string bytes(c.newBytes, 'x');
    const int result = inChildWithFileLimit(c.limit, false, [&] {
        const ui::FileWrite w = ui::writeWholeFile(target, bytes, 1u << 20);
        if (w.written)
            return 1;
        return w.kind == ui::WriteProblem::NoSpace && !w.problem.empty() ? 0 : 2;
    });
    EXPECT_EQ(result, 0) << "1: reported as written; 2: failed without a reason";
    EXPECT_EQ(fileBytes(target), kOld);
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"Drommel.ini"});
}

INSTANTIATE_TEST_SUITE_P(Cases, WholeFileOnAFullDisk,
                         ::testing::Values(FullDisk{"NoRoomAtAll", 0, 100},
                                           FullDisk{"RoomForPart", 10, 100},
                                           FullDisk{"RoomForTheOldSize", 18, 200000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WholeFile, MoreThanTheReaderTakesIsRefused) {
    const ui::FileWrite w = ui::writeWholeFile(target, std::string(65, 'x'), 64);
    EXPECT_FALSE(w.written);
    EXPECT_EQ(w.kind, ui::WriteProblem::TooLarge);
    EXPECT_NE(w.problem.find("64"), std::string::npos) << w.problem;
    EXPECT_EQ(fileBytes(target), kOld);
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"Drommel.ini"});
    // Up to the bound is written.
    EXPECT_TRUE(ui::writeWholeFile(target, std::string(64, 'y'), 64).written);
    EXPECT_EQ(fileBytes(target), std::string(64, 'y'));
}

TEST_F(WholeFile, ReplacesTheFileAndKeepsItsPermissions) {
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    const ui::FileWrite w = ui::writeWholeFile(target, "[Game]\nSound=2\n", 1024);
    EXPECT_TRUE(w.written) << w.problem;
    EXPECT_EQ(fileBytes(target), "[Game]\nSound=2\n");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"Drommel.ini"});
}

TEST_F(WholeFile, MakesANewFileAndWritesThroughALink) {
    const std::string fresh = folder + "/new.kav";
    EXPECT_TRUE(ui::writeWholeFile(fresh, "cannon", 1024).written);
    EXPECT_EQ(fileBytes(fresh), "cannon");
    // A link stays a link: the file it points at is replaced.
    fs::create_symlink(target, folder + "/link.ini");
    EXPECT_TRUE(ui::writeWholeFile(folder + "/link.ini", "via link", 1024).written);
    EXPECT_TRUE(fs::is_symlink(folder + "/link.ini"));
    EXPECT_EQ(fileBytes(target), "via link");
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"Drommel.ini", "link.ini", "new.kav"}));
}

// A save killed between naming its new file and renaming it leaves ".NAME.new-XXXXXX"; the
// next save removes such a file once it is old, not one another save may still be writing.
TEST_F(WholeFile, ASaveRemovesOldDraftsOfTheSameFile) {
    const std::string old = folder + "/.Drommel.ini.new-Ab12Cd";
    const std::string fresh = folder + "/.Drommel.ini.new-Ef34Gh";
    const std::string other = folder + "/.Other.ini.new-Ab12Cd";
    for (const std::string& path : {old, fresh, other})
        putFile(path, "draft");
    const timeval hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimes(old.c_str(), hourAgo), 0);
    ASSERT_EQ(::utimes(other.c_str(), hourAgo), 0);
    EXPECT_TRUE(ui::writeWholeFile(target, "new", 1024).written);
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"Drommel.ini", ".Drommel.ini.new-Ef34Gh",
                                                      ".Other.ini.new-Ab12Cd"}));
}

TEST_F(WholeFile, AFolderThatCannotBeWrittenIsReported) {
    const ui::FileWrite w = ui::writeWholeFile(folder + "/no/such/folder/x.ini", "x", 1024);
    EXPECT_FALSE(w.written);
    EXPECT_FALSE(w.problem.empty());
}

} // namespace
