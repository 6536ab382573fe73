/*
 * Prints a float with up to seven significant digits, then tidies negative zero and sets the
 * decimal mark.
 */
#include "tunnel/number_format.h"

#include <cstdio>

#include "app/localization.h"

namespace Corvane {

std::string generalNumber(float value, const std::string& languageId) {
    char buf[48];
    // %G drops trailing zeros, so 50 stays "50"; 10000000 needs eight digits and becomes "1E+07".
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
    std::string s = buf;
    if (s == "-0") s = "0";
    if (languageId == app::kRussian || languageId == app::kSpanish || languageId.empty())
        for (char& ch : s)
            if (ch == '.') ch = ',';
    return s;
}

std::string generalNumber(float value) { return generalNumber(value, app::storedLanguage()); }

}  // namespace Corvane
