#pragma once
// A program folder of its own for a test, with an Images folder of cannon files written by
// the game's encoder: each cannon gets pictures of its own colours, so a test can tell which
// file a picture came from.
#include "cannons/cannon_file.h"
#include "tests/support/picture_bytes.h"
#include "ui/pictures/picture_data.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <fstream>
#include <string>

class CannonFolder {
public:
    CannonFolder() {
        QDir(dir_.path()).mkpath("Images");
        QDir(dir_.path()).mkpath("own/Images");
    }

    // The program folder, for FakeSystem::folder.
    std::string program() const { return dir_.path().toStdString(); }
    std::string path(const std::string& fileName) const {
        return program() + "/Images/" + fileName;
    }
    // The player's own cannon folder, for FakeSystem::userFolder.
    std::string own() const { return program() + "/own/Images"; }

    // A well-formed cannon file; its left picture is filled with `left`, its right with `right`.
    std::string add(const std::string& fileName, const std::string& name, const std::string& second,
                    QRgb left, QRgb right) {
        return addBytes(fileName, cannons::EncodeCannon({name, second, icon(left), icon(right)}));
    }
    // A file with exactly these bytes.
    std::string addBytes(const std::string& fileName, const std::string& bytes) {
        std::ofstream(path(fileName), std::ios::binary) << bytes;
        return path(fileName);
    }
    // A well-formed cannon file in the player's own folder.
    std::string addOwn(const std::string& fileName, const std::string& name, QRgb left,
                       QRgb right) {
        const std::string at = own() + "/" + fileName;
        std::ofstream(at, std::ios::binary)
            << cannons::EncodeCannon({name, "", icon(left), icon(right)});
        return at;
    }

    // A cannon's picture of one colour.
    static std::string icon(QRgb colour) { return iconBytes(32, 32, colour); }

private:
    QTemporaryDir dir_;
};

// The colour at the middle of a picture; 0 for no picture.
inline QRgb colourOf(const ui::Picture& p) {
    const QImage image = ui::imageOf(p);
    return image.isNull() ? 0 : image.pixel(image.width() / 2, image.height() / 2);
}
