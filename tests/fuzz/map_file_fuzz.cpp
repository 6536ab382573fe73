// A ship map file: any bytes. It is read and checked or refused with a line naming the file,
// never a crash; a map it accepts can be laid on the walking grid and walled in.
#include "maps/map_data.h"
#include "tests/fuzz/fuzz_target.h"

CREW_FUZZ_TARGET(map_file) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto map = maps::parseMap(text, "fuzz.json", error);
    if (!map) {
        if (error.find("fuzz.json") == std::string::npos) fuzz::fail("a refusal that names no file: " + error);
        return 0;
    }
    maps::MapGrid grid(*map);
    (void)grid.wallRects();
    (void)grid.reachable(map->start, 0.3f);
    (void)map->roomAt(map->start);
    return 0;
}
