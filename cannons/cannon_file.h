#pragma once
// Cannons loaded from cannon files (*.kav): a cannon's name, its second name and two pictures,
// one for a cannon at the left edge of the battle screen and one for the right edge.
#include "cannons/cannon_format.h"
#include "ui/model/picture.h"

#include <string>

namespace cannons {

struct CannonInfo {
    ui::Picture PicLeft, PicRight;
    std::string PName, AName; // UTF-8, decoded from Windows-1251
};

// A whole cannon: both names and both pictures decoded. Throws CannonFileError.
CannonInfo LoadCannon(const std::string& path);
// The same, with the file's parts as stored (the pictures' bytes unchanged, to send on).
struct LoadedCannon {
    CannonInfo info;
    CannonParts parts;
};
LoadedCannon LoadCannonWithParts(const std::string& path);
// Only the two names, for the chooser's list; both pictures are none and the picture part of
// the file is not looked at. Throws CannonFileError.
CannonInfo ReadCannonNames(const std::string& path);

// Decodes both pictures; throws CannonFileError when either is not a picture.
CannonInfo DecodeCannon(const CannonParts& parts, const std::string& fileName);

} // namespace cannons
