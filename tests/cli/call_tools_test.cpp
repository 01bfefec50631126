// velmora call and velmora methods on the real classes: the keys a method reads, the refusal of
// a key it never reads, the dry run (on an embedded file and on a server database), and the
// settings that are checked before anything runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ado/trace.h"
#include "cli/command_test.h"
#include "host/member_info.h"
#include "host/method_guide.h"
#include "host/registry.h"
#include "velmora/registry.h"

namespace velmora::cli {
namespace {

using nlohmann::ordered_json;

constexpr const char* kWorkHistory = "{7C6C2CA8-BCD9-44D1-AEA2-35324BDAC059}";

class CallToolsTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    if (IsSkipped()) return;
    db_ = MakeDatabase("hr.db");
  }

  // The options that give @dsn: --db hr.db --lang EN --user 1 on the file, --dsn on the server.
  std::vector<std::string> Where() const {
    if (CurrentBackend() == testing::Backend::kPostgres) return {"--dsn", DsnOf(db_, "EN")};
    return {"--db", db_, "--lang", "EN", "--user", "1"};
  }
  // velmora call PROGID.METHOD (Where) --json ARGS...
  int Call(const std::string& method, std::vector<std::string> args) {
    std::vector<std::string> line{"call", method};
    for (const std::string& option : Where()) line.push_back(option);
    line.push_back("--json");
    line.insert(line.end(), args.begin(), args.end());
    return Run(line);
  }
  ordered_json Json() const { return ordered_json::parse(out_.str()); }

  std::string db_;
};

VELMORA_INSTANTIATE_ON_BACKENDS(CallToolsTest);

TEST_F(CallToolsTest, EveryDictionaryParameterOfThePublicClassesHasItsKeysDeclared) {
  for (const std::string& progid : VelmoraProgIds()) {
    std::vector<host::MemberInfo> members = host::Registry::Instance().Describe(progid);
    for (const auto& member : members) {
      for (const auto& param : member.params) {
        if (param.kind != host::ValueKind::kDictionary && param.kind != host::ValueKind::kVector) continue;
        if (member.name == "CallHrUserReportDataAutoEdit") continue;  // a private procedure, leaving the interface
        const host::MethodGuide* guide = host::FindMethodGuide(progid, member.name);
        ASSERT_NE(guide, nullptr) << progid << "." << member.name << " has no keys declared";
        EXPECT_EQ(guide->param, param.name) << progid << "." << member.name;
        EXPECT_FALSE(guide->keys.empty()) << progid << "." << member.name;
      }
    }
    for (const host::MethodGuide& guide : host::MethodGuides(progid)) {
      bool exists = std::any_of(members.begin(), members.end(), [&](const auto& m) { return m.name == guide.method; });
      EXPECT_TRUE(exists) << progid << "." << guide.method << " is declared but not callable";
    }
  }
}

TEST_F(CallToolsTest, NumberedKeysMatchWholeNumbersFromOne) {
  struct Case {
    const char* pattern;
    const char* key;
    bool matches;
  } cases[] = {{"FieldID{n}", "FieldID1", true},         {"FieldID{n}", "fieldid12", true},
               {"FieldID{n}", "FieldID", false},         {"FieldID{n}", "FieldID0", false},
               {"FieldID{n}", "FieldIDx", false},        {"ReportID{n}Sort", "ReportID3Sort", true},
               {"ReportID{n}", "ReportID3Sort", false},  {"TableName", "tablename", true},
               {"TableName", "TableNam", false}};
  for (const Case& c : cases) EXPECT_EQ(host::KeyMatches(c.pattern, c.key), c.matches) << c.pattern << " " << c.key;
}

