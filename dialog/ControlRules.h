#pragma once

// Rules of the controls that the FLTK dialog (dialog/Dialog.h) and the
// in-memory DialogModel (dialog/DialogModel.h) both follow, so that the two
// behave alike.

#include "dialog/DialogTemplate.h"

#include <string_view>
#include <vector>

// The order of a sorted list box: byte-wise, ignoring ASCII letter case.
bool listOrderBefore(std::string_view a, std::string_view b);

// Where a sorted list box puts `text`: before the first line that sorts after it,
// so equal lines keep the order they were added in.
template <class LineAt> int sortedInsertIndex(int lineCount, LineAt lineAt, std::string_view text) {
    int index = 0;
    while (index < lineCount && !listOrderBefore(text, lineAt(index)))
        ++index;
    return index;
}

// Numbers the groups of radio buttons of a template, one entry per control:
// -1 for other controls; a group starts at a radio button with the `group` flag
// or at the first radio button after any other control.
std::vector<int> radioGroups(const DialogTemplate& dialogTemplate);
