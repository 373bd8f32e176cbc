#include "app/Background.h"

#include "app/GLWindow.h"
#include "app/GameState.h"
#include "app/Input.h"
#include "app/OverlayQuads.h"
#include "platform/VirtualKeys.h"

#include <GL/gl.h>

void drawBackground(BackgroundPass pass) {
    glDisable(GL_LIGHTING);
    glDepthMask(GL_FALSE);
    if (pass == BackgroundPass::First)
        glDisable(GL_DEPTH_TEST); // nothing drawn yet, nothing to test against
    else
        glDepthRange(1.0, 1.0); // the far end: only pixels that nothing covers pass
    window.beginOverlay();
    drawFullScreenPicture(BackgroundSlot);
    glDepthRange(0.0, 1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_LIGHTING);
    window.endOverlay();
}

bool boardDrawnFirst() {
    return gameState == Playing && board != nullptr && keys[VK_F1_KEY] == 0;
}
