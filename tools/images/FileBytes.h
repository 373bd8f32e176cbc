#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes bytes to path, replacing the file. On failure removes what was
// written, returns false and says why in error.
bool writeFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes,
                    std::string& error);
