// Letter-case-blind comparison of the dictionary's vocabulary (type names, input names,
// category identifiers). Chinese names have no letter case, so folding ASCII letters is enough.
#ifndef VELMORA_SCHEMA_TEXT_COMPARE_H_
#define VELMORA_SCHEMA_TEXT_COMPARE_H_

#include <string_view>

namespace velmora::schema {

// `text` without blanks at either end (spaces only, as the dictionary's callers trim).
std::string_view TrimBlanks(std::string_view text);

}  // namespace velmora::schema

#endif  // VELMORA_SCHEMA_TEXT_COMPARE_H_
