/*
 * Drives the input layer with hand-built SDL events: each helper starts from a value-initialised
 * SDL_Event, sets only the fields under test and decodes it with decodeWindowEvent. The tests pass
 * the result to windowProc and read the globals it writes: keys, the pointer and click fields,
 * clicked and windowActive. Calls to endFrameInput stand for frame boundaries, in the order the
 * main loop gives them, because a press and release that both arrive between two frames are
 * settled there. All of this state is global, so the fixture resets it before each test.
 */
#include "app/Input.h"
#include "app/GLWindow.h"
#include "platform/SdlEvent.h"
#include "platform/VirtualKeys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
// The events as the platform hands them up, decoded from what SDL delivers.
WindowEvent keyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    // repeat stays 0 for a first press; HeldKeyRepeatsItsKeyDown passes 1 to send the auto-repeat
    // of a held key.
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    return decodeWindowEvent(event);
}

WindowEvent buttonEvent(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return decodeWindowEvent(event);
}

WindowEvent motionEvent(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return decodeWindowEvent(event);
}

WindowEvent windowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return decodeWindowEvent(event);
}

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // keys and the pointer fields are globals shared by every test in the program, so each
        // test starts with all keys up and the pointer at 0, 0.
        std::memset(keys, 0, sizeof keys);
        endFrameInput(); // no tap left over from another test
        mouseX = mouseY = clickX = clickY = 0;
        clicked = false;
        windowActive = true;
    }
};
} // namespace

TEST_F(InputTest, LeftPressRecordsTheClickWithoutMovingThePointer) {
    windowProc(motionEvent(10, 20));
    windowProc(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 400));
    // The press at (300, 400) fills only the click fields; the pointer keeps the last motion
    // position (10, 20).
    EXPECT_EQ(mouseX, 10);
    EXPECT_EQ(mouseY, 20);
    EXPECT_EQ(clickX, 300);
    EXPECT_EQ(clickY, 400);
    EXPECT_TRUE(clicked);
}

TEST_F(InputTest, PointerMoveLeavesTheClickAlone) {
    windowProc(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6));
    clicked = false; // the frame code consumed it
    windowProc(motionEvent(700, 800));
    EXPECT_EQ(mouseX, 700);
    EXPECT_EQ(mouseY, 800);
    EXPECT_EQ(clickX, 5);
    EXPECT_EQ(clickY, 6);
    EXPECT_FALSE(clicked);
}

TEST_F(InputTest, ReleaseMovesThePointerAndOtherButtonsDoNothing) {
    // A left release, unlike a press, moves the pointer to (31, 41) and sets no click.
    windowProc(buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 31, 41));
    EXPECT_EQ(mouseX, 31);
    EXPECT_EQ(mouseY, 41);
    // Right-button events change neither the click flag nor the pointer.
    windowProc(buttonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 2));
    windowProc(buttonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 2));
    EXPECT_FALSE(clicked);
    EXPECT_EQ(mouseX, 31);
}

TEST_F(InputTest, HeldKeyRepeatsItsKeyDown) {
    windowProc(keyEvent(SDL_KEYDOWN, SDLK_b));
    ASSERT_EQ(keys[VK_KEY_B], 1);
    keys[VK_KEY_B] = 0; // consumed by the frame code
    endFrameInput();
    // The key was taken and a frame ended; an event with repeat 1 sets the entry again, so a held
    // key acts once per repeat.
    windowProc(keyEvent(SDL_KEYDOWN, SDLK_b, KMOD_NONE, 1));
    EXPECT_EQ(keys[VK_KEY_B], 1);
    endFrameInput();
    // No tap is pending after the frame, so the release clears the entry at once.
    windowProc(keyEvent(SDL_KEYUP, SDLK_b));
    EXPECT_EQ(keys[VK_KEY_B], 0);
}

