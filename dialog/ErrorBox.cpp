/*
 * Shows a modal error box and blocks until the user closes it. It measures the text in the box's
 * font, sizes the window around an icon, the text and an OK button, and centres the window in the
 * work area of screen 0. It then runs its own event loop until the window is hidden. Example: text
 * measuring 200×34 gives contentH 40, width max(36+40+200, 24+80) = 276 and height 36+40+26 = 102.
 */
#include "dialog/ErrorBox.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>

namespace {
constexpr int textPixels = 14;
constexpr int boxMargin = 12;
constexpr int iconSize = 40;
constexpr int buttonWidth = 80;
constexpr int buttonHeight = 26;
} // namespace

void showErrorBox(const char* text, const char* caption) {
    // fl_measure uses the current font, so this must come first. With a width of 0 passed in, it
    // measures the longest line without wrapping.
    fl_font(FL_HELVETICA, textPixels);
    int textW = 0, textH = 0;
    fl_measure(text, textW, textH, 0);
    int contentH = std::max(iconSize, textH);
    int width = std::max(3 * boxMargin + iconSize + textW, 2 * boxMargin + buttonWidth);
    int height = 3 * boxMargin + contentH + buttonHeight;

    Fl_Window box(width, height, caption);
    auto* icon = new Fl_Box(boxMargin, boxMargin, iconSize, iconSize, "!");
    icon->box(FL_THIN_UP_BOX);
    icon->labelfont(FL_TIMES_BOLD);
    icon->labelsize(34);
    icon->labelcolor(FL_BLUE);
    icon->color(FL_WHITE);
    auto* message = new Fl_Box(2 * boxMargin + iconSize, boxMargin, textW, contentH, text);
    message->labelsize(textPixels);
    message->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    // The one button: Enter and Escape both press it, as the desktop's OK box does.
    auto* ok = new Fl_Return_Button((width - buttonWidth) / 2, height - boxMargin - buttonHeight,
                                    buttonWidth, buttonHeight, "OK");
    ok->labelsize(textPixels);
    // Hiding the window is what ends the wait loop below.
    ok->callback([](Fl_Widget* button, void*) { button->window()->hide(); });
    box.callback([](Fl_Widget* window, void*) { window->hide(); }); // Escape, close box
    box.end();
    box.set_modal();

    int areaX = 0, areaY = 0, areaW = 0, areaH = 0;
    Fl::screen_work_area(areaX, areaY, areaW, areaH, 0);
    box.position(areaX + (areaW - width) / 2, areaY + (areaH - height) / 2);
    box.show();
    // The box is a local window, so the function must not return while it is still shown.
    while (box.shown())
        Fl::wait();
}
