// The settings file: any bytes. Reading it must never crash, and every setting the game
// asks for still has a value of the kind it asks for.
#include "platform/system/system.h"
#include "tests/fuzz/fuzz_target.h"

CREW_FUZZ_TARGET(settings_file) {
    const std::string file = fuzz::scratchDir() + "/settings.json";
    fuzz::writeScratch(file, data, size);
    pf::sys::reloadSettings(file);
    for (const char* key : {"links.youtube", "links.otherGames", "links.vk", "links.otherApp", "links.rateApp",
                            "ads.interstitialUnit", "ads.bannerUnit", "ads.fill", "", ".", "links..", "a.b.c"})
        (void)pf::sys::setting(key, "fallback");
    (void)pf::sys::settingNumber("ads.loadDelay", 0.5);
    if (!pf::sys::settings().is_object()) fuzz::fail("settings that are not an object");
    return 0;
}
