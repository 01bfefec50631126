#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ado/command.h"
#include "ado/connection.h"
#include "ado/errors.h"
#include "ado/scratch_database.h"
#include "velmora/com_error.h"

namespace velmora::ado {
namespace {

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(Command, ParametersAreAppendedAndRemovedOneByOne) {
  auto command = Command::Create();
  for (const char* name : {"a", "b", "c"}) {
    command->AppendParameter(Command::CreateParameter(name, DataType::kVarChar, 128, name));
  }
  EXPECT_EQ(command->ParameterCount(), 3);
  while (command->ParameterCount() > 0) command->DeleteParameter(0);
  EXPECT_THROW(command->DeleteParameter(0), ComError);
  try {
    command->Execute();
    FAIL();
  } catch (const ComError& error) {
    EXPECT_EQ(error.Number(), kErrObjectClosed);
  }
}

TEST(Trace, RecordsStatementsAndProceduresWithoutPasswords) {
  testing::ScratchDatabase db;
  auto trace = db.Folder() / "trace.jsonl";
  setenv("VELMORA_TRACE", trace.c_str(), 1);
  auto connection = Connection::Create();
  connection->Open(db.ConnectString() + ";Create=True");
  connection->Execute("SELECT 'User ID=sa;Password=hunter2' AS cs");
  connection->Execute("SELECT N'Pwd=\"Head;Tail\";Jet OLEDB:Database Password=''x;y''' AS a, 'it''s' AS b");
  auto command = Command::Create();
  command->SetActiveConnection(connection);
  command->SetCommandType(CommandType::kStoredProc);
  command->SetCommandText("sp_addlinkedsrvlogin");
  for (Variant value : {Variant("Link_HRImport"), Variant("false"), Variant::Null(), Variant("sa"), Variant("hunter2")}) {
    command->AppendParameter(Command::CreateParameter("", DataType::kVarChar, 128, value));
  }
  EXPECT_THROW(command->Execute(), ComError) << "the embedded database has no procedures";
  unsetenv("VELMORA_TRACE");
  connection->Execute("SELECT 2");

  auto lines = ReadLines(trace);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["conn"], connection->Number());
  EXPECT_EQ(lines[0]["sql"], "SELECT 'User ID=sa;Password=***' AS cs");
  EXPECT_EQ(lines[1]["sql"], "SELECT N'Pwd=***;Jet OLEDB:Database Password=***' AS a, 'it''s' AS b");
  EXPECT_EQ(lines[2]["proc"], "sp_addlinkedsrvlogin");
  EXPECT_EQ(lines[2]["params"], nlohmann::json::parse(R"(["Link_HRImport","false",null,"sa","***"])"));
}

}  // namespace
}  // namespace velmora::ado
