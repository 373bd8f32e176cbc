// The configuration file: every byte sequence parses into values, never a crash.
#include "MemoryFile.h"
#include "app/Config.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryFile file(data, size);
    ConfigValues values = parseConfig(file.get());
    // Entries are white-space separated tokens: never empty, never holding blanks.
    for (const std::string& entry : values.playlist)
        if (entry.empty() || entry.find_first_of(" \t\r\n") != std::string::npos)
            std::abort();
    return 0;
}
