// The velmora command as a function, so that tests run it in process.
#ifndef VELMORA_CLI_COMMAND_LINE_H_
#define VELMORA_CLI_COMMAND_LINE_H_

#include <string>
#include <vector>

#include "cli/subcommand.h"

namespace velmora::cli {

inline constexpr int kExitUsage = 2;
inline constexpr int kExitRaised = 3;

// Runs `args` (without the program name). Returns the exit status: 0 on success, 2 for a usage
// error, 3 when the called method raised an error, 1 for anything else that went wrong.
int RunCommandLine(const std::vector<std::string>& args, const Streams& streams);

}  // namespace velmora::cli

#endif  // VELMORA_CLI_COMMAND_LINE_H_
