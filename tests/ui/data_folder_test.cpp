// Where the game finds its data and where a player's own cannons go, for every layout the game
// may be run from: the build tree, an installed prefix, the XDG data folders, and nowhere.
#include "tests/support/case_name.h"
#include "ui/files/data_folder.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One row of the layout table. Any "@" in its strings is replaced by the canonical scratch root
// through expand(), so the expectations can be written before the temporary folder exists. The
// test puts an assets/ folder under each dataAt entry, then checks both the folder findDataFolder
// settles on and the full list of folders it tried.
struct LookupCase {
    const char* name;
    std::vector<const char*> dataAt; // folders (under the scratch root) that get an assets/ folder
    const char* xdgDataHome;         // "" for unset; "@" stands for the scratch root
    // Colon-separated list handed over as XDG_DATA_DIRS. It is "@"-expanded like the others, and
    // "" stands for unset here too.
    const char* xdgDataDirs;
    const char* expectFound; // "" for nowhere
    // Every folder tried, in order, up to and including the one found. "beside wins over the
    // prefix" lists only the program's folder, so the search stops at its first hit and later
    // folders never appear.
    std::vector<const char*> expectSearched;
};

// The program lives in @/prefix/games; $HOME is @/home.
const LookupCase kLookupCases[] = {
    {"beside the program", {"prefix/games"}, "", "@/sys", "@/prefix/games", {"@/prefix/games"}},
    {"installed prefix",
     {"prefix/share/games/drommel"},
     "",
     "@/sys",
     "@/prefix/share/games/drommel",
     {"@/prefix/games", "@/prefix/share/games/drommel"}},
    {"beside wins over the prefix",
     {"prefix/games", "prefix/share/games/drommel"},
     "",
     "@/sys",
     "@/prefix/games",
     {"@/prefix/games"}},
    {"XDG_DATA_HOME",
     {"user/games/drommel", "sys/games/drommel"},
     "@/user",
     "@/sys",
     "@/user/games/drommel",
     {"@/prefix/games", "@/prefix/share/games/drommel", "@/user/games/drommel"}},
    {"~/.local/share without XDG_DATA_HOME",
     {"home/.local/share/games/drommel"},
     "",
     "@/sys",
     "@/home/.local/share/games/drommel",
     {"@/prefix/games", "@/prefix/share/games/drommel", "@/home/.local/share/games/drommel"}},
    {"second folder of XDG_DATA_DIRS, relative entries ignored",
     {"b/games/drommel"},
     "relative/home",
     "@/a:relative:@/b/",
     "@/b/games/drommel",
     {"@/prefix/games", "@/prefix/share/games/drommel", "@/home/.local/share/games/drommel",
      "@/a/games/drommel", "@/b/games/drommel"}},
    {"nowhere",
     {},
     "@/user",
     "@/a:@/b",
     "",
     {"@/prefix/games", "@/prefix/share/games/drommel", "@/user/games/drommel", "@/a/games/drommel",
      "@/b/games/drommel"}},
    {"the same folder is tried once",
     {},
     "@/prefix/share",
     "@/prefix/share:@/b",
     "",
     {"@/prefix/games", "@/prefix/share/games/drommel", "@/b/games/drommel"}},
};

// Google Test looks up a PrintTo overload for a parameter type to describe it in failure messages.
// Printing only the name keeps those messages readable instead of a byte dump of the struct.
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.name;
}

// Copies text character by character, putting root in place of every "@": "@/a:@/b" with root
// "/tmp/x" gives "/tmp/x/a:/tmp/x/b". An empty text stays empty, which the table uses for "unset"
// and "nowhere".
std::string expand(const std::string& text, const std::string& root) {
    std::string out;
    for (char c : text)
        out += c == '@' ? root : std::string(1, c);
    return out;
}

// Each parameter row gets its own QTemporaryDir, removed with the fixture, so folders made for one
// layout never satisfy the next.
class DataFolderTest : public testing::TestWithParam<LookupCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch_.isValid());
        // The expectations are built from this resolved absolute path. A symbolic link somewhere
        // in the temporary folder's path would otherwise give two different strings for one
        // folder.
        root_ = fs::canonical(scratch_.path().toStdString()).string();
        // The program's folder exists in every layout, even one where it holds no data, since
        // every row expects it to be tried first.
        fs::create_directories(root_ + "/prefix/games");
    }
    QTemporaryDir scratch_;
    std::string root_;
};

} // namespace

TEST_P(DataFolderTest, FindsTheFirstFolderHoldingTheData) {
    const LookupCase& c = GetParam();
    // A folder counts as holding the data when it has an assets subfolder;
    // AFileNamedAssetsIsNoDataFolder shows that a plain file of that name is not enough.
    for (const char* folder : c.dataAt)
        fs::create_directories(root_ + "/" + folder + "/assets");
    // HOME is always @/home, matching the layout comment above the table. An empty xdgDataHome
    // expands to "" and so stays unset.
    ui::DataEnvironment env{root_ + "/home", expand(c.xdgDataHome, root_),
                            expand(c.xdgDataDirs, root_)};

    // With no installed-folder argument, every row's expectSearched shows
    // @/prefix/share/games/drommel tried second, right after the program's own folder.
    const ui::DataFolderSearch search = ui::findDataFolder(root_ + "/prefix/games", env);

    EXPECT_EQ(search.found, expand(c.expectFound, root_));
    std::vector<std::string> expected;
    for (const char* folder : c.expectSearched)
        expected.push_back(expand(folder, root_));
    // The whole vector is compared, so both the order of the folders and the absence of repeats
    // are checked; "the same folder is tried once" depends on the latter.
    EXPECT_EQ(search.searched, expected);
}

