/*
 * Builds an ordered list of candidate data folders from the program's folder, a path relative to
 * it and the XDG data variables, and stops at the first that holds an assets/ folder. Each
 * candidate is normalised by tidy, so the same place spelled two ways is tried only once.
 * locateDataFolder runs the search with the live environment and falls back to the program's
 * folder; userCannonFolder reuses the same data-home rule.
 */
#include "ui/files/data_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace ui {

namespace fs = std::filesystem;

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A clean absolute spelling without a trailing '/', so the list of searched folders reads well.
std::string tidy(const fs::path& p) {
    std::string s = p.lexically_normal().string();
    // The size check keeps a lone "/" for the root folder.
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

bool isAbsolute(const std::string& p) {
    return !p.empty() && p.front() == '/';
}

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share; empty without either.
std::string dataHome(const DataEnvironment& env) {
    // A relative or empty XDG_DATA_HOME falls through to HOME.
    if (isAbsolute(env.xdgDataHome))
        return env.xdgDataHome;
    if (isAbsolute(env.home))
        return tidy(fs::path(env.home) / ".local/share");
    return {};
}

std::vector<std::string> dataDirs(const DataEnvironment& env) {
    // Only an empty variable takes the default; a set one with no absolute entries gives no
    // folders at all.
    const std::string list =
        env.xdgDataDirs.empty() ? std::string("/usr/local/share:/usr/share") : env.xdgDataDirs;
    std::vector<std::string> dirs;
    std::size_t start = 0;
    // The <= lets a trailing ':' yield a final empty entry, which isAbsolute then drops; e.g.
    // "/a::/b" gives "/a", an empty entry, and "/b", keeping "/a" and "/b".
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos)
            end = list.size();
        const std::string entry = list.substr(start, end - start);
        if (isAbsolute(entry))
            dirs.push_back(entry);
        start = end + 1;
    }
    return dirs;
}

bool holdsData(const std::string& folder) {
    std::error_code ec;
    // The error_code overload makes a missing or unreadable path count as holding no data instead
    // of throwing.
    return fs::is_directory(fs::path(folder) / "assets", ec);
}

} // namespace

DataEnvironment DataEnvironment::current() {
    return {variable("HOME"), variable("XDG_DATA_HOME"), variable("XDG_DATA_DIRS")};
}

DataFolderSearch findDataFolder(const std::string& programFolder, const DataEnvironment& env,
                                const std::string& installedDataFromProgram) {
    std::vector<std::string> candidates{tidy(programFolder)};
    if (!installedDataFromProgram.empty())
        candidates.push_back(tidy(fs::path(programFolder) / installedDataFromProgram));
    if (const std::string home = dataHome(env); !home.empty())
        candidates.push_back(tidy(fs::path(home) / "games/drommel"));
    for (const std::string& dir : dataDirs(env))
        candidates.push_back(tidy(fs::path(dir) / "games/drommel"));

    DataFolderSearch search;
    for (const std::string& folder : candidates) {
        // Duplicates are caught after tidying: e.g. a program folder "/x/" and an install path "."
        // both become "/x".
        if (std::find(search.searched.begin(), search.searched.end(), folder) !=
            search.searched.end())
            continue; // the same place named twice
        search.searched.push_back(folder);
        if (holdsData(folder)) {
            search.found = folder;
            break;
        }
    }
    return search;
}

std::string locateDataFolder(const std::string& programFolder) {
    const DataFolderSearch search = findDataFolder(programFolder, DataEnvironment::current());
    if (!search.found.empty())
        return search.found;
    std::string list;
    for (const std::string& folder : search.searched)
        list += (list.empty() ? "" : ", ") + folder;
    std::fprintf(stderr, "drommel: the game's data (assets/, Sound/, Images/) is in none of: %s\n",
                 list.c_str());
    return programFolder;
}

std::string userCannonFolder(const DataEnvironment& env) {
    const std::string home = dataHome(env);
    return home.empty() ? std::string() : tidy(fs::path(home) / "drommel/Images");
}

} // namespace ui
