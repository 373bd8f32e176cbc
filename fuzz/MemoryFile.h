#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// The fuzzer's bytes as a read-only stream, so a reader parses them exactly as
// it parses a file: the same stdio calls, seeks and end of file.
class MemoryFile {
  public:
    MemoryFile(const std::uint8_t* data, std::size_t size);
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    std::FILE* get() const { return file_; }

  private:
    std::vector<std::uint8_t> bytes_; // the stream reads from this copy
    std::FILE* file_ = nullptr;
};
