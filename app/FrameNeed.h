#pragma once

#include <cstdint>

// The rule for when the main loop draws a frame: only when something the
// frame shows can have changed. Whatever changes the picture says so here,
// with its reason, either for the next turn of the loop or for a tick-count
// time of its own; between frames the loop waits for the next event, at the
// latest until the earliest time asked for. A frame that would show the same
// picture as the last one is not drawn.
//
// Needs are asked for anew by every frame: the loop takes all of them before
// it draws, so a display that keeps changing (a fade, a held zoom key) asks
// again in each frame it draws, and one that changes at a later time (a
// countdown's next second) asks for that time. A timed display (a notice that
// goes after a while, a highlight that blinks) calls `needFrameAt` with the
// tick at which its picture next changes, in every frame that draws it; a
// display that changes at once calls `needFrame`. A frame asked for by several
// names the first of them in this list.
enum class FrameReason : std::uint8_t {
    None,           // nothing shown can have changed: no frame
    FirstFrame,     // the first frame of the run
    Input,          // a key, the pointer or a button
    AfterInput,     // the frame after input, which shows what the input did
    Window,         // the window was exposed, resized or restored
    StateChange,    // the game went to another screen
    MenuHighlight,  // the menu's current item moved; the items drawn before it show it next
    EffectFade,     // the effect picture of a pair fades
    ComboCountdown, // the combo level falls a level at this time
    Zoom,           // Q or A is held during a game
    Redeal,         // the automatic re-deal tries again
    Timed,          // a timed display of its own (a notice, a hint)
    Background,     // background work (the solver) may have a result to show
    EveryTurn,      // frames on every turn (VELDRIN_CONTINUOUS_FRAMES)
};

// The reason's name, as the frame report prints it.
const char* frameReasonName(FrameReason reason);

// The next frame is drawn as soon as the loop turns.
void needFrame(FrameReason reason);
// A frame is drawn once the tick count (base/Clock.h) reaches `tick`. A
// time already past counts as now.
void needFrameAt(std::uint32_t tick, FrameReason reason);

// The loop's side. The reason to draw a frame at tick `now`, or None. When it
// gives a reason, every need is taken: the frame about to be drawn asks again
// for whatever it still needs.
FrameReason takeFrameNeed(std::uint32_t now);
// Milliseconds from `now` until the earliest need asked for, at most `limit`
// (and `limit` when none is asked for); 0 when one is due.
int millisecondsUntilFrameNeed(std::uint32_t now, int limit);
// While background work runs, frames look for its result this often
// (milliseconds): the worker never touches the loop, so the loop polls it.
constexpr std::uint32_t backgroundPollMs = 100;
// A frame `backgroundPollMs` from `now` to look for a result.
void needFrameToPollWork(std::uint32_t now);

// Forgets every need (tests start from a clean slate).
void clearFrameNeeds();
