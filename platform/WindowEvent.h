#pragma once

union SDL_Event;

// One event of the game window, decoded from SDL into what the window
// procedure records. Positions are client pixels from the top-left.
struct WindowEvent {
    enum Kind {
        Other,          // nothing the game records
        SizeChanged,    // x, y: the new client width and height
        Minimised,      //
        Restored,       // restored or maximised again
        Exposed,        // shown, or uncovered: its picture must be drawn again
        CloseRequested, // the window's close button
        KeyDown,        // virtualKey (-1: a key without a code); auto-repeat included
        KeyUp,          // virtualKey
        PointerMoved,   // x, y
        LeftButtonDown, // x, y
        LeftButtonUp,   // x, y
    };
    Kind kind = Other;
    int x = 0;
    int y = 0;
    int virtualKey = -1;
    bool systemKey = false; // a key down with Alt held, or F10: the window manager's
};

// Decodes an SDL event of the window.
WindowEvent decodeWindowEvent(const SDL_Event& event);

// Maps an SDL key code to the virtual-key code that indexes `keys`; -1 for a key
// the game has no code for.
int virtualKeyFor(int sdlKeycode);