// One test per table row. The row names hold spaces, tildes and other characters Google Test
// rejects in test names, so they go through caseName first.
INSTANTIATE_TEST_SUITE_P(Layouts, DataFolderTest, testing::ValuesIn(kLookupCases),
                         [](const testing::TestParamInfo<LookupCase>& info) {
                             return caseName(info.param.name);
                         });

TEST(DataFolder, AFileNamedAssetsIsNoDataFolder) {
    QTemporaryDir scratch;
    const std::string root = scratch.path().toStdString();
    fs::create_directories(root + "/games");
    std::FILE* f = std::fopen((root + "/games/assets").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // XDG_DATA_HOME is empty and XDG_DATA_DIRS names a folder that does not exist. That leaves the
    // plain file as the only thing that could be mistaken for data, so found must be "".
    const ui::DataFolderSearch search =
        ui::findDataFolder(root + "/games", {root + "/home", "", root + "/none"});
    EXPECT_EQ(search.found, "");
}

// With both XDG variables empty, entry 2 falls back to ~/.local/share and entry 3 to
// /usr/local/share. Only those two slots are checked; anything after them is left open.
TEST(DataFolder, WithoutXdgDataDirsTheSystemFoldersAreTried) {
    const ui::DataFolderSearch search =
        ui::findDataFolder("/nonexistent/drommel/games", {"/nonexistent/home", "", ""});
    // ASSERT rather than EXPECT, so the indexing below never runs past the end of a shorter list.
    ASSERT_GE(search.searched.size(), 4u);
    EXPECT_EQ(search.searched[2], "/nonexistent/home/.local/share/games/drommel");
    EXPECT_EQ(search.searched[3], "/usr/local/share/games/drommel");
}

// Rows cover the following: an absolute XDG_DATA_HOME gets drommel/Images appended, with a
// trailing slash not doubled; an unset or relative one falls back to $HOME/.local/share; and no
// HOME at all gives "".
TEST(DataFolder, UserCannonFolder) {
    const struct {
        ui::DataEnvironment env;
        const char* expected;
    } cases[] = {
        {{"/home/anna", "/data/anna", ""}, "/data/anna/drommel/Images"},
        {{"/home/anna", "/data/anna/", ""}, "/data/anna/drommel/Images"},
        {{"/home/anna", "", ""}, "/home/anna/.local/share/drommel/Images"},
        {{"/home/anna", "data", ""}, "/home/anna/.local/share/drommel/Images"},
        {{"", "", ""}, ""},
    };
    // The loop has no SCOPED_TRACE, so the streamed HOME and XDG_DATA_HOME values are what
    // identify a failing row.
    for (const auto& c : cases)
        EXPECT_EQ(ui::userCannonFolder(c.env), c.expected)
            << "HOME=" << c.env.home << " XDG_DATA_HOME=" << c.env.xdgDataHome;
}

// The installed data folder comes from the build's install settings, seen from the program's
// folder (@/prefix/games); nothing else installed and no XDG data folder holds the data.
TEST(DataFolder, InstalledDataFolderFollowsTheInstallSettings) {
    const struct {
        const char* what;
        const char* dataAt;      // under the scratch root
        const char* fromProgram; // the install settings' data folder from the program's
        const char* expectFound; // "" for nowhere
    } cases[] = {
        {"Debian's layout for games", "prefix/share/games/drommel", "../share/games/drommel",
         "@/prefix/share/games/drommel"},
        {"data in share/drommel", "prefix/share/drommel", "../share/drommel",
         "@/prefix/share/drommel"},
        {"data outside the prefix", "opt/drommel-data", "../../opt/drommel-data",
         "@/opt/drommel-data"},
        {"Debian's layout is not tried when the settings move the data",
         "prefix/share/games/drommel", "../share/drommel", ""},
        {"no installed folder", "prefix/share/games/drommel", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        // Each row builds its own scratch tree, canonicalised as in the fixture, so data made for
        // an earlier row is gone before the next one searches.
        const std::string root = fs::canonical(scratch.path().toStdString()).string();
        fs::create_directories(root + "/prefix/games");
        fs::create_directories(root + "/" + c.dataAt + "/assets");
        // The user and system XDG folders are only named, never created. The data can therefore be
        // found only beside the program or at the installed folder.
        const ui::DataEnvironment env{root + "/home", root + "/user", root + "/sys"};

        const ui::DataFolderSearch search =
            ui::findDataFolder(root + "/prefix/games", env, c.fromProgram);

        EXPECT_EQ(search.found, expand(c.expectFound, root));
        std::vector<std::string> expected{root + "/prefix/games"};
        // An empty fromProgram adds no installed folder at all, so the search goes straight from
        // the program's folder to the XDG ones.
        if (*c.fromProgram)
            expected.push_back(
                fs::path(root + "/prefix/games/" + c.fromProgram).lexically_normal().string());
        // Only when nothing is found does the search go on past the installed folder, to
        // XDG_DATA_HOME and then each XDG_DATA_DIRS entry, each with games/drommel appended.
        if (!*c.expectFound)
            for (const char* xdg : {"/user/games/drommel", "/sys/games/drommel"})
                expected.push_back(root + xdg);
        EXPECT_EQ(search.searched, expected);
    }
}
