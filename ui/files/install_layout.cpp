// The one place the build's install folders reach the code: built on its own, outside the ui
// library, so a program for other install folders needs only another object of this file.
#include "ui/files/data_folder.h"

// The build's install settings give it; a build without them has Debian's layout for games.
#ifndef DROMMEL_DATA_FROM_PROGRAM
#define DROMMEL_DATA_FROM_PROGRAM "../share/games/drommel"
#endif

namespace ui {

const char* installedDataFromProgram() {
    return DROMMEL_DATA_FROM_PROGRAM;
}

} // namespace ui
