// velmora sql (FILE | --dsn PROPS) [SCRIPT] [-c TEXT ...]: a T-SQL shell on an embedded database
// file or a server database, through the engine. Batches end with GO lines; they come from -c,
// from SCRIPT, from standard input, or, when standard input and output are a terminal, from a
// prompt with line editing and history. The first error stops a script unless --continue is
// given.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

#include "ado/postgres/postgres_provider.h"
#include "ado/sqlite/sqlite_provider.h"
#include "cli/command_line.h"
#include "cli/database_option.h"
#include "cli/line_source.h"
#include "cli/output_mode.h"
#include "cli/sql_shell.h"
#include "host/connection_string.h"
#include "host/text_case.h"
#include "tsql/engine.h"
#include "velmora/com_error.h"

namespace velmora::cli {
namespace {

// Where the prompt keeps its history: VELMORA_HISTORY, else ~/.velmora_history ("" for none).
std::string HistoryFile() {
  if (const char* path = std::getenv("VELMORA_HISTORY")) return path;
  if (const char* home = std::getenv("HOME")) return std::string(home) + "/.velmora_history";
  return "";
}

class SqlCommand : public Subcommand {
 public:
  void Configure(OptionSet& options) override {
    // With --dsn the first positional is the script: the parser fills FILE first, Run moves it.
    options.Add("file", path_, "Embedded database file");
    options.Add("--dsn", dsn_,
                "A whole properties string naming the database instead of FILE: "
                "ConnectString={Provider=Velmora.SQLite;...} or {Provider=Velmora.PostgreSQL;...}");
    options.Add("script", script_, "File of T-SQL batches separated by GO lines (else standard input)");
    options.Add("-c,--command", commands_,
                "Run TEXT (T-SQL batches, or a command such as \\d) instead of reading input; repeatable");
    mode_.AddOptions(options);
    OptionRef csv = options.AddFlag("--csv", csv_, "Print result sets as CSV");
    OptionRef vertical = options.AddFlag("--vertical", vertical_, "Print each record as a block of column | value lines");
    csv.Excludes(vertical);
    options.AddFlag("--continue", keep_going_, "Go on with the next batch after one fails (exit status 3 at the end)");
    options.Footer(
        "At a prompt: batches end with a line GO; \\d lists the tables, \\d TABLE describes one, \\q quits.\n"
        "JSON (when not on a terminal): one object a line: a result set {\"columns\", \"rows\"}, "
        "{\"rows_affected\": N} after a batch that changed rows, or {\"error\": {\"number\", \"source\", "
        "\"description\", \"line\", \"column\", \"batch_line\"}}.");
  }

  int Run(const Streams& streams) override {
    if (path_.empty() && dsn_.empty()) throw UsageError("give the database: FILE or --dsn PROPERTIES");
    if (!dsn_.empty() && !path_.empty()) {
      if (!script_.empty()) throw UsageError("give the database either as FILE or with --dsn, not both");
      script_ = std::exchange(path_, "");
    }
    if (!path_.empty() && !std::filesystem::exists(path_)) {
      throw UsageError("there is no database file \"" + path_ + "\"; 'velmora init " + path_ + "' creates one");
    }
    if (!commands_.empty() && !script_.empty()) throw UsageError("give either SCRIPT or -c, not both");
    std::ifstream script_file;
    if (!script_.empty()) {
      script_file.open(script_, std::ios::binary);
      if (!script_file) throw UsageError("cannot read the script file \"" + script_ + "\"");
    }
    bool prompt = commands_.empty() && script_.empty() && isatty(STDIN_FILENO) && streams.terminal;
    tsql::Session session = OpenSession();
    SqlShell shell(session, streams, {Format(streams), keep_going_ || prompt, std::string(ErrorSource())});
    if (!commands_.empty()) {
      for (const std::string& text : commands_) {
        std::istringstream in(text);
        StreamLineSource source(in);
        if (!shell.Run(source)) break;
      }
    } else if (prompt) {
      streams.out << "velmora sql on " << (path_.empty() ? "the server" : path_) << ": T-SQL batches end with a line GO; \\? for help, \\q to quit.\n";
      TerminalLineSource source(HistoryFile());
      shell.Run(source);
    } else {
      StreamLineSource source(script_.empty() ? std::cin : script_file);
      shell.Run(source);
    }
    return shell.Failed() ? kExitRaised : 0;
  }

 private:
  tsql::Session OpenSession() const {
    if (!dsn_.empty()) return OpenDsnSession();
    try {
      return tsql::Session::Open(path_);
    } catch (const tsql::Error& error) {
      throw std::runtime_error(error.what());
    }
  }

  // The engine's own session on the database --dsn names: a file of the embedded provider, or
  // a server database the engine translates for.
  tsql::Session OpenDsnSession() const {
    host::ConnectionString properties(DsnConnectString(dsn_));
    std::string provider = properties.Get("Provider");
    if (host::EqualsNoCase(provider, ado::kPostgresProviderName)) {
      try {
        return ado::OpenPostgresEngine(properties);
      } catch (const ComError& error) {
        throw std::runtime_error(error.Description());
      }
    }
    if (!host::EqualsNoCase(provider, ado::kSqliteProviderName)) {
      throw UsageError("velmora sql runs T-SQL through the engine: its --dsn names Provider=Velmora.SQLite or "
                       "Provider=Velmora.PostgreSQL, not \"" + provider + "\"");
    }
    std::string file = properties.Get("Data Source");
    if (!std::filesystem::exists(file)) {
      throw UsageError("there is no database file \"" + file + "\"; 'velmora init " + file + "' creates one");
    }
    try {
      return tsql::Session::Open(file);
    } catch (const tsql::Error& error) {
      throw std::runtime_error(error.what());
    }
  }

  // The provider named as the source of an error: the one that --dsn names, else the embedded one.
  std::string_view ErrorSource() const {
    if (!dsn_.empty() && host::EqualsNoCase(host::ConnectionString(DsnConnectString(dsn_)).Get("Provider"),
                                            ado::kPostgresProviderName)) {
      return ado::kPostgresProviderName;
    }
    return ado::kSqliteProviderName;
  }

  SqlFormat Format(const Streams& streams) const {
    if (csv_) return SqlFormat::kCsv;
    if (vertical_) return SqlFormat::kVertical;
    return mode_.Tables(streams) ? SqlFormat::kTable : SqlFormat::kJson;
  }

  std::string path_;
  std::string dsn_;
  std::string script_;
  std::vector<std::string> commands_;
  bool csv_ = false;
  bool vertical_ = false;
  bool keep_going_ = false;
  OutputMode mode_;
};

VELMORA_CLI_SUBCOMMAND("sql",
                       "A T-SQL shell through the engine: velmora sql (FILE | --dsn PROPS) [SCRIPT | -c TEXT ...] [--csv | "
                       "--vertical] [--continue]",
                       SqlCommand);

}  // namespace
}  // namespace velmora::cli
