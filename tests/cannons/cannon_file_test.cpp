// Reading cannon files: the byte layout, the names in Windows-1251, and damaged files that must
// give a clear error naming the file instead of a crash, a huge allocation or a hang.
#include "cannons/cannon_file.h"
#include "tests/cannons/cannon_file_bytes.h"
#include "tests/support/case_name.h"
#include "ui/pictures/picture_data.h"

#include <gtest/gtest.h>

#include <QDir>

#include <chrono>
#include <cstdlib>
#include <sys/stat.h>

using namespace cannon_bytes;
using cannons::CannonFileError;

namespace {

// Two icons that differ in both size and colour, so a swapped left and right picture fails either
// check; the format table's expectations repeat these exact sizes and colours.
const std::string kLeftIcon = iconBytes(32, 32, 0xff20a040);
const std::string kRightIcon = iconBytes(16, 24, 0xffc03020);

// Samples only the top-left pixel: each test picture is filled with one colour, so one pixel is
// enough to tell which picture was loaded.
QRgb pixel(const ui::Picture& p) {
    return ui::imageOf(p).pixel(0, 0);
}

// One row of the format table: the names as bytes on disk next to the UTF-8 strings the loader
// must turn them into; PrintTo makes gtest print the row's description instead of its raw bytes.
struct FormatCase {
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.what; }
    const char* what;
    std::string name, second; // as stored: Windows-1251
    std::string PName, AName; // as the game holds them: UTF-8
};

class CannonFormat : public ::testing::TestWithParam<FormatCase> {};

// Runs both readers on one file. LoadCannon must give the names and both pictures, while
// ReadCannonNames gives the same names and leaves both pictures empty.
TEST_P(CannonFormat, LoadsNamesAndBothPictures) {
    const FormatCase& c = GetParam();
    Folder dir;
    const std::string path =
        dir.write("c.kav", cannonFile(c.name, c.second, kLeftIcon, kRightIcon));

    const cannons::CannonInfo info = cannons::LoadCannon(path);
    EXPECT_EQ(info.PName, c.PName);
    EXPECT_EQ(info.AName, c.AName);
    ASSERT_FALSE(info.PicLeft.isNone());
    ASSERT_FALSE(info.PicRight.isNone());
    // Left is the first picture, right the second: told apart by size and colour.
    EXPECT_EQ(info.PicLeft.widthPx(), 32);
    EXPECT_EQ(info.PicLeft.heightPx(), 32);
    EXPECT_EQ(info.PicRight.widthPx(), 16);
    EXPECT_EQ(info.PicRight.heightPx(), 24);
    EXPECT_EQ(pixel(info.PicLeft), 0xff20a040u);
    EXPECT_EQ(pixel(info.PicRight), 0xffc03020u);

    // Reads the same path a second time, so both readers must decode Windows-1251 to identical
    // UTF-8.
    const cannons::CannonInfo names = cannons::ReadCannonNames(path);
    EXPECT_EQ(names.PName, c.PName);
    EXPECT_EQ(names.AName, c.AName);
    EXPECT_TRUE(names.PicLeft.isNone());
    EXPECT_TRUE(names.PicRight.isNone());
}

// caseName turns each row's description into the test name, so a failing row is named in the
// output.
INSTANTIATE_TEST_SUITE_P(
    Table, CannonFormat,
    ::testing::Values(FormatCase{"empty names", "", "", "", ""},
                      FormatCase{"three letters, no second name", "Ars", "", "Ars", ""},
                      FormatCase{"no name, a second name", "", "Mk II", "", "Mk II"},
                      // "Царь-пушка" and "Ёлка №1" in Windows-1251.
                      FormatCase{"Russian names", "\xd6\xe0\xf0\xfc-\xef\xf3\xf8\xea\xe0",
                                 "\xa8\xeb\xea\xe0 \xb9"
                                 "1",
                                 "Царь-пушка", "Ёлка №1"}),
    [](const auto& info) { return caseName(info.param.what); });

