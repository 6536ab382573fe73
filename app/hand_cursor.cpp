/*
 * Reads the stored flag before setting it; reversed, even the first hint would go.
 */
#include "app/hand_cursor.h"

#include "app/localization.h"
#include "platform/prefs/prefs.h"

namespace app {

void HandCursor::start() {
    if (pf::Prefs::getInt(keys::kHandCursor) == 1) destroy(&gameObject());
    pf::Prefs::setInt(keys::kHandCursor, 1);
}

}  // namespace app
