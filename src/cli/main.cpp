// The velmora command.
#include <unistd.h>

#include <iostream>

#include "cli/command_line.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  velmora::cli::Streams streams{std::cout, std::cerr, isatty(STDOUT_FILENO) != 0};
  return velmora::cli::RunCommandLine(args, streams);
}
