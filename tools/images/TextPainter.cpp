/*
 * Places text rendered by a Font onto a canvas: the Sketch-based helpers convert em sizes from
 * units to pixels, render a coverage mask and pass it to stamp, which blends it pixel by pixel.
 */
#include "TextPainter.h"

#include <cmath>

void stamp(Canvas& canvas, const TextMask& mask, int left, int top, Color c, float opacity) {
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            const float v = mask.coverage[y * mask.width + x];
            // Pixels outside the canvas are skipped, so a mask may hang over any edge.
            if (v > 0 && canvas.contains(left + x, top + y))
                canvas.blend(left + x, top + y, c, v * opacity);
        }
}

void stampCentred(Canvas& canvas, const TextMask& mask, Point centre, Color c, float opacity) {
    // Centring uses the ink box, not the whole mask, so the visible glyphs sit on the centre.
    const float inkX = (mask.inkLeft + mask.inkRight) / 2.0f;
    const float inkY = (mask.inkTop + mask.inkBottom) / 2.0f;
    stamp(canvas, mask, static_cast<int>(std::lround(centre.x - inkX)),
          static_cast<int>(std::lround(centre.y - inkY)), c, opacity);
}

void textCentred(Sketch& sketch, const Font& font, std::u32string_view text, Point centre, float em,
                 Color c) {
    const TextMask mask = font.render(text, em * sketch.scale());
    stampCentred(sketch.canvas(), mask, sketch.toPixels(centre), c);
}

void textLine(Sketch& sketch, const Font& font, std::u32string_view text, Point start, float em,
              Color c) {
    const TextMask mask = font.render(text, em * sketch.scale());
    const Point pen = sketch.toPixels(start);
    // Subtracting origin and baseline puts the mask's pen origin on the rounded start point.
    stamp(sketch.canvas(), mask, static_cast<int>(std::lround(pen.x)) - mask.origin,
          static_cast<int>(std::lround(pen.y)) - mask.baseline, c);
}

float textWidth(const Sketch& sketch, const Font& font, std::u32string_view text, float em) {
    return font.measure(text, em * sketch.scale()) / sketch.scale();
}
