/*
 * Checks that parsing the setup dialog's template text gives the expected dialog header and the
 * expected controls in tab order. It also checks that the SetupId values used by the dialog
 * procedure point at the right controls. Both tests parse the same text separately, so either can
 * fail on its own.
 */
#include "dialog/DialogTemplate.h"
#include "resources/setupTemplateText.h"
#include "setup/SetupDialog.h"
#include "tests/dialog/ControlIdCheck.h"

#include <gtest/gtest.h>

namespace {

// One expected control. The fields are in the same order as the DialogControl fields they are
// compared with, so each row reads like a line of the template.
struct Row {
    int id;
    ControlKind kind;
    const char* text;
    int x, y, width, height;
    std::uint32_t style;
};

// The position of a row in rows is the tab-order index it must match in dialog.controls.
// Reordering the template therefore means reordering rows in the same way.
TEST(SetupTemplate, HoldsEveryControlInTabOrder) {
    using K = ControlKind;
    namespace S = ControlStyle;
    // The style shared by the three list boxes. The music list and the playlist add Sort on top of
    // it.
    constexpr std::uint32_t list = S::Border | S::VScroll | S::Notify | S::NoIntegral | S::TabStop;
    // The style of the two volume edit boxes.
    constexpr std::uint32_t edit = S::Border | S::AutoHScroll | S::TabStop;
    // Rows with id -1 are the labels and the group box. Only the first radio button carries Group;
    // the two radios after it have style 0.
    const Row rows[] = {
        {1008, K::Button, "SAVE", 7, 245, 50, 14, S::Default | S::TabStop},
        {2, K::Button, "EXIT", 183, 245, 50, 14, S::TabStop},
        {1000, K::ListBox, "", 7, 7, 131, 125, list},
        {-1, K::Static, "Music volume (0..255)", 144, 73, 73, 12, S::VCenter},
        {-1, K::Static, "Sound volume (0..255)", 144, 103, 79, 12, S::VCenter},
        {1004, K::Button, "SHOW", 107, 246, 29, 13, S::Center | S::TabStop},
        {1005, K::Static, "", 7, 218, 226, 12, S::Border | S::NoWrap},
        {1006, K::Edit, "", 144, 85, 25, 15, edit},
        {1007, K::Edit, "", 144, 116, 25, 15, edit},
        {1009, K::Radio, "TAVIRO", 155, 18, 45, 13, S::Group},
        {1010, K::Radio, "KALMIS", 155, 34, 46, 13, 0},
        {1011, K::Radio, "OFF", 155, 49, 51, 13, 0},
        {-1, K::GroupBox, "Background", 145, 7, 72, 60, 0},
        {1013, K::ListBox, "", 7, 154, 97, 57, list | S::Sort},
        {-1, K::Static, "Music", 13, 142, 85, 10, 0},
        {1014, K::ListBox, "", 136, 154, 97, 57, list | S::Sort},
        {-1, K::Static, "Playlist", 144, 142, 46, 10, 0},
        {1015, K::Button, ">>", 112, 154, 19, 13, S::TabStop},
        {1016, K::Button, "<<", 112, 172, 19, 13, S::TabStop},
    };
    TemplateResult parsed = parseDialogTemplate(setupTemplateText(), "setup.dlg");
    // ASSERT ends the test when parsing fails, so the dereference below never sees an empty
    // dialog. The parser's error text is printed with the failure.
    ASSERT_TRUE(parsed.dialog) << parsed.error;
    const DialogTemplate& dialog = *parsed.dialog;
    EXPECT_EQ(dialog.id, 101);
    EXPECT_EQ(dialog.caption, "VELDRIN setup");
    EXPECT_EQ(dialog.width, 240);
    EXPECT_EQ(dialog.height, 266);
    EXPECT_EQ(dialog.fontPoints, 8);
    EXPECT_FALSE(dialog.closeBox);
    // An ASSERT here, not an EXPECT, keeps the index loop from reading past either array when the
    // counts differ.
    ASSERT_EQ(dialog.controls.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        const DialogControl& control = dialog.controls[i];
        // Several controls have empty text, so the index in this trace is what tells their
        // failures apart.
        SCOPED_TRACE("control " + std::to_string(i) + " \"" + row.text + "\"");
        EXPECT_EQ(control.id, row.id);
        EXPECT_EQ(control.kind, row.kind);
        EXPECT_EQ(control.text, row.text);
        EXPECT_EQ(control.x, row.x);
        EXPECT_EQ(control.y, row.y);
        EXPECT_EQ(control.width, row.width);
        EXPECT_EQ(control.height, row.height);
        EXPECT_EQ(control.style, row.style);
    }
}

// The procedure's ids (SetupId) are written apart from setup.dlg: each must
// name the control it means, found by its place in the tab order.
TEST(SetupTemplate, ProcedureIdsNameTheirControls) {
    TemplateResult parsed = parseDialogTemplate(setupTemplateText(), "setup.dlg");
    ASSERT_TRUE(parsed.dialog) << parsed.error;
    // Each entry holds an id, a tab-order index into dialog.controls and a label for messages.
    // Indices 3, 4, 12, 14 and 16 are skipped because they are the -1 labels and the group box.
    const NamedControl named[] = {
        {SetupId::Save, 0, "SAVE"},
        {SetupId::Exit, 1, "EXIT"},
        {SetupId::ModeList, 2, "ModeList"},
        {SetupId::Show, 5, "SHOW"},
        {SetupId::StatusLine, 6, "StatusLine"},
        {SetupId::MusicVolume, 7, "MusicVolume"},
        {SetupId::SoundVolume, 8, "SoundVolume"},
        {SetupId::FeltRadio, 9, "TAVIRO"},
        {SetupId::WaterRadio, 10, "KALMIS"},
        {SetupId::Off, 11, "OFF"},
        {SetupId::MusicList, 13, "MusicList"},
        {SetupId::Playlist, 15, "Playlist"},
        {SetupId::Add, 17, ">>"},
        {SetupId::Remove, 18, "<<"},
    };
    expectIdsNameTheirControls(*parsed.dialog, named);
}

} // namespace