// Pictures are decoded in memory: no temporary files, wherever TEMP points or if it is unset.
TEST(CannonFile, LoadsWithoutTemporaryFiles) {
    // `temp` becomes TEMP and must still be empty at the end, and `dir` must hold only the cannon
    // file, so any file left behind by the loader is caught.
    Folder dir, temp;
    const std::string path = dir.write("c.kav", cannonFile("A", "B", kLeftIcon, kRightIcon));
    // The earlier value is saved and put back after the loop, so later tests run in the
    // environment they started with; an unset TEMP is restored as unset, not as an empty string.
    const char* before = std::getenv("TEMP");
    const std::string saved = before ? before : "";
    for (const std::string& value :
         {temp.path(""), std::string("/nonexistent/folder"), std::string()}) {
        SCOPED_TRACE(value);
        value.empty() ? unsetenv("TEMP") : setenv("TEMP", value.c_str(), 1);
        // A width of 32 shows that the left picture was really decoded under each setting, not
        // just that nothing was thrown.
        EXPECT_EQ(cannons::LoadCannon(path).PicLeft.widthPx(), 32);
    }
    before ? setenv("TEMP", saved.c_str(), 1) : unsetenv("TEMP");
    EXPECT_TRUE(QDir(QString::fromStdString(temp.path(""))).isEmpty());
    EXPECT_EQ(QDir(QString::fromStdString(dir.path(""))).entryList(QDir::Files).size(), 1);
}

// The loader stops after the right picture's declared size, so bytes behind it, including a zero
// byte and 0xff, change neither the names nor the pictures.
TEST(CannonFile, BytesAfterTheRightPictureAreIgnored) {
    Folder dir;
    const std::string path =
        dir.write("tail.kav", cannonFile("A", "B", kLeftIcon, kRightIcon) + "garbage\xff\x00 tail");
    const cannons::CannonInfo info = cannons::LoadCannon(path);
    EXPECT_EQ(info.PName, "A");
    EXPECT_EQ(info.PicRight.heightPx(), 24);
    // Worked number: "tail" is 4 bytes, so trailingBytes is 4. ParseCannon only splits the bytes
    // and returns here even though "L" and "R" are not pictures.
    EXPECT_EQ(cannons::ParseCannon(cannonFile("A", "B", "L", "R") + "tail", "t.kav").trailingBytes,
              4u);
}

// A bare PNG is taken as well as an icon, and 1024 × 1024 still loads; the picture and
// damaged-file tables refuse 1025 in either direction.
TEST(CannonFile, PicturesUpTo1024Square) {
    Folder dir;
    const std::string path =
        dir.write("png.kav", cannonFile("P", "", pngBytes(32, 32, 0xff0000ff), kRightIcon));
    EXPECT_EQ(pixel(cannons::LoadCannon(path).PicLeft), 0xff0000ffu);
    const std::string biggest =
        dir.write("big.kav", cannonFile("P", "", pngBytes(1024, 1024, 0xff0000ff), kRightIcon));
    EXPECT_EQ(cannons::LoadCannon(biggest).PicLeft.widthPx(), 1024);
}

TEST(CannonFile, ReadCannonNamesIgnoresADamagedPicturePart) {
    // sized writes a length field and then the bytes, so the names part is whole and only the tail
    // differs from row to row.
    const std::string names = sized("\xc3\xf0\xee\xec") + sized("X"); // "Гром"
    const std::pair<const char*, std::string> pictureParts[] = {
        {"nothing after the names", ""},
        {"negative sizes", le32(-1) + le32(-7)},
        {"sizes past the end", le32(0x7fffffff) + le32(5) + "abc"},
        {"pictures that are not pictures", le32(3) + le32(3) + "abcdef"},
        {"half a size", "\x10\x00"},
    };
    Folder dir;
    // The same file name is overwritten on each pass, so each row is read from its own bytes
    // alone.
    for (const auto& [what, tail] : pictureParts) {
        SCOPED_TRACE(what);
        const std::string path = dir.write("n.kav", names + tail);
        // ReadCannonNames gives both names for every tail, while LoadCannon must refuse every one
        // of them.
        const cannons::CannonInfo info = cannons::ReadCannonNames(path);
        EXPECT_EQ(info.PName, "Гром");
        EXPECT_EQ(info.AName, "X");
        EXPECT_THROW(cannons::LoadCannon(path), CannonFileError);
    }
}

