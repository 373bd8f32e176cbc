/*
 * Tile counts per face for a full set of 144, and the group within which two faces match.
 */
#include "board/FaceKinds.h"

const std::int32_t faceCounts[faceKinds] = {
    4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
    4, 4, 4, 4, 4, 4, 1, 1, 1, 1, 1, 1, 1, 1, 4, 4, 4, 4, 4, 4, 4,
};

// Flowers map to 28 and seasons to 32, so any two of a kind compare equal.
std::int32_t matchGroup(std::int32_t face) {
    if (face >= firstFlowerFace && face < firstSeasonFace)
        return firstFlowerFace;
    if (face >= firstSeasonFace && face < firstWindFace)
        return firstSeasonFace;
    return face;
}
