#pragma once
// The files of one folder with a given extension, the way a file list control shows them.
#include <string>
#include <vector>

namespace ui {

// Names (not paths) of the regular files in `folder` whose names end in `.extension` in any
// case, in file-name order (letters compared regardless of case). A missing or unreadable
// folder gives no names.
std::vector<std::string> filesWithExtension(const std::string& folder,
                                            const std::string& extension);

} // namespace ui
