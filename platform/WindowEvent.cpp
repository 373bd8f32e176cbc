/*
 * Turns SDL events into the platform's WindowEvent. getEvent polls one SDL event and hands it to
 * decodeWindowEvent, which dispatches on the event type to helpers for window changes, keys,
 * pointer motion and left-button events. Key codes go through virtualKeyFor, which maps the
 * letter, digit and function-key runs by offset and the other keys through namedKeys. Types it
 * does not handle decode to a default event of kind Other.
 */
#include "platform/SdlEvent.h"

#include "platform/VirtualKeys.h"

#include <SDL.h>

namespace {
struct KeyMapping {
    SDL_Keycode sdl;
    int virtualKey;
};

// Keys outside the letter, digit and function-key runs.
constexpr KeyMapping namedKeys[] = {
    {SDLK_BACKSPACE, VK_BACK_KEY}, {SDLK_TAB, VK_TAB_KEY},       {SDLK_RETURN, VK_ENTER},
    {SDLK_KP_ENTER, VK_ENTER},     {SDLK_ESCAPE, VK_ESC},        {SDLK_SPACE, VK_SPACE_KEY},
    {SDLK_LEFT, VK_LEFT_KEY},      {SDLK_UP, VK_UP_KEY},         {SDLK_RIGHT, VK_RIGHT_KEY},
    {SDLK_DOWN, VK_DOWN_KEY},      {SDLK_LSHIFT, VK_SHIFT_KEY},  {SDLK_RSHIFT, VK_SHIFT_KEY},
    {SDLK_LCTRL, VK_CONTROL_KEY},  {SDLK_RCTRL, VK_CONTROL_KEY},
};

// Restored and maximised both become Restored; shown and exposed both become Exposed.
WindowEvent::Kind windowChange(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        return WindowEvent::SizeChanged;
    case SDL_WINDOWEVENT_MINIMIZED:
        return WindowEvent::Minimised;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        return WindowEvent::Restored;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
        return WindowEvent::Exposed;
    case SDL_WINDOWEVENT_CLOSE:
        return WindowEvent::CloseRequested;
    default:
        return WindowEvent::Other;
    }
}

WindowEvent keyEvent(WindowEvent::Kind kind, const SDL_KeyboardEvent& event) {
    WindowEvent decoded;
    decoded.kind = kind;
    decoded.virtualKey = virtualKeyFor(event.keysym.sym);
    // Shared by key down and key up, so a key-up event can also carry systemKey.
    decoded.systemKey = (event.keysym.mod & KMOD_ALT) != 0 || event.keysym.sym == SDLK_F10;
    return decoded;
}

// Window events also pass through here with data1 and data2 as x and y; for SizeChanged these are
// the new width and height.
WindowEvent at(WindowEvent::Kind kind, int x, int y) {
    WindowEvent decoded;
    decoded.kind = kind;
    decoded.x = x;
    decoded.y = y;
    return decoded;
}

// A left-button event with its place; other buttons are nothing the game records.
WindowEvent leftButton(WindowEvent::Kind kind, const SDL_MouseButtonEvent& event) {
    // Any button other than the left one becomes an Other event with no position.
    if (event.button != SDL_BUTTON_LEFT)
        return WindowEvent{};
    return at(kind, event.x, event.y);
}
} // namespace

int virtualKeyFor(int sdlKeycode) {
    // SDL letter codes are the lowercase ASCII run, so for example SDLK_b gives VK_KEY_A + 1 =
    // 0x42.
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z)
        return VK_KEY_A + (sdlKeycode - SDLK_a);
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9)
        return VK_KEY_0 + (sdlKeycode - SDLK_0);
    // SDL's F1 to F12 are contiguous, so SDLK_F10 gives 0x70 + 9 = 0x79, which is VK_F10_KEY.
    if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12)
        return VK_F1_KEY + (sdlKeycode - SDLK_F1);
    // Linear scan of namedKeys; both Enter keys map to VK_ENTER, and left and right Shift or Ctrl
    // share one code.
    for (const KeyMapping& mapping : namedKeys)
        if (mapping.sdl == sdlKeycode)
            return mapping.virtualKey;
    // Keys in none of the runs or the table get -1.
    return -1;
}

WindowEvent decodeWindowEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        return WindowEvent{WindowEvent::Quit};
    case SDL_WINDOWEVENT:
        return at(windowChange(event.window), event.window.data1, event.window.data2);
    case SDL_KEYDOWN:
        return keyEvent(WindowEvent::KeyDown, event.key);
    case SDL_KEYUP:
        return keyEvent(WindowEvent::KeyUp, event.key);
    case SDL_MOUSEMOTION:
        return at(WindowEvent::PointerMoved, event.motion.x, event.motion.y);
    case SDL_MOUSEBUTTONDOWN:
        return leftButton(WindowEvent::LeftButtonDown, event.button);
    case SDL_MOUSEBUTTONUP:
        return leftButton(WindowEvent::LeftButtonUp, event.button);
    default:
        return WindowEvent{};
    }
}

bool getEvent(WindowEvent& event) {
    SDL_Event next;
    if (!SDL_PollEvent(&next))
        return false;
    event = decodeWindowEvent(next);
    return true;
}

void waitForEvent(int milliseconds) {
    // The result is ignored, so a timeout and an SDL error look the same to the caller.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}