TEST_F(CallToolsTest, MethodsShowsTheKeysTheResultAndAnExampleAndHidesTheStandIns) {
  ASSERT_EQ(Run({"methods", "velmora.dictupdate.createnewtable", "--json"}), 0) << err_.str();
  ordered_json guide = Json();
  EXPECT_EQ(guide["progid"], "Velmora.DictUpdate");
  EXPECT_EQ(guide["keys"]["param"], "dict");
  EXPECT_EQ(guide["keys"]["keys"][0], ordered_json::parse(R"({"name": "TableName",
    "meaning": "the table's name in simplified Chinese; unique among the tables", "type": "text", "required": true})"));
  EXPECT_TRUE(guide["needs_user"]);
  EXPECT_NE(guide["example"].get<std::string>().find("--user 1 @dsn '{"), std::string::npos);

  ASSERT_EQ(Run({"methods", "Velmora.DictInfo.GetOrderedFields"}, true), 0);
  EXPECT_NE(out_.str().find("Order, AllFields"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("TableID  text  yes"), std::string::npos) << out_.str();

  ASSERT_EQ(Run({"methods", "--json"}), 0);
  std::vector<std::string> listed;
  ordered_json classes = Json()["classes"];
  for (const auto& entry : classes) listed.push_back(entry["progid"]);
  EXPECT_EQ(listed.size(), VelmoraProgIds().size());
  ASSERT_EQ(Run({"methods", "--all", "--json"}), 0);
  EXPECT_NE(out_.str().find("Tarnby.Loader"), std::string::npos);
  EXPECT_EQ(Run({"methods", "Velmora.DictInfo.NoSuchMethod"}), kExitUsage);
}

TEST_P(CallToolsTest, EveryExampleRunsOnTheDemonstrationDatabase) {
  for (const std::string& progid : VelmoraProgIds()) {
    for (const host::MethodGuide& guide : host::MethodGuides(progid)) {
      ASSERT_EQ(Run({"methods", progid + "." + guide.method, "--json"}), 0);
      std::string example = Json()["example"];
      if (example.find(" hr.db") == std::string::npos || example.find("old.db") != std::string::npos) continue;
      // The example as a shell would split it: the JSON argument is the one between single quotes.
      std::vector<std::string> args;
      size_t quote = example.find('\'');
      std::istringstream words(example.substr(0, quote));
      const bool server = CurrentBackend() == testing::Backend::kPostgres;
      for (std::string word; words >> word;) {
        if (server && (word == "--db" || word == "--lang" || word == "--user")) {
          words >> word;  // the properties string of --dsn carries the database, the language and the user
          continue;
        }
        args.push_back(word == "hr.db" ? db_ : word);
      }
      if (server) args.insert(args.end(), {"--dsn", DsnOf(db_, "EN")});
      if (quote != std::string::npos) args.push_back(example.substr(quote + 1, example.rfind('\'') - quote - 1));
      args.erase(args.begin());  // "velmora"
      args.push_back("--dry-run");
      args.push_back("--json");
      // Every field of the demonstration data holds values, which a reference change refuses.
      int expected = guide.method == "SaveFieldRefSet" ? kExitRaised : 0;
      EXPECT_EQ(Run(args), expected) << example << "\n" << err_.str() << out_.str();
    }
  }
}

TEST_P(CallToolsTest, AKeyTheMethodNeverReadsIsRefusedUnlessLenient) {
  std::string before = Contents(db_);
  EXPECT_EQ(Call("Velmora.DictUpdate.CreateNewTable", {"@dsn", R"({"TableNam": "培训记录"})"}), kExitUsage);
  EXPECT_EQ(out_.str(), "");
  EXPECT_NE(err_.str().find("never reads the key \"TableNam\" of its argument dict"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("It reads: TableName, TableName_EN"), std::string::npos) << err_.str();
  EXPECT_EQ(Contents(db_), before) << "nothing ran";

  EXPECT_EQ(Call("Velmora.DictUpdate.CreateNewTableMuData",
                 {"@dsn", R"([{"TableName": "a", "Size": 1, "FieldID1": "x"}, {"TableName": "b", "FieldNam1": "y"}])"}),
            kExitUsage);
  EXPECT_NE(err_.str().find("\"FieldNam1\" of item 2 of its argument VectData"), std::string::npos) << err_.str();

  ASSERT_EQ(Call("Velmora.DictUpdate.CreateNewTable",
                 {"@dsn", R"({"tablename": "培训记录", "TableNam": "x"})", "--lenient", "--dry-run"}),
            0)
      << err_.str();
  EXPECT_EQ(Json()["dicts"][0]["TableNam"], "x");
  EXPECT_EQ(Json()["transaction"], "dry run");
}

TEST_P(CallToolsTest, ADryRunOfMaintenanceLeavesTheDatabaseAsItWasAndListsStatementsAndBridgeCalls) {
  std::string journal = Path("bridge.jsonl").string();
  Registry({{"Brennick.DictReportXml", {{"settings", {{"journal", journal}}}}}});
  std::string trace = Path("mine.jsonl").string();
  std::string before = Contents(db_);

  ASSERT_EQ(Call("Velmora.DictUpdate.CreateNewTable",
                 {"@dsn", R"({"TableName": "培训记录", "TableName_EN": "Training", "Key": "Personnel Information Tables"})",
                  "--dry-run", "--trace", trace}),
            0)
      << err_.str() << out_.str();
  ordered_json document = Json();
  EXPECT_EQ(document["transaction"], "dry run");
  EXPECT_EQ(document["result"], false);
  EXPECT_EQ(document["dicts"][0]["TableID"].get<std::string>().size(), 38u) << "the call ran to its end";
  std::string statements;
  for (const auto& line : document["statements"]) statements += line.value("sql", "") + "\n";
  EXPECT_NE(statements.find("INSERT INTO HRMS_Tables"), std::string::npos);
  EXPECT_LT(statements.find("INSERT INTO HRMS_Tables"), statements.find("CREATE TABLE [HRMS_UserTable_"));
  std::vector<std::string> bridge;
  for (const auto& call : document["bridge_calls"]) bridge.push_back(call["method"].get<std::string>() + "/" +
                                                                      call["args"][0].get<std::string>());
  EXPECT_EQ(bridge, (std::vector<std::string>{"GetRefAndIssuedReport/en", "UpdateNewTable/zh-CHS",
                                              "UpdateNewTable/zh-CHT", "UpdateNewTable/en"}));
  EXPECT_EQ(document["bridge_calls"][1]["progid"], "Brennick.DictReportXml");

  EXPECT_EQ(Contents(db_), before) << "the table, its rows and its DDL rolled back";
  EXPECT_FALSE(std::filesystem::exists(journal)) << "the bridge was not called";
  std::ifstream traced(trace);
  EXPECT_EQ(static_cast<size_t>(std::count(std::istreambuf_iterator<char>(traced), {}, '\n')),
            document["statements"].size())
      << "--trace still gets every statement";

  // A field added to an existing table: ALTER TABLE rolls back as well.
  ASSERT_EQ(Call("Velmora.DictUpdate.SaveFieldEdit",
                 {"@dsn", std::string(R"({"TableID": ")") + kWorkHistory +
                              R"(", "FieldName": "离职原因", "DataType": 200, "DataTypeName": "nvarchar", "DataLength": 100,
                                  "Key": "Personnel Information Tables"})",
                  "--dry-run"}),
            0)
      << out_.str();
  EXPECT_NE(out_.str().find("alter table HRMS_UserTable_1 add HRMS_UserField_17"), std::string::npos);
  EXPECT_EQ(Contents(db_), before);
}

