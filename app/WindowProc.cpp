#include "app/FrameNeed.h"
#include "app/GLWindow.h"
#include "app/Input.h"
#include "platform/QuitMessage.h"

namespace {
// Whether the picture can differ after an event of this kind: the window's
// own changes, and all input, which the next frame reads.
FrameReason frameReasonFor(WindowEvent::Kind kind) {
    switch (kind) {
    case WindowEvent::SizeChanged:
    case WindowEvent::Restored:
    case WindowEvent::Exposed:
        return FrameReason::Window;
    case WindowEvent::KeyDown:
    case WindowEvent::KeyUp:
    case WindowEvent::PointerMoved:
    case WindowEvent::LeftButtonDown:
    case WindowEvent::LeftButtonUp:
        return FrameReason::Input;
    case WindowEvent::Minimised:
    case WindowEvent::CloseRequested:
    case WindowEvent::Quit:
    case WindowEvent::Other:
        break;
    }
    return FrameReason::None;
}
} // namespace

void windowProc(const WindowEvent& decoded) {
    if (const FrameReason reason = frameReasonFor(decoded.kind); reason != FrameReason::None)
        needFrame(reason);
    switch (decoded.kind) {
    case WindowEvent::SizeChanged:
        window.resize(decoded.x, decoded.y);
        break;
    case WindowEvent::Minimised:
        windowActive = false;
        break;
    case WindowEvent::Restored:
        windowActive = true;
        break;
    case WindowEvent::Exposed:
        break;
    case WindowEvent::CloseRequested:
        // The window itself stays until the exit handler destroys it.
        postQuitMessage();
        break;
    case WindowEvent::KeyDown:
        // Keys with Alt held, and F10, are system keys: they belong to the
        // window manager (menus, window switching), not the game.
        if (!decoded.systemKey)
            recordKeyDown(decoded.virtualKey);
        break;
    case WindowEvent::KeyUp:
        // Releases are always recorded, so a key let go while Alt is held does
        // not stay down for the game.
        recordKeyUp(decoded.virtualKey);
        break;
    case WindowEvent::PointerMoved:
    case WindowEvent::LeftButtonUp:
        mouseX = decoded.x;
        mouseY = decoded.y;
        break;
    case WindowEvent::LeftButtonDown:
        // A press records where it happened; the pointer position itself moves
        // only with motion and release.
        clickX = decoded.x;
        clickY = decoded.y;
        clicked = true;
        break;
    case WindowEvent::Quit: // ends the loop before it is dispatched
    case WindowEvent::Other:
        break;
    }
}
