#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/argument_conversion.h"
#include "cli/display_width.h"
#include "cli/sample_class.h"
#include "tsql/engine.h"
#include "velmora/com_error.h"
#include "velmora/host_dictionary.h"

namespace velmora::cli {
namespace {

using nlohmann::ordered_json;

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velmora-cli-XXXXXX";
    folder_ = mkdtemp(pattern);
    db_ = (folder_ / "hr.db").string();
    tsql::Session::Open(db_);  // an empty database of the engine
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  int Run(std::vector<std::string> args, bool terminal = false) {
    out_.str("");
    err_.str("");
    Streams streams{out_, err_, terminal};
    return RunCommandLine(args, streams);
  }
  ordered_json Json() const { return ordered_json::parse(out_.str()); }

  std::filesystem::path folder_;
  std::string db_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(CommandLineTest, CallConvertsArgumentsAndPrintsTheResultObject) {
  ASSERT_EQ(Run({"call", "velmora.test.sample.echo", "--db", db_, "--lang", "cht", "--user", "12", "@dsn", "42",
                 R"({"Key": "ViewTable", "b": [{"x": 1}]})", R"([{"ID": "1"}, {"ID": "2"}])", "not json"}),
            0)
      << err_.str();
  ordered_json expected = ordered_json::parse(R"({
    "result": {"language": "CHT", "user": "12", "n": 42, "count": 2, "any": "not json", "when": "2024-01-02 03:04:05"},
    "dicts": [{"Key": "ViewTable", "b": [{"x": 1}], "TableID": "{NEW}"}],
    "transaction": "none"})");
  EXPECT_EQ(Json(), expected);
  EXPECT_EQ(Json().begin().key(), "result") << "the documented key order";

  ASSERT_EQ(Run({"call", "Velmora.Test.Sample.Echo", "--dsn", "LANGUAGE=en", "@dsn", "1.5", "{}", "[]", "[{\"a\": true}]"}), 0);
  EXPECT_EQ(Json()["result"]["n"], 1.5);
  EXPECT_EQ(Json()["result"]["any"], ordered_json::parse(R"([{"a": true}])"));
}

TEST_F(CommandLineTest, ResultSetsTransactionsErrorsAndTrace) {
  std::string trace = (folder_ / "trace.jsonl").string();
  ASSERT_EQ(Run({"call", "Velmora.Test.Sample.Rows", "--db", db_, "--trace", trace, "@dsn"}), 0) << err_.str();
  EXPECT_EQ(Json(), ordered_json::parse(R"({
    "result": {"columns": ["ID", "Name", "Shown"],
               "rows": [["{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}", "员工姓名", true]]},
    "dicts": [], "transaction": "committed"})"));

  EXPECT_EQ(Run({"call", "Velmora.Test.Sample.Fail", "--db", db_, "--trace", trace, "@dsn"}), kExitRaised);
  EXPECT_EQ(Json(), ordered_json::parse(R"({
    "error": {"number": 5, "source": "Velmora.Test.Sample::Fail", "description": "refused on purpose"},
    "transaction": "rolled back"})"));

  ASSERT_EQ(Run({"call", "Velmora.Test.Sample.Rows", "--db", db_, "@dsn"}), 0);
  EXPECT_EQ(Json()["result"]["rows"].size(), 2u) << "the failed call's row was rolled back";

  std::ifstream in(trace);
  std::vector<ordered_json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(ordered_json::parse(line));
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0]["sql"], "SET TRANSACTION ISOLATION LEVEL READ COMMITTED");
  EXPECT_EQ(lines.back()["sql"], "INSERT INTO t VALUES (NULL, 'never kept', 0)");
  EXPECT_EQ(std::getenv("VELMORA_TRACE"), nullptr) << "--trace lasts for its call only";
}

TEST_F(CommandLineTest, UsageErrorsExitWithTwoAndSayWhy) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"call", "Velmora.Test.Sample.Echo", "x"}, "takes 4 to 5 arguments, not 1"},
      {{"call", "Velmora.Test.Sample.Echo", "x", "forty", "{}", "[]"}, "argument n must be a number"},
      {{"call", "Velmora.Test.Sample.Echo", "x", "1", "[1]", "[]"}, "argument dict must be a JSON object"},
      {{"call", "Velmora.Test.Sample.Echo", "x", "1", "{}", "[1]"}, "JSON objects only"},
      {{"call", "Velmora.Test.Sample.Nope"}, "has no method Nope"},
      {{"call", "Velmora.Test.Sample.Rows", "@dsn"}, "@dsn needs --db"},
      {{"call", "Velmora.Test.Sample.Rows", "--db", "x", "--user", "abc", "@dsn"}, "--user must be a whole number"},
      {{"call", "NoDot"}, "is not PROGID.METHOD"},
      {{"call", "a.b", "--json", "--table"}, "excludes"},
      {{"frobnicate"}, "frobnicate"},
      {{"register"}, "no registry file"},
  };
  unsetenv("VELMORA_REGISTRY");
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args), kExitUsage) << c.args[0] << " " << c.args.back();
    EXPECT_NE(err_.str().find(c.says), std::string::npos) << err_.str();
  }
  EXPECT_EQ(Run({"call", "--help"}), 0);
  EXPECT_NE(out_.str().find("--trace"), std::string::npos);
}