TEST_P(CallToolsTest, ADryRunAnswersTheBridgesAsOnSuccessAndHidesPasswords) {
  std::string dsn = "ConnectString={" + ConnectStringOf(db_, ";Password=secret") + "};LANGUAGE=EN";
  Registry({{"Brennick.OrmManage", {{"settings", {{"fail", {"SealSystem"}}}}}}});
  ASSERT_EQ(Run({"call", "Velmora.clsBrennick.OrmManage_SealSystem", "--dsn", dsn, "@dsn", "--dry-run", "--json"}), 0)
      << out_.str();
  EXPECT_EQ(Json()["result"], true) << "the failing bridge was not called";
  ordered_json call = Json()["bridge_calls"][0];
  EXPECT_EQ(call["progid"], "Brennick.OrmManage");
  EXPECT_EQ(call["method"], "SealSystem");
  std::string arg = call["args"][0];
  EXPECT_EQ(arg.find("secret"), std::string::npos) << arg;
  EXPECT_NE(arg.find("***"), std::string::npos) << arg;

  // The permission bridge grants what it is asked.
  ASSERT_EQ(Run({"call", "Velmora.clsBrennick.HrComInfo_ValidatePermission", "--dsn", dsn, "@dsn", "nobody", "HR.X",
                 "--dry-run", "--json"}),
            0);
  EXPECT_EQ(Json()["result"], true);
}

