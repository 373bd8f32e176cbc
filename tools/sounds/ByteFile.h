#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Creates or empties `path` and writes `bytes` into it. Returns an empty string,
// or "PATH: cannot be written" when the file cannot be created or written
// completely. The one way the sound generator puts its files on disk.
std::string writeByteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
