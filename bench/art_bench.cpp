#include <benchmark/benchmark.h>

#include "app/art/art.h"
#include "app/art/art_common.h"
#include "platform/render/paint.h"

// Each art group painted afresh on every iteration (the uncached painters behind the cached
// functions), so the figures are what the first call of a scene pays. The crew picture the
// items, icons and logo stamp is cached by the warm-up call, as it is in the game after the
// menu has shown.
//
// Release build, this machine (busy with other builds, so a few ms either way), before -> after
// the row-solved ellipses, the noise grid, the distance-field rims and the box-sized layers:
//   BM_ArtCrewLayers          12.1 -> 10.0 ms     BM_ArtIcons              5.7 -> 4.6 ms
//   BM_ArtDresserItems         9.2 ->  9.0 ms     BM_ArtQuizPictures      98.7 -> 84.7 ms
//   BM_ArtSpaceBackground/0   42.5 -> 14.2 ms     BM_ArtSpaceBackground/1 33.7 -> 11.1 ms
//   BM_ArtSpaceBackground/2   32.1 ->  9.8 ms     BM_ArtSpaceBackground/3 28.7 ->  8.2 ms
//   BM_ArtTitleLogo            8.8 ->  5.1 ms     BM_ArtFlags              0.9 ->  0.9 ms
//   BM_ArtMenuFirstCall (run alone, --benchmark_filter=MenuFirst)   77-109 -> 56-59 ms
namespace {

void warmCrew() { benchmark::DoNotOptimize(art::crewPicture(art::crewColors()[0].color).pixels.data()); }

void BM_ArtCrewLayers(benchmark::State& state) {
    for (auto _ : state)
        for (int f = -1; f < art::kWalkFrames; ++f) {
            benchmark::DoNotOptimize(art::detail::paintCrewBody(f).pixels.data());
            benchmark::DoNotOptimize(art::detail::paintCrewDetails(f).pixels.data());
        }
}
BENCHMARK(BM_ArtCrewLayers)->Unit(benchmark::kMillisecond);

void BM_ArtDresserItems(benchmark::State& state) {
    warmCrew();
    for (auto _ : state)
        for (int g = 0; g < 3; ++g) benchmark::DoNotOptimize(art::detail::paintItems(g).size());
}
BENCHMARK(BM_ArtDresserItems)->Unit(benchmark::kMillisecond);

void BM_ArtFlags(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < 3; ++i) benchmark::DoNotOptimize(art::detail::paintFlag(i).pixels.data());
}
BENCHMARK(BM_ArtFlags)->Unit(benchmark::kMillisecond);

void BM_ArtIcons(benchmark::State& state) {
    warmCrew();
    for (auto _ : state)
        for (const auto& n : art::iconNames()) benchmark::DoNotOptimize(art::detail::paintIcon(n).pixels.data());
}
BENCHMARK(BM_ArtIcons)->Unit(benchmark::kMillisecond);

void BM_ArtQuizPictures(benchmark::State& state) {
    warmCrew();
    for (auto _ : state)
        for (const auto& n : art::quizPictureNames())
            benchmark::DoNotOptimize(art::detail::paintQuizPicture(n).pixels.data());
}
BENCHMARK(BM_ArtQuizPictures)->Unit(benchmark::kMillisecond);

void BM_ArtSpaceBackground(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(art::detail::paintBackground(static_cast<int>(state.range(0))).pixels.data());
}
BENCHMARK(BM_ArtSpaceBackground)->DenseRange(0, art::kBackgroundVariants - 1)->Unit(benchmark::kMillisecond);

void BM_ArtTitleLogo(benchmark::State& state) {
    warmCrew();
    for (auto _ : state) benchmark::DoNotOptimize(art::detail::paintTitleLogo().pixels.data());
}
BENCHMARK(BM_ArtTitleLogo)->Unit(benchmark::kMillisecond);

// What the main menu asks for on its first frame, through the caches (one iteration: later
// ones would be free).
void BM_ArtMenuFirstCall(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(art::spaceBackground(0));
        benchmark::DoNotOptimize(art::titleLogo());
        benchmark::DoNotOptimize(art::crewBody());
        benchmark::DoNotOptimize(art::crewDetails());
        for (int i = 0; i < 3; ++i) benchmark::DoNotOptimize(art::flag(i));
        benchmark::DoNotOptimize(art::button(pf::Color::rgb(0xf7f9ff), pf::Color::rgb(0xcfd8f5)));
        for (const char* n : {"quiz", "dresser", "settings", "play"}) benchmark::DoNotOptimize(art::icon(n));
    }
}
BENCHMARK(BM_ArtMenuFirstCall)->Iterations(1)->Unit(benchmark::kMillisecond);

// A single stroke-and-fill of the body's shapes: the painter's per-shape cost.
void BM_PaintCrewShapes(benchmark::State& state) {
    for (auto _ : state) {
        pf::Image img(art::kCrewW, art::kCrewH);
        pf::Painter p(img);
        p.fillCapsule({160, 152}, {160, 246}, 64, pf::Color::white());
        p.strokeCapsule({160, 152}, {160, 246}, 64, 7, pf::Color::black());
        p.fillRoundedRect({98, 258, 54, 72}, 23, pf::Color::white());
        benchmark::DoNotOptimize(img.pixels.data());
    }
}
BENCHMARK(BM_PaintCrewShapes)->Unit(benchmark::kMillisecond);

}  // namespace
