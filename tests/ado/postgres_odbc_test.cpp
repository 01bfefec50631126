// The ODBC provider on a real PostgreSQL server through its ODBC driver, with the server's own
// SQL: values as the driver describes them, text in Chinese, notices, activities sharing one
// server connection, query timeouts, and the server's errors told with the T-SQL server's numbers
// and messages. Needs a server (see postgres_server.h); skips loudly without one.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <optional>
#include <string>

#include "ado/connection.h"
#include "ado/errors.h"
#include "ado/odbc/odbc_session.h"
#include "ado/postgres_server.h"
#include "ado/recordset.h"
#include "host/object_context.h"
#include "velmora/com_error.h"

namespace velmora::ado {
namespace {

// Runs the ADO provider against a real PostgreSQL database through ODBC and checks value types,
// Chinese text, notices, transactions shared within an activity, procedure calls, timeouts, and
// the mapping of server errors to T-SQL numbers and messages. SetUpTestSuite makes one scratch
// database for the whole suite, with tables p and c holding one row each; every test reuses it, so
// tests create their own tables and leave p's row as it was. SetUp skips each test when no server
// was found. Connect opens a provider connection, RawConnection opens an ODBC connection outside
// any activity, and ErrorOf returns the error a statement raises.
class PostgresOdbc : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::optional<std::string> server = testing::PostgresServer();
    // With no server, database_ stays null and SetUp skips every test.
    if (!server) return;
    database_ = new testing::ScratchPostgresDatabase(*server);
    // p has a primary key, a unique constraint, a unique index, a numeric(5,2) and a smallint, so
    // each error case below has a rule or limit to break; c references p and requires cid > 0.
    Connect()->Execute(
        "CREATE TABLE p (id int CONSTRAINT pk_p PRIMARY KEY, code varchar(5) NOT NULL, "
        "serial_no int CONSTRAINT uq_p_serial UNIQUE, amount numeric(5,2), small smallint);"
        "CREATE UNIQUE INDEX ix_p_code ON p (code);"
        "CREATE TABLE c (cid int CONSTRAINT ck_c_cid CHECK (cid > 0), pid int CONSTRAINT fk_c_p REFERENCES p (id));"
        "INSERT INTO p VALUES (1, 'a', 10, 1.5, 1);"
        "INSERT INTO c VALUES (1, 1);");
  }
  static void TearDownTestSuite() {
    // delete on a null pointer does nothing, so this also works when the suite found no server.
    delete database_;
    database_ = nullptr;
  }
  void SetUp() override {
    if (!database_) GTEST_SKIP() << testing::kNoPostgres;
  }

  static std::shared_ptr<Connection> Connect() {
    auto connection = Connection::Create();
    connection->Open(database_->ConnectString());
    return connection;
  }
  // A server connection outside every activity, automatic commit off.
  static std::shared_ptr<OdbcConnection> RawConnection() {
    auto connection = std::make_shared<OdbcConnection>(database_->OdbcString());
    // With automatic commit off, a statement's transaction stays open until EndTransaction; the
    // lock and deadlock tests rely on this to hold row locks.
    connection->SetAutoCommit(false);
    return connection;
  }
  static int32_t Count(const std::string& table) {
    // A fresh connection outside any scope, so it counts only committed rows.
    return Connect()->Execute("SELECT count(*) FROM " + table)->Value(0).ToLong();
  }
  // The error `sql` raises on a fresh connection.
  static ComError ErrorOf(const std::string& sql, int32_t timeout = 30) {
    auto connection = Connect();
    // The timeout test passes 1 so that pg_sleep(5) outlasts it.
    connection->SetCommandTimeout(timeout);
    try {
      connection->Execute(sql);
    } catch (const ComError& error) {
      return error;
    }
    // When the statement succeeds, the test records a failure and still returns an empty error, so
    // the caller's own checks run and fail as well.
    ADD_FAILURE() << "no error from " << sql;
    return ComError(0, "", "");
  }

  static testing::ScratchPostgresDatabase* database_;
};

testing::ScratchPostgresDatabase* PostgresOdbc::database_ = nullptr;

