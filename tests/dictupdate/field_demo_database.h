// A fresh demonstration database per test, for the field maintenance and reference tests: the
// committed file read back through its own session, the report bridge's journal, and a snapshot
// of everything a field change may touch, to show that a failed call left nothing behind.
#ifndef VELMORA_TESTS_DICTUPDATE_FIELD_DEMO_DATABASE_H_
#define VELMORA_TESTS_DICTUPDATE_FIELD_DEMO_DATABASE_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "schema/scripts.h"
#include "tsql/engine.h"
#include "velmora/com_error.h"
#include "velmora/dict_update.h"
#include "velmora/host_dictionary.h"
#include "velmora/registry.h"

namespace velmora::dictupdate::testing {

// Rows of the demonstration data that the field tests work on.
namespace demo {
inline constexpr std::string_view kWorkHistory = "{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}";  // HRMS_UserTable_1
inline constexpr std::string_view kStartDate = "{41E2D998-4042-4ACE-9133-26BDC103143F}";    // HRMS_UserField_1
inline constexpr std::string_view kReferee = "{DE9A805C-A980-491D-972C-12B405AE4E81}";      // HRMS_UserField_5
inline constexpr std::string_view kSingleRow = "{8FE8F6D1-CB2F-4FCC-ADE8-58C98BB0A747}";    // IsDefaultSingletonValue
inline constexpr std::string_view kWorkHistoryId = "{6DD4C376-C8AA-4F05-8741-29F6ED3C09B7}";  // ID, the primary key
inline constexpr std::string_view kEducation = "{A789E72C-772F-44BF-81BF-736C2D40DAB3}";    // HRMS_UserTable_2
inline constexpr std::string_view kEducationLevel = "{E261BEB9-63AA-43FA-A2E8-23A9825A5C85}";  // HRMS_UserField_6
inline constexpr std::string_view kSchool = "{47EC9826-FF1A-48E0-B3B4-E5C7207FD900}";       // HRMS_UserField_7
inline constexpr std::string_view kGraduation = "{48B2387D-6495-474C-9E14-12100E173028}";   // HRMS_UserField_8
inline constexpr std::string_view kCode = "{6C9EF7AF-00D1-4EE7-940F-A778DDE6C88A}";         // HRMS_UserField_10
inline constexpr std::string_view kCodeName = "{84905055-D7C3-4A5E-B399-C76A6E46E594}";     // HRMS_UserField_11
inline constexpr std::string_view kPartTime = "{65CC8540-A73D-420C-865B-DC09FDFB03C6}";     // HRMS_UserTable_4
inline constexpr std::string_view kPartTimeTitle = "{21930F67-B909-4CED-BAB8-52DFF1421AE3}";  // HRMS_UserField_15
inline constexpr std::string_view kNoSuchField = "{0F0F0F0F-0000-4000-8000-000000000000}";
}  // namespace demo

inline std::shared_ptr<HostDictionary> Request(std::initializer_list<std::pair<std::string, Variant>> values) {
  auto dict = HostDictionary::Create();
  for (const auto& [key, value] : values) dict->SetValue(key, value);
  return dict;
}

class FieldDemoDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    dir_ = std::filesystem::temp_directory_path() / ("velmora_fields_" + std::to_string(random()));
    std::filesystem::create_directories(dir_);
    tsql::Session session = tsql::Session::Open(DbPath());
    session.ExecuteScript(schema::HostScript());
    session.ExecuteScript(schema::DemoScript());
    Bridge();
  }
  void TearDown() override {
    SetRegistryFile("");
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  std::string DbPath() const { return (dir_ / "hr.db").string(); }
  std::string Dsn(std::string_view language = "CHS") const {
    return "ConnectString={Provider=Velmora.SQLite;Data Source=" + DbPath() + "};LANGUAGE=" + std::string(language) +
           ";UserID=7";
  }
  // Installs the report bridge with a journal, failing the operations named; `installed` false
  // takes it out of the registry.
  void Bridge(std::vector<std::string> failing = {}, bool installed = true) {
    nlohmann::json registry = nlohmann::json::object();
    registry["Brennick.DictReportXml"] =
        installed ? nlohmann::json{{"settings", {{"journal", (dir_ / "journal.jsonl").string()}, {"fail", failing}}}}
                  : nlohmann::json();
    std::ofstream(dir_ / "registry.json") << registry.dump();
    SetRegistryFile((dir_ / "registry.json").string());
  }
  // The bridge's journal, each operation as its name followed by its arguments joined by "|".
  std::vector<std::string> Journal() const {
    std::vector<std::string> lines;
    std::ifstream in(dir_ / "journal.jsonl");
    for (std::string line; std::getline(in, line);) {
      auto json = nlohmann::json::parse(line);
      std::string text = json["op"].get<std::string>();
      for (const auto& arg : json["args"]) text += "|" + (arg.is_string() ? arg.get<std::string>() : arg.dump());
      lines.push_back(text);
    }
    return lines;
  }

  void Execute(const std::string& batch) const { tsql::Session::Open(DbPath()).Execute(batch); }
  // Every row `query` returns, its columns joined by "|", read from the committed file.
  std::vector<std::string> Query(const std::string& query) const {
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
  std::vector<std::string> Sorted(const std::string& query) const {
    auto rows = Query(query);
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  std::vector<std::string> Columns(std::string_view table) const {
    return Sorted("SELECT c.name FROM syscolumns c INNER JOIN sysobjects o ON c.id = o.id WHERE o.name = '" +
                  std::string(table) + "'");
  }
  // Everything a field deletion or reference change writes, in a comparable form.
  std::vector<std::string> Snapshot() const {
    std::vector<std::string> all;
    for (const char* query :
         {"SELECT * FROM HRMS_Fields", "SELECT * FROM HRMS_FieldCategoryMembers", "SELECT * FROM PUB_ReportFieldMembers",
          "SELECT * FROM HRMS_TableRecordSequence", "SELECT * FROM HRMS_UserTable_1", "SELECT * FROM HRMS_UserTable_2",
          "SELECT * FROM HRMS_UserTable_4", "SELECT name FROM sysobjects", "SELECT id, name FROM syscolumns"}) {
      auto rows = Sorted(query);
      all.insert(all.end(), rows.begin(), rows.end());
    }
    return all;
  }

  // Runs `call`, expecting it to raise; the error it raised.
  template <class F>
  ComError Raised(F call) {
    try {
      call();
    } catch (const ComError& error) {
      return error;
    }
    ADD_FAILURE() << "no error was raised";
    return ComError(0, "", "");
  }

  DictUpdate update_;
  std::filesystem::path dir_;
};

}  // namespace velmora::dictupdate::testing

#endif  // VELMORA_TESTS_DICTUPDATE_FIELD_DEMO_DATABASE_H_
