// Splitting a script into batches on GO lines.
#ifndef VELMORA_TSQL_EXEC_SCRIPT_H_
#define VELMORA_TSQL_EXEC_SCRIPT_H_

#include <string>
#include <string_view>
#include <vector>

namespace velmora::tsql {

// Returns the batches of `script`: the text between lines that hold only GO (any case, blanks
// around it allowed). Batches that hold only blanks are dropped.
std::vector<std::string> SplitScript(std::string_view script);

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_EXEC_SCRIPT_H_
