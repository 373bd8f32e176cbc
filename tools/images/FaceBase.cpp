#include "FacePainter.h"
#include "FaceSuits.h"
#include "TextPainter.h"

#include <string>

namespace {

// The three suits make room for their index numeral: the picture shrinks
// towards the middle of the face's bottom edge, which frees a band along the
// top, and the numeral stands in that band's left corner. At 64 pixels the
// numeral is about ten pixels high.
constexpr Point suitPictureAnchor{faceWide / 2, faceHigh - 7};
constexpr float suitPictureScale = 0.84f;
constexpr Point suitIndexCentre{27, 32};
constexpr float suitIndexEm = 50;

bool hasIndexNumeral(Suit suit) {
    return suit == Suit::Dots || suit == Suit::Bamboo || suit == Suit::Characters;
}

void drawSuitIndex(Sketch& sketch, int rank, const FontSet& fonts) {
    const std::u32string numeral(1, static_cast<char32_t>(U'0' + rank));
    textCentred(sketch, *fonts.sansBold, numeral, suitIndexCentre, suitIndexEm, ink);
}

void drawSuitPicture(Sketch& sketch, FaceKind kind, const FontSet& fonts) {
    Sketch picture = sketch.shrunk(suitPictureAnchor, suitPictureScale);
    switch (kind.suit) {
    case Suit::Dots:
        drawDots(picture, kind.rank);
        break;
    case Suit::Bamboo:
        drawBamboo(picture, kind.rank);
        break;
    default:
        drawCharacters(picture, kind.rank, fonts);
        break;
    }
    drawSuitIndex(sketch, kind.rank, fonts);
}

} // namespace

void drawFaceBase(Sketch& sketch) {
    constexpr Color rim = rgb(224, 211, 178);
    sketch.cover(flat(rim));
    sketch.box(faceCentre, 85, 135, 16, rgb(206, 192, 156));
    sketch.box(faceCentre, 83, 133, 15,
               vertical(ivory, rgb(243, 236, 216), faceCentre.y - 133, faceCentre.y + 133));
}

void drawFace(Sketch& sketch, int face, const FontSet& fonts) {
    drawFaceBase(sketch);
    const FaceKind kind = faceKind(face);
    if (hasIndexNumeral(kind.suit)) {
        drawSuitPicture(sketch, kind, fonts);
        return;
    }
    switch (kind.suit) {
    case Suit::Flowers:
        drawFlower(sketch, kind.rank, fonts);
        break;
    case Suit::Seasons:
        drawSeason(sketch, kind.rank, fonts);
        break;
    case Suit::Winds:
        drawWind(sketch, kind.rank, fonts);
        break;
    case Suit::Dragons:
        drawDragon(sketch, kind.rank, fonts);
        break;
    default: // the suits, drawn above
        break;
    }
}
