#pragma once

// Control ids are written twice: in a dialog procedure's header and in its
// template (resources/*.dlg). This check ties the two together.

#include "dialog/DialogTemplate.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <span>

// A procedure's id for the control at `tabIndex` of the template.
struct NamedControl {
    int id;
    std::size_t tabIndex;
    const char* name; // for the failure message
};

// Each id names the control at its place, and every control of the template
// with an id has a name in `named`.
inline void expectIdsNameTheirControls(const DialogTemplate& dialog,
                                       std::span<const NamedControl> named) {
    std::set<int> ids;
    for (const NamedControl& control : named) {
        ids.insert(control.id);
        ASSERT_LT(control.tabIndex, dialog.controls.size()) << control.name;
        EXPECT_EQ(dialog.controls[control.tabIndex].id, control.id) << control.name;
    }
    for (const DialogControl& control : dialog.controls) {
        if (control.id == NoControlId)
            continue;
        EXPECT_EQ(ids.count(control.id), 1u)
            << "control " << control.id << " \"" << control.text << "\" has no named id";
    }
}
