// The subcommands of the velmora command. Each lives in its own file and registers itself with
// VELMORA_CLI_SUBCOMMAND, so adding one touches no other file.
#ifndef VELMORA_CLI_SUBCOMMAND_H_
#define VELMORA_CLI_SUBCOMMAND_H_

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/option_set.h"

namespace velmora::cli {

// Where a subcommand writes, and whether stdout is a terminal (tables) or not (JSON).
struct Streams {
  std::ostream& out;
  std::ostream& err;
  bool terminal = false;
};

// A mistake in how the command was called: printed with a hint, exit status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Subcommand {
 public:
  virtual ~Subcommand() = default;
  // Declares options and positionals on `options`, the subcommand's own part of the command line.
  virtual void Configure(OptionSet& options) = 0;
  // Runs after a successful parse; returns the exit status. May throw UsageError.
  virtual int Run(const Streams& streams) = 0;
};

struct SubcommandEntry {
  std::string name;
  std::string description;
  std::function<std::unique_ptr<Subcommand>()> make;
};

void RegisterSubcommand(SubcommandEntry entry);
// Every registered subcommand, by name.
std::vector<SubcommandEntry> Subcommands();

}  // namespace velmora::cli

#define VELMORA_CLI_CONCAT_INNER(a, b) a##b
#define VELMORA_CLI_CONCAT(a, b) VELMORA_CLI_CONCAT_INNER(a, b)
// VELMORA_CLI_SUBCOMMAND("call", "Call a method of a class", CallCommand);
#define VELMORA_CLI_SUBCOMMAND(name, description, Type)                                              \
  static const bool VELMORA_CLI_CONCAT(velmora_subcommand_, __COUNTER__) = (::velmora::cli::RegisterSubcommand( \
      {name, description, [] { return std::unique_ptr<::velmora::cli::Subcommand>(new Type); }}), true)

#endif  // VELMORA_CLI_SUBCOMMAND_H_
