#include "cli/database_option.h"

#include <filesystem>

#include "ado/connection.h"
#include "cli/subcommand.h"
#include "frame/c_parse.h"

namespace velmora::cli {

std::string DsnConnectString(const std::string& dsn) {
  frame::CParse parse;
  parse.ParseString(dsn);
  std::string connection_string = parse.ConStr();
  if (connection_string.empty()) throw UsageError("the properties string of --dsn has no ConnectString={...}");
  return connection_string;
}

void DatabaseOption::AddOptions(OptionSet& options) {
  OptionRef db = options.Add("--db", db_, "Embedded database file");
  OptionRef dsn = options.Add("--dsn", dsn_, "A whole properties string: ConnectString={...};LANGUAGE=...");
  db.Excludes(dsn);
}

std::string DatabaseOption::ConnectString() const {
  if (!dsn_.empty()) return DsnConnectString(dsn_);
  if (db_.empty()) throw UsageError("give the database: --db FILE or --dsn PROPERTIES");
  if (!std::filesystem::exists(db_)) {
    throw UsageError("there is no database file \"" + db_ + "\"; 'velmora init " + db_ + "' creates one");
  }
  return "Provider=Velmora.SQLite;Data Source=" + db_;
}

std::shared_ptr<ado::Connection> DatabaseOption::Open() const {
  std::string connection_string = ConnectString();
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
