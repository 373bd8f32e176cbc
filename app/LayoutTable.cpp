/*
 * Holds this run's layout list, read once from layoutManifestPath, and answers index lookups on
 * it.
 */
#include "app/LayoutTable.h"

#include "base/MessageBox.h"
#include "menu/MenuDefinition.h"

#include <cstdlib>
#include <string>

std::vector<LayoutEntry> layoutFiles;

namespace {

constexpr const char* constructCaption = "MAHJONG CONSTRUCT";
constexpr const char* cannotOpen = "Nepodarilo se otevrit soubor.";

} // namespace

void loadLayoutFiles() {
    const ManifestResult result = readLayoutManifest(layoutManifestPath);
    if (result.error == ManifestError::None) {
        layoutFiles = result.layouts;
        return;
    }
    std::string text = cannotOpen;
    // Any manifest error ends the process, but only errors other than an unopenable file add the
    // manifest path and line to the message.
    if (result.error != ManifestError::CannotOpen)
        text += "\n " + std::string(layoutManifestPath) + ", radek " + std::to_string(result.line) +
                ".";
    messageBox(text.c_str(), constructCaption, BoxIcon::None);
    std::exit(1);
}

std::string layoutPath(std::int32_t choice) {
    // at throws std::out_of_range for an index outside the list.
    return layoutFiles.at(static_cast<std::size_t>(choice)).dataPath();
}

bool layoutWantsWinnableDeals(std::int32_t choice) {
    return choice >= 0 && static_cast<std::size_t>(choice) < layoutFiles.size() &&
           layoutFiles[static_cast<std::size_t>(choice)].winnableByDefault;
}

void fillLayoutValues(MenuDefinition& menu, std::size_t item) {
    // Otherwise the item's values are replaced outright, so their count becomes the layout count.
    if (item >= menu.items.size() || !menu.items[item].hasToggles)
        return;
    std::vector<std::string>& values = menu.items[item].toggles;
    values.clear();
    for (const LayoutEntry& layout : layoutFiles)
        values.push_back(layout.menuText());
}
