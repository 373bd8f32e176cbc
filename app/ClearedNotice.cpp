/*
 * Three file-scope values hold the cleared-board notice. celebrateClearedBoard raises it with the
 * score and the tick it started. showClearedNotice runs in every main-menu frame: it lowers the
 * notice on any key or click, or after clearedNoticeMs. Otherwise it draws the notice centred and
 * asks for a frame at its end time.
 */
#include "app/ClearedNotice.h"

#include "app/FrameNeed.h"
#include "app/GLWindow.h"
#include "app/GameState.h"
#include "app/Input.h"
#include "app/NoticeBox.h"
#include "base/Clock.h"
#include "gfx/GLFont.h"

#include <GL/gl.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

bool showing = false;
std::int32_t clearedScore = 0;
std::uint32_t clearedAt = 0;

constexpr double noticeTop = 0.22; // of the window height: above the menu items

bool anyInput() {
    return clicked || std::any_of(std::begin(keys), std::end(keys), [](auto k) { return k != 0; });
}

} // namespace

void celebrateClearedBoard(std::int32_t finalScore) {
    showing = true;
    clearedScore = finalScore;
    clearedAt = tickCount();
}

void showClearedNotice() {
    if (!showing)
        return;
    // Unsigned subtraction keeps the elapsed time right across a tick-count wrap: clearedAt
    // 0xFFFFFF00 and a tick of 0x100 give 512.
    if (anyInput() || tickCount() - clearedAt >= clearedNoticeMs) {
        showing = false;
        return;
    }
    needFrameAt(clearedAt + clearedNoticeMs, FrameReason::Timed); // the frame without it
    const std::vector<std::string> lines = clearedNoticeLines();
    // Centres the box across the width: a window 800 wide and a box 300 wide give a left edge of
    // 250.
    const std::int32_t left = (window.width - noticeBoxWidth(bannerFont, lines)) / 2;
    drawNoticeBox(bannerFont, left, static_cast<std::int32_t>(window.height * noticeTop), lines);
    glEnable(GL_BLEND); // the menu's items are drawn blended after it
}

std::vector<std::string> clearedNoticeLines() {
    return {"BOARD CLEARED", "SCORE: " + std::to_string(clearedScore)};
}

bool clearedNoticeShowing() {
    return showing;
}
