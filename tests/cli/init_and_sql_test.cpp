// velmora init and velmora sql on real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/command_line.h"

namespace velmora::cli {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

class InitAndSqlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velmora-init-XXXXXX";
    folder_ = mkdtemp(pattern);
    db_ = (folder_ / "hr.db").string();
  }
  void TearDown() override { fs::remove_all(folder_); }

  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    Streams streams{out_, err_, false};
    return RunCommandLine(args, streams);
  }
  int Sql(const std::string& script) {
    std::string path = (folder_ / "script.sql").string();
    std::ofstream(path) << script;
    return Run({"sql", db_, path});
  }
  std::vector<ordered_json> Lines() const {
    std::vector<ordered_json> lines;
    std::istringstream in(out_.str());
    for (std::string line; std::getline(in, line);) lines.push_back(ordered_json::parse(line));
    return lines;
  }
  // Every file in the folder: a failed or refused init leaves nothing of its own.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    return names;
  }

  fs::path folder_;
  std::string db_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(InitAndSqlTest, InitCreatesTheHostSchemaAndRefusesAnExistingFileWithoutForce) {
  ASSERT_EQ(Run({"init", db_}), 0) << err_.str();
  EXPECT_EQ(Files(), std::vector<std::string>{"hr.db"});
  ASSERT_EQ(Sql("SELECT count(*) AS N FROM HRMS_TableCategories\nGO\nSELECT count(*) FROM Hm_Employees"), 0) << out_.str();
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_GT(lines[0]["rows"][0][0].get<int>(), 10) << "the built-in categories";
  EXPECT_EQ(lines[1]["rows"][0][0], 0) << "no demonstration data without --demo";

  EXPECT_EQ(Run({"init", db_, "--demo"}), kExitUsage);
  EXPECT_NE(err_.str().find("--force"), std::string::npos) << err_.str();
  ASSERT_EQ(Run({"init", db_, "--demo", "--force"}), 0) << err_.str();
  ASSERT_EQ(Sql("SELECT count(*) FROM Hm_Employees"), 0);
  EXPECT_GT(Lines()[0]["rows"][0][0].get<int>(), 0) << "--force replaced the file with a demo database";
}

TEST_F(InitAndSqlTest, InitIntoAMissingFolderLeavesNothing) {
  db_ = (folder_ / "missing" / "hr.db").string();
  EXPECT_NE(Run({"init", db_}), 0);
  EXPECT_NE(err_.str().find("missing"), std::string::npos) << err_.str();
  EXPECT_TRUE(Files().empty());
}

TEST_F(InitAndSqlTest, SqlPrintsEachResultSetAndStopsAtTheFirstError) {
  ASSERT_EQ(Run({"init", db_}), 0) << err_.str();
  EXPECT_EQ(Sql("CREATE TABLE k (ID uniqueidentifier, B bit)\nGO\n"
                "INSERT INTO k VALUES ('6e1d1b8a-127d-4f92-ad56-3646a8cf0215', 1)\n"
                "SELECT ID, B FROM k\nGO\nSELECT nope FROM k\nGO\nSELECT 1"),
            kExitRaised);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u) << out_.str();
  EXPECT_EQ(lines[0], ordered_json::parse(R"({"columns": ["ID", "B"],
                                               "rows": [["{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}", true]]})"));
  EXPECT_EQ(lines[1], ordered_json::parse(R"({"rows_affected": 1})"));
  EXPECT_EQ(lines[2]["error"]["number"], 207);
  EXPECT_NE(lines[2]["error"]["description"].get<std::string>().find("nope"), std::string::npos);
  EXPECT_EQ(Run({"sql", (folder_ / "none.db").string()}), kExitUsage) << "no file is created by sql";
}

}  // namespace
}  // namespace velmora::cli
