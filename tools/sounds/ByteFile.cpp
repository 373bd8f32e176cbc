/*
 * Writes a byte buffer to disk in binary and reports failure as a message.
 */
#include "tools/sounds/ByteFile.h"

#include <fstream>

std::string writeByteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    // Checking after close also counts a failed final flush as a write failure.
    if (!file)
        return path + ": cannot be written";
    return {};
}
