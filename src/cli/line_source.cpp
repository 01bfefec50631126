#include "cli/line_source.h"

#include <editline/readline.h>

#include <cstdlib>
#include <memory>

namespace velmora::cli {

std::optional<std::string> StreamLineSource::Next(const std::string&) {
  std::string line;
  if (!std::getline(in_, line)) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

TerminalLineSource::TerminalLineSource(std::string history_file) : history_file_(std::move(history_file)) {
  using_history();
  if (!history_file_.empty()) read_history(history_file_.c_str());
}

TerminalLineSource::~TerminalLineSource() {
  if (!history_file_.empty()) write_history(history_file_.c_str());
}

std::optional<std::string> TerminalLineSource::Next(const std::string& prompt) {
  std::unique_ptr<char, decltype(&std::free)> line(readline(prompt.c_str()), &std::free);
  if (!line) return std::nullopt;
  std::string text(line.get());
  if (text.find_first_not_of(" \t") != std::string::npos) add_history(line.get());
  return text;
}

}  // namespace velmora::cli
