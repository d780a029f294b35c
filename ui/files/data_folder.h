#pragma once
// Where the game's data (assets/, Sound/, Images/ and the help document) lies once it is built
// or installed, and where a player keeps cannon files of their own. Plain functions of the
// program's folder and the environment, so every case can be tried without installing.
#include <string>
#include <vector>

namespace ui {

// The variables the lookups read; an empty string stands for an unset variable.
struct DataEnvironment {
    std::string home;        // $HOME
    std::string xdgDataHome; // $XDG_DATA_HOME
    std::string xdgDataDirs; // $XDG_DATA_DIRS
    // The process's own environment.
    static DataEnvironment current();
};

struct DataFolderSearch {
    std::string found;                 // empty when no candidate holds the data
    std::vector<std::string> searched; // every candidate, in the order it was tried
};

// Where an install puts the data, seen from the program's folder: computed from the build's
// install folders (../share/games/drommel for Debian's layout for games). Defined in
// install_layout.cpp, which is compiled apart from the rest of ui/.
const char* installedDataFromProgram();

// Tries, in order: the program's own folder (the build tree, a copied folder); the installed
// data folder, `installedDataFromProgram` from the program's folder (when not empty); then
// games/drommel under $XDG_DATA_HOME (default ~/.local/share) and under each folder of
// $XDG_DATA_DIRS (default /usr/local/share:/usr/share). A folder holds the data when it has an
// assets/ folder. Relative XDG entries are ignored, as the XDG base directory rules ask.
DataFolderSearch
findDataFolder(const std::string& programFolder, const DataEnvironment& env,
               const std::string& installedDataFromProgram = installedDataFromProgram());

// The data folder for a program in `programFolder`, from the process's environment. When the
// data is nowhere, says so in one line on standard error naming every folder searched, and
// gives the program's folder: the game runs on with its fallbacks.
std::string locateDataFolder(const std::string& programFolder);

// $XDG_DATA_HOME/drommel/Images (default ~/.local/share/drommel/Images): the player's own
// cannon files. Empty when neither a usable $XDG_DATA_HOME nor $HOME is set.
std::string userCannonFolder(const DataEnvironment& env);

} // namespace ui
