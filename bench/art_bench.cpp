#include <benchmark/benchmark.h>

#include "app/art/art.h"
#include "platform/render/paint.h"

// Painting everything the game draws, without the caches: what start-up would cost if it
// painted all art at once. The cached functions are timed once each by the first iteration.
static void BM_PaintCrewLayers(benchmark::State& state) {
    for (auto _ : state) {
        pf::Image img(art::kCrewW, art::kCrewH);
        pf::Painter p(img);
        p.fillCapsule({160, 152}, {160, 246}, 64, pf::Color::white());
        p.strokeCapsule({160, 152}, {160, 246}, 64, 7, pf::Color::black());
        p.fillRoundedRect({98, 258, 54, 72}, 23, pf::Color::white());
        benchmark::DoNotOptimize(img.pixels.data());
    }
}
BENCHMARK(BM_PaintCrewLayers)->Unit(benchmark::kMillisecond);

static void BM_AllArtFirstCall(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(art::crewBody());
        benchmark::DoNotOptimize(art::crewDetails());
        for (int f = 0; f < art::kWalkFrames; ++f) {
            benchmark::DoNotOptimize(art::crewWalkBody(f));
            benchmark::DoNotOptimize(art::crewWalkDetails(f));
        }
        benchmark::DoNotOptimize(art::hats().size() + art::costumes().size() + art::pets().size());
        for (int i = 0; i < 3; ++i) benchmark::DoNotOptimize(art::flag(i));
        for (auto& n : art::iconNames()) benchmark::DoNotOptimize(art::icon(n));
        for (auto& n : art::quizPictureNames()) benchmark::DoNotOptimize(art::quizPicture(n));
        benchmark::DoNotOptimize(art::spaceBackground(0));
        benchmark::DoNotOptimize(art::titleLogo());
    }
}
// One iteration: the caches make every later one free, so only the first is meaningful.
BENCHMARK(BM_AllArtFirstCall)->Iterations(1)->Unit(benchmark::kMillisecond);

