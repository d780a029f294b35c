// libFuzzer target: any bytes as a cannon file. Reading them must end in a cannon or a
// CannonFileError; never a crash, an overflow, a huge allocation or a hang (nor a picture that
// keeps a decoder busy). What reads also writes back to the same fields, and the names read
// from the head of the file are the names read from the whole.
#include "cannons/cannon_file.h"
#include "cannons/windows1251.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "cannon file fuzzer: %s\n", what);
        std::abort();
    }
}

void checkNames(const cannons::CannonParts& parts) {
    // A name with no unassigned byte goes back to exactly the bytes it came from.
    for (const std::string* name : {&parts.PName, &parts.AName}) {
        const std::optional<std::string> bytes = cannons::Utf8ToWindows1251(*name);
        if (bytes)
            require(cannons::Windows1251ToUtf8(*bytes) == *name, "a name does not round-trip");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    bool namesRead = false;
    cannons::CannonParts names;
    std::string namesFault;
    try {
        names = cannons::ParseCannonNames(bytes, "fuzz.kav");
        namesRead = true;
        checkNames(names);
    } catch (const cannons::CannonFileError& e) {
        namesFault = e.what();
    }
    // The chooser reads only the head of a file: it must say the same as the whole.
    try {
        const cannons::CannonParts head = cannons::ParseCannonNames(
            bytes.substr(0, cannons::kCannonNamesHeadBytes), size, "fuzz.kav");
        require(namesRead && head.PName == names.PName && head.AName == names.AName,
                "the head reads other names than the whole file");
    } catch (const cannons::CannonFileError& e) {
        require(!namesRead && namesFault == e.what(),
                "the head gives another fault than the whole file");
    }
    try {
        const cannons::CannonParts parts = cannons::ParseCannon(bytes, "fuzz.kav");
        require(namesRead && parts.PName == names.PName && parts.AName == names.AName,
                "the whole file reads other names than the names alone");
        require(16 + parts.leftBytes.size() + parts.rightBytes.size() + parts.trailingBytes <= size,
                "the fields add up to more than the file");
        // Written back, the fields come out as they went in.
        try {
            const std::string again = cannons::EncodeCannon(parts);
            const cannons::CannonParts reread = cannons::ParseCannon(again, "again.kav");
            require(reread.PName == parts.PName && reread.AName == parts.AName &&
                        reread.leftBytes == parts.leftBytes &&
                        reread.rightBytes == parts.rightBytes && reread.trailingBytes == 0,
                    "a cannon written back reads differently");
        } catch (const cannons::CannonEncodeError&) {
            // Names with the one unassigned byte cannot be written back; nothing else fails.
            require(parts.PName.find("\xEF\xBF\xBD") != std::string::npos ||
                        parts.AName.find("\xEF\xBF\xBD") != std::string::npos,
                    "a cannon that was read cannot be written");
        }
        const cannons::CannonInfo info = cannons::DecodeCannon(parts, "fuzz.kav");
        require(!info.PicLeft.isNone() && !info.PicRight.isNone(),
                "a decoded cannon lacks a picture");
    } catch (const cannons::CannonFileError&) {
    }
    return 0;
}
