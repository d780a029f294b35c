#pragma once
// A picture shared between screen objects. Copies share the image, and two
// pictures compare equal only when they are the same image (identity, like a handle).
#include <memory>
#include <string>

namespace ui {

struct PictureData;

class Picture {
public:
    Picture() = default; // no picture
    // Loads an image file; a missing or unreadable file gives no picture.
    static Picture fromFile(const std::string& path);
    // Decodes the bytes of an image file held in memory (PNG, BMP, ICO, ...); bytes that no
    // reader decodes give no picture.
    static Picture fromBytes(const std::string& bytes);
    // As fromBytes, for bytes from outside: a picture wider or taller than maxSidePx gives no
    // picture, and is refused before its pixels are allocated.
    static Picture fromBytesAtMost(const std::string& bytes, int maxSidePx);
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
