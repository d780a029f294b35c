// The Windows-1251 table, checked against the C library's own converter.
#include "cannons/windows1251.h"

#include <gtest/gtest.h>

#include <iconv.h>

namespace {

// What glibc's iconv makes of one Windows-1251 byte; none where it has no character.
std::optional<std::string> iconvFrom1251(unsigned char byte) {
    // Each call opens and closes its own converter, so no conversion state carries over from one
    // byte to the next.
    iconv_t cd = iconv_open("UTF-8", "CP1251");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    char in[1] = {static_cast<char>(byte)};
    // Eight bytes is more than one Windows-1251 byte can become in UTF-8, which is at most three.
    char out[8] = {};
    char* inp = in;
    char* outp = out;
    std::size_t inLeft = 1, outLeft = sizeof out;
    const std::size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    // iconv returns (size_t)-1 when the byte has no character in its table.
    if (r == static_cast<std::size_t>(-1))
        return std::nullopt;
    // The output length is the buffer size less what iconv left unused: a Cyrillic letter leaves 6
    // of 8, giving 2 bytes.
    return std::string(out, sizeof out - outLeft);
}

TEST(Windows1251, EveryByteMatchesTheCLibrary) {
    // Covers all 256 byte values; SCOPED_TRACE tags any failure with the byte.
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const std::string byte(1, static_cast<char>(b));
        const std::optional<std::string> expected = iconvFrom1251(static_cast<unsigned char>(b));
        const std::string utf8 = cannons::Windows1251ToUtf8(byte);
        if (expected) {
            EXPECT_EQ(utf8, *expected);
            // Converting the UTF-8 back must give the very same single byte.
            EXPECT_EQ(cannons::Utf8ToWindows1251(utf8), byte) << "round trip";
        } else {
            EXPECT_EQ(utf8, "\xEF\xBF\xBD"); // the replacement character
            // The replacement character has no byte in the table, so it must not convert back.
            EXPECT_EQ(cannons::Utf8ToWindows1251(utf8), std::nullopt);
        }
    }
}

TEST(Windows1251, RussianTextBothWays) {
    const std::string utf8 = "Съешь же ещё этих мягких французских булок, да выпей чаю. ЁЖИК №5";
    const std::optional<std::string> bytes = cannons::Utf8ToWindows1251(utf8);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 65u); // one byte a character
    EXPECT_EQ(bytes->substr(0, 2), "\xd1\xfa");
    EXPECT_EQ(cannons::Windows1251ToUtf8(*bytes), utf8);
}

TEST(Windows1251, RefusesWhatItCannotHold) {
    // Each input is either a character the table lacks or malformed UTF-8: an overlong encoding, a
    // truncated sequence, an encoded surrogate, or a lone continuation byte.
    for (const char* text : {"日本", "Ä", "😀", "\xc0\x80" /* overlong NUL */, "\xd0" /* cut */,
                             "\xed\xa0\x80" /* surrogate */, "\x80"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(cannons::Utf8ToWindows1251(text), std::nullopt);
    }
}

} // namespace
