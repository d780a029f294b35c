#pragma once
// A GoogleTest name for a table case described in words: letters and digits stay, anything
// else becomes an underscore.
#include <cctype>
#include <string>

inline std::string caseName(std::string what) {
    for (char& ch : what)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return what;
}
