// Letter-case-blind text: the comparisons and foldings used wherever the component compares
// keys, member names, ProgIDs, type names and identifiers without regard to case. Only ASCII
// letters fold; every other byte (the UTF-8 of Chinese names) stays as it is, and Chinese has
// no letter case.
#ifndef VELMORA_HOST_TEXT_CASE_H_
#define VELMORA_HOST_TEXT_CASE_H_

#include <string>
#include <string_view>

namespace velmora::host {

// True when `a` and `b` are equal, ASCII letter case ignored.
bool EqualsNoCase(std::string_view a, std::string_view b);
// True when `text` starts with `prefix`, ASCII letter case ignored.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
std::string ToUpperAscii(std::string_view text);
std::string ToLowerAscii(std::string_view text);

}  // namespace velmora::host

#endif  // VELMORA_HOST_TEXT_CASE_H_
