#include <gtest/gtest.h>

#include "ado/connection.h"
#include "ado/errors.h"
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
    connection->Execute(
        "CREATE TABLE t (ID uniqueidentifier, Flag bit, Stamp datetime, Amount decimal(18,2), Pay money, "
        "N int, S smallint, Name nvarchar(50), Ratio float);"
        "INSERT INTO t VALUES ('6e1d1b8a-127d-4f92-ad56-3646a8cf0215', 1, '2024-02-29 13:45:10', 12.5, 3.1416, "
        "7, 3, '员工', 0.5);"
        "INSERT INTO t VALUES (NULL, 0, NULL, -0.05, 0, -2147483648, NULL, 'x', NULL)");
  }
  testing::ScratchDatabase db_;
};

TEST_F(SqliteProviderTest, ValuesReadAsTheirDeclaredTypes) {
  auto rs = Open(db_.ConnectString())->Execute("SELECT * FROM t ORDER BY N DESC");
  ASSERT_TRUE(rs);
  EXPECT_EQ(rs->RecordCount(), 2);
  EXPECT_EQ(rs->Value("ID"), Variant("{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}"));
  EXPECT_EQ(rs->Value("Flag"), Variant(true));
  EXPECT_EQ(rs->Value("Stamp"), Variant(Date::FromParts(2024, 2, 29, 13, 45, 10)));
  EXPECT_EQ(rs->Value("Amount").ToString(), "12.5");
  EXPECT_EQ(rs->Value("Amount").Type(), VarType::kDecimal);
  EXPECT_EQ(rs->Value("Pay"), Variant(Currency{31416}));
  EXPECT_EQ(rs->Value("N"), Variant(int32_t{7}));
  EXPECT_EQ(rs->Value("S"), Variant(int16_t{3}));
  EXPECT_EQ(rs->Value("Name"), Variant("员工"));
  EXPECT_EQ(rs->Value("Ratio"), Variant(0.5));
  rs->MoveNext();
  EXPECT_TRUE(rs->Value("ID").IsNull());
  EXPECT_EQ(rs->Value("Flag"), Variant(false));
  EXPECT_EQ(rs->Value("N"), Variant(int32_t{-2147483648}));
  EXPECT_EQ(rs->Value("Amount").ToString(), "-0.05");
}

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

TEST_F(SqliteProviderTest, ErrorsCarryTheDatabaseMessage) {
  auto connection = Open(db_.ConnectString());
  try {
    connection->Execute("SELECT nope FROM t");
    FAIL();
  } catch (const ComError& error) {
    EXPECT_EQ(error.Number(), kErrDatabase);
    EXPECT_NE(error.Description().find("no such column: nope"), std::string::npos) << error.Description();
  }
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
