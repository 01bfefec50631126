// The SQL shell behind velmora sql: reads lines, runs the batches that GO lines end, answers
// the inspection commands (\d...) and prints what comes back in the chosen format.
#ifndef VELMORA_CLI_SQL_SHELL_H_
#define VELMORA_CLI_SQL_SHELL_H_

#include <nlohmann/json.hpp>
#include <string>

#include "cli/line_source.h"
#include "cli/subcommand.h"
#include "tsql/engine.h"

namespace velmora::cli {

enum class SqlFormat {
  kJson,      // one JSON object a line: a result set, {"rows_affected": N}, or {"error": {...}}
  kTable,     // aligned tables, "(N rows affected)", errors on standard error
  kCsv,       // CSV only on standard output; counts and errors on standard error
  kVertical,  // one block per record
};

struct SqlShellOptions {
  SqlFormat format = SqlFormat::kJson;
  bool keep_going = false;  // run the batches after one that failed (a prompt always does)
  std::string source;       // the provider the session runs on, named as the source of its errors
};

class SqlShell {
 public:
  SqlShell(tsql::Session& session, const Streams& streams, SqlShellOptions options)
      : session_(session), streams_(streams), options_(options) {}

  // Runs every line of `source`: a line holding only GO ends a batch, which then runs; a line
  // starting with a backslash (or one of .tables, .schema, .quit, .help) at the start of a batch
  // is a shell command; the end of the input ends the last batch. Returns false when it stopped
  // because a batch failed (without keep_going) or the input asked to quit.
  bool Run(LineSource& source);
  // Whether any batch or command failed.
  bool Failed() const { return failed_; }

 private:
  bool RunBatch(const std::string& batch, int first_line);
  bool RunCommand(const std::string& line, int line_number);
  void DescribeTables();
  void DescribeTable(const std::string& name);
  void PrintSet(const nlohmann::ordered_json& set);
  void PrintRowsAffected(std::int64_t rows);
  void PrintError(const tsql::Error& error, const std::string& batch, int first_line);
  void PrintNotice(const std::string& text);

  tsql::Session& session_;
  const Streams& streams_;
  SqlShellOptions options_;
  bool failed_ = false;
  bool quit_ = false;
  int sets_printed_ = 0;
};

}  // namespace velmora::cli

#endif  // VELMORA_CLI_SQL_SHELL_H_
