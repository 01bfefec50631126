#include "support/demo_database_test.h"

#include "schema/scripts.h"
#include "tsql/engine.h"

namespace velmora::testing {
namespace {

// The values of `row` joined by "|", Null as "NULL".
std::string Joined(const std::vector<tsql::Value>& row) {
  std::string text;
  for (size_t i = 0; i < row.size(); ++i) text += (i ? "|" : "") + (row[i].IsNull() ? "NULL" : row[i].ToString());
  return text;
}

}  // namespace

std::string DemoDatabaseTest::MakeDatabase(const std::string& name) const {
  std::string path = Path(name).string();
  tsql::Session session = tsql::Session::Open(path);
  session.ExecuteScript(schema::HostScript());
  session.ExecuteScript(schema::DemoScript());
  return path;
}

std::string DemoDatabaseTest::FileDsn(const std::string& path, std::string_view language, const std::string& extra) {
  return "ConnectString={Provider=Velmora.SQLite;Data Source=" + path + extra + "};LANGUAGE=" + std::string(language) +
         ";UserID=7";
}

void DemoDatabaseTest::Exec(const std::string& path, const std::string& script) {
  tsql::Session session = tsql::Session::Open(path);
  session.ExecuteScript(script);
}

std::vector<std::string> DemoDatabaseTest::Query(const std::string& path, const std::string& query) {
  tsql::Session session = tsql::Session::Open(path);
  std::vector<std::string> rows;
  for (const auto& set : session.Execute(query).sets) {
    for (const auto& row : set.rows) rows.push_back(Joined(row));
  }
  return rows;
}

}  // namespace velmora::testing
