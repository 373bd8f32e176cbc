#include "app/Input.h"

#include <cstring>

std::uint8_t keys[256] = {};
std::int32_t mouseX = 0;
std::int32_t mouseY = 0;
std::int32_t clickX = 0;
std::int32_t clickY = 0;
bool clicked = false;
bool windowActive = true;

namespace {
// What happened to a key since the last frame, beyond its entry in `keys`.
enum KeyTap : std::uint8_t {
    NoTap = 0,
    PressedThisFrame = 1, // went down since the last frame
    ReleaseHeldBack = 2,  // went down and up again; the frame still sees it down
};
KeyTap keyTaps[256] = {};

bool isKeyCode(int virtualKey) {
    return virtualKey >= 0 && virtualKey < 256;
}
} // namespace

void recordKeyDown(int virtualKey) {
    if (!isKeyCode(virtualKey))
        return;
    keys[virtualKey] = 1; // auto-repeat arrives as further key-downs
    keyTaps[virtualKey] = PressedThisFrame;
}

void recordKeyUp(int virtualKey) {
    if (!isKeyCode(virtualKey))
        return;
    if (keyTaps[virtualKey] != NoTap)
        keyTaps[virtualKey] = ReleaseHeldBack;
    else
        keys[virtualKey] = 0;
}

void endFrameInput() {
    for (int key = 0; key < 256; ++key)
        if (keyTaps[key] == ReleaseHeldBack)
            keys[key] = 0;
    std::memset(keyTaps, NoTap, sizeof keyTaps);
}

bool consumeKey(int virtualKey) {
    if (!isKeyCode(virtualKey) || keys[virtualKey] == 0)
        return false;
    keys[virtualKey] = 0;
    return true;
}
