#pragma once
#include <string>

namespace Corvane {

// A drop amount or price as the player's locale writes a general number: whole values with
// no decimal part, others with up to seven significant digits; a decimal comma for Russian
// and Spanish, a point otherwise.
std::string generalNumber(float value);
std::string generalNumber(float value, const std::string& languageId);

}  // namespace Corvane
