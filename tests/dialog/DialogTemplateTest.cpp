/*
 * Checks parseDialogTemplate, which reads a dialog template's statement lines into a
 * DialogTemplate or returns an error naming the file and line, and DialogModel, an in-memory
 * dialog built from a parsed template. The model tests cover sorted and plain list boxes,
 * selections that follow their line, radio groups formed from the template's order and group
 * flags, edit fields with a typing limit, and the result set by end.
 */
#include "dialog/DialogTemplate.h"
#include "dialog/ControlRules.h"
#include "dialog/DialogModel.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogTemplate, ReadsStatementsQuotesAndComments) {
    // Mixes CRLF and LF endings, a trailing comment, escaped quote and backslash inside a quoted
    // text where '#' is no comment, a blank line, leading blanks, an empty text and '-' for a
    // control without an id.
    const char* text = "# a comment\r\n"
                       "DIALOG 7 100 50   # size\r\n"
                       "CAPTION \"say \\\"hi\\\" \\\\ # not a comment\"\n"
                       "FONT 10 serif\n"
                       "STYLE closebox\n"
                       "\n"
                       "  12 edit 1 2 3 4 \"\" border tabstop\n"
                       "- static 0 0 10 10 \"two  blanks\"\n";
    TemplateResult parsed = parseDialogTemplate(text, "t.dlg");
    ASSERT_TRUE(parsed.dialog) << parsed.error;
    const DialogTemplate& dialog = *parsed.dialog;
    EXPECT_EQ(dialog.id, 7);
    EXPECT_EQ(dialog.caption, "say \"hi\" \\ # not a comment");
    EXPECT_EQ(dialog.fontPoints, 10);
    EXPECT_EQ(dialog.fontFace, "serif");
    EXPECT_TRUE(dialog.closeBox);
    ASSERT_EQ(dialog.controls.size(), 2u);
    // A control's flags combine into one style value with '|'.
    EXPECT_EQ(dialog.controls[0].style, ControlStyle::Border | ControlStyle::TabStop);
    EXPECT_EQ(dialog.controls[1].id, NoControlId);
    EXPECT_EQ(dialog.controls[1].text, "two  blanks");
    // find looks a control up by id; the '-' id and an unused id both give nullptr.
    ASSERT_NE(dialog.find(12), nullptr);
    EXPECT_EQ(dialog.find(12)->width, 3);
    EXPECT_EQ(dialog.find(NoControlId), nullptr);
    EXPECT_EQ(dialog.find(13), nullptr);
}

TEST(DialogTemplate, RejectsBadTextWithLineAndReason) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "t.dlg: no DIALOG line"},
        {"# only a comment\n1 button 0 0 1 1 \"x\"\n", "t.dlg: no DIALOG line"},
        {"DIALOG 1 0 10\n", "t.dlg line 1: the dialog's size must be positive"},
        {"DIALOG 1 10\n", "t.dlg line 1: DIALOG needs: id width height"},
        {"DIALOG 1 10 10\nWINDOW 3\n", "t.dlg line 2: unknown statement 'WINDOW'"},
        {"DIALOG 1 10 10\nCAPTION title\n",
         "t.dlg line 2: CAPTION needs one text in double quotes"},
        {"DIALOG 1 10 10\nCAPTION \"open\n", "t.dlg line 2: text without closing quote"},
        {"DIALOG 1 10 10\nCAPTION \"a\\n\"\n",
         "t.dlg line 2: unknown escape in text (only \\\" and \\\\ are allowed)"},
        {"DIALOG 1 10 10\nFONT big sans\n", "t.dlg line 2: FONT needs: points face"},
        {"DIALOG 1 10 10\nSTYLE sizable\n", "t.dlg line 2: unknown dialog style 'sizable'"},
        {"DIALOG 1 10 10\n\n1 slider 0 0 1 1 \"\"\n",
         "t.dlg line 3: unknown control kind 'slider'"},
        {"DIALOG 1 10 10\n1 button 0 0 1 \"x\"\n",
         "t.dlg line 2: a control needs: id kind x y width height \"text\" [flags]"},
        {"DIALOG 1 10 10\n1 button 0 0 1 1x \"x\"\n", "t.dlg line 2: '1x' is not a whole number"},
        {"DIALOG 1 10 10\n1 button 0 0 -1 1 \"x\"\n",
         "t.dlg line 2: a control's size may not be negative"},
        {"DIALOG 1 10 10\n1 button 0 0 1 1 x\n",
         "t.dlg line 2: the control's text must be in double quotes"},
        {"DIALOG 1 10 10\n1 button 0 0 1 1 \"x\" bold\n", "t.dlg line 2: unknown flag 'bold'"},
        {"DIALOG 1 10 10\nx button 0 0 1 1 \"x\"\n",
         "t.dlg line 2: control id 'x' is neither a number from 0 up nor '-'"},
        {"DIALOG 1 10 10\n5 button 0 0 1 1 \"a\"\n5 edit 0 0 1 1 \"\"\n",
         "t.dlg line 3: control id 5 is used twice"},
    };
    for (const Case& c : cases) {
        TemplateResult parsed = parseDialogTemplate(c.text, "t.dlg");
        EXPECT_FALSE(parsed.dialog.has_value()) << c.text;
        EXPECT_EQ(parsed.error, c.error) << c.text;
    }
}

