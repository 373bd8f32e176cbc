/*
 * Sets up the fixed OpenGL state, one white light and the five scene textures once a context is
 * current, and reloads the background on request. initScene installs the face-texture release,
 * then the state and light, then generates all five names in one call before loading each picture
 * into its slot. replaceBackground works on slot 0 of the shared sceneTextures array that
 * initScene filled.
 */
#include "gfx/Scene.h"

#include "gfx/SceneTextures.h"

#include <GL/gl.h>

// Texture names from glGenTextures in loadSceneTextures; all zero until initScene runs.
std::uint32_t sceneTextures[sceneTextureCount] = {};

namespace {

void setFixedState() {
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    // Equal depths also pass, so a later pass drawn at the same depth as an earlier one still
    // shows.
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    // The front-face winding is left at GL's default, counter-clockwise.
    glEnable(GL_CULL_FACE);
    // Additive blending for the drawing steps that switch blending on.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

// One white light from the viewer's side (GL's default position (0, 0, 1, 0)).
void setLight() {
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const GLfloat white[] = {1, 1, 1, 1};
    const GLfloat black[] = {0, 0, 0, 1};
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_AMBIENT, black);
    const GLfloat grey[] = {0.7f, 0.7f, 0.7f, 1};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, grey);
    // Black ambient on light and material leaves the shading to the diffuse and specular terms.
    glMaterialfv(GL_FRONT, GL_AMBIENT, black);
}

void loadSceneTextures(std::int32_t background) {
    glGenTextures(sceneTextureCount, sceneTextures);
    // When backgroundFile gives no file, slot 0 keeps its generated name with no picture loaded.
    if (const char* file = backgroundFile(background))
        loadTexture(file, sceneTextures[BackgroundSlot], backgroundTextureSize);
    loadTexture("tex\\bang.bmp", sceneTextures[BangSlot], effectTextureSize);
    loadTexture("tex\\combo.bmp", sceneTextures[ComboSlot], effectTextureSize);
    loadTexture("tex\\turbo.bmp", sceneTextures[TurboSlot], effectTextureSize);
    loadTexture("tex\\help.bmp", sceneTextures[HelpSlot], helpTextureSize);
}

} // namespace

bool initScene(std::int32_t background) {
    faceTextureRelease = releaseFaceTextures;
    setFixedState();
    setLight();
    loadSceneTextures(background);
    // A picture that cannot be loaded ends the process inside loadTexture, so false is never
    // returned.
    return true;
}

void replaceBackground(const char* path) {
    glDeleteTextures(1, &sceneTextures[BackgroundSlot]);
    // GL may hand back the name just freed, so the new name can equal the old one.
    glGenTextures(1, &sceneTextures[BackgroundSlot]);
    loadTexture(path, sceneTextures[BackgroundSlot], backgroundTextureSize);
}
