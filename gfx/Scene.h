#pragma once

#include <cstdint>

// The slots of the scene textures: the background, the three effect pictures
// a removed pair shows (by how soon it followed the last), and the help screen.
enum SceneTextureSlot : std::int32_t {
    BackgroundSlot = 0,
    BangSlot = 1,
    ComboSlot = 2,
    TurboSlot = 3,
    HelpSlot = 4,
};
constexpr int sceneTextureCount = 5;

// The scene texture names, by SceneTextureSlot.
extern std::uint32_t sceneTextures[sceneTextureCount];

// The fixed OpenGL state of the whole run and the scene textures, with the
// picture of a BACKGROUND value (config/BackgroundChoice.h) in name 0. Called
// by the window once its context is current; always true (a missing picture
// ends the process in its loader).
bool initScene(std::int32_t background);

// Replaces the background: deletes its name in `sceneTextures`, generates a new
// name into the same slot and loads the file into it at 512 x 512.
void replaceBackground(const char* path);
