// The floor of the start-up and frame benchmark: the least a full-screen SDL2
// + OpenGL program does per frame. It opens the same kind of window as the
// game (full screen, double buffer, 16-bit depth), uploads one 512 x 512
// texture, and then clears and draws one textured full-screen quad per frame,
// swapping with no swap interval, until it is asked to quit. After every swap
// it writes "frame 0 NANOSECONDS" (monotonic clock) to standard error, the
// same line the game writes with VELDRIN_FRAME_REPORT set.
#include <GL/gl.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {
constexpr int textureSize = 512;

GLuint makeTexture() {
    std::vector<unsigned char> pixels(textureSize * textureSize * 3);
    for (int i = 0; i < textureSize * textureSize; ++i) {
        pixels[i * 3] = static_cast<unsigned char>(i % textureSize);
        pixels[i * 3 + 1] = static_cast<unsigned char>(i / textureSize);
        pixels[i * 3 + 2] = 96;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, textureSize, textureSize, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    return name;
}

void drawFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glEnd();
}

bool quitRequested() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT)
            return true;
    return false;
}
} // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_DisplayMode desktop;
    SDL_GetDesktopDisplayMode(0, &desktop);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, desktop.w, desktop.h,
                                          SDL_WINDOW_FULLSCREEN | SDL_WINDOW_OPENGL);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::fprintf(stderr, "no window or context: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    glViewport(0, 0, desktop.w, desktop.h);
    glEnable(GL_TEXTURE_2D);
    GLuint texture = makeTexture();
    while (!quitRequested()) {
        drawFrame();
        SDL_GL_SwapWindow(window);
        auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::fprintf(stderr, "frame 0 %lld\n",
                     static_cast<long long>(
                         std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    }
    glDeleteTextures(1, &texture);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
