// The smallest SDL2 + SDL_ttf program that opens a 720x1280 window, draws one line of text
// and presents: the yardstick for the game's own start-up and idle cost. With --redraw it
// draws and presents that frame 60 times a second instead, the yardstick for a scene in play.
#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

int main(int argc, char** argv) {
    auto t0 = std::chrono::steady_clock::now();
    bool redraw = argc > 1 && std::strcmp(argv[1], "--redraw") == 0;
    if (redraw) --argc, ++argv;
    double seconds = argc > 1 ? std::atof(argv[1]) : 1.0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280, 0);
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, 0);
    TTF_Font* f = TTF_OpenFont(CREW_ASSET_DIR "/fonts/DejaVuSans.ttf", 32);
    if (!w || !r || !f) return 1;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, "Crew Arcade", SDL_Color{255, 255, 255, 255});
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_Rect dst{100, 100, s->w, s->h};
    SDL_SetRenderDrawColor(r, 10, 16, 38, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, t, nullptr, &dst);
    SDL_RenderPresent(r);
    double firstPaint = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("first paint %.1f ms\n", firstPaint);
    std::fflush(stdout);
    // Sit idle like a menu nobody touches, pumping events at the display rate.
    auto end = t0 + std::chrono::duration<double>(seconds);
    auto next = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < end) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        if (!redraw) {
            SDL_Delay(16);
            continue;
        }
        SDL_RenderClear(r);
        SDL_RenderCopy(r, t, nullptr, &dst);
        SDL_RenderPresent(r);
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    SDL_DestroyTexture(t);
    SDL_FreeSurface(s);
    TTF_CloseFont(f);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
