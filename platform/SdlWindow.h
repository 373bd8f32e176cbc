#pragma once

// The SDL window behind a VideoWindow (platform/VideoWindow.h), for the
// platform's own sources and for tests that make or inspect windows with SDL.

struct SDL_Window;
struct VideoWindow;

SDL_Window* sdlWindowOf(VideoWindow* window);
VideoWindow* videoWindowOf(SDL_Window* window);
