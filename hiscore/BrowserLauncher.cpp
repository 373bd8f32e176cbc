/*
 * Starts the browser through launchBrowser and turns a nonzero error code into an error box
 * carrying strerror's text.
 */
#include "hiscore/BrowserLauncher.h"

#include "base/MessageBox.h"
#include "platform/BrowserLaunch.h"

#include <cstdio>
#include <cstring>

bool openInBrowser(const std::string& address) {
    const int error = launchBrowser(address);
    if (error != 0) {
        // snprintf cuts a longer message to 255 characters.
        char text[256];
        std::snprintf(text, sizeof text, "Nepodarilo se spustit webovy prohlizec (xdg-open: %s).",
                      std::strerror(error));
        messageBox(text, "HIGHSCORE ERROR", BoxIcon::Error);
        return false;
    }
    return true;
}