TEST_F(CommandLineTest, TablesAlignChineseTextByDisplayWidth) {
  EXPECT_EQ(DisplayWidth("员工a"), 5u);
  EXPECT_EQ(DisplayWidth("e\xcc\x81"), 1u) << "a combining accent takes no column";
  ASSERT_EQ(Run({"call", "Velmora.Test.Sample.Rows", "--db", db_, "@dsn"}, true), 0);
  std::istringstream lines(out_.str());
  std::vector<std::string> table;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  ", 0) == 0) table.push_back(line);
  }
  ASSERT_GE(table.size(), 3u) << out_.str();
  // "Shown" starts at the same display column in the header and the row.
  auto column_of = [](const std::string& line, const std::string& cell) {
    return DisplayWidth(line.substr(0, line.find(cell)));
  };
  EXPECT_EQ(column_of(table[0], "Shown"), column_of(table[2], "true")) << out_.str();
  EXPECT_NE(out_.str().find("transaction: committed"), std::string::npos);
}

TEST_F(CommandLineTest, MethodsListsParameterKinds) {
  ASSERT_EQ(Run({"methods", "velmora.test.sample"}), 0) << err_.str();
  ordered_json classes = Json()["classes"];
  ASSERT_EQ(classes.size(), 1u);
  EXPECT_EQ(classes[0]["progid"], testing::kSampleProgId);
  EXPECT_EQ(classes[0]["members"][0]["params"][2], ordered_json::parse(R"({"name": "dict", "type": "dictionary", "optional": false})"));
  EXPECT_EQ(Run({"methods", "No.Such"}), kExitUsage);
}

TEST_F(CommandLineTest, RegisterAndUnregisterEditTheRegistryFile) {
  std::string registry = (folder_ / "registry.json").string();
  std::ofstream(registry) << R"({"Tarnby.Loader": null})";
  ASSERT_EQ(Run({"register", "--registry", registry}), 0) << err_.str();
  nlohmann::json written = nlohmann::json::parse(std::ifstream(registry));
  EXPECT_EQ(written["Velmora.DictInfo"]["clsid"], "{87BD62BC-48AF-11D7-9E44-00E01869F6B0}");
  EXPECT_TRUE(written.contains("Velmora.clsSysParamsInfo"));
  ASSERT_EQ(Run({"unregister", "--registry", registry}), 0);
  EXPECT_EQ(nlohmann::json::parse(std::ifstream(registry)), nlohmann::json::parse(R"({"Tarnby.Loader": null})"));
}

TEST(ArgumentConversion, ByParameterKind) {
  using host::ValueKind;
  struct Case {
    ValueKind kind;
    std::string text;
    Variant expected;
  } cases[] = {
      {ValueKind::kText, " 12 ", Variant(" 12 ")},
      {ValueKind::kNumber, "-7", Variant(int32_t{-7})},
      {ValueKind::kNumber, "3000000000", Variant(3000000000.0)},
      {ValueKind::kNumber, "2.25", Variant(2.25)},
      {ValueKind::kBoolean, "TRUE", Variant(true)},
      {ValueKind::kBoolean, "0", Variant(false)},
      {ValueKind::kVariant, "12", Variant(int32_t{12})},
      {ValueKind::kVariant, "\"12\"", Variant("12")},
      {ValueKind::kVariant, "null", Variant::Null()},
      {ValueKind::kVariant, "ViewTable", Variant("ViewTable")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConvertArgument({"p", c.kind}, c.text), c.expected) << c.text;
  }
  auto dict = ConvertArgument({"d", ValueKind::kDictionary}, R"({"b": 1, "A": "x"})").ToObject();
  EXPECT_EQ(std::dynamic_pointer_cast<HostDictionary>(dict)->Keys(), (std::vector<std::string>{"b", "A"}));
  EXPECT_THROW(ConvertArgument({"b", ValueKind::kBoolean}, "maybe"), UsageError);
  EXPECT_THROW(ConvertArgument({"c", ValueKind::kConnection}, "x"), UsageError);
}

}  // namespace
}  // namespace velmora::cli