// An icon file whose one image is `image` (a PNG file, or a bitmap without its file header).
std::string iconHolding(const std::string& image, int widthPx, int heightPx) {
    // Layout: a 6-byte header for one image, then a 16-byte directory entry (1 + 1 + 6 + 4 + 4
    // bytes), so the image begins at 6 + 16 = 22. The & 0xFF keeps only the low byte, so a width
    // of 256 would be stored as 0.
    return std::string("\0\0\1\0\1\0", 6) + static_cast<char>(widthPx & 0xFF) +
           static_cast<char>(heightPx & 0xFF) + std::string("\0\0\1\0\x20\0", 6) +
           le32(static_cast<std::int32_t>(image.size())) + le32(22) + image;
}

// kLeftIcon with its bitmap header claiming another size.
std::string iconClaiming(std::int32_t widthPx, std::int32_t heightPx) {
    // Assumes kLeftIcon's one image starts at byte 22, as iconHolding lays it out. Its bitmap
    // header begins with a 4-byte size field, so width and height sit at 26.
    std::string bytes = kLeftIcon;
    // An icon's bitmap header stores twice the image height, so 2 * heightPx makes it claim
    // heightPx.
    bytes.replace(22 + 4, 8, le32(widthPx) + le32(2 * heightPx));
    return bytes;
}

// widthPx 0 marks a row that LoadCannon must refuse; any other value is the width the left picture
// must have.
struct PictureCase {
    friend void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.what; }
    const char* what;
    std::string bytes;
    int widthPx; // 0: refused
};

// Cannon pictures are read only in the formats cannon files are made of (icons, BMP, PNG), each
// through a reader whose work follows the picture's size; anything else is a damaged file.
class CannonPicture : public ::testing::TestWithParam<PictureCase> {};

// Either outcome may happen, and the row decides which is right: a load must give the expected
// width, and a refusal must come from a width-0 row and name both the file and the left picture.
TEST_P(CannonPicture, LoadsOrIsRefusedQuickly) {
    const PictureCase& c = GetParam();
    Folder dir;
    const std::string path = dir.write("pic.kav", cannonFile("Gun", "", c.bytes, kRightIcon));
    // The timing covers both outcomes, so pictures that claim far more than they hold, such as the
    // repeated scans or 30000 × 30000, must fail from their headers.
    const auto start = std::chrono::steady_clock::now();
    try {
        const cannons::CannonInfo info = cannons::LoadCannon(path);
        EXPECT_EQ(info.PicLeft.widthPx(), c.widthPx);
    } catch (const CannonFileError& e) {
        EXPECT_EQ(c.widthPx, 0) << e.what();
        EXPECT_NE(std::string(e.what()).find("«pic.kav»: левая картинка не читается"),
                  std::string::npos)
            << e.what();
    }
    // A hang guard, far above what any of them costs.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

// A one-colour RGB32 image that imageFileBytes encodes as BMP or JPEG for the table rows.
QImage filled(int widthPx, int heightPx) {
    QImage image(widthPx, heightPx, QImage::Format_RGB32);
    image.fill(0xff336699);
    return image;
}

// The accepted rows cover each allowed format, including a PNG inside an icon. The refused rows
// cover JPEG on its own or inside an icon, and icons whose directory or bitmap header does not
// match real image data.
INSTANTIATE_TEST_SUITE_P(
    Table, CannonPicture,
    ::testing::Values(
        PictureCase{"icon", kLeftIcon, 32},
        PictureCase{"icon holding a PNG", iconHolding(pngBytes(48, 48, 0xff0000ff), 48, 48), 48},
        PictureCase{"BMP", imageFileBytes(filled(20, 10), "BMP"), 20},
        PictureCase{"PNG", pngBytes(24, 24, 0xff0000ff), 24},
        PictureCase{"JPEG", imageFileBytes(filled(32, 32), "JPEG"), 0},
        PictureCase{"progressive JPEG repeating one scan", scanBombJpeg(1024, 20000), 0},
        PictureCase{"icon holding a JPEG",
                    iconHolding(imageFileBytes(filled(32, 32), "JPEG"), 32, 32), 0},
        PictureCase{"icon holding a PNG wider than 1024",
                    iconHolding(pngBytes(1025, 8, 0xff0000ff), 0, 8), 0},
        PictureCase{"icon whose bitmap claims 30000 x 30000", iconClaiming(30000, 30000), 0},
        PictureCase{"icon whose bitmap claims a negative width", iconClaiming(-32, 32), 0},
        PictureCase{"icon without images", std::string("\0\0\1\0\0\0", 6), 0},
        PictureCase{"icon whose image lies past the end", kLeftIcon.substr(0, 60), 0}),
    [](const auto& info) { return caseName(info.param.what); });

// fault is nullptr for a row that must load with both names intact; otherwise it is the text
// expected after the quoted file name.
struct NameCase {
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.what; }
    const char* what;
    std::string name, second;
    const char* fault; // nullptr: loads
};

