/*
 * Keeps a dialog's controls in memory, so dialog procedures run without a display: one Control per
 * template entry, found by id with a linear search. Every read and write goes through find or
 * findList, which return null for unknown ids or the wrong kind, so a mismatched call reads empty
 * and changes nothing. typeText and clickRadio stand in for the user, applying the edit limit and
 * the group rule that the setters skip.
 */
#include "dialog/DialogModel.h"

#include "dialog/ControlRules.h"

#include <algorithm>
#include <utility>

DialogModel::DialogModel(const DialogTemplate& dialogTemplate) {
    std::vector<int> groups = radioGroups(dialogTemplate);
    for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
        Control control;
        control.definition = dialogTemplate.controls[i];
        // Edits start with empty typed text and list boxes always read empty, so only the other
        // kinds copy their label into text.
        if (control.definition.kind != ControlKind::Edit &&
            control.definition.kind != ControlKind::ListBox)
            control.text = control.definition.text;
        // Non-radio controls get -1; clickRadio only starts from a radio, whose number is 0 or
        // more, so the shared -1 never links them.
        control.radioGroup = groups[i];
        controls_.push_back(std::move(control));
    }
}

DialogModel::Control* DialogModel::find(int controlId) {
    // The non-const lookup reuses the const one and casts the constness away; the object itself is
    // non-const here.
    return const_cast<Control*>(std::as_const(*this).find(controlId));
}

const DialogModel::Control* DialogModel::find(int controlId) const {
    if (controlId == NoControlId)
        return nullptr;
    for (const Control& control : controls_)
        if (control.definition.id == controlId)
            return &control;
    return nullptr;
}

DialogModel::Control* DialogModel::findList(int controlId) {
    return const_cast<Control*>(std::as_const(*this).findList(controlId));
}

const DialogModel::Control* DialogModel::findList(int controlId) const {
    const Control* control = find(controlId);
    return control && control->definition.kind == ControlKind::ListBox ? control : nullptr;
}

std::string DialogModel::text(int controlId) const {
    const Control* control = find(controlId);
    return control ? control->text : std::string();
}

void DialogModel::setText(int controlId, std::string_view text) {
    Control* control = find(controlId);
    if (control && control->definition.kind != ControlKind::ListBox)
        control->text = text;
}

void DialogModel::setTextLimit(int controlId, int characters) {
    Control* control = find(controlId);
    if (control && control->definition.kind == ControlKind::Edit)
        control->limit = std::max(0, characters);
}

bool DialogModel::checked(int controlId) const {
    const Control* control = find(controlId);
    return control && control->definition.kind == ControlKind::Radio && control->checked;
}

void DialogModel::setChecked(int controlId, bool checked) {
    Control* control = find(controlId);
    if (control && control->definition.kind == ControlKind::Radio)
        control->checked = checked;
}

int DialogModel::addString(int controlId, std::string_view text) {
    Control* list = findList(controlId);
    if (!list)
        return -1;
    auto& lines = list->lines;
    int index = static_cast<int>(lines.size());
    // With sort, lines "apple", "Cherry" and text "banana": "banana" is not before "apple" but is
    // before "Cherry", so index becomes 1.
    if (list->definition.has(ControlStyle::Sort))
        index = sortedInsertIndex(
            index, [&](int i) -> const std::string& { return lines[i]; }, text);
    lines.insert(lines.begin() + index, std::string(text));
    // No selection, -1, stays -1 because index is never negative.
    if (list->selection >= index)
        ++list->selection; // the selected line moved down with the insertion
    return index;
}

int DialogModel::count(int controlId) const {
    const Control* list = findList(controlId);
    return list ? static_cast<int>(list->lines.size()) : 0;
}

std::string DialogModel::itemText(int controlId, int index) const {
    const Control* list = findList(controlId);
    if (!list || index < 0 || index >= static_cast<int>(list->lines.size()))
        return {};
    return list->lines[index];
}

int DialogModel::selection(int controlId) const {
    const Control* list = findList(controlId);
    return list ? list->selection : -1;
}

void DialogModel::select(int controlId, int index) {
    Control* list = findList(controlId);
    if (!list)
        return;
    bool inRange = index >= 0 && index < static_cast<int>(list->lines.size());
    list->selection = inRange ? index : -1;
}

void DialogModel::deleteString(int controlId, int index) {
    Control* list = findList(controlId);
    if (!list || index < 0 || index >= static_cast<int>(list->lines.size()))
        return;
    list->lines.erase(list->lines.begin() + index);
    // Cleared even when the removed line was not the selected one.
    list->selection = -1;
}

void DialogModel::end(int result) {
    // Only records the result; the model has no loop to leave, so later calls still change
    // controls.
    result_ = result;
}

void DialogModel::typeText(int controlId, std::string_view text) {
    Control* control = find(controlId);
    if (!control || control->definition.kind != ControlKind::Edit)
        return;
    // A negative limit is skipped; limit 3 turns typed "hello" into "hel", counting bytes.
    if (control->limit >= 0 && text.size() > static_cast<std::size_t>(control->limit))
        text = text.substr(0, control->limit);
    control->text = text;
}

void DialogModel::clickRadio(int controlId) {
    Control* clicked = find(controlId);
    if (!clicked || clicked->definition.kind != ControlKind::Radio)
        return;
    // Every control with the clicked one's group number is set, the clicked one checked and the
    // rest unchecked; other groups keep their marks.
    for (Control& control : controls_)
        if (control.radioGroup == clicked->radioGroup)
            control.checked = &control == clicked;
}
