/* The bare page of tools/web/figures.sh: SDL2 alone, built for the browser the way the game
   is (same emscripten, same SDL2, same link options), drawing one coloured frame per
   display frame. What the game costs is measured beside what any SDL2 page costs. */
#include <SDL.h>
#include <emscripten.h>

static SDL_Renderer* renderer;
static int frames;
static double firstAt;

static void frame(void) {
    Uint8 k = (Uint8)(frames * 3);
    SDL_SetRenderDrawColor(renderer, 17, 22, (Uint8)(58 + k % 40), 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (frames++ == 0) {
        firstAt = emscripten_get_now();
        EM_ASM({ Module.crewFirstFrame = $0; }, firstAt);
    }
    EM_ASM({ Module.crewDrawn = $0; }, frames);
}

int main(void) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 720, 1280, SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) return 1;
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