// A name is at most 256 bytes: the chooser lists and shows names whole.
class CannonName : public ::testing::TestWithParam<NameCase> {};

TEST_P(CannonName, AtTheBoundLoadsAndLongerIsDamaged) {
    const NameCase& c = GetParam();
    Folder dir;
    const std::string path =
        dir.write("long.kav", cannonFile(c.name, c.second, kLeftIcon, kRightIcon));
    // Both readers keep the same bound on names and have the same signature, so each row runs
    // through LoadCannon and then ReadCannonNames.
    for (auto* load : {&cannons::LoadCannon, &cannons::ReadCannonNames}) {
        try {
            const cannons::CannonInfo info = load(path);
            EXPECT_EQ(c.fault, nullptr) << "read";
            // (Compared as truth values: a failure would print a name of 15 MB.)
            EXPECT_TRUE(info.PName == c.name && info.AName == c.second);
        } catch (const CannonFileError& e) {
            ASSERT_NE(c.fault, nullptr) << e.what();
            // The number in brackets is the actual length. Worked number: 15 << 20 = 15 × 1048576
            // = 15728640 for the largest row.
            EXPECT_NE(std::string(e.what()).find(std::string("«long.kav»: ") + c.fault),
                      std::string::npos)
                << e.what();
        }
    }
}

// 256 bytes loads and 257 fails, for either name, so the bound is inclusive.
INSTANTIATE_TEST_SUITE_P(
    Table, CannonName,
    ::testing::Values(NameCase{"name at the bound", std::string(256, 'a'), "B", nullptr},
                      NameCase{"second name at the bound", "A", std::string(256, 'b'), nullptr},
                      NameCase{"name a byte longer", std::string(257, 'a'), "B",
                               "имя пушки длиннее 256 байт (257)."},
                      NameCase{"second name a byte longer", "A", std::string(257, 'b'),
                               "второе имя длиннее 256 байт (257)."},
                      NameCase{"a name of 15 MB", std::string(15 << 20, 'a'), "",
                               "имя пушки длиннее 256 байт (15728640)."}),
    [](const auto& info) { return caseName(info.param.what); });

// namesReadable separates faults in the names part, which ReadCannonNames must report too, from
// faults after it, which only LoadCannon sees.
struct DamagedCase {
    friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.what; }
    const char* what;
    std::string bytes;
    const char* fault;  // part of the message that says what is wrong
    bool namesReadable; // ReadCannonNames still works on it
};

// Each damaged file gives a CannonFileError naming the file and the fault.
class DamagedCannon : public ::testing::TestWithParam<DamagedCase> {};

