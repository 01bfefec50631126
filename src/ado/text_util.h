// Trimming for the data-access layer (its letter-case-blind comparisons are in host/text_case.h).
#ifndef VELMORA_ADO_TEXT_UTIL_H_
#define VELMORA_ADO_TEXT_UTIL_H_

#include <string>
#include <string_view>

namespace velmora::ado {

// `text` without blanks, tabs and line breaks at either end.
std::string_view TrimSpace(std::string_view text);

}  // namespace velmora::ado

#endif  // VELMORA_ADO_TEXT_UTIL_H_
