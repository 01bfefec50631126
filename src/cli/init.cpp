// velmora init (FILE | --dsn PROPS) [--demo] [--force]: makes a host database holding the host
// schema and its built-in rows, and with --demo the demonstration data: an embedded database
// file, or an empty database on a server that PROPS names.
#include <iostream>

#include "ado/postgres/postgres_provider.h"
#include "cli/command_line.h"
#include "cli/database_file.h"
#include "cli/database_option.h"
#include "host/connection_string.h"
#include "host/text_case.h"
#include "schema/scripts.h"
#include "tsql/error.h"
#include "velmora/com_error.h"

namespace velmora::cli {
namespace {

class InitCommand : public Subcommand {
 public:
  void Configure(OptionSet& options) override {
    OptionRef file = options.Add("file", path_, "Database file to create");
    OptionRef dsn = options.Add("--dsn", dsn_,
                                "A whole properties string naming an empty server database to make a host database: "
                                "ConnectString={Provider=Velmora.PostgreSQL;...}");
    file.Excludes(dsn);
    options.AddFlag("--demo", options_.demo, "Add the demonstration HR data set");
    options.AddFlag("--force", options_.force, "Replace FILE if it already exists");
  }

  int Run(const Streams& streams) override {
    if (!dsn_.empty()) return RunOnServer(streams);
    if (path_.empty()) throw UsageError("give the database to create: FILE or --dsn PROPERTIES");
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
  int RunOnServer(const Streams& streams) const {
    if (options_.force) throw UsageError("--force replaces a file; a server database is made only when it is empty");
    host::ConnectionString properties(DsnConnectString(dsn_));
    if (!host::EqualsNoCase(properties.Get("Provider"), ado::kPostgresProviderName)) {
      throw UsageError("init --dsn makes a database on a server the engine serves: its ConnectString needs "
                       "Provider=Velmora.PostgreSQL");
    }
    std::vector<std::string_view> scripts{schema::HostScript()};
    if (options_.demo) scripts.push_back(schema::DemoScript());
    try {
      ado::CreatePostgresDatabase(properties, scripts);
    } catch (const ComError& error) {
      streams.err << "velmora init: nothing was created: " << error.Description() << '\n';
      return kExitRaised;
    }
    streams.out << "created database \"" << properties.Get("Initial Catalog") << "\" on " << properties.Get("Data Source")
                << (options_.demo ? " with the demonstration data" : "") << '\n';
    return 0;
  }

  std::string path_;
  std::string dsn_;
  DatabaseFileOptions options_;
};

VELMORA_CLI_SUBCOMMAND("init",
                       "Create a host database: velmora init FILE [--demo] [--force], or on a server: velmora init "
                       "--dsn PROPS [--demo]",
                       InitCommand);

}  // namespace
}  // namespace velmora::cli
