#pragma once

// A modal box drawn with the dialogs' toolkit: the text, the caption and only
// an OK button, centred on the screen, on top of an open dialog.
void showErrorBox(const char* text, const char* caption);
