/*
 * Splits a script into batches by reading it one line at a time, keeping each line's newline, and
 * closing the running batch at every line that trims to GO in any case.
 */
#include "tsql/exec/script.h"

#include <cctype>

#include "tsql/parser/token.h"

namespace velmora::tsql {
namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

}  // namespace

std::vector<std::string> SplitScript(std::string_view script) {
  std::vector<std::string> batches;
  std::string current;
  while (!script.empty()) {
    std::size_t end = script.find('\n');
    std::string_view line = script.substr(0, end == std::string_view::npos ? script.size() : end + 1);
    script.remove_prefix(line.size());
    // The GO line itself is never copied into a batch, and blank-only text before it is dropped,
    // so "GO\nGO\n" yields no batches.
    if (EqualsIgnoreCase(Trim(line), "go")) {
      if (!IsBlank(current)) batches.push_back(std::move(current));
      current.clear();
    } else {
      current += line;
    }
  }
  // Text after the last GO, or a whole script without GO, becomes the final batch.
  if (!IsBlank(current)) batches.push_back(std::move(current));
  return batches;
}

}  // namespace velmora::tsql
