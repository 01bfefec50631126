// A test of the velmora command run in process, on demonstration databases in a scratch folder or
// on a PostgreSQL server: its standard output and error are captured, and read back as JSON lines.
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
  // Runs the subcommand args[0] on `db` named as a user names it: the file (FILE for init and sql,
  // else --db FILE), or the server database's properties string (--dsn, calls by HR user 7).
  int RunOn(const std::string& db, std::vector<std::string> args, bool terminal = false) {
    std::vector<std::string> where{"--db", db};
    if (CurrentBackend() == testing::Backend::kPostgres) {
      where = {"--dsn", DsnOf(db, "EN")};
    } else if (args.at(0) == "init" || args[0] == "sql") {
      where = {db};
    }
    args.insert(args.begin() + 1, where.begin(), where.end());
    return Run(args, terminal);
  }
  // What a command that only reads, or rolls back, must leave as it was: a file's bytes; on the
  // server every table's columns and number of rows.
  std::string Contents(const std::string& db) const {
    if (CurrentBackend() == testing::Backend::kSqlite) return FileBytes(db);
    std::string contents;
    for (const std::string& column : Query(db, "SELECT o.name, c.name, c.xtype, c.length FROM sysobjects o INNER JOIN "
                                               "syscolumns c ON c.id = o.id ORDER BY o.name, c.colid")) {
      contents += column + "\n";
    }
    for (const std::string& table : Query(db, "SELECT name FROM sysobjects WHERE xtype = 'U' ORDER BY name")) {
      contents += table + ": " + Query(db, "SELECT COUNT(*) FROM [" + table + "]").at(0) + "\n";
    }
    return contents;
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