TEST_F(PostgresOdbc, ValuesReadAsTheDriverDescribesThem) {
  Connect()->Execute(
      "CREATE TABLE v (id uuid, amount numeric(10,2), flag boolean, stamp timestamp, note text, data bytea, "
      "n int, s smallint, big bigint, name varchar(20), ratio double precision);"
      "INSERT INTO v VALUES ('{6e1d1b8a-127d-4f92-ad56-3646a8cf0215}', 12.5, true, '2024-02-29 13:45:10.5', "
      "'长文本', '\\x0102ff', 7, 3, 9000000000, '员工', 0.5), (NULL, -0.05, false, NULL, NULL, NULL, NULL, NULL, "
      "NULL, NULL, NULL)");
  auto rs = Connect()->Execute("SELECT * FROM v ORDER BY amount DESC");
  ASSERT_TRUE(rs);
  // The uuid comes back upper-case and braced, and its column is typed as a GUID.
  EXPECT_EQ(rs->Value("id"), Variant("{6E1D1B8A-127D-4F92-AD56-3646A8CF0215}"));
  EXPECT_EQ(rs->Column(rs->FieldIndex("id")).type, DataType::kGuid);
  // numeric stays a decimal, and ToString drops the trailing zero of the stored 12.50.
  EXPECT_EQ(rs->Value("amount").Type(), VarType::kDecimal);
  EXPECT_EQ(rs->Value("amount").ToString(), "12.5");
  EXPECT_EQ(rs->Value("flag"), Variant(true));
  // Fractional seconds survive: 10.5 seconds.
  EXPECT_EQ(rs->Value("stamp"), Variant(Date::FromParts(2024, 2, 29, 13, 45, 10.5)));
  EXPECT_EQ(rs->Value("note"), Variant("长文本"));
  EXPECT_EQ(rs->Column(rs->FieldIndex("data")).type, DataType::kBinary);
  // bytea is typed binary, yet the value compares as hex text: the bytes 01 02 ff read as
  // "0102ff".
  EXPECT_EQ(rs->Value("data"), Variant("0102ff"));
  EXPECT_EQ(rs->Value("n"), Variant(int32_t{7}));
  EXPECT_EQ(rs->Value("s"), Variant(int16_t{3}));
  // 9000000000 does not fit in int32, so the bigint is checked through its text.
  EXPECT_EQ(rs->Value("big").ToString(), "9000000000");
  EXPECT_EQ(rs->Value("name"), Variant("员工"));
  EXPECT_EQ(rs->Value("ratio"), Variant(0.5));
  // ORDER BY amount DESC puts 12.5 first and -0.05 second; the second row is the one with NULLs.
  rs->MoveNext();
  EXPECT_EQ(rs->Value("flag"), Variant(false));
  EXPECT_EQ(rs->Value("amount").ToString(), "-0.05");
  for (const char* column : {"id", "stamp", "note", "data", "n", "s", "big", "name", "ratio"}) {
    EXPECT_TRUE(rs->Value(column).IsNull()) << column;
  }
}

TEST_F(PostgresOdbc, ChineseTextRoundTripsInValuesNamesAndConditions) {
  auto connection = Connect();
  connection->Execute("CREATE TABLE 员工表 (姓名 varchar(10), 部门 text)");
  connection->Execute("INSERT INTO 员工表 VALUES ('张三', '人力资源部'), ('李四', '财务部')");
  auto rs = connection->Execute("SELECT 姓名 AS 名称, length(部门) AS 长度 FROM 员工表 WHERE 部门 = '财务部'");
  ASSERT_EQ(rs->RecordCount(), 1);
  EXPECT_EQ(rs->Column(0).name, "名称");
  EXPECT_EQ(rs->Value("名称"), Variant("李四"));
  // length counts characters: 财务部 gives 3, where its UTF-8 bytes would give 9.
  EXPECT_EQ(rs->Value("长度").ToLong(), 3) << "the server counts characters, so it got UTF-8";
  // A text longer than one read of the driver comes back whole, no character cut in two.
  std::string long_text;
  // Even rounds add "门a" and odd rounds add "部": 4500 characters mixing 3-byte and 1-byte UTF-8,
  // so a read boundary can fall inside a character.
  for (int i = 0; i < 3000; ++i) long_text += i % 2 ? "部" : "门a";
  connection->Execute("UPDATE 员工表 SET 部门 = '" + long_text + "' WHERE 姓名 = '张三'");
  EXPECT_EQ(connection->Execute("SELECT 部门 FROM 员工表 WHERE 姓名 = '张三'")->Value(0), Variant(long_text));
  ComError error = ErrorOf("SELECT * FROM 没有的表");
  // The missing table's name reaches the T-SQL message intact.
  EXPECT_EQ(error.Description(), "Invalid object name '没有的表'.");
}

