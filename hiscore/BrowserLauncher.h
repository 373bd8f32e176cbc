#pragma once

#include <string>

// Hands an address to the desktop's web browser (launchBrowser,
// platform/BrowserLaunch.h: xdg-open without a shell, not waited for).
// Returns false, after telling the user, when xdg-open cannot be started at all.
bool openInBrowser(const std::string& address);
