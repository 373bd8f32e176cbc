// The menu definition file. A definition that comes back must be one the
// renderer can use as it stands, as the reader promises.
#include "MemoryFile.h"
#include "menu/MenuFileReader.h"

#include <cmath>
#include <cstdlib>

namespace {

bool fine(float fraction) {
    return std::isfinite(fraction);
}

void checkPromise(const MenuDefinition& definition) {
    bool whole = !definition.items.empty() &&
                 definition.itemCount == static_cast<std::int32_t>(definition.items.size()) &&
                 fine(definition.heightFraction) && definition.faceName.size() <= maxFaceName;
    for (const MenuItemDefinition& item : definition.items) {
        whole = whole && item.text.size() <= maxMenuText && fine(item.left) && fine(item.bottom) &&
                fine(item.toggleOffset) && item.hasToggles == !item.toggles.empty();
        for (const std::string& value : item.toggles)
            whole = whole && value.size() <= maxMenuText;
    }
    if (!whole)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryFile file(data, size);
    MenuReadResult result = readMenuDefinition(file.get());
    if (const auto* definition = std::get_if<MenuDefinition>(&result))
        checkPromise(*definition);
    return 0;
}
