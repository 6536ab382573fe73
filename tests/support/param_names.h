#pragma once
// Readable names for parameterized test cases: letters and digits kept, anything else
// (spaces, signs, other alphabets) folded to '_', so each case names what it checks.
#include <string>

namespace testsupport {

inline std::string caseName(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (keep) out += static_cast<char>(c);
        else if (!out.empty() && out.back() != '_') out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.empty() ? "none" : out;
}

// A language id as a name: the three ids by their language, anything else as written.
inline std::string languageName(const std::string& id) {
    if (id == "РУССКИЙ") return "Russian";
    if (id == "ENGLISH") return "English";
    if (id == "ESPAÑOL") return "Spanish";
    if (id.empty()) return "Empty";
    return caseName(id);
}

}  // namespace testsupport
