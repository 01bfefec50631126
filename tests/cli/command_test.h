// A test of the velmora command run in process, on demonstration databases in a scratch folder:
// its standard output and error are captured, and read back as JSON lines.
#ifndef VELMORA_TESTS_CLI_COMMAND_TEST_H_
#define VELMORA_TESTS_CLI_COMMAND_TEST_H_

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "support/demo_database_test.h"

namespace velmora::cli {

class CommandTest : public testing::DemoDatabaseTest {
 protected:
  // Runs the command with `args`; `terminal` as if standard output were a terminal.
  int Run(const std::vector<std::string>& args, bool terminal = false) {
    out_.str("");
    err_.str("");
    Streams streams{out_, err_, terminal};
    return RunCommandLine(args, streams);
  }
  // Standard output as JSON, one value a line.
  std::vector<nlohmann::ordered_json> Lines() const {
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream in(out_.str());
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
  }
  static std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::ostringstream out_;
  std::ostringstream err_;
};

}  // namespace velmora::cli

#endif  // VELMORA_TESTS_CLI_COMMAND_TEST_H_
