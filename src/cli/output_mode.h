// --json and --table: whether a subcommand prints one JSON object or readable tables. Without
// either, tables on a terminal and JSON otherwise.
#ifndef VELMORA_CLI_OUTPUT_MODE_H_
#define VELMORA_CLI_OUTPUT_MODE_H_

#include <nlohmann/json.hpp>

#include "cli/subcommand.h"

namespace velmora::cli {

class OutputMode {
 public:
  // Adds --json and --table (mutually exclusive) to `options`.
  void AddOptions(OptionSet& options);
  bool Tables(const Streams& streams) const { return table_ || (!json_ && streams.terminal); }
  // Prints `document` as one JSON line.
  static void WriteJson(const Streams& streams, const nlohmann::ordered_json& document);

 private:
  bool json_ = false;
  bool table_ = false;
};

}  // namespace velmora::cli

#endif  // VELMORA_CLI_OUTPUT_MODE_H_