TEST_F(CallToolsTest, SettingsThatCannotBeHonouredAreUsageErrorsAndNothingRuns) {
  std::string before = FileBytes(db_);
  std::string nowhere = Path("missing-folder/trace.jsonl").string();
  std::string create = R"({"TableName": "培训记录"})";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--trace", nowhere, "@dsn", create}, "--trace \"" + nowhere + "\" cannot be created: there is no folder"},
      {{"--trace", Path("").string(), "@dsn", create}, "is a folder, not a file"},
      {{"--registry", Path("none.json").string(), "@dsn", create}, "does not exist ('velmora register --registry"},
      {{"@dsn", R"({"TableName": "a)" "\xff" R"("})"}, "argument dict is not valid JSON: parse error at line 1, column"},
      {{"@dsn", R"({"TableName": "a", "Sequence": 1e400})"}, "number overflow parsing '1e400' at byte 32"},
      {{"@dsn", "[1]"}, "must be a JSON object"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Call("Velmora.DictUpdate.CreateNewTable", c.args), kExitUsage) << c.message;
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    EXPECT_EQ(out_.str(), "");
  }

  EXPECT_EQ(Run({"call", "Velmora.DictInfo.ChkTableNameIsExist", "--db", db_, "@dsn", "a\xc3"}), kExitUsage);
  EXPECT_NE(err_.str().find("argument strName is not valid UTF-8 text: byte 2"), std::string::npos) << err_.str();

  setenv(ado::kTraceVariable, nowhere.c_str(), 1);
  EXPECT_EQ(Call("Velmora.DictUpdate.CreateNewTable", {"@dsn", create}), kExitUsage);
  EXPECT_NE(err_.str().find("VELMORA_TRACE \"" + nowhere + "\""), std::string::npos) << err_.str();
  setenv(ado::kTraceVariable, Path("trace.jsonl").c_str(), 1);

  EXPECT_EQ(Run({"call", "Velmora.DictUpdate.CreateNewTable", "--db", db_, "@dsn", create}), kExitUsage);
  EXPECT_NE(err_.str().find("give --user N"), std::string::npos) << err_.str();

  std::string missing = Path("absent.db").string();
  EXPECT_EQ(Run({"call", "Velmora.DictInfo.GetTableCategories", "--db", missing, "@dsn"}), kExitUsage);
  EXPECT_NE(err_.str().find("'velmora init " + missing + "' creates one"), std::string::npos) << err_.str();
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_EQ(FileBytes(db_), before);
}

TEST_F(CallToolsTest, AnUnknownLanguageWarnsAndTheVersionIsShown) {
  ASSERT_EQ(Run({"call", "Velmora.DictInfo.GetTableCategories", "--db", db_, "--lang", "FR", "@dsn", "--json"}), 0);
  EXPECT_NE(err_.str().find("warning: --lang FR is not CHS, CHT or EN"), std::string::npos) << err_.str();
  ASSERT_EQ(Run({"call", "Velmora.DictInfo.GetTableCategories", "--db", db_, "--lang", "cht", "@dsn", "--json"}), 0);
  EXPECT_EQ(err_.str(), "");
  ASSERT_EQ(Run({"--version"}), 0);
  EXPECT_EQ(out_.str().rfind("velmora ", 0), 0u) << out_.str();
}

}  // namespace
}  // namespace velmora::cli
