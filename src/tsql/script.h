#pragma once
// Splitting a script into batches on GO lines.

#include <string>
#include <string_view>
#include <vector>

namespace tsql {

// Returns the batches of `script`: the text between lines that hold only GO (any case, blanks
// around it allowed). Batches that hold only blanks are dropped.
std::vector<std::string> SplitScript(std::string_view script);

}  // namespace tsql
