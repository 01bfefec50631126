// velmora init FILE [--demo] [--force]: creates an embedded database file holding the host
// schema and its built-in rows, and with --demo the demonstration data.
#include <iostream>

#include "cli/command_line.h"
#include "cli/database_file.h"
#include "tsql/error.h"

namespace velmora::cli {
namespace {

class InitCommand : public Subcommand {
 public:
  void Configure(OptionSet& options) override {
    options.Add("file", path_, "Database file to create").Required();
    options.AddFlag("--demo", options_.demo, "Add the demonstration HR data set");
    options.AddFlag("--force", options_.force, "Replace FILE if it already exists");
  }

  int Run(const Streams& streams) override {
    try {
      CreateDatabaseFile(path_, options_);
    } catch (const DatabaseFileExists& error) {
      throw UsageError(error.what());
    } catch (const tsql::Error& error) {
      streams.err << "velmora init: the database script failed, nothing was created: error " << error.Number()
                  << ": " << error.what() << '\n';
      return kExitRaised;
    }
    streams.out << "created " << path_ << (options_.demo ? " with the demonstration data" : "") << '\n';
    return 0;
  }

 private:
  std::string path_;
  DatabaseFileOptions options_;
};

VELMORA_CLI_SUBCOMMAND("init", "Create an embedded host database: velmora init FILE [--demo] [--force]",
                       InitCommand);

}  // namespace
}  // namespace velmora::cli
