// The picture puzzle: what each picture costs to paint, and a frame of play (its load to the
// first frame is in the scenes' benchmark).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "main/game.h"
#include "platform/backend/app.h"
#include "platform/backend/options.h"
#include "platform/core/disk_cache.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "puzzle/puzzle_mode.h"
#include "puzzle/puzzle_pictures.h"
#include "puzzle/puzzle_scene.h"

namespace {

// One picture painted, as a deal paints it.
void BM_PaintPuzzlePicture(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    puzzle::paintPicture(index);  // the crew figures it uses are cached once, as in the game
    for (auto _ : state) benchmark::DoNotOptimize(puzzle::paintPicture(index));
    state.SetLabel(puzzle::pictureNames()[index]);
}
BENCHMARK(BM_PaintPuzzlePicture)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// A picture dealt before, as a later deal gets it: read from the disk cache straight into
// memory laid out as the renderer's (what it pays instead of the painting above).
void BM_PuzzlePictureFromDiskCache(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    const std::string cache = bench::tempDir("cache");
    pf::log::setPrintLevel(pf::LogLevel::Error);
    pf::disk_cache::open(cache);
    {
        puzzle::Album album;
        album.prepare(index);
        album.whole(index)->texture->image();  // painted and stored
        pf::disk_cache::flush();
    }
    std::vector<uint32_t> pixels(size_t(puzzle::kPictureSize) * puzzle::kPictureSize);
    for (auto _ : state) {
        puzzle::Album album;
        album.prepare(index);
        if (!album.whole(index)->texture->fillDirect(pixels.data(), puzzle::kPictureSize * 4)) {
            state.SkipWithError("not read from the cache");
            break;
        }
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetLabel(puzzle::pictureNames()[index]);
    pf::disk_cache::open("");
    std::filesystem::remove_all(cache);
}
BENCHMARK(BM_PuzzlePictureFromDiskCache)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// One frame of play with a tap on a tile (selection, swap every second tap): logic and UI,
// no drawing.
void BM_PuzzleFrameWithTap(benchmark::State& state) {
    pf::log::setPrintLevel(pf::LogLevel::Error);
    pf::Engine e;
    e.registerScene(4, "Puzzle", puzzle::buildPuzzleScene);
    pf::Random::seed(1);
    e.loadSceneNow(4);
    e.frame(1 / 60.f);
    auto* mode = e.findObjectOfType<puzzle::PuzzleMode>();
    int n = 0;
    for (auto _ : state) {
        if (!mode->isGame) mode->ReloadImage();
        mode->Buttons[(n * 5) % 9]->gameObject().getComponent<pf::Button>()->click();
        ++n;
        e.frame(1 / 60.f);
    }
}
BENCHMARK(BM_PuzzleFrameWithTap)->Unit(benchmark::kMicrosecond);

}  // namespace
