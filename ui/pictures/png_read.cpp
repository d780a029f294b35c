#include "ui/pictures/png_read.h"

#include <png.h>

#include <QList>
#include <QString>
#include <QtEndian>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace ui {

namespace {

// No chunk besides the pixels needs more than this, inflated: a caption sheet's list is a few
// kilobytes. libpng drops a larger text or profile instead of inflating it.
constexpr png_alloc_size_t kMaxChunkBytes = 1 << 20;

struct Source {
    const png_byte* bytes;
    std::size_t size;
    std::size_t at;
};

// Plain storage only: an error jumps back across the code that fills it.
struct Failure {
    char message[160];
};

struct Layout {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    QImage::Format format = QImage::Format_Invalid;
    std::size_t rowBytes = 0;
};

void readFromMemory(png_structp png, png_bytep out, std::size_t count) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (count > source->size - source->at)
        png_error(png, "the file ends early");
    std::memcpy(out, source->bytes + source->at, count);
    source->at += count;
}

[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {} // a damaged optional chunk is dropped quietly

// Runs one libpng step; false when libpng found the file damaged. A step keeps no locals with
// destructors, since an error jumps from inside it straight back here.
bool guarded(png_structp png, png_infop info, void (*step)(png_structp, png_infop, void*),
             void* context) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    step(png, info, context);
    return true;
}

// Reads the chunks before the pixels and asks libpng for them in the QImage format they fit.
void readHeader(png_structp png, png_infop info, void* context) {
    auto& layout = *static_cast<Layout*>(context);
    png_read_info(png, info);
    const int colourType = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    const bool transparentColour = png_get_valid(png, info, PNG_INFO_tRNS);
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_packing(png); // one byte an index at any depth
        layout.format = QImage::Format_Indexed8;
    } else if (colourType == PNG_COLOR_TYPE_GRAY && !transparentColour) {
        if (depth < 8)
            png_set_expand_gray_1_2_4_to_8(png);
        png_set_strip_16(png);
        layout.format = QImage::Format_Grayscale8;
    } else {
        png_set_expand(png); // grey under 8 bits widened, the transparent colour to alpha
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        const bool alpha = (colourType & PNG_COLOR_MASK_ALPHA) || transparentColour;
        // A QImage pixel is the word 0xAARRGGBB, whatever the byte order.
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            png_set_bgr(png);
            if (!alpha)
                png_set_filler(png, 0xff, PNG_FILLER_AFTER);
        } else if (alpha) {
            png_set_swap_alpha(png);
        } else {
            png_set_filler(png, 0xff, PNG_FILLER_BEFORE);
        }
        layout.format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    layout.width = png_get_image_width(png, info);
    layout.height = png_get_image_height(png, info);
    layout.rowBytes = png_get_rowbytes(png, info);
}

void readPixels(png_structp png, png_infop info, void* rows) {
    png_read_image(png, static_cast<png_bytepp>(rows));
    png_read_end(png, info); // the chunks after the pixels, texts among them
}

// The width and height the header claims, read before libpng takes the file.
QSize claimedSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(12, 4, "IHDR") != 0)
        return {};
    const auto* at = reinterpret_cast<const uchar*>(bytes.data());
    const quint32 width = qFromBigEndian<quint32>(at + 16);
    const quint32 height = qFromBigEndian<quint32>(at + 20);
    constexpr quint32 kLargest = quint32(std::numeric_limits<int>::max()); // as PNG allows
    return QSize(int(std::min(width, kLargest)), int(std::min(height, kLargest)));
}

// True when a chunk claims more bytes than the file has left. libpng takes memory for what a
// chunk claims (up to 2 GB) before it finds the file too short, so such a file never reaches it.
bool chunkRunsPastTheEnd(const std::string& bytes) {
    const auto* at = reinterpret_cast<const uchar*>(bytes.data());
    std::size_t chunk = 8;              // after the signature
    while (bytes.size() - chunk >= 8) { // libpng reads a chunk's length and type first
        const std::size_t left = bytes.size() - chunk - 8; // for its data and CRC
        const std::size_t length = qFromBigEndian<quint32>(at + chunk);
        if (left < 4 || length > left - 4)
            return true;
        if (bytes.compare(chunk + 4, 4, "IEND") == 0)
            break;
        chunk += 12 + length;
    }
    return false;
}

