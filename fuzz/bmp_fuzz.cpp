// The BMP loader's parse step; the loader itself ends the process on what this
// step refuses, which is a rejection here, not a crash.
#include "MemoryFile.h"
#include "gfx/RGBImage.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryFile file(data, size);
    RGBImage image;
    if (!readRGBImage(file.get(), image))
        return 0;
    // An accepted picture never claims more bytes than the file holds.
    if (image.size() > size)
        std::abort();
    image.swapRedBlue();
    return 0;
}
