#pragma once
// A picture shared between screen objects. Copies share the image, and two
// pictures compare equal only when they are the same image (identity, like a handle).
#include <memory>
#include <string>

namespace ui {

struct PictureData;

// No picture on the 800 × 600 screens needs more than this many pixels either way; a larger
// one is not what its role can show and is refused before it takes memory.
inline constexpr int kMaxPictureSidePx = 1024;
// Pointers and window icons go to the window system, whose cursors and icons are small:
// a 2048 × 2048 pointer breaks the X11 connection.
inline constexpr int kMaxPointerSidePx = 256;
// A picture file is never larger than an uncompressed bitmap of the largest picture.
inline constexpr std::size_t kMaxPictureFileBytes = 8u << 20;

class Picture {
public:
    Picture() = default; // no picture
    // Loads an image file. A missing file gives no picture; so does one that is not a regular
    // file, is too large or decodes to more than `maxSidePx` either way (with a line on
    // standard error saying why).
    static Picture fromFile(const std::string& path, int maxSidePx = kMaxPictureSidePx);
    // Decodes the bytes of an image file held in memory in a format the game's own files are
    // made of: an icon (its first image), BMP or PNG, each read with work bounded by the size.
    // Any other format (JPEG, GIF, ...), bytes that do not decode, or an image larger than
    // `maxSidePx` either way, give no picture.
    static Picture fromBytes(const std::string& bytes, int maxSidePx = kMaxPictureSidePx);
    explicit Picture(std::shared_ptr<const PictureData> data) : d_(std::move(data)) {}

    bool isNone() const { return !d_; }
    explicit operator bool() const { return !isNone(); }
    int widthPx() const;
    int heightPx() const;
    const PictureData* data() const { return d_.get(); }

    friend bool operator==(const Picture& a, const Picture& b) { return a.d_ == b.d_; }

private:
    std::shared_ptr<const PictureData> d_;
};

} // namespace ui
