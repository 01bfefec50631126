// Small text helpers shared by the data-access layer: letter-case-blind comparison of ASCII
// names (keys, member names, providers) and trimming.
#ifndef VELMORA_ADO_TEXT_UTIL_H_
#define VELMORA_ADO_TEXT_UTIL_H_

#include <string>
#include <string_view>

namespace velmora::ado {

// True when `a` and `b` are equal, ASCII letter case ignored.
bool EqualsNoCase(std::string_view a, std::string_view b);
// True when `text` starts with `prefix`, ASCII letter case ignored.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
std::string ToUpperAscii(std::string_view text);
std::string ToLowerAscii(std::string_view text);
// `text` without blanks, tabs and line breaks at either end.
std::string_view TrimSpace(std::string_view text);

}  // namespace velmora::ado

#endif  // VELMORA_ADO_TEXT_UTIL_H_
