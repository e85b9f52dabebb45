// SPDX-License-Identifier: GPL-2.0-or-later
// The bare SDL2 window the harness compares ZEB Menu's window with: the same
// size, its surface drawn once, a clock-sized patch redrawn each second and a
// panel-sized one at each button press, sleeping on SDL's event queue between.
#include <SDL.h>

static void Fill(SDL_Window* window, SDL_Rect rect, Uint8 level) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  SDL_FillRect(surface, &rect, SDL_MapRGB(surface->format, level, level, 170));
  SDL_UpdateWindowSurfaceRects(window, &rect, 1);
}

int main(int argc, char** argv) {
  (void)argc, (void)argv;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        1280, 960, 0);
  if (!window) return 1;
  SDL_ShowCursor(SDL_DISABLE);
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 170, 170, 170));
  SDL_UpdateWindowSurface(window);
  const SDL_Rect clock = {740, 140, 130, 22}, panel = {640, 390, 600, 540};
  Uint8 level = 0;
  Uint32 nextSecond = SDL_GetTicks() / 1000 * 1000 + 1000;
  for (;;) {
    const Uint32 now = SDL_GetTicks();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, nextSecond > now ? (int)(nextSecond - now) : 0)) {
      if (event.type == SDL_QUIT) break;
      if (event.type == SDL_MOUSEBUTTONDOWN) Fill(window, panel, level += 40);
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        SDL_UpdateWindowSurface(window);
      }
    }
    if (SDL_GetTicks() >= nextSecond) {
      Fill(window, clock, level += 40);
      nextSecond += 1000;
    }
  }
  SDL_Quit();
  return 0;
}
