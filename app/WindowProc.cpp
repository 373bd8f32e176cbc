#include "app/GLWindow.h"
#include "app/Input.h"
#include "platform/QuitMessage.h"
#include "platform/WindowEvent.h"

void windowProc(const SDL_Event& event) {
    const WindowEvent decoded = decodeWindowEvent(event);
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
    case WindowEvent::CloseRequested:
        // The window itself stays until the exit handler destroys it.
        postQuitMessage();
        break;
    case WindowEvent::KeyDown:
        // Keys with Alt held, and F10, are system keys on the desktop the game
        // was designed for: they belong to the window manager, not the game.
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
    case WindowEvent::Other:
        break;
    }
}