// The file name has a space in it and must appear whole in guillemets, while the folder path must
// not appear, so messages carry only the base name.
TEST_P(DamagedCannon, GivesAnErrorNamingTheFile) {
    const DamagedCase& c = GetParam();
    Folder dir;
    const std::string path = dir.write("broken gun.kav", c.bytes);
    try {
        cannons::LoadCannon(path);
        // Reached only if LoadCannon returns, which is a failure for every row in the table.
        FAIL() << "loaded a damaged file";
    } catch (const CannonFileError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("«broken gun.kav»"), std::string::npos) << message;
        EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        EXPECT_EQ(message.find(dir.path("")), std::string::npos)
            << "only the file name: " << message;
    }
    // Whether ReadCannonNames throws depends only on where the fault lies relative to the end of
    // the second name.
    if (c.namesReadable)
        EXPECT_NO_THROW(cannons::ReadCannonNames(path));
    else
        EXPECT_THROW(cannons::ReadCannonNames(path), CannonFileError);
}

// Two whole names with nothing after them; the picture-part rows append their sizes and bytes to
// this.
const std::string kGoodNames = sized("Gun") + sized("Two");

// The header of a 32-bit BMP claiming 30000 × 30000 pixels (3.6 GB), with no pixels behind it.
std::string hugeBmp() {
    // Worked number: 30000 × 30000 pixels × 4 bytes = 3.6e9 bytes, which the reader must refuse
    // from the header alone.
    std::string dib = le32(40) + le32(30000) + le32(30000) + std::string("\x01\x00\x20\x00", 4) +
                      le32(0) + le32(0) + le32(2835) + le32(2835) + le32(0) + le32(0);
    // The 14-byte file header plus the 40-byte info header make 54, which is both the file size
    // and the pixel offset, so no pixel bytes follow.
    return "BM" + le32(54) + le32(0) + le32(54) + dib;
}

// Rows follow the fields in file order (name length, name, second name length, second name, left
// size, right size, pictures), each cut short, negative or past the end. Worked number: "name past
// the end" declares 10 bytes but only "Gun" follows, so 3 bytes are reported.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedCannon,
    ::testing::Values(
        DamagedCase{"empty file", "", "обрывается на поле «длина имени пушки»", false},
        DamagedCase{"cut in the name length", "\x03\x00", "обрывается на поле «длина имени пушки»",
                    false},
        DamagedCase{"negative name length", le32(-5) + "abcdefgh",
                    "«длина имени пушки» отрицательно (-5)", false},
        DamagedCase{"most negative name length", le32(INT32_MIN) + "abcd",
                    "«длина имени пушки» отрицательно (-2147483648)", false},
        DamagedCase{"name past the end", le32(10) + "Gun",
                    "«длина имени пушки» (10 байт) выходит за конец файла, там осталось 3 байт",
                    false},
        DamagedCase{"huge name length", le32(0x7fffffff) + "Gun", "выходит за конец файла", false},
        DamagedCase{"cut in the second name length", sized("Gun") + "\x01",
                    "обрывается на поле «длина второго имени»", false},
        DamagedCase{"negative second name length", sized("Gun") + le32(-1),
                    "«длина второго имени» отрицательно", false},
        DamagedCase{"second name past the end", sized("Gun") + le32(4) + "Tw",
                    "«длина второго имени» (4 байт) выходит за конец файла", false},
        DamagedCase{"no picture sizes", kGoodNames, "обрывается на поле «размер левой картинки»",
                    true},
        DamagedCase{"cut in the right size", kGoodNames + le32(1) + "\x01\x00",
                    "обрывается на поле «размер правой картинки»", true},
        DamagedCase{"negative left size", kGoodNames + le32(-100) + le32(1) + "x",
                    "«размер левой картинки» отрицательно", true},
        DamagedCase{"negative right size", kGoodNames + le32(1) + le32(-1) + "x",
                    "«размер правой картинки» отрицательно", true},
        DamagedCase{"left picture past the end", kGoodNames + le32(0x7ffffff0) + le32(0) + "abc",
                    "«размер левой картинки» (2147483632 байт) выходит за конец файла", true},
        DamagedCase{"right picture past the end",
                    kGoodNames + le32(static_cast<int>(kLeftIcon.size())) + le32(100) + kLeftIcon +
                        "short",
                    "«размер правой картинки» (100 байт) выходит за конец файла", true},
        DamagedCase{"left picture truncated",
                    kGoodNames + le32(static_cast<int>(kLeftIcon.size())) + le32(0) +
                        kLeftIcon.substr(0, 20),
                    "«размер левой картинки»", true},
        DamagedCase{"left picture not a picture",
                    cannonFile("Gun", "Two", "not an icon", kRightIcon),
                    "левая картинка не читается", true},
        DamagedCase{"right picture not a picture", cannonFile("Gun", "Two", kLeftIcon, "nope"),
                    "правая картинка не читается", true},
        DamagedCase{"empty pictures", cannonFile("Gun", "Two", "", ""),
                    "левая картинка не читается", true},
        DamagedCase{"picture claiming a huge size", cannonFile("Gun", "Two", kLeftIcon, hugeBmp()),
                    "правая картинка не читается", true},
        DamagedCase{"picture wider than 1024",
                    cannonFile("Gun", "Two", pngBytes(1025, 8, 0xff000000), kRightIcon),
                    "левая картинка не читается: это не картинка известного формата или она "
                    "больше 1024 × 1024 точек",
                    true},
        DamagedCase{"picture taller than 1024",
                    cannonFile("Gun", "Two", kLeftIcon, pngBytes(4, 3000, 0xff000000)),
                    "правая картинка не читается", true},
        DamagedCase{"icon header with no image behind it",
                    cannonFile("Gun", "Two", kLeftIcon.substr(0, 22), kRightIcon),
                    "левая картинка не читается", true}),
    [](const auto& info) { return caseName(info.param.what); });

