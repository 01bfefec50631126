#include "cli/database_option.h"

#include <filesystem>

#include "ado/connection.h"
#include "cli/subcommand.h"
#include "frame/c_parse.h"

namespace velmora::cli {

void DatabaseOption::AddOptions(OptionSet& options) {
  OptionRef db = options.Add("--db", db_, "Embedded database file");
  OptionRef dsn = options.Add("--dsn", dsn_, "A whole properties string: ConnectString={...};LANGUAGE=...");
  db.Excludes(dsn);
}

std::shared_ptr<ado::Connection> DatabaseOption::Open() const {
  std::string connection_string;
  if (!dsn_.empty()) {
    frame::CParse parse;
    parse.ParseString(dsn_);
    connection_string = parse.ConStr();
    if (connection_string.empty()) throw UsageError("the properties string of --dsn has no ConnectString={...}");
  } else if (!db_.empty()) {
    if (!std::filesystem::exists(db_)) {
      throw UsageError("there is no database file \"" + db_ + "\"; 'velmora init " + db_ + "' creates one");
    }
    connection_string = "Provider=Velmora.SQLite;Data Source=" + db_;
  } else {
    throw UsageError("give the database: --db FILE or --dsn PROPERTIES");
  }
  std::shared_ptr<ado::Connection> connection = ado::Connection::Create();
  connection->Open(connection_string);
  return connection;
}

std::string DatabaseOption::Language() const {
  if (dsn_.empty()) return "";
  frame::CParse parse;
  parse.ParseString(dsn_);
  return parse.LanguageID();
}

}  // namespace velmora::cli
