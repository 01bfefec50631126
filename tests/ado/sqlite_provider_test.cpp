// What only the embedded provider does: batches, values of expressions, provider selection.
#include <gtest/gtest.h>

#include <filesystem>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "ado/scratch_database.h"
#include "velmora/com_error.h"

namespace velmora::ado {
namespace {

std::shared_ptr<Connection> Open(const std::string& connect_string) {
  auto connection = Connection::Create();
  connection->Open(connect_string);
  return connection;
}

class SqliteProviderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto connection = Open(db_.ConnectString() + ";Create=True");
    connection->Execute("CREATE TABLE t (N int, Name nvarchar(50)); INSERT INTO t VALUES (7, '员工'), (8, 'x')");
  }
  testing::ScratchDatabase db_;
};

TEST_F(SqliteProviderTest, ExpressionsAndStatementsWithoutRows) {
  auto connection = Open(db_.ConnectString());
  EXPECT_EQ(connection->Execute("UPDATE t SET N = N + 1"), nullptr);
  auto rs = connection->Execute("SELECT count(*) AS C, max(Name) FROM t WHERE 1 = 0");
  ASSERT_TRUE(rs);
  EXPECT_EQ(rs->Value("c"), Variant(int32_t{0}));
  EXPECT_TRUE(rs->Value(1).IsNull());
}

TEST_F(SqliteProviderTest, RecordsetOutlivesItsConnection) {
  std::shared_ptr<Recordset> rs;
  {
    auto connection = Open(db_.ConnectString());
    rs = connection->Execute("SELECT Name FROM t ORDER BY Name");
    connection->Close();
  }
  EXPECT_EQ(rs->RecordCount(), 2);
  EXPECT_EQ(rs->Value(0), Variant("x"));
}

TEST_F(SqliteProviderTest, StatementsRunWithTheServersMeaningAndErrorNumbers) {
  auto connection = Open(db_.ConnectString());
  auto rs = connection->Execute("IF EXISTS (SELECT 1 FROM sysobjects WHERE name = 't') SELECT 'a' + Name AS J FROM t ORDER BY N");
  ASSERT_TRUE(rs);
  EXPECT_EQ(rs->Value("J"), Variant("a员工"));
  struct Case {
    const char* sql;
    int32_t native;
  } cases[] = {{"SELECT * FROM missing", 208}, {"SELECT nope FROM t", 207}, {"SELECT N FROM t WHERE N = 'x'", 245}};
  for (const auto& c : cases) {
    try {
      connection->Execute(c.sql);
      ADD_FAILURE() << c.sql;
    } catch (const ComError& error) {
      EXPECT_EQ(error.NativeError(), c.native) << c.sql << ": " << error.Description();
    }
  }
}

TEST_F(SqliteProviderTest, AFileCreatedAgainUnderTheSameNameIsTheOneRead) {
  Open(db_.ConnectString())->Execute("SELECT N FROM t");  // leaves an idle session on the old file
  std::filesystem::remove(db_.Path());
  Open(db_.ConnectString() + ";Create=True")->Execute("CREATE TABLE other (N int)");
  EXPECT_THROW(Open(db_.ConnectString())->Execute("SELECT N FROM t"), ComError);
}

TEST(ProviderSelection, UnknownMissingAndBadSourcesFailClearly) {
  struct Case {
    std::string connect_string;
    std::string says;
  } cases[] = {
      {"Provider=Nope.1;Data Source=x", "\"Nope.1\" is not known"},
      {"Data Source=x", "names no Provider"},
      {"Provider=Velmora.SQLite", "no Data Source"},
      {"Provider=velmora.sqlite;Data Source=/nonexistent/dir/x.db", "/nonexistent/dir/x.db"},
  };
  for (const auto& c : cases) {
    try {
      Open(c.connect_string);
      ADD_FAILURE() << c.connect_string;
    } catch (const ComError& error) {
      EXPECT_NE(error.Description().find(c.says), std::string::npos) << error.Description();
    }
  }
}

}  // namespace
}  // namespace velmora::ado
