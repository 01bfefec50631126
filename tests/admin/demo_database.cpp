#include "demo_database.h"

#include <cstdlib>
#include <fstream>
#include <random>

#include "ado/trace.h"
#include "schema/scripts.h"
#include "tsql/engine.h"
#include "velmora/registry.h"

namespace velmora::admin::testing {

void AdminTest::SetUp() {
  std::random_device random;
  dir_ = std::filesystem::temp_directory_path() / ("velmora_admin_" + std::to_string(random()));
  std::filesystem::create_directories(dir_);
  Registry(nlohmann::json::object());
  setenv(ado::kTraceVariable, Path("trace.jsonl").c_str(), 1);
}

void AdminTest::TearDown() {
  unsetenv(ado::kTraceVariable);
  SetRegistryFile("");
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

std::string AdminTest::MakeDatabase(const std::string& name) const {
  std::string path = Path(name).string();
  tsql::Session session = tsql::Session::Open(path);
  session.ExecuteScript(schema::HostScript());
  session.ExecuteScript(schema::DemoScript());
  return path;
}

std::string AdminTest::Dsn(const std::string& path, const std::string& language, const std::string& extra) {
  return "ConnectString={Provider=Velmora.SQLite;Data Source=" + path + extra + "};LANGUAGE=" + language + ";UserID=7";
}

void AdminTest::Exec(const std::string& path, const std::string& script) {
  tsql::Session session = tsql::Session::Open(path);
  session.ExecuteScript(script);
}

std::vector<std::string> AdminTest::Query(const std::string& path, const std::string& query) {
  tsql::Session session = tsql::Session::Open(path);
  std::vector<std::string> rows;
  for (const auto& set : session.Execute(query).sets) {
    for (const auto& row : set.rows) {
      std::string text;
      for (size_t i = 0; i < row.size(); ++i) text += (i ? "|" : "") + (row[i].IsNull() ? "NULL" : row[i].ToString());
      rows.push_back(text);
    }
  }
  return rows;
}

void AdminTest::Registry(const nlohmann::json& entries) const {
  std::ofstream(Path("registry.json")) << entries.dump();
  SetRegistryFile(Path("registry.json").string());
}

std::vector<std::string> AdminTest::Journal(const std::string& name) const {
  std::vector<std::string> lines;
  std::ifstream in(Path(name));
  for (std::string line; std::getline(in, line);) {
    auto json = nlohmann::json::parse(line);
    std::string text = json["op"].get<std::string>();
    for (const auto& arg : json["args"]) text += "|" + (arg.is_string() ? arg.get<std::string>() : arg.dump());
    lines.push_back(text);
  }
  return lines;
}

std::vector<std::string> AdminTest::Trace() const {
  std::vector<std::string> entries;
  std::ifstream in(Path("trace.jsonl"));
  for (std::string line; std::getline(in, line);) {
    auto json = nlohmann::json::parse(line);
    if (json.contains("sql")) {
      entries.push_back(json["sql"].get<std::string>());
    } else {
      std::string text = json["proc"].get<std::string>();
      for (const auto& arg : json["params"]) text += "|" + (arg.is_null() ? std::string("NULL") : arg.get<std::string>());
      entries.push_back(text);
    }
  }
  return entries;
}

}  // namespace velmora::admin::testing
