#include "hiscore/HighScoreDialog.h"

#include "base/MessageBox.h"
#include "base/WindowClass.h"
#include "dialog/Dialog.h"
#include "hiscore/BrowserLauncher.h"
#include "hiscore/ScoreServerAddress.h"
#include "hiscore/SubmissionDialog.h"

namespace {
// A missing display is reported and skipped instead of ending the process from
// inside the exit handlers (the toolkit's own failure path calls exit).
bool displayAvailable() {
    if (connectDialogDisplay())
        return true;
    messageBox("Nelze otevrit displej, skore nelze odeslat.", "HIGHSCORE ERROR", BoxIcon::Error);
    return false;
}
} // namespace

void showHighScoreDialog(std::int32_t highScore) {
    // Nothing to submit: the dialog closes before it is ever shown.
    if (highScore <= 0)
        return;
    const std::optional<DialogTemplate> dialogTemplate = highScoreTemplate(highScoreTableAddress());
    if (!dialogTemplate || !displayAvailable())
        return;
    setDialogWindowClass(desktopWindowClass);
    Dialog dialog(*dialogTemplate);
    SubmissionDialog procedure(dialog, highScore, scoreServerAddress(), openInBrowser);
    procedure.initialise();
    dialog.setCommandHandler([&procedure](int controlId) { procedure.onCommand(controlId); });
    dialog.runModal();
}
