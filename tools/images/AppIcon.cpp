#include "AppIcon.h"

#include "FacePainter.h"

#include <algorithm>

namespace {

// The large drawing, in pixels; the face is as tall as the tile's body allows.
constexpr int drawingSize = 1024;
constexpr float faceHeightPixels = 860;
constexpr float facePixelsPerUnit = faceHeightPixels / faceHigh;
// How far the body shows below and to the right of the face, in pixels.
constexpr Point bodyOffset{44, 52};
constexpr float cornerRadius = 16 * facePixelsPerUnit;

constexpr Color bodySide = rgb(196, 178, 136); // the cream of the tile's sides, in shade
constexpr Color bodyEdge = rgb(120, 104, 72); // the outline that keeps it apart from light desktops
constexpr Color white = rgb(255, 255, 255);

Canvas drawTileFace(const FontSet& fonts) {
    Canvas face(static_cast<int>(faceWide * facePixelsPerUnit), static_cast<int>(faceHeightPixels));
    Sketch sketch(face, facePixelsPerUnit);
    drawFace(sketch, appIconFace, fonts);
    return face;
}

// Draws the tile's silhouette layers on the picture: `paint` false draws
// every layer in white, which makes the coverage.
void drawTile(Canvas& target, const Canvas& face, bool paint) {
    Sketch sketch(target, 1);
    const float hw = face.width() / 2.0f;
    const float hh = face.height() / 2.0f;
    const Point faceAt{(drawingSize - face.width() - bodyOffset.x) / 2.0f + hw,
                       (drawingSize - face.height() - bodyOffset.y) / 2.0f + hh};
    const Point bodyAt{faceAt.x + bodyOffset.x, faceAt.y + bodyOffset.y};
    // The body: an outline, then its side, widened so it joins the face.
    for (float t : {0.0f, 0.5f, 1.0f}) {
        const Point centre{faceAt.x + bodyOffset.x * t, faceAt.y + bodyOffset.y * t};
        sketch.box(centre, hw + 6, hh + 6, cornerRadius + 6, paint ? bodyEdge : white);
    }
    sketch.box(bodyAt, hw, hh, cornerRadius, paint ? bodySide : white);
    const Point faceOrigin{faceAt.x - hw, faceAt.y - hh};
    const Shade facePixels = [&](Point p) {
        const int x = std::clamp(static_cast<int>(p.x - faceOrigin.x), 0, face.width() - 1);
        const int y = std::clamp(static_cast<int>(p.y - faceOrigin.y), 0, face.height() - 1);
        return face.pixel(x, y);
    };
    if (paint)
        sketch.box(faceAt, hw, hh, cornerRadius, facePixels);
    else
        sketch.box(faceAt, hw, hh, cornerRadius, white);
}

} // namespace

std::vector<CoveredPicture> appIcons(const std::vector<int>& sizes, const FontSet& fonts) {
    const Canvas face = drawTileFace(fonts);
    Canvas colour(drawingSize, drawingSize);
    Canvas coverage(drawingSize, drawingSize);
    drawTile(colour, face, true);
    drawTile(coverage, face, false);
    std::vector<CoveredPicture> icons;
    for (int size : sizes)
        icons.push_back({resampled(colour, size, size), resampled(coverage, size, size)});
    return icons;
}
