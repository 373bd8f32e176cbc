#pragma once

#include "audio/GameAudio.h"

#include <cstdint>

// The settings of config.cfg, filled once by the reader before anything else
// runs. The display mode itself lives in `window` (GLWindow.h); the playlist
// (`playlist`, `playlistCount`) belongs to the audio layer that plays it
// (audio/GameAudio.h).

extern std::int32_t musicVolume; // music volume as written; the audio layer uses its low 8 bits
extern std::int32_t sfxVolume;   // sound-effect volume as written, used the same way
extern std::int32_t background;  // BACKGROUND value (config/BackgroundChoice.h)
extern bool backgroundOn;        // a background picture is drawn (backgroundShown)
