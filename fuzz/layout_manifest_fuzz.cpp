// The list of layouts (mahjong/layouts.txt). Whatever the bytes, the reader
// answers; a list it accepts keeps every promise the game relies on when it
// builds the LAYOUT values and opens the files.
#include "MemoryFile.h"
#include "board/LayoutManifest.h"

#include <cstdlib>

namespace {

void require(bool holds) {
    if (!holds)
        std::abort();
}

bool plainText(const std::string& text) {
    for (char ch : text)
        if (ch == '/' || ch == '\\' || ch == '"' || ch == '\0' || ch == '\n')
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryFile file(data, size);
    const ManifestResult result = readLayoutManifest(file.get());
    if (result.error != ManifestError::None) {
        require(result.layouts.empty());
        require(result.line >= 0);
        return 0;
    }
    require(!result.layouts.empty() && result.layouts.size() <= maxLayouts);
    for (const LayoutEntry& layout : result.layouts) {
        require(!layout.file.empty() && layout.file.size() <= maxLayoutFileLength);
        require(plainText(layout.file) && layout.file.find("..") == std::string::npos);
        require(!layout.name.empty() && layout.name.size() <= maxLayoutNameLength);
        require(plainText(layout.name));
        require(layout.menuText().size() <= maxLayoutNameLength + 1);
        require(layout.dataPath() == "mahjong\\" + layout.file);
        require(ratingText(layout.rating) != nullptr);
    }
    return 0;
}
