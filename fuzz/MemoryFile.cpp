#include "MemoryFile.h"

#include <cstdlib>

MemoryFile::MemoryFile(const std::uint8_t* data, std::size_t size) : bytes_(data, data + size) {
    // A zero-length memory stream is refused by some C libraries; an empty file
    // is what such an input means.
    file_ = size == 0 ? std::fopen("/dev/null", "rb") : fmemopen(bytes_.data(), size, "rb");
    if (file_ == nullptr)
        std::abort(); // no stream: the harness itself is broken
}

MemoryFile::~MemoryFile() {
    std::fclose(file_);
}
