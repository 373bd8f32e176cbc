#pragma once

// The class of the game's windows (X11 WM_CLASS, Wayland app id): the name its
// desktop entry is installed under, which also names it in StartupWMClass, so
// that task bars show the windows under the entry's name and icon. The setup
// program's entry is named with ".Setup" after it.
constexpr const char* desktopWindowClass = VELDRIN_APP_ID;
constexpr const char* setupWindowClass = VELDRIN_APP_ID ".Setup";
