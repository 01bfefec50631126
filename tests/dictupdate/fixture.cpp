#include "dictupdate/fixture.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <utility>

#include "schema/scripts.h"
#include "tsql/engine.h"
#include "velmora/registry.h"

namespace velmora::dictupdate::testing {

namespace {

// Writes a registry file in `dir` that installs the report bridge with a journal and these
// failing operations (or, with `installed` false, takes it out), and makes it the registry.
void InstallBridge(const std::filesystem::path& dir, std::vector<std::string> failing, bool installed) {
  nlohmann::json registry = nlohmann::json::object();
  if (installed) {
    registry["Brennick.DictReportXml"] = {{"settings", {{"journal", (dir / "journal.jsonl").string()}, {"fail", failing}}}};
  } else {
    registry["Brennick.DictReportXml"] = nullptr;
  }
  std::ofstream(dir / "registry.json") << registry.dump();
  SetRegistryFile((dir / "registry.json").string());
}

// The bridge's journal in `dir`, each operation as "Op" followed by its arguments joined by "|".
std::vector<std::string> ReadJournal(const std::filesystem::path& dir) {
  std::vector<std::string> lines;
  std::ifstream in(dir / "journal.jsonl");
  for (std::string line; std::getline(in, line);) {
    auto json = nlohmann::json::parse(line);
    std::string text = json["op"].get<std::string>();
    for (const auto& arg : json["args"]) text += "|" + (arg.is_string() ? arg.get<std::string>() : arg.dump());
    lines.push_back(text);
  }
  return lines;
}

}  // namespace

std::shared_ptr<HostDictionary> Dict(std::initializer_list<std::pair<std::string, Variant>> values) {
  auto dict = HostDictionary::Create();
  for (const auto& [key, value] : values) dict->SetValue(key, value);
  return dict;
}

void DictUpdateTest::SetUp() {
  std::random_device random;
  dir_ = std::filesystem::temp_directory_path() / ("velmora_dictupdate_" + std::to_string(random()));
  std::filesystem::create_directories(dir_);
  Db().Reset();
  Db().On("getdate()", Rows({"FsysDate"}, {{Variant(Date::FromParts(2026, 12, 13, 8, 9, 10))}}));
  Db().On("Where t_user.FUserID=7", Rows({"UserID"}, {{Variant(kOperator)}}));
  Bridge({});
}

void DictUpdateTest::TearDown() {
  SetRegistryFile("");
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void DictUpdateTest::Bridge(std::vector<std::string> failing, bool installed) {
  InstallBridge(dir_, std::move(failing), installed);
}

std::vector<std::string> DictUpdateTest::Journal() const {
  return ReadJournal(dir_);
}

std::vector<std::string> DictUpdateTest::JournalOps() const {
  std::vector<std::string> ops;
  for (const std::string& line : Journal()) ops.push_back(line.substr(0, line.find('|')));
  return ops;
}

std::vector<std::string> DictUpdateTest::Sent(std::string_view pattern) const {
  std::vector<std::string> out;
  for (const std::string& sql : RecordingDatabase::Instance().Enlisted()) {
    if (sql.find(pattern) != std::string::npos) out.push_back(sql);
  }
  return out;
}

void DemoDatabaseTest::SetUp() {
  std::random_device random;
  dir_ = std::filesystem::temp_directory_path() / ("velmora_dictupdate_demo_" + std::to_string(random()));
  std::filesystem::create_directories(dir_);
  tsql::Session session = tsql::Session::Open(DbPath());
  session.ExecuteScript(schema::HostScript());
  session.ExecuteScript(schema::DemoScript());
  Bridge({});
}

void DemoDatabaseTest::TearDown() {
  SetRegistryFile("");
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

std::string DemoDatabaseTest::DbPath() const { return (dir_ / "hr.db").string(); }

std::string DemoDatabaseTest::DemoDsn(std::string_view language) const {
  return "ConnectString={Provider=Velmora.SQLite;Data Source=" + DbPath() + "};LANGUAGE=" + std::string(language) +
         ";UserID=7";
}

void DemoDatabaseTest::Bridge(std::vector<std::string> failing, bool installed) {
  InstallBridge(dir_, std::move(failing), installed);
}

std::vector<std::string> DemoDatabaseTest::Journal() const {
  return ReadJournal(dir_);
}

void DemoDatabaseTest::Execute(const std::string& batch) const { tsql::Session::Open(DbPath()).Execute(batch); }

std::vector<std::string> DemoDatabaseTest::Query(const std::string& query) const {
  tsql::Session session = tsql::Session::Open(DbPath());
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

}  // namespace velmora::dictupdate::testing
