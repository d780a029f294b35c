#include "ui/runtime.h"

namespace ui {

Picture Runtime::asset(const std::string& name) {
    auto it = assets_.find(name);
    if (it == assets_.end())
        it = assets_.emplace(name, Picture::fromFile(system.programFolder() + "/assets/" + name))
                 .first;
    return it->second;
}

} // namespace ui