TEST_F(PostgresOdbc, NoticesAreNotErrors) {
  auto connection = Connect();
  // A statement with no result set gives a null recordset; the notice raises no error.
  EXPECT_EQ(connection->Execute("DO $$BEGIN RAISE NOTICE 'just saying'; END$$"), nullptr);
  // DROP ... IF EXISTS of a missing table answers with a notice too.
  EXPECT_EQ(connection->Execute("DROP TABLE IF EXISTS never_created"), nullptr);
  // Creating and calling the function in one batch checks that a notice raised during the call
  // does not hide the result row.
  auto rs = connection->Execute(
      "CREATE FUNCTION noisy() RETURNS int LANGUAGE plpgsql AS $$BEGIN RAISE NOTICE 'n'; RETURN 5; END$$;"
      "SELECT noisy() AS five");
  ASSERT_TRUE(rs);
  EXPECT_EQ(rs->Value("five"), Variant(int32_t{5}));
}

TEST_F(PostgresOdbc, AnActivityRunsOnOneServerConnectionAndEndsItsTransaction) {
  Connect()->Execute("CREATE TABLE e (n int PRIMARY KEY)");
  {
    // Within one kRequired scope, every Connect shares a server connection, shown by equal backend
    // process ids.
    host::CallScope scope(host::TransactionAttribute::kRequired);
    auto first = Connect();
    auto second = Connect();
    EXPECT_EQ(first->Execute("SELECT pg_backend_pid()")->Value(0), second->Execute("SELECT pg_backend_pid()")->Value(0));
    first->Execute("INSERT INTO e VALUES (1)");
    EXPECT_EQ(second->Execute("SELECT count(*) FROM e")->Value(0).ToLong(), 1) << "the activity sees its own work";
    // The raw connection is outside the activity, so the uncommitted insert is invisible to it.
    auto outside = OdbcSession(RawConnection()).Execute("SELECT count(*) FROM e");
    EXPECT_EQ(outside->rows.Value(0, 0).ToLong(), 0) << "others see only committed rows";
    // SetAbort before Finish rolls the activity's transaction back, which leaves e empty
    // afterwards.
    scope.activity().SetAbort();
    scope.Finish();
  }
  EXPECT_EQ(Count("e"), 0);
  {
    host::CallScope scope(host::TransactionAttribute::kRequired);
    Connect()->Execute("INSERT INTO e VALUES (1)");
    // A failing statement is undone alone; the activity's earlier work stays and commits.
    EXPECT_THROW(Connect()->Execute("INSERT INTO e VALUES (1)"), ComError);
    Connect()->Execute("INSERT INTO e VALUES (2)");
    scope.Finish();
  }
  // Rows 1 and 2 committed; the refused duplicate added nothing.
  EXPECT_EQ(Count("e"), 2);
}

TEST_F(PostgresOdbc, ProceduresRunThroughTheCallEscapeWithTextAndNullParameters) {
  Connect()->Execute(
      "CREATE TABLE calls (a text, b text);"
      "CREATE FUNCTION note_call(a text, b text) RETURNS void LANGUAGE sql AS $$INSERT INTO calls VALUES (a, b)$$");
  // A separate session outside any activity calls the function through the call escape.
  OdbcSession session(std::make_shared<OdbcConnection>(database_->OdbcString()));
  // The apostrophe and the Chinese text must reach the function intact, and the null parameter
  // must arrive as SQL NULL.
  session.ExecuteProcedure("note_call", {Variant("it's 名字"), Variant::Null()});
  auto rs = Connect()->Execute("SELECT a, b FROM calls");
  ASSERT_EQ(rs->RecordCount(), 1);
  EXPECT_EQ(rs->Value("a"), Variant("it's 名字"));
  EXPECT_TRUE(rs->Value("b").IsNull());
  EXPECT_THROW(session.ExecuteProcedure("no_such_procedure", {}), ComError);
}

