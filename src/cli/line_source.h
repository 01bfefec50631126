// Where the SQL shell reads its lines: a stream (a script, standard input that is not a
// terminal, the text of -c), or the terminal with line editing and a history file.
#ifndef VELMORA_CLI_LINE_SOURCE_H_
#define VELMORA_CLI_LINE_SOURCE_H_

#include <istream>
#include <optional>
#include <string>

namespace velmora::cli {

class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next line without its line end, or nothing at the end of the input. `prompt` is shown
  // by interactive sources only.
  virtual std::optional<std::string> Next(const std::string& prompt) = 0;
  virtual bool Interactive() const { return false; }
};

class StreamLineSource : public LineSource {
 public:
  explicit StreamLineSource(std::istream& in) : in_(in) {}
  std::optional<std::string> Next(const std::string& prompt) override;

 private:
  std::istream& in_;
};

// The terminal through libedit: the arrow keys move in the line and through the history, which
// is kept in `history_file` ("" keeps none) between sessions.
class TerminalLineSource : public LineSource {
 public:
  explicit TerminalLineSource(std::string history_file);
  ~TerminalLineSource() override;
  TerminalLineSource(const TerminalLineSource&) = delete;
  TerminalLineSource& operator=(const TerminalLineSource&) = delete;

  std::optional<std::string> Next(const std::string& prompt) override;
  bool Interactive() const override { return true; }

 private:
  std::string history_file_;
};

}  // namespace velmora::cli

#endif  // VELMORA_CLI_LINE_SOURCE_H_
