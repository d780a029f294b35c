// The cannons the game ships in Images/: each loads, and each looks like a cannon of its own.
#include "cannons/cannon_file.h"
#include "ui/pictures/picture_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

namespace {

std::vector<std::string> shippedFiles() {
    const char* source = std::getenv("DROMMEL_SOURCE_DIR");
    EXPECT_NE(source, nullptr) << "DROMMEL_SOURCE_DIR not set";
    std::vector<std::string> files;
    if (!source)
        return files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(source) + "/Images"))
        if (entry.path().extension() == ".kav")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

bool opaque(const QImage& image, int x, int y) {
    return qAlpha(image.pixel(x, y)) == 255;
}

// Share of the 32 × 32 pixels in which two pictures differ.
double differingShare(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing / 1024.0;
}

TEST(ShippedCannons, EachLoadsWithNamesAndTwoPicturesFacingTheOpponent) {
    const std::vector<std::string> files = shippedFiles();
    EXPECT_GE(files.size(), 12u);
    std::set<std::string> names;
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        const cannons::CannonInfo info = cannons::LoadCannon(path);
        EXPECT_FALSE(info.PName.empty());
        EXPECT_FALSE(info.AName.empty());
        EXPECT_TRUE(names.insert(info.PName).second) << "name twice: " << info.PName;
        EXPECT_EQ(cannons::ReadCannonNames(path).PName, info.PName);
        for (const ui::Picture* picture : {&info.PicLeft, &info.PicRight}) {
            ASSERT_FALSE(picture->isNone());
            EXPECT_EQ(picture->widthPx(), 32);
            EXPECT_EQ(picture->heightPx(), 32);
        }
        // The muzzle sits on the line of fire (the middle rows) at the edge facing the
        // opponent: the right edge of the left picture, the left edge of the right one.
        const QImage left = ui::imageOf(info.PicLeft);
        const QImage right = ui::imageOf(info.PicRight);
        EXPECT_TRUE(opaque(left, 31, 15) || opaque(left, 31, 16));
        EXPECT_TRUE(opaque(right, 0, 15) || opaque(right, 0, 16));
        EXPECT_GT(differingShare(left, right), 0.1) << "both pictures face the same way";
    }
}

TEST(ShippedCannons, NoTwoLookAlike) {
    const std::vector<std::string> files = shippedFiles();
    std::vector<QImage> pictures;
    for (const std::string& path : files)
        pictures.push_back(ui::imageOf(cannons::LoadCannon(path).PicLeft));
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_GT(differingShare(pictures[i], pictures[j]), 0.3)
                << files[i] << " and " << files[j] << " look alike";
}

} // namespace
