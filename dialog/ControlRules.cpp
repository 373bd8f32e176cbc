/*
 * Implements the list order and radio numbering that both dialogs share, each a single pass over
 * its input.
 */
#include "dialog/ControlRules.h"

#include <algorithm>
#include <cctype>

bool listOrderBefore(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::vector<int> radioGroups(const DialogTemplate& dialogTemplate) {
    std::vector<int> groups;
    int group = -1;
    bool previousWasRadio = false;
    for (const DialogControl& control : dialogTemplate.controls) {
        bool isRadio = control.kind == ControlKind::Radio;
        // Kinds radio, radio, static, radio give 0, 0, -1, 1; a Group flag inside a run of radios
        // also bumps the number.
        if (isRadio && (!previousWasRadio || control.has(ControlStyle::Group)))
            ++group;
        groups.push_back(isRadio ? group : -1);
        previousWasRadio = isRadio;
    }
    return groups;
}
