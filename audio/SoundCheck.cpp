// sound-check: whether the game's sound would start here. Starts and stops the
// library as the game does (the driver VELDRIN_AUDIO names, or the first sound
// device present, with the game's mixing parameters) and plays nothing. Exit
// code 0 when it started, 1 when not, with the reason on standard error, 2 for
// an argument. The launcher runs it so that a machine without a sound device
// starts the game silent instead of ending it with "Cannot init sound system..".

#include "audio/GameAudio.h"

#include <cstdio>

int main(int argc, char**) {
    if (argc != 1) {
        std::fputs("usage: sound-check (no arguments)\n", stderr);
        return 2;
    }
    if (!initSound(gameMixFrequency, true, true, true, gameMusicVoices, gameEffectVoices,
                   gameBufferLength))
        return 1;
    exitSound();
    return 0;
}