TEST_F(PostgresOdbc, AStatementBeyondTheCommandTimeoutIsCancelled) {
  ComError error = ErrorOf("SELECT pg_sleep(5)", 1);
  // A timeout carries the generic database error number and the driver-side timeout text, not a
  // mapped server number.
  EXPECT_EQ(error.Number(), kErrDatabase);
  EXPECT_EQ(error.Description(), "Query timeout expired");
  // The connection's next statement runs without the cancelled one's limit lingering.
  auto connection = Connect();
  // With 0, pg_sleep(1.2) must finish; a lingering 1-second limit would cancel it.
  connection->SetCommandTimeout(0);
  EXPECT_EQ(connection->Execute("SELECT pg_sleep(1.2), 1 AS one")->Value("one"), Variant(int32_t{1}));
}

struct ErrorCase {
  const char* sql;
  const char* sqlstate;  // what the server reports, for the reader
  // The T-SQL number the mapping must give, compared with NativeError.
  int32_t number;
  const char* message;   // "{db}" stands for the database's name
};

TEST_F(PostgresOdbc, ServerErrorsCarryTheNumbersAndMessagesCallersKnow) {
  // One SQLSTATE can map to several numbers depending on what was broken, e.g. 23505 gives 2627
  // for the constraints pk_p and uq_p_serial but 2601 for the plain unique index ix_p_code.
  const ErrorCase cases[] = {
      {"INSERT INTO p VALUES (1, 'b', 11, 0, 0)", "23505", 2627,
       "Violation of PRIMARY KEY constraint 'pk_p'. Cannot insert duplicate key in object 'dbo.p'. "
       "The duplicate key value is (1)."},
      {"INSERT INTO p VALUES (2, 'b', 10, 0, 0)", "23505", 2627,
       "Violation of UNIQUE KEY constraint 'uq_p_serial'. Cannot insert duplicate key in object 'dbo.p'. "
       "The duplicate key value is (10)."},
      {"INSERT INTO p VALUES (2, 'a', 11, 0, 0)", "23505", 2601,
       "Cannot insert duplicate key row in object 'dbo.p' with unique index 'ix_p_code'. "
       "The duplicate key value is (a)."},
      {"INSERT INTO c VALUES (1, 42)", "23503", 547,
       "The INSERT statement conflicted with the FOREIGN KEY constraint \"fk_c_p\". The conflict occurred in "
       "database \"{db}\", table \"dbo.p\", column 'id'."},
      {"UPDATE c SET pid = 42", "23503", 547,
       "The UPDATE statement conflicted with the FOREIGN KEY constraint \"fk_c_p\". The conflict occurred in "
       "database \"{db}\", table \"dbo.p\", column 'id'."},
      {"DELETE FROM p", "23503", 547,
       "The DELETE statement conflicted with the REFERENCE constraint \"fk_c_p\". The conflict occurred in "
       "database \"{db}\", table \"dbo.c\", column 'pid'."},
      {"INSERT INTO c VALUES (-1, 1)", "23514", 547,
       "The INSERT statement conflicted with the CHECK constraint \"ck_c_cid\". The conflict occurred in "
       "database \"{db}\", table \"dbo.c\", column 'cid'."},
      {"INSERT INTO p (id, code) VALUES (3, NULL)", "23502", 515,
       "Cannot insert the value NULL into column 'code', table '{db}.dbo.p'; column does not allow nulls. "
       "INSERT fails."},
      {"UPDATE p SET code = NULL", "23502", 515,
       "Cannot insert the value NULL into column 'code', table '{db}.dbo.p'; column does not allow nulls. "
       "UPDATE fails."},
      {"INSERT INTO p (id, code) VALUES (3, 'toolong')", "22001", 8152, "String or binary data would be truncated."},
      {"SELECT 100000 * 100000", "22003", 8115, "Arithmetic overflow error converting expression to data type int."},
      {"UPDATE p SET small = 40000", "22003", 8115,
       "Arithmetic overflow error converting expression to data type smallint."},
      {"UPDATE p SET amount = 1000", "22003", 8115, "Arithmetic overflow error converting numeric to data type numeric."},
      {"SELECT 1 / 0", "22012", 8134, "Divide by zero error encountered."},
      {"SELECT * FROM missing_table", "42P01", 208, "Invalid object name 'missing_table'."},
      {"DROP TABLE missing_table", "42P01", 3701,
       "Cannot drop the table 'missing_table', because it does not exist or you do not have permission."},
      {"SELECT nope FROM p", "42703", 207, "Invalid column name 'nope'."},
      {"SELECT p.nope FROM p", "42703", 207, "Invalid column name 'nope'."},
      {"SELEC 1", "42601", 102, "Incorrect syntax near 'SELEC'."},
      {"SELECT (1", "42601", 102, "Incorrect syntax near '1'."},
      {"SELECT 'abc'::int", "22P02", 245,
       "Conversion failed when converting the nvarchar value 'abc' to data type int."},
      {"SELECT 'x'::numeric", "22P02", 8114, "Error converting data type nvarchar to numeric."},
      {"SELECT 'abc'::uuid", "22P02", 8169,
       "Conversion failed when converting from a character string to uniqueidentifier."},
      {"SELECT ''::timestamp", "22007", 241, "Conversion failed when converting date and/or time from character string."},
      {"CREATE TABLE p (x int)", "42P07", 2714, "There is already an object named 'p' in the database."},
  };
  for (const ErrorCase& c : cases) {
    std::string expected = c.message;
    // Only the first "{db}" is replaced; no message holds more than one.
    if (size_t at = expected.find("{db}"); at != std::string::npos) expected.replace(at, 4, database_->Name());
    ComError error = ErrorOf(c.sql);
    // Number is always the generic database error; the T-SQL number travels in NativeError.
    EXPECT_EQ(error.Number(), kErrDatabase) << c.sql;
    EXPECT_EQ(error.NativeError(), c.number) << c.sql << " (" << c.sqlstate << "): " << error.Description();
    EXPECT_EQ(error.Description(), expected) << c.sql;
  }
  EXPECT_EQ(Count("p"), 1) << "no refused statement changed a row";
}

