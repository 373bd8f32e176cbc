/*
 * Keeps a menu's current item and its highlight: setItems resets to item 0, drawItems lets the
 * pointer pick while drawing and reports each change once, and the key methods step with
 * wrap-around. moveTo unhighlights the old item before lighting the new one, so one item stays
 * lit.
 */
#include "menu/Menu.h"

void Menu::setItems(std::vector<MenuItem> newItems) {
    items = std::move(newItems);
    current = 0;
    // Reset to 0 as well, so drawItems reports nothing until the current item leaves item 0.
    reportedItem = 0;
    for (MenuItem& item : items)
        item.unhighlight();
    if (!items.empty())
        items[0].highlight();
}

void Menu::moveTo(std::int32_t index) {
    // Precondition: items is not empty and index is in range; every caller checks this.
    items[current].unhighlight();
    current = index;
    items[current].highlight();
}

bool Menu::drawItems(std::int32_t pointerX, std::int32_t pointerY) {
    for (std::int32_t i = 0; i < itemCount(); ++i) {
        // Items drawn before the one under the pointer keep the old highlighting
        // in this pass.
        if (items[i].contains(pointerX, pointerY))
            moveTo(i);
        items[i].draw();
    }
    if (reportedItem == current)
        return false;
    // Example: the pointer moves from item 0 to item 2; this call returns true, later calls false
    // until the current item changes again.
    reportedItem = current;
    return true;
}

void Menu::selectNext() {
    if (!items.empty())
        moveTo((current + 1) % itemCount());
}

void Menu::selectPrevious() {
    if (!items.empty())
        moveTo(current == 0 ? itemCount() - 1 : current - 1);
}

void Menu::cycleToggle(std::int32_t direction) {
    if (items.empty())
        return;
    if (direction == 1)
        items[current].nextToggle();
    else if (direction == -1)
        items[current].previousToggle();
}

std::int32_t Menu::currentToggle() const {
    return items.empty() ? -1 : items[current].toggleValue();
}
