/*
 * Builds paths inside the program folder and keeps each loaded asset by name.
 */
#include "ui/runtime.h"

namespace ui {

std::string Runtime::programFile(const std::string& name) const {
    std::string folder = system.programFolder();
    if (folder.empty() || folder.back() != '/')
        folder += '/'; // the root folder already ends in one
    return folder + name;
}

// The first load's result is kept and returned on every later call with that name.
Picture Runtime::asset(const std::string& name) {
    auto it = assets_.find(name);
    if (it == assets_.end())
        it = assets_.emplace(name, Picture::fromFile(programFile("assets/" + name))).first;
    return it->second;
}

} // namespace ui
