/*
 * Writes the bytes in binary mode, replacing any old file. errno is saved right after fwrite,
 * because fclose may change it. On failure the message names the errno of the step that failed,
 * and the partly written file is deleted.
 */
#include "FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool writeFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes,
                    std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "cannot write " + path + ": " + std::strerror(written ? errno : writeErrno);
        std::remove(path.c_str());
        return false;
    }
    return true;
}
