/*
 * Storage for the configured volumes and background, with defaults until the config reader fills
 * them.
 */
#include "app/Settings.h"

std::int32_t musicVolume = 0;
std::int32_t sfxVolume = 0;
std::int32_t background = 0;
bool backgroundOn = true;
