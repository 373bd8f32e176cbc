#include "FaceSuits.h"

FaceKind faceKind(int face) {
    struct Range {
        int first;
        Suit suit;
    };
    // In face order; a face belongs to the last range that starts at or before it.
    constexpr Range ranges[] = {{firstDotsFace, Suit::Dots},
                                {firstBambooFace, Suit::Bamboo},
                                {firstCharactersFace, Suit::Characters},
                                {firstFlowerFace, Suit::Flowers},
                                {firstSeasonFace, Suit::Seasons},
                                {firstWindFace, Suit::Winds},
                                {firstDragonFace, Suit::Dragons}};
    FaceKind kind{Suit::Dots, face};
    for (const Range& r : ranges)
        if (face >= r.first)
            kind = {r.suit, face - r.first + 1};
    return kind;
}
