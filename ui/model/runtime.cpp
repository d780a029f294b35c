/*
 * Resolves files beside the program and caches the assets loaded from it, one picture per name and
 * size limit.
 */
#include "ui/model/runtime.h"

namespace ui {

std::string Runtime::programFile(const std::string& name) const {
    std::string folder = system.programFolder();
    if (folder.empty() || folder.back() != '/')
        folder += '/'; // the root folder already ends in one
    return folder + name;
}

Picture Runtime::asset(const std::string& name, int maxSidePx) {
    const auto key = std::make_pair(name, maxSidePx);
    auto it = assets_.find(key);
    // A file that loads as no picture is cached too, so it is never read again.
    if (it == assets_.end())
        it =
            assets_.emplace(key, Picture::fromFile(programFile("assets/" + name), maxSidePx)).first;
    return it->second;
}

} // namespace ui
