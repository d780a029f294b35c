// Every kind of file the game reads (settings, picture, cue, help) is read only when it is a
// regular file or a link to one, and only up to its kind's bound. Anything else (a named pipe
// with no writer, a folder, /dev/zero, a file too large, one that cannot be read) takes the
// kind's fallback at once, with a line on standard error naming the file, and is left as it was.
#include "tests/support/picture_bytes.h"
#include "ui/files/file_read.h"
#include "ui/files/help_document.h"
#include "ui/headless/fakes.h"
#include "ui/model/picture.h"
#include "ui/qt/qt_settings_store.h"
#include "ui/sound/cue_file.h"

#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string pngOfSize(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(0xff20a040);
    return imageFileBytes(image, "PNG");
}

// A picture of a few kilobytes that would decode to millions of pixels.
std::string hugeMonoPng(int side) {
    QImage image(side, side, QImage::Format_Mono);
    image.fill(0);
    return imageFileBytes(image, "PNG");
}

// A 22050 Hz mono 16-bit WAV of `frames` samples.
std::string wavBytes(std::size_t frames) {
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const auto size = std::uint32_t(frames * 2);
    std::string out = "RIFF" + u32(36 + size) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
                      u32(22050) + u32(44100) + u16(2) + u16(16) + "data" + u32(size);
    for (std::size_t n = 0; n < frames; ++n)
        out += u16(std::uint16_t(n % 2 ? 3000 : -3000));
    return out;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

enum class Outcome {
    Read,     // the file's content came through
    Fallback, // the kind's stand-in for a missing file
    Head,     // the beginning of the file, saying the rest was left out
    Mixed     // neither: a fault
};

const char* nameOf(Outcome o) {
    switch (o) {
    case Outcome::Read:
        return "read";
    case Outcome::Fallback:
        return "fallback";
    case Outcome::Head:
        return "head";
    case Outcome::Mixed:
        break;
    }
    return "mixed";
}

// A kind of file: a good file, one too large for it, and how the game reads one.
struct Kind {
    std::string name;
    std::string fileName;
    std::function<std::string()> good;
    std::function<std::string()> oversized;
    Outcome oversizedGives;
    std::function<Outcome(const std::string& path)> read;
};

const std::string kHelpMarker = "Маркер справки";

Outcome readSettings(const std::string& path) {
    ui::QtSettingsStore store(path);
    const std::optional<std::string> k1u = store.read("Controls", "K1U");
    store.write("Controls", "K1D", "40");
    const bool saved = store.flush();
    if (k1u == "65" && saved)
        return Outcome::Read;
    if (!k1u && !saved)
        return Outcome::Fallback; // defaults, and nothing written over what is there
    return Outcome::Mixed;
}

Outcome readPicture(const std::string& path) {
    const ui::Picture p = ui::Picture::fromFile(path);
    if (p.isNone())
        return Outcome::Fallback;
    return p.widthPx() == 4 && p.heightPx() == 3 ? Outcome::Read : Outcome::Mixed;
}

Outcome readCue(const std::string& path) {
    const ui::SdlAudioLibrary* sdl = ui::SdlAudioLibrary::load();
    if (!sdl)
        return Outcome::Mixed; // without SDL no cue reads: the table fails
    const auto cue = ui::readCueFile(*sdl, path);
    if (!cue)
        return Outcome::Fallback; // the player plays its chime for it
    return cue->samples.size() == 200 && cue->layout.freq == 22050 ? Outcome::Read : Outcome::Mixed;
}

Outcome readHelp(const std::string& path) {
    const QString html = ui::helpDocumentHtml(path);
    const bool marked = html.contains(QString::fromStdString(kHelpMarker));
    if (html.contains(QStringLiteral("Справка не открыта")) && !marked)
        return Outcome::Fallback;
    if (!marked || html.size() > int(ui::kMaxHelpBytes) * 11 / 10)
        return Outcome::Mixed;
    return html.contains(QStringLiteral("остальное опущено")) ? Outcome::Head : Outcome::Read;
}

std::vector<Kind> kinds() {
    return {
        {"settings", "Drommel.ini", [] { return std::string("[Controls]\nK1U=65\n"); },
         [] {
             return "[Controls]\nK1U=65\n;" + std::string(ui::kMaxSettingsFileBytes, 'x') + "\n";
         },
         Outcome::Fallback, readSettings},
        {"picture", "picture.png", [] { return pngOfSize(4, 3); }, [] { return hugeMonoPng(3000); },
         Outcome::Fallback, readPicture},
        {"cue", "cue.wav", [] { return wavBytes(100); },
         [] { return wavBytes(ui::kMaxCueFileBytes / 2 + 1); }, Outcome::Fallback, readCue},
        {"help", "drommel.hlp",
         [] { return "<html><body><p>" + kHelpMarker + "</p></body></html>"; },
         [] {
             return "<html><body><p>" + kHelpMarker + "</p>" + std::string(ui::kMaxHelpBytes, 'y') +
                    "</body></html>";
         },
         Outcome::Head, readHelp},
    };
}

enum class Shape { Regular, Symlink, Fifo, Folder, DevZero, Oversized, Unreadable };

const char* nameOf(Shape s) {
    static const char* names[] = {"Regular", "Symlink",   "Fifo",      "Folder",
                                  "DevZero", "Oversized", "Unreadable"};
    return names[int(s)];
}

// What stands at a path, to see that reading it changed nothing.
std::string portrait(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return "nothing";
    std::string kind = S_ISLNK(st.st_mode)    ? "link to " + fs::read_symlink(path).string()
                       : S_ISFIFO(st.st_mode) ? "fifo"
                       : S_ISDIR(st.st_mode)  ? "folder"
                                              : "file";
    if (kind == "file")
        kind += " of " + std::to_string(st.st_size) + " bytes, " +
                std::to_string(std::hash<std::string>{}(contentsOf(path)));
    return kind + " mode " + std::to_string(st.st_mode & 07777);
}

struct Rule {
    std::size_t kind;
    Shape shape;
};

class FileRules : public ::testing::TestWithParam<Rule> {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Runs `read` and waits for it a bounded time. Should it wait on a named pipe, writers come
    // and go until it returns (it may open the pipe more than once), and the test fails
    // instead of hanging.
    std::optional<Outcome> readWithin(const std::function<Outcome()>& read, const fs::path& path) {
        auto result = std::async(std::launch::async, read);
        if (result.wait_for(5s) == std::future_status::ready)
            return result.get();
        do {
            const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        } while (result.wait_for(100ms) != std::future_status::ready);
        return std::nullopt;
    }

    QTemporaryDir dir;
};

TEST_P(FileRules, TakeTheFallbackAtOnceAndLeaveTheFileAsItWas) {
    const Kind kind = kinds()[GetParam().kind];
    const Shape shape = GetParam().shape;
    const fs::path folder = dir.path().toStdString();
    const fs::path path = folder / kind.fileName;
    const fs::path target = folder / ("real-" + kind.fileName);

    switch (shape) {
    case Shape::Regular:
        writeFile(path, kind.good());
        break;
    case Shape::Symlink:
        writeFile(target, kind.good());
        fs::create_symlink(target, path);
        break;
    case Shape::Fifo:
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
    case Shape::Folder:
        fs::create_directory(path);
        break;
    case Shape::DevZero:
        fs::create_symlink("/dev/zero", path);
        break;
    case Shape::Oversized:
        writeFile(path, kind.oversized());
        break;
    case Shape::Unreadable:
        if (::geteuid() == 0)
            GTEST_SKIP() << "root reads any file; covered by the run as an ordinary user";
        writeFile(path, kind.good());
        fs::permissions(path, fs::perms::none);
        break;
    }
    const std::string before = portrait(path);

    testing::internal::CaptureStderr();
    const std::optional<Outcome> got = readWithin([&] { return kind.read(path); }, path);
    const std::string said = testing::internal::GetCapturedStderr();

    ASSERT_TRUE(got) << kind.name << " reader blocked on " << nameOf(shape);
    const Outcome expected = shape == Shape::Regular || shape == Shape::Symlink ? Outcome::Read
                             : shape == Shape::Oversized ? kind.oversizedGives
                                                         : Outcome::Fallback;
    EXPECT_STREQ(nameOf(*got), nameOf(expected));
    if (expected == Outcome::Read) {
        EXPECT_EQ(said, "");
    } else {
        EXPECT_NE(said.find("drommel: " + path.string() + ": "), std::string::npos)
            << "standard error said: " << said;
    }
    if (shape != Shape::Regular && shape != Shape::Symlink) {
        EXPECT_EQ(portrait(path), before);
    }
    if (shape == Shape::Symlink) {
        EXPECT_TRUE(fs::is_symlink(path));
    }
}

std::vector<Rule> allRules() {
    std::vector<Rule> rules;
    for (std::size_t k = 0; k < kinds().size(); ++k)
        for (Shape s : {Shape::Regular, Shape::Symlink, Shape::Fifo, Shape::Folder, Shape::DevZero,
                        Shape::Oversized, Shape::Unreadable})
            rules.push_back({k, s});
    return rules;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FileRules, ::testing::ValuesIn(allRules()),
                         [](const testing::TestParamInfo<Rule>& info) {
                             std::string kind = kinds()[info.param.kind].name;
                             kind[0] = char(std::toupper(kind[0]));
                             return kind + nameOf(info.param.shape);
                         });

// The bound itself, and a file cut to its head.
class BoundedRead : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::string file(const std::string& bytes) {
        const std::string path = dir.path().toStdString() + "/f";
        writeFile(path, bytes);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(BoundedRead, AFileAtTheBoundIsReadWholeAndOneBytePastItIsNot) {
    const ui::FileRead fits = ui::readRegularFile(file(std::string(1000, 'a')), 1000);
    ASSERT_TRUE(fits.bytes);
    EXPECT_EQ(fits.bytes->size(), 1000u);
    EXPECT_FALSE(fits.cut);

    const ui::FileRead over = ui::readRegularFile(file(std::string(1001, 'a')), 1000);
    EXPECT_FALSE(over.bytes);
    EXPECT_FALSE(over.missing);
    EXPECT_NE(over.problem.find("1000 bytes"), std::string::npos) << over.problem;
}

TEST_F(BoundedRead, KeepingTheHeadReadsExactlyTheBound) {
    const ui::FileRead head = ui::readRegularFile(file(std::string(300000, 'a') + "tail"), 200000,
                                                  ui::WhenLarger::KeepHead);
    ASSERT_TRUE(head.bytes);
    EXPECT_EQ(head.bytes->size(), 200000u);
    EXPECT_TRUE(head.cut);
}

// The head of a file for a reader that needs only its start: the size is the whole file's, and
// a file over its own bound is refused unread.
TEST_F(BoundedRead, AHeadIsReadUpToItsLengthWithinTheFilesBound) {
    struct Case {
        std::size_t fileBytes;
        bool read, cut;
        std::size_t headBytes;
    };
    for (const Case c :
         {Case{100, true, false, 100}, Case{520, true, false, 520}, Case{521, true, true, 520},
          Case{5000, true, true, 520}, Case{5001, false, false, 0}}) {
        SCOPED_TRACE(c.fileBytes);
        const ui::FileRead r =
            ui::readRegularFileHead(file(std::string(c.fileBytes, 'h')), 520, 5000);
        ASSERT_EQ(bool(r.bytes), c.read) << r.problem;
        if (!c.read) {
            EXPECT_EQ(r.kind, ui::FileProblem::TooLarge);
            EXPECT_NE(r.problem.find("5000 bytes"), std::string::npos) << r.problem;
            continue;
        }
        EXPECT_EQ(r.bytes->size(), c.headBytes);
        EXPECT_EQ(r.cut, c.cut);
        EXPECT_EQ(r.size, c.fileBytes);
    }
}

TEST_F(BoundedRead, AMissingFileIsMissingNotAProblem) {
    testing::internal::CaptureStderr();
    const ui::FileRead r = ui::readRegularFile(dir.path().toStdString() + "/none", 10);
    const ui::Picture p = ui::Picture::fromFile(dir.path().toStdString() + "/none.png");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(r.bytes);
    EXPECT_TRUE(r.missing);
    EXPECT_TRUE(p.isNone());
}

TEST_F(BoundedRead, APictureFilePaddedPastItsBoundIsRefusedThoughItWouldDecode) {
    const std::string png = pngOfSize(4, 3);
    const std::string path = file(png + std::string(ui::kMaxPictureFileBytes, '\0'));
    ASSERT_FALSE(ui::Picture::fromBytes(png + std::string(100, '\0')).isNone());
    testing::internal::CaptureStderr();
    EXPECT_TRUE(ui::Picture::fromFile(path).isNone());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("larger than"), std::string::npos);
}

// Each role of a picture has its own largest size: a pointer goes to the window system.
TEST(PictureRoles, APointerLargerThanTheWindowSystemTakesIsRefusedWhereASpriteIsNot) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    fs::create_directory(dir.path().toStdString() + "/assets");
    writeFile(dir.path().toStdString() + "/assets/big.png", pngOfSize(300, 300));
    writeFile(dir.path().toStdString() + "/assets/small.png", pngOfSize(32, 32));
    FakeWorld world;
    world.system.folder = dir.path().toStdString();

    testing::internal::CaptureStderr();
    EXPECT_TRUE(world.runtime.asset("big.png", ui::kMaxPointerSidePx).isNone());
    EXPECT_TRUE(world.runtime.asset("big.png", ui::kMaxPointerSidePx).isNone());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("big.png: 300 x 300 pixels"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line per run, not per use: " << said;

    EXPECT_EQ(world.runtime.asset("big.png").widthPx(), 300);
    EXPECT_EQ(world.runtime.asset("small.png", ui::kMaxPointerSidePx).widthPx(), 32);
}

TEST(PictureRoles, ASmallFileThatDecodesHugeIsRefusedBeforeItsPixelsExist) {
    const std::string png = hugeMonoPng(5000); // 25 million pixels in a few kilobytes
    ASSERT_LT(png.size(), 200000u);
    EXPECT_TRUE(ui::Picture::fromBytes(png).isNone());
    EXPECT_FALSE(ui::Picture::fromBytes(hugeMonoPng(1000)).isNone());
}

// The help viewer's text: long words get places to break, a cut never splits a letter.
TEST(HelpDocument, LongWordsOutsideTagsGetPlacesToBreak) {
    const QString word(1000, u'x');
    const QString attribute(1000, u'a');
    const QString html = ui::breakLongWords("<a href=\"" + attribute + "\">" + word + "</a> ok");
    EXPECT_TRUE(html.contains("<a href=\"" + attribute + "\">")) << "a tag was touched";
    EXPECT_EQ(html.count(QChar(0x200B)), 4); // after each 200 letters of the 1000
    QString withoutBreaks = html;
    withoutBreaks.remove(QChar(0x200B));
    EXPECT_TRUE(withoutBreaks.contains(word));
    EXPECT_EQ(ui::breakLongWords("short words stay as they are"), "short words stay as they are");
}

TEST(HelpDocument, ABreakNeverSplitsACharacterOutsideTheBasicPlane) {
    QString emoji;
    for (int i = 0; i < 300; ++i)
        emoji += QString::fromUtf8("\xF0\x9F\x92\xA3"); // two UTF-16 units each
    const QString html = ui::breakLongWords(emoji);
    QString withoutBreaks = html;
    withoutBreaks.remove(QChar(0x200B));
    EXPECT_EQ(withoutBreaks, emoji);
    for (qsizetype i = 0; i + 1 < html.size(); ++i)
        if (html[i].isHighSurrogate()) {
            ASSERT_TRUE(html[i + 1].isLowSurrogate()) << "split at " << i;
        }
}

TEST(HelpDocument, ACutInsideALetterDropsThatLetterOnly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.path().toStdString() + "/drommel.hlp";
    std::string text = "x";
    while (text.size() < ui::kMaxHelpBytes + 100)
        text += "я "; // two bytes and a space: the bound falls inside a letter
    writeFile(path, text);
    testing::internal::CaptureStderr();
    const QString html = ui::helpDocumentHtml(path);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(html.contains(QChar(QChar::ReplacementCharacter)));
    EXPECT_TRUE(html.contains(QStringLiteral("остальное опущено")));
}

// The real store beyond a first look: a file swapped after start-up is not written over.
TEST(SettingsFile, SwappedForANamedPipeWhileTheGameRunsIsNotWrittenOver) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.path().toStdString() + "/Drommel.ini";
    writeFile(path, "[Controls]\nK1U=65\n");
    {
        ui::QtSettingsStore store(path);
        EXPECT_EQ(store.read("Controls", "K1U"), "65");
        fs::remove(path);
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        store.write("Controls", "K1U", "70");
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.flush());
        EXPECT_NE(testing::internal::GetCapturedStderr().find("a named pipe"), std::string::npos);
        // What failed to be saved is not read back: the store holds what is on disk.
        EXPECT_EQ(store.read("Controls", "K1U"), std::nullopt);
    }
    // Nor when the store goes: QSettings saves pending values on its own otherwise.
    EXPECT_TRUE(fs::is_fifo(path));
}

TEST(SettingsFile, ALockFileThatIsNotAFileStopsTheSave) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.path().toStdString() + "/Drommel.ini";
    ASSERT_EQ(::mkfifo((path + ".lock").c_str(), 0600), 0);
    ui::QtSettingsStore store(path);
    store.write("Controls", "K1U", "70");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.flush());
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fs::exists(path));
}

TEST(SettingsFile, TheUserFileIsWhereQSettingsKeepsIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    const QSettings qt(QSettings::IniFormat, QSettings::UserScope, "Drommel", "Drommel");
    EXPECT_EQ(ui::QtSettingsStore::userFile(), qt.fileName().toStdString());
    EXPECT_EQ(ui::QtSettingsStore().location(), qt.fileName().toStdString());
}

} // namespace