// Things that are not cannon files at all: each an error naming it, and no wait on a FIFO.
TEST(CannonFile, WhatIsNotAReadableFileGivesAnError) {
    // Opening a FIFO for reading blocks until a writer appears, so this test finishes only if the
    // pipe is refused without being opened that way.
    Folder dir;
    const std::string fifo = dir.path("pipe.kav");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = dir.path("folder.kav");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    // The left picture alone is kMaxCannonFileBytes bytes, so four 4-byte fields plus "Big" put
    // the file 19 bytes over the bound.
    const std::string big = dir.write(
        "big.kav", cannonFile("Big", "", std::string(cannons::kMaxCannonFileBytes, 'x'), ""));

    const std::pair<std::string, const char*> cases[] = {
        {fifo, "«pipe.kav»: это не обычный файл."},
        {folder, "«folder.kav»: это папка, а не файл."},
        {dir.path("missing.kav"), "«missing.kav»: файл не найден."},
        {big, "«big.kav»: файл больше 16 МБ."},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        // Both readers must check what the path is, and the file's size, before reading any cannon
        // field, so each case gives the same message from either one.
        for (auto* load : {&cannons::LoadCannon, &cannons::ReadCannonNames}) {
            try {
                load(path);
                ADD_FAILURE() << "read " << path;
            } catch (const CannonFileError& e) {
                EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
            }
        }
    }
}

// The bound also holds for bytes already in memory: both parsers refuse a buffer over
// kMaxCannonFileBytes.
TEST(CannonFile, ParseRefusesBytesOverTheBound) {
    const std::string bytes =
        cannonFile("A", "", std::string(cannons::kMaxCannonFileBytes, 'x'), "");
    EXPECT_THROW(cannons::ParseCannon(bytes, "x.kav"), CannonFileError);
    EXPECT_THROW(cannons::ParseCannonNames(bytes, "x.kav"), CannonFileError);
}

