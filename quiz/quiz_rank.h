#pragma once
#include "app/localization.h"

namespace quiz::text {

// A rank by band of correct answers (the rows are in quiz_texts.json); `upTo` is the band's
// highest score.
struct Rank {
    int upTo;
    app::Localized name;
};

}  // namespace quiz::text
