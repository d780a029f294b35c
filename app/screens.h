#pragma once
// What the menu screens share: the frame, the size, the pointer and a backdrop of their own.
#include "ui/model/form.h"

#include <string>

inline ui::FormDesign menuScreenDesign(const std::string& caption, const std::string& backdrop) {
    ui::FormDesign d;
    d.caption = caption;
    d.backdrop = backdrop;
    return d;
}
