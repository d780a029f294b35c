/*
 * Lists the entries of one folder whose names end in a given extension, compared case-folded,
 * keeps only regular files, and sorts the names case-insensitively.
 */
#include "ui/files/file_list.h"

#include "ui/files/file_read.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace ui {

namespace {

std::string folded(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

std::vector<std::string> filesWithExtension(const std::string& folder,
                                            const std::string& extension) {
    namespace fs = std::filesystem;
    const std::string suffix = "." + folded(extension);
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code forms end the walk at the first error instead of throwing, so a missing
    // folder yields an empty list.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The <= requires at least one character before the dot, so a file named just ".cnn" for
        // extension "cnn" is skipped.
        if (name.size() <= suffix.size() ||
            folded(name.substr(name.size() - suffix.size())) != suffix)
            continue;
        // A folder or a pipe with a cannon's name is not a cannon file.
        if (isRegularFile(it->path().string()))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string fa = folded(a), fb = folded(b);
        // Names equal once folded fall back to plain comparison, so "A.x" and "a.x" always come
        // out in the same order.
        return fa != fb ? fa < fb : a < b;
    });
    return names;
}

} // namespace ui
