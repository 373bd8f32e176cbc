// The dialog templates. An accepted template must build the in-memory dialog
// and answer for every control it names.
#include "dialog/DialogModel.h"
#include "dialog/DialogTemplate.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    TemplateResult parsed = parseDialogTemplate(text, "fuzz.dlg");
    if (!parsed.dialog) {
        if (parsed.error.empty())
            std::abort(); // a refusal always says why
        return 0;
    }
    DialogModel dialog(*parsed.dialog);
    for (const DialogControl& control : parsed.dialog->controls) {
        if (parsed.dialog->find(control.id) == nullptr && control.id != NoControlId)
            std::abort();
        // What the dialog procedures do to controls, whatever their kind.
        dialog.setTextLimit(control.id, 4);
        dialog.typeText(control.id, control.text);
        dialog.setText(control.id, dialog.text(control.id));
        dialog.clickRadio(control.id);
        dialog.addString(control.id, control.text);
        dialog.addString(control.id, "0");
        dialog.select(control.id, dialog.count(control.id) - 1);
        dialog.deleteString(control.id, 0);
        (void)dialog.itemText(control.id, dialog.selection(control.id));
    }
    return 0;
}
