/*
 * Turns backslashes into slashes and opens data files by that native path.
 */
#include "base/DataPath.h"

#include <algorithm>

std::string nativePath(const char* dataPath) {
    // A null path becomes empty.
    std::string path = dataPath != nullptr ? dataPath : "";
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::FILE* openDataFile(const char* dataPath, const char* mode) {
    return std::fopen(nativePath(dataPath).c_str(), mode);
}
