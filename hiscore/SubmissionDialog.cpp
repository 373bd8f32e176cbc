/*
 * Binds the submission to a dialog's controls: initialise fills the score line and the field
 * limits, onCommand routes OK to submit and Cancel to closing, and submit copies both field texts
 * into SubmissionFields, runs submitHighScore, writes back only what changed and closes once the
 * address was handed over. highScoreTemplate parses the embedded template and sets its caption,
 * and the dialog built from it is created before this procedure.
 */
#include "hiscore/SubmissionDialog.h"

#include "base/MessageBox.h"
#include "resources/hiscoreTemplateText.h"

#include <utility>

SubmissionDialog::SubmissionDialog(DialogControls& dialogControls, std::int32_t score,
                                   std::string serverAddress, AddressOpener opener)
    : controls(dialogControls), highScore(score), baseAddress(std::move(serverAddress)),
      open(std::move(opener)) {}

void SubmissionDialog::initialise() {
    // Example: a score of 1200 shows "SCORE: 1200".
    controls.setText(SubmissionControl::Score, "SCORE: " + std::to_string(highScore));
    controls.setTextLimit(SubmissionControl::Name, nameFieldLimit);
    controls.setTextLimit(SubmissionControl::Email, emailFieldLimit);
}

void SubmissionDialog::onCommand(int controlId) {
    switch (controlId) {
    case SubmissionControl::Ok:
        submit();
        break;
    case SubmissionControl::Cancel:
        controls.end(0);
        break;
    default:
        break; // Escape and the close box (command 2) leave the dialog open
    }
}

void SubmissionDialog::submit() {
    // The texts as read are kept so that corrections can be told apart from untouched fields
    // afterwards.
    const SubmissionFields before{controls.text(SubmissionControl::Name),
                                  controls.text(SubmissionControl::Email)};
    SubmissionFields fields = before;
    const bool sent = submitHighScore(fields, highScore, baseAddress, open);
    // Only a corrected field is written back, so an untouched one keeps its cursor.
    if (fields.name != before.name)
        controls.setText(SubmissionControl::Name, fields.name);
    if (fields.email != before.email)
        controls.setText(SubmissionControl::Email, fields.email);
    // The dialog closes with 0 here just as on Cancel, so its result does not tell a submission
    // from a cancel.
    if (sent)
        controls.end(0);
}

std::optional<DialogTemplate> highScoreTemplate(const std::string& caption) {
    TemplateResult parsed = parseDialogTemplate(hiscoreTemplateText(), "hiscore.dlg");
    if (!parsed.dialog) {
        // The parser's message is shown before the empty result, which makes showHighScoreDialog
        // return without a dialog.
        messageBox(parsed.error.c_str(), "HIGHSCORE ERROR", BoxIcon::Error);
        return std::nullopt;
    }
    // The caption from the embedded text is always overwritten.
    parsed.dialog->caption = caption;
    return parsed.dialog;
}
