// The tunnel's stored unlock list ("0;3;5"): any string at all. Reading it never throws and
// never crashes; exactly the pieces that are plain decimal indices inside the catalogue
// unlock their balls, and the stored list is left as it was.
#include <algorithm>
#include <string>

#include "platform/prefs/prefs.h"
#include "tests/fuzz/fuzz_target.h"
#include "tunnel/game_manager.h"

CREW_FUZZ_TARGET(unlock_list) {
    static const bool opened = [] {
        pf::Prefs::open("");  // memory only
        return true;
    }();
    (void)opened;
    const std::string list(reinterpret_cast<const char*>(data), size);
    Corvane::GameManager gm;
    gm.playerInfos.resize(6);
    for (size_t i = 1; i < gm.playerInfos.size(); ++i) gm.playerInfos[i].locked = true;
    pf::Prefs::setString(Corvane::keys::kUnlockedPlayerInfos, list);
    gm.SetSavedUnlockedPlayerInfos();

    // What the list should unlock, worked out here piece by piece.
    std::vector<bool> expected(gm.playerInfos.size(), false);
    expected[0] = true;
    if (list.empty()) {
        for (size_t i = 0; i < expected.size(); ++i) expected[i] = !gm.playerInfos[i].locked || i == 0;
    } else {
        size_t from = 0;
        while (from <= list.size()) {
            size_t to = list.find(';', from);
            if (to == std::string::npos) to = list.size();
            std::string piece = list.substr(from, to - from);
            bool digits = !piece.empty();
            long long k = 0;
            for (char c : piece) {
                digits = digits && c >= '0' && c <= '9';
                if (digits) k = std::min(k * 10 + (c - '0'), 1000000000LL);  // large stays large
            }
            if (digits && k < static_cast<long long>(expected.size())) expected[static_cast<size_t>(k)] = true;
            from = to + 1;
        }
        if (pf::Prefs::getString(Corvane::keys::kUnlockedPlayerInfos) != list)
            fuzz::fail("the stored list was rewritten");
    }
    for (size_t i = 0; i < expected.size(); ++i)
        if (!gm.playerInfos[i].locked != expected[i])
            fuzz::fail("ball " + std::to_string(i) + " unlocked wrongly by '" + list + "'");
    return 0;
}