// Lists 1 and 2 differ only in the sort flag; radios 3 and 4 form one group, 5 starts another, and
// the unnamed static before 6 makes 6 a group of its own.
const char* const ModelTemplate = "DIALOG 1 100 100\n"
                                  "1 listbox 0 0 10 10 \"\" sort\n"
                                  "2 listbox 0 0 10 10 \"\"\n"
                                  "3 radio 0 0 10 10 \"r1\" group\n"
                                  "4 radio 0 0 10 10 \"r2\"\n"
                                  "5 radio 0 0 10 10 \"r3\" group\n"
                                  "- static 0 0 10 10 \"label\"\n"
                                  "6 radio 0 0 10 10 \"r4\"\n"
                                  "7 edit 0 0 10 10 \"ignored\"\n";

DialogTemplate modelTemplate() {
    return *parseDialogTemplate(ModelTemplate, "model").dialog;
}

TEST(DialogModel, SortedListsIgnoreCaseAndKeepEqualLinesInOrder) {
    DialogModel model(modelTemplate());
    struct Add {
        const char* text;
        int sortedIndex, plainIndex;
    };
    // Sorting ignores case and places an equal line after those already there: "b" goes to 0, "A"
    // to 0, "a" to 1 after "A", "C" to 3, "B" to 3 after "b" and before "C", and "" to 0; the
    // plain list only appends.
    const Add adds[] = {{"b", 0, 0}, {"A", 0, 1}, {"a", 1, 2},
                        {"C", 3, 3}, {"B", 3, 4}, {"", 0, 5}};
    for (const Add& add : adds) {
        EXPECT_EQ(model.addString(1, add.text), add.sortedIndex) << add.text;
        EXPECT_EQ(model.addString(2, add.text), add.plainIndex) << add.text;
    }
    std::vector<std::string> sorted, plain;
    for (int i = 0; i < model.count(1); ++i) {
        sorted.push_back(model.itemText(1, i));
        plain.push_back(model.itemText(2, i));
    }
    EXPECT_EQ(sorted, (std::vector<std::string>{"", "A", "a", "b", "B", "C"}));
    EXPECT_EQ(plain, (std::vector<std::string>{"b", "A", "a", "C", "B", ""}));
    // An index past the end or below zero gives an empty string, not an error.
    EXPECT_EQ(model.itemText(1, 6), "");
    EXPECT_EQ(model.itemText(1, -1), "");
    // Control 7 is an edit field, so adding a line to it returns -1.
    EXPECT_EQ(model.addString(7, "not a list"), -1);
}

TEST(DialogModel, SelectionFollowsItsLineAndClearsOnDelete) {
    DialogModel model(modelTemplate());
    model.addString(1, "m");
    model.select(1, 0);
    // "a" sorts above "m", so the selection moves from 0 to 1 to stay on "m".
    model.addString(1, "a"); // inserted above the selected line
    EXPECT_EQ(model.selection(1), 1);
    EXPECT_EQ(model.itemText(1, model.selection(1)), "m");
    model.select(1, 5); // out of range clears
    EXPECT_EQ(model.selection(1), -1);
    model.select(1, 0);
    // Deleting the selected line leaves nothing selected.
    model.deleteString(1, 1);
    EXPECT_EQ(model.selection(1), -1);
    model.deleteString(1, 3); // out of range: nothing
    EXPECT_EQ(model.count(1), 1);
}

TEST(DialogModel, RadioGroupsAndEditLimits) {
    DialogModel model(modelTemplate());
    // One entry per control in template order: -1 for non-radios, otherwise the group number.
    EXPECT_EQ(radioGroups(modelTemplate()), (std::vector<int>{-1, -1, 0, 0, 1, -1, 2, -1}));
    model.clickRadio(3);
    model.clickRadio(5);
    // Clicking 4 unchecks 3 in its own group but leaves 5, which is in group 1; clicking 6 in
    // group 2 leaves 5 checked too.
    model.clickRadio(4);
    EXPECT_FALSE(model.checked(3));
    EXPECT_TRUE(model.checked(4));
    EXPECT_TRUE(model.checked(5)); // another group
    model.clickRadio(6);
    EXPECT_TRUE(model.checked(5));

    EXPECT_EQ(model.text(7), ""); // an edit field's template text is not its content
    model.setTextLimit(7, 4);
    // Typing is cut to the limit of 4, giving "abcd".
    model.typeText(7, "abcdefgh");
    EXPECT_EQ(model.text(7), "abcd");
    model.setText(7, "abcdefgh"); // the program itself is not limited
    EXPECT_EQ(model.text(7), "abcdefgh");
    EXPECT_EQ(model.text(3), "r1");
    EXPECT_EQ(model.text(99), "");
    // No result until end is called, after which it holds the value passed.
    EXPECT_FALSE(model.result().has_value());
    model.end(5);
    EXPECT_EQ(model.result(), 5);
}

} // namespace