TEST_F(PostgresOdbc, ALockWaitBeyondTheLockTimeoutGives1222) {
  auto holder = RawConnection();
  // holder's transaction stays open, so it keeps the row lock on id 1.
  OdbcSession(holder).Execute("UPDATE p SET small = 2 WHERE id = 1");
  // The second connection sets a 200 ms lock_timeout and waits on the same row until the server
  // gives up.
  ComError error = ErrorOf("SET lock_timeout = '200ms'; UPDATE p SET small = 3 WHERE id = 1");
  // Rolling back frees the row so later tests can update p.
  holder->EndTransaction(false);
  EXPECT_EQ(error.NativeError(), 1222) << error.Description();
  EXPECT_EQ(error.Description(), "Lock request time out period exceeded.");
}

TEST_F(PostgresOdbc, TheDeadlockVictimGets1205) {
  Connect()->Execute("CREATE TABLE d (n int); INSERT INTO d VALUES (1), (2)");
  auto a = RawConnection();
  auto b = RawConnection();
  // a locks row 1 and b locks row 2; each then asks for the other's row, making a cycle that the
  // server must break.
  OdbcSession(a).Execute("UPDATE d SET n = n WHERE n = 1");
  OdbcSession(b).Execute("UPDATE d SET n = n WHERE n = 2");
  auto crossing = [](std::shared_ptr<OdbcConnection> connection, int row) -> std::optional<ComError> {
    try {
      OdbcSession(connection).Execute("UPDATE d SET n = n WHERE n = " + std::to_string(row));
      return std::nullopt;
    } catch (const ComError& error) {
      connection->EndTransaction(false);  // the victim's transaction is over; the other may go on
      return error;
    }
  };
  // a waits for row 2 on another thread while b asks for row 1 here; the victim throws and rolls
  // back, which lets the other finish.
  auto first = std::async(std::launch::async, crossing, a, 2);
  std::optional<ComError> second = crossing(b, 1);
  std::optional<ComError> other = first.get();
  // Both connections roll back so no lock on d remains.
  a->EndTransaction(false);
  b->EndTransaction(false);
  ASSERT_NE(second.has_value(), other.has_value()) << "exactly one of the two is chosen";
  const ComError& victim = second ? *second : *other;
  // The victim's error maps to 1205, with a message that begins as the T-SQL message does.
  EXPECT_EQ(victim.NativeError(), 1205) << victim.Description();
  EXPECT_TRUE(victim.Description().starts_with("Transaction was deadlocked")) << victim.Description();
}

}  // namespace
}  // namespace velmora::ado