void setColourTable(png_structp png, png_infop info, QImage& image) {
    png_colorp palette = nullptr;
    int colours = 0;
    png_bytep alpha = nullptr;
    int alphas = 0;
    png_get_PLTE(png, info, &palette, &colours);
    png_get_tRNS(png, info, &alpha, &alphas, nullptr);
    QList<QRgb> table;
    table.reserve(colours);
    for (int i = 0; i < colours; ++i)
        table.append(qRgba(palette[i].red, palette[i].green, palette[i].blue,
                           alpha && i < alphas ? alpha[i] : 0xff));
    image.setColorTable(table);
    // An index past the table is the first colour, as Qt's reader has it: no code that paints
    // the picture ever looks past the table.
    if (colours < 256)
        for (int y = 0; y < image.height(); ++y) {
            uchar* row = image.scanLine(y);
            for (int x = 0; x < image.width(); ++x)
                if (row[x] >= colours)
                    row[x] = 0;
        }
}

void setTexts(png_structp png, png_infop info, QImage& image) {
    png_textp texts = nullptr;
    int count = 0;
    png_get_text(png, info, &texts, &count);
    for (int i = 0; i < count; ++i) {
        const png_text& t = texts[i];
        const QString key = QString::fromLatin1(t.key);
        // An international text is UTF-8; the plain and compressed ones are Latin-1.
        if (t.compression >= PNG_ITXT_COMPRESSION_NONE)
            image.setText(key, QString::fromUtf8(t.text, qsizetype(t.itxt_length)));
        else
            image.setText(key, QString::fromLatin1(t.text, qsizetype(t.text_length)));
    }
}

// libpng's two structures, freed however the reading ends.
class Reader {
public:
    explicit Reader(Failure& failure)
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, onError, onWarning)),
          info_(png_ ? png_create_info_struct(png_) : nullptr) {}
    ~Reader() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

} // namespace

PngRead readPng(const std::string& bytes, int maxSidePx) {
    PngRead out;
    auto damaged = [&out](const char* why) {
        out.problem = why;
        return out;
    };
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8))
        return damaged("not a PNG file");
    out.size = claimedSize(bytes);
    if (out.size.width() > maxSidePx || out.size.height() > maxSidePx) {
        out.tooLarge = true;
        return out;
    }

    if (chunkRunsPastTheEnd(bytes))
        return damaged("a chunk runs past the end of the file");

    Failure failure{};
    Reader reader(failure);
    if (!reader.info())
        return damaged("out of memory");
    Source source{reinterpret_cast<const png_byte*>(bytes.data()), bytes.size(), 0};
    png_set_read_fn(reader.png(), &source, readFromMemory);
    png_set_user_limits(reader.png(), png_uint_32(maxSidePx), png_uint_32(maxSidePx));
    png_set_chunk_malloc_max(reader.png(), kMaxChunkBytes);

    Layout layout;
    if (!guarded(reader.png(), reader.info(), readHeader, &layout))
        return damaged(failure.message);
    out.size = QSize(int(layout.width), int(layout.height));
    QImage image(out.size, layout.format);
    if (image.isNull() || layout.rowBytes > std::size_t(image.bytesPerLine()))
        return damaged("pixels in a layout this reader does not expect");
    std::vector<png_bytep> rows(layout.height);
    for (png_uint_32 y = 0; y < layout.height; ++y)
        rows[y] = image.scanLine(int(y));
    if (!guarded(reader.png(), reader.info(), readPixels, rows.data()))
        return damaged(failure.message);
    if (layout.format == QImage::Format_Indexed8)
        setColourTable(reader.png(), reader.info(), image);
    setTexts(reader.png(), reader.info(), image);
    out.image = std::move(image);
    return out;
}

} // namespace ui