// EncodeCannon must match the test helper cannonFile byte for byte. With every part empty, only
// the four 4-byte length fields remain, all zero: 16 bytes.
TEST(CannonFile, EncoderWritesTheLayoutByteForByte) {
    const std::string left = "LEFT", right = "RIGHT!";
    EXPECT_EQ(cannons::EncodeCannon({"Царь-пушка", "Ёлка №1", left, right}),
              cannonFile("\xd6\xe0\xf0\xfc-\xef\xf3\xf8\xea\xe0",
                         "\xa8\xeb\xea\xe0 \xb9"
                         "1",
                         left, right));
    EXPECT_EQ(cannons::EncodeCannon({"", "", "", ""}), std::string(16, '\0'));
}

TEST(CannonFile, EncoderRefusesAFileOverTheBound) {
    // Worked number: 16 bytes of fields plus kMaxCannonFileBytes - 16 bytes of picture is exactly
    // the bound and encodes. Adding "A" and "y" puts it 2 bytes over, and that is refused.
    EXPECT_THROW(
        cannons::EncodeCannon({"A", "", std::string(cannons::kMaxCannonFileBytes - 16, 'x'), "y"}),
        cannons::CannonEncodeError);
    EXPECT_NO_THROW(
        cannons::EncodeCannon({"", "", std::string(cannons::kMaxCannonFileBytes - 16, 'x'), ""}));
}

TEST(CannonFile, EncoderRefusesNamesOverTheBound) {
    // The bound counts the bytes written: a Russian letter is one in Windows-1251.
    EXPECT_NO_THROW(cannons::EncodeCannon({std::string(256, 'a'), "", "", ""}));
    // "ж" is two bytes in UTF-8 but one in Windows-1251, so 256 of them take 512 bytes here and
    // still pass; one more letter makes 257 and fails.
    std::string russian;
    for (int i = 0; i < 256; ++i)
        russian += "ж";
    EXPECT_NO_THROW(cannons::EncodeCannon({"A", russian, "", ""}));
    // The encoder counts in знаков and capitalises the name, unlike the reader's байт messages, so
    // each expected text matches only the encoder's wording.
    const std::pair<cannons::CannonParts, const char*> cases[] = {
        {{std::string(257, 'a'), "", "", ""}, "Имя пушки длиннее 256 знаков (257)"},
        {{"A", russian + "ж", "", ""}, "Второе имя длиннее 256 знаков (257)"},
    };
    for (const auto& [parts, message] : cases) {
        try {
            cannons::EncodeCannon(parts);
            ADD_FAILURE() << "encoded " << message;
        } catch (const cannons::CannonEncodeError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

// A round trip through the encoder and parser keeps guillemets and an em dash, which Windows-1251
// holds, and leaves the picture bytes unchanged.
TEST(CannonFile, EncodedCannonParsesBack) {
    const cannons::CannonParts parts{"Мортира «Гном»", "калибр 5 см — короткая", kLeftIcon,
                                     kRightIcon};
    const cannons::CannonParts back = cannons::ParseCannon(cannons::EncodeCannon(parts), "m.kav");
    EXPECT_EQ(back.PName, parts.PName);
    EXPECT_EQ(back.AName, parts.AName);
    EXPECT_EQ(back.leftBytes, parts.leftBytes);
    EXPECT_EQ(back.rightBytes, parts.rightBytes);
}

TEST(CannonFile, EncoderRefusesNamesWindows1251CannotHold) {
    // CJK characters, an emoji, a Latin letter with a cedilla and invalid UTF-8 all fail. The
    // first name is valid, so the message must blame the second one.
    for (const char* name : {"大砲", "Пушка 🔥", "Ça", "\xff\xfe bad UTF-8"}) {
        SCOPED_TRACE(name);
        try {
            cannons::EncodeCannon({"Пушка", name, "", ""});
            ADD_FAILURE() << "encoded";
        } catch (const cannons::CannonEncodeError& e) {
            EXPECT_NE(std::string(e.what()).find("Windows-1251"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Второе имя"), std::string::npos) << e.what();
        }
    }
}

} // namespace
