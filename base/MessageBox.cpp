/*
 * Writes each message to standard error, then passes it to the installed display if one is set. A
 * null text and an empty caption are replaced first.
 */
#include "base/MessageBox.h"

#include <cstdio>

namespace {
MessageBoxDisplay installedDisplay = nullptr;
}

void setMessageBoxDisplay(MessageBoxDisplay display) {
    installedDisplay = display;
}

void messageBox(const char* text, const char* caption, BoxIcon icon) {
    if (caption == nullptr || caption[0] == '\0')
        caption = "Error";
    if (text == nullptr)
        text = "";
    std::fprintf(stderr, "%s: %s\n", caption, text);
    // Flushed before the modal box, so the line appears while the box waits.
    std::fflush(stderr);
    if (installedDisplay != nullptr)
        installedDisplay(text, caption, icon);
}
