#pragma once

#include "platform/VideoWindow.h"

// The game window's icon: the desktop icon's tile, drawn at build time
// (make_icons --window-icon) into a source of the build folder.
extern const WindowIcon gameWindowIcon;
