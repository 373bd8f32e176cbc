#pragma once

#include <cstdint>

// Input recorded by the window procedure and consumed by the frame code on the
// next frame. Positions are client pixels with the origin at the top-left.

extern std::uint8_t keys[256]; // 1 while the key with that virtual-key code is down
extern std::int32_t mouseX;    // pointer position, from moves and left-button releases
extern std::int32_t mouseY;
extern std::int32_t clickX; // pointer position at the last left-button press
extern std::int32_t clickY;
extern bool clicked;      // a left press waits to be handled; its handler clears it
extern bool windowActive; // false exactly while the window is minimised

// Key presses and releases go through these two, so that a quick tap whose
// press and release both arrive between two frames is still seen: a key that
// went down since the last frame keeps its `keys` entry until that frame has
// run, and its release is applied afterwards by `endFrameInput`. A key held
// across frames is released at once, as recorded.
void recordKeyDown(int virtualKey);
void recordKeyUp(int virtualKey);
// Called after every drawn frame: applies the releases held back for it.
void endFrameInput();

// One action per key press: true when the key (a virtual-key code) is down,
// and then its entry in `keys` is cleared until the next key-down. False for
// a code outside `keys`.
bool consumeKey(int virtualKey);
