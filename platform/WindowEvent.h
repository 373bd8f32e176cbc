#pragma once

// One event of the game window, decoded into what the window procedure
// records: the only form in which events leave the platform layer. Positions
// are client pixels from the top-left; keys are the virtual-key codes of
// platform/VirtualKeys.h.
struct WindowEvent {
    enum Kind {
        Other,          // nothing the game records
        Quit,           // the quit message: postQuitMessage, a closed window, SIGINT, SIGTERM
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

// Takes the oldest pending event off the queue, decoded into `event`; false,
// leaving `event` alone, when none is pending.
bool getEvent(WindowEvent& event);

// Waits until an event is pending or `milliseconds` have passed, leaving the
// event in the queue for the next getEvent.
void waitForEvent(int milliseconds);
