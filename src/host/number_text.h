// Reading and writing numbers as the host's scripting runtime does: the text forms that
// conversions accept and the forms that CStr gives.
#ifndef VELMORA_HOST_NUMBER_TEXT_H_
#define VELMORA_HOST_NUMBER_TEXT_H_

#include <optional>
#include <string>
#include <string_view>

namespace velmora::host {

// Blanks (space, tab, CR, LF) removed at both ends.
std::string_view TrimBlanks(std::string_view text);

// A number written in decimal: blanks around it, an optional sign, digits with an optional
// decimal point, an optional exponent ("1.5E+3"). Returns nothing for any other text.
std::optional<double> ParseNumber(std::string_view text);

// The text form of a double: at most 15 significant digits, no trailing zeros, an exponent
// ("1E+20", "1.5E-07") for very large and very small magnitudes.
std::string FormatDouble(double value);

}  // namespace velmora::host

#endif  // VELMORA_HOST_NUMBER_TEXT_H_