// Key events fed to the window procedure between frames, as the main loop
// does. Steps: 'D' Esc down, 'U' Esc up, 'F' a frame that reads Esc while
// held, 'C' a frame that consumes it (clears its entry when down). Each frame
// adds what it read, '1' or '0'.
TEST_F(InputTest, QuickTapsReachTheNextFrameAndHeldKeysKeepTheirState) {
    struct Case {
        const char* steps;
        const char* reads;
        const char* what;
    } cases[] = {
        {"DUFF", "10", "press and release between two frames: down for one frame"},
        {"DUCF", "10", "a tap consumed acts once"},
        {"DFFUF", "110", "held across frames, released at once"},
        {"DFUF", "10", "released after its frame: up in the next"},
        {"DUDFF", "11", "pressed again before the frame: still held"},
        {"DUDUFF", "10", "two taps between frames: one frame down"},
        {"DCF", "10", "a held key consumed stays clear"},
        {"DCDF", "11", "auto-repeat sets a consumed key again"},
        {"DFUDUFF", "110", "a second tap after a held press"},
        {"FUF", "00", "a release with no press"},
    };
    for (const Case& c : cases) {
        std::memset(keys, 0, sizeof keys);
        endFrameInput();
        std::string reads;
        for (const char* step = c.steps; *step != '\0'; ++step) {
            switch (*step) {
            case 'D':
                windowProc(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
                break;
            case 'U':
                windowProc(keyEvent(SDL_KEYUP, SDLK_ESCAPE));
                break;
            default:
                // Trace of DUFF: D sets the entry, U arrives before any frame so the key stays
                // down, the first frame reads 1 and its endFrameInput lifts the key, the second
                // reads 0, giving "10".
                reads += keys[VK_ESC] != 0 ? '1' : '0';
                // C stands for the frame code taking the key; DCF then reads 0, while in DCDF the
                // repeat D sets it again and the frame reads 1.
                if (*step == 'C')
                    keys[VK_ESC] = 0;
                endFrameInput();
                break;
            }
        }
        EXPECT_EQ(reads, c.reads) << c.steps << ": " << c.what;
    }
}

TEST_F(InputTest, ATapOfOneKeyLeavesOtherKeysAlone) {
    windowProc(keyEvent(SDL_KEYDOWN, SDLK_q)); // held zoom key
    endFrameInput();
    windowProc(keyEvent(SDL_KEYDOWN, SDLK_b));
    windowProc(keyEvent(SDL_KEYUP, SDLK_b));
    windowProc(keyEvent(SDL_KEYUP, SDLK_q)); // held key: released at once
    // B was pressed and released between frames, so it stays down for this frame, while Q, down
    // across a frame, clears at once.
    EXPECT_EQ(keys[VK_KEY_B], 1);
    EXPECT_EQ(keys[VK_KEY_Q], 0);
    endFrameInput();
    EXPECT_EQ(keys[VK_KEY_B], 0);
}

TEST_F(InputTest, AltCombinationsAndF10AreNotRecorded) {
    windowProc(keyEvent(SDL_KEYDOWN, SDLK_s, KMOD_LALT));
    windowProc(keyEvent(SDL_KEYDOWN, SDLK_F4, KMOD_RALT));
    windowProc(keyEvent(SDL_KEYDOWN, SDLK_F10));
    EXPECT_EQ(keys[VK_KEY_S], 0);
    // VK_F1_KEY + 3 is F4: the table maps F1 to 0x70 and F12 to 0x7B, twelve consecutive codes.
    EXPECT_EQ(keys[VK_F1_KEY + 3], 0);
    EXPECT_EQ(keys[VK_F10_KEY], 0);
    // F1 without a modifier is recorded, so the drops above come from Alt and from F10, not from
    // function keys as such.
    windowProc(keyEvent(SDL_KEYDOWN, SDLK_F1));
    EXPECT_EQ(keys[VK_F1_KEY], 1);
}

TEST_F(InputTest, KeysMapToTheirVirtualKeyCodes) {
    // Letters and digits map to their uppercase ASCII codes; Return and keypad Enter share 0x0D.
    struct Case {
        SDL_Keycode sym;
        int virtualKey;
    } cases[] = {
        {SDLK_F1, 0x70},   {SDLK_LEFT, 0x25},   {SDLK_UP, 0x26},       {SDLK_RIGHT, 0x27},
        {SDLK_DOWN, 0x28}, {SDLK_RETURN, 0x0D}, {SDLK_KP_ENTER, 0x0D}, {SDLK_ESCAPE, 0x1B},
        {SDLK_q, 0x51},    {SDLK_a, 0x41},      {SDLK_b, 0x42},        {SDLK_s, 0x53},
        {SDLK_n, 0x4E},    {SDLK_z, 0x5A},      {SDLK_0, 0x30},        {SDLK_F12, 0x7B},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(virtualKeyFor(c.sym), c.virtualKey) << SDL_GetKeyName(c.sym);
        windowProc(keyEvent(SDL_KEYDOWN, c.sym));
        EXPECT_EQ(keys[c.virtualKey], 1) << SDL_GetKeyName(c.sym);
    }
    // A key with no table entry maps to -1.
    EXPECT_EQ(virtualKeyFor(SDLK_AUDIOPLAY), -1);
    windowProc(keyEvent(SDL_KEYDOWN, SDLK_AUDIOPLAY)); // no entry, no write outside `keys`
}

TEST_F(InputTest, MinimisingStopsFramesAndRestoringResumesThem) {
    windowProc(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_FALSE(windowActive);
    windowProc(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(windowActive);
    windowProc(windowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_TRUE(windowActive);
    windowProc(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)); // losing focus alone keeps drawing
    EXPECT_TRUE(windowActive);
}
