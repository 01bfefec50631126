// Sessions, transactions and isolation with more than one connection to a database file.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "test_database.h"
#include "tsql/engine.h"
#include "tsql/target.h"

namespace velmora::tsql::testing {
namespace {

using namespace std::chrono_literals;

// Returns the first value of the first row of the first set as an integer; each at() throws if the
// batch gave no set, row or column, so the query must return one scalar such as count(*).
std::int64_t Count(Session& session, const std::string& query) {
  BatchResult result = session.Execute(query);
  return result.sets.at(0).rows.at(0).at(0).AsInteger();
}

// Each test gets a fresh database file whose table T holds the one row (1, 'one'), made through
// writer_; readers are further sessions opened on the same path.
class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // writer_ is declared after database_, so it is destroyed first and its connection closes
    // before the file goes.
    writer_ = std::make_unique<Session>(Session::Open(database_.Path()));
    writer_->Execute("CREATE TABLE T (ID int NOT NULL PRIMARY KEY, Name nvarchar(10))");
    writer_->Execute("insert into T values (1, 'one')");
  }

  // A second connection to the same file: read_uncommitted chooses dirty reads, and lock_timeout
  // is how long a blocked read waits before failing with error 1222, as the test further down
  // checks.
  Session Reader(bool read_uncommitted, std::chrono::milliseconds timeout = 5s) {
    SessionOptions options;
    options.read_uncommitted = read_uncommitted;
    options.lock_timeout = timeout;
    return Session::Open(database_.Path(), options);
  }

  TestDatabase database_;
  std::unique_ptr<Session> writer_;
};

// The 100ms timeout makes any unexpected wait fail fast; the count goes from 2 while the insert is
// open to 1 after the rollback.
TEST_F(SessionTest, ReadUncommittedSeesOpenTransactionWithoutWaiting) {
  Session dirty = Reader(true, 100ms);
  writer_->Begin();
  writer_->Execute("insert into T values (2, 'two')");
  EXPECT_EQ(Count(dirty, "select count(*) from T"), 2);
  writer_->Rollback();
  EXPECT_EQ(Count(dirty, "select count(*) from T"), 1);
}

// The order is the point: the reader is opened only after the writer holds its transaction open.
TEST_F(SessionTest, ADirtyReaderOpensWhileAWriteTransactionIsOpen) {
  writer_->Begin();
  writer_->Execute("insert into T values (2, 'two')");
  Session dirty = Reader(true, 100ms);  // opening must not wait for the writer's lock
  EXPECT_EQ(Count(dirty, "select count(*) from T"), 2);
  writer_->Rollback();
}

// The same connection switches levels: under READ UNCOMMITTED it counts the open insert, and back
// under READ COMMITTED the same query waits on the writer and throws once 100ms pass; the rollback
// comes last so the throw is certain.
TEST_F(SessionTest, IsolationLevelStatementSwitchesDirtyReads) {
  Session reader = Reader(false, 100ms);
  reader.Execute("SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED");
  writer_->Begin();
  writer_->Execute("insert into T values (2, 'two')");
  EXPECT_EQ(Count(reader, "select count(*) from T"), 2);
  reader.Execute("SET TRANSACTION ISOLATION LEVEL READ COMMITTED");
  EXPECT_THROW(reader.Execute("select count(*) from T"), Error);
  writer_->Rollback();
}

// The read fails while the update is open; after the commit the same session reads the committed
// 'uno'.
TEST_F(SessionTest, ReadCommittedWaitsForTheWriterAndFailsAfterItsTimeout) {
  Session committed = Reader(false, 100ms);
  writer_->Begin();
  writer_->Execute("update T set Name = 'uno' where ID = 1");
  try {
    committed.Execute("select Name from T");
    ADD_FAILURE() << "expected a lock timeout";
  } catch (const Error& error) {
    EXPECT_EQ(error.Number(), 1222) << error.what();
  }
  writer_->Commit();
  EXPECT_EQ(committed.Execute("select Name from T").sets[0].rows[0][0].AsText(), "uno");
}

// The count runs on another thread with a 10s timeout; after 100ms it must still be blocked, so
// wait_for(0ms) reports timeout, and only the commit lets it finish with 2.
TEST_F(SessionTest, ALockWaitEndsWhenTheWriterCommits) {
  Session committed = Reader(false, 10s);
  writer_->Begin();
  writer_->Execute("insert into T values (2, 'two')");
  std::future<std::int64_t> count =
      std::async(std::launch::async, [&] { return Count(committed, "select count(*) from T"); });
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(count.wait_for(0ms), std::future_status::timeout);
  writer_->Commit();
  EXPECT_EQ(count.get(), 2);
}

// A reader of the committed data waits for the writer's rows; meanwhile the writer changes the
// schema (another table) and commits: both go through, neither is a deadlock victim.
TEST_F(SessionTest, AWaitingReaderDoesNotBlockTheWritersSchemaChanges) {
  // The reader is opened on the worker thread after Begin, and the 200ms sleep lets it start
  // waiting before the writer's CREATE and ALTER run.
  writer_->Begin();
  writer_->Execute("insert into T values (2, 'two')");
  std::future<std::int64_t> counted = std::async(std::launch::async, [&] {
    Session late = Reader(false, 10s);
    return Count(late, "select count(*) from T");
  });
  std::this_thread::sleep_for(200ms);
  writer_->Execute("CREATE TABLE [New] ([ID] int NOT NULL)");
  writer_->Execute("alter table [New] add Extra int");
  writer_->Commit();
  EXPECT_EQ(counted.get(), 2);
}

// The shared session is taken before Begin, yet after the rollback it also counts only the one
// row, so the insert it worked beside was undone.
TEST_F(SessionTest, SharedSessionsWorkInOneTransaction) {
  Session nested = writer_->Share();
  writer_->Begin();
  writer_->Execute("insert into T values (2, 'two')");
  nested.Execute("update T set Name = 'TWO' where ID = 2");
  EXPECT_EQ(Count(nested, "select count(*) from T where Name = 'two'"), 1);
  writer_->Rollback();
  EXPECT_EQ(Count(nested, "select count(*) from T"), 1);
}

// After the rollback New is gone and T has 2 columns again in syscolumns, so adding Extra a second
// time succeeds and select * shows 3 columns.
TEST_F(SessionTest, DdlAndCatalogueRollBackWithTheTransaction) {
  writer_->Begin();
  writer_->Execute("CREATE TABLE [New] ([ID] [uniqueidentifier] NOT NULL)");
  writer_->Execute("alter table T add Extra int");
  EXPECT_EQ(Count(*writer_, "select count(*) from sysobjects where name = 'New'"), 1);
  writer_->Rollback();
  EXPECT_EQ(Count(*writer_, "select count(*) from sysobjects where name = 'New'"), 0);
  EXPECT_EQ(Count(*writer_, "select count(*) from syscolumns where id = object_id('T')"), 2);
  EXPECT_THROW(writer_->Execute("select Extra from T"), Error);
  writer_->Execute("alter table T add Extra int");  // the cache follows the catalogue
  EXPECT_EQ(writer_->Execute("select * from T").sets[0].columns.size(), 3u);
}

// select into #mine makes a temp table of writer_; another session gets error 208 when naming it.
TEST_F(SessionTest, TempTablesBelongToTheirSession) {
  writer_->Execute("select ID into #mine from T");
  EXPECT_EQ(Count(*writer_, "select count(*) from #mine"), 1);
  Session other = Reader(false);
  try {
    other.Execute("select * from #mine");
    ADD_FAILURE() << "another session sees the temp table";
  } catch (const Error& error) {
    EXPECT_EQ(error.Number(), 208);
  }
}

TEST_F(SessionTest, FourPartNamesReadTheLinkedServersFile) {
  std::string source_path = database_.Sibling("source.db");
  {
    Session source = Session::Open(source_path);
    source.Execute("CREATE TABLE Src (ID int, Name nvarchar(10))");
    source.Execute("insert into Src values (7, 'seven')");
  }
  writer_->CallProcedure("sp_addlinkedserver", {"Link_HRImport", "", "SQLOLEDB", source_path});
  writer_->CallProcedure("sp_addlinkedsrvlogin", {"Link_HRImport", "false", std::nullopt, "sa", "pw"});
  writer_->Execute(" SELECT a.* into #w FROM Link_HRImport.source.dbo.Src  a ");
  writer_->Execute("insert into T SELECT * FROM #w");
  // 'SEVEN' finds the copied 'seven', so this comparison ignores case.
  EXPECT_EQ(Count(*writer_, "select count(*) from T where Name = 'SEVEN'"), 1);
  writer_->CallProcedure("sp_dropserver", {"Link_HRImport", "droplogins"});
  // With droplogins the server and its login go; no sysservers row with srvid above 0 is left.
  EXPECT_EQ(Count(*writer_, "select count(*) from master..sysservers where srvid > 0"), 0);
}

TEST_F(SessionTest, UnionAllBeyondSqlitesCompoundLimit) {
  std::string query;
  // 1200 branches each returning T's one row: the result must hold 1200 rows.
  for (int i = 0; i < 1200; ++i) {
    query += (i ? "\r\nUNION ALL\r\n" : "") + std::string("select ID, Name from T where ID = 1");
  }
  BatchResult result = writer_->Execute(query + " order by Name");
  EXPECT_EQ(result.sets[0].rows.size(), 1200u);
  std::string with_union = "select ID from T union all select ID from T";
  // A UNION removes duplicates of everything before it, so after the first of the 600 only one row
  // is left.
  for (int i = 0; i < 600; ++i) with_union += " union select ID from T";
  EXPECT_EQ(writer_->Execute(with_union).sets[0].rows.size(), 1u);
}

TEST_F(SessionTest, ValuesAreTypedForTheCaller) {
  writer_->Execute("CREATE TABLE V (G uniqueidentifier, B bit, M money, D datetime, N nvarchar(5))");
  // Each value is converted on insert: the braced GUID comes back upper case without braces, bit 5
  // as 1, money 1.23456 rounded to four places as 1.2346, an empty datetime as 1900-01-01.
  writer_->Execute("insert into V values ('{6e1d1b8a-127d-4f92-ad56-3646a8cf0215}', 5, 1.23456, '', 'x')");
  ResultSet set = writer_->Execute("select G, B, M, D, N from V").sets[0];
  ASSERT_EQ(set.columns.size(), 5u);
  EXPECT_EQ(set.columns[0].type.id, TypeId::kUniqueIdentifier);
  EXPECT_EQ(set.rows[0][0].AsText(), "6E1D1B8A-127D-4F92-AD56-3646A8CF0215");
  EXPECT_EQ(set.columns[1].type.id, TypeId::kBit);
  EXPECT_EQ(set.rows[0][1].AsInteger(), 1);
  EXPECT_EQ(set.rows[0][2].AsText(), "1.2346");
  EXPECT_EQ(set.columns[3].type.id, TypeId::kDateTime);
  EXPECT_EQ(set.rows[0][3].AsText(), "1900-01-01 00:00:00.000");
  EXPECT_EQ(set.columns[4].type, WithParameters(TypeId::kNVarChar, 5, std::nullopt));
}

TEST_F(SessionTest, SyntaxErrorsCarryTheirPosition) {
  try {
    writer_->Execute("select ID from T where ID = = 1");
    ADD_FAILURE() << "expected a syntax error";
  } catch (const Error& error) {
    EXPECT_EQ(error.Number(), 102);
    EXPECT_STREQ(error.what(), "Incorrect syntax near '='.");
    // 28 is the zero-based offset of the second '=' in the batch.
    EXPECT_EQ(error.Position(), 28u);
  }
}

TEST_F(SessionTest, ANulCharacterIsRefusedInNamesAndKeptInTexts) {
  using namespace std::string_literals;
  // The s suffix makes std::string literals that keep the NUL instead of ending at it; a NUL in an
  // alias or table name is error 102, while one in a string constant comes back unchanged.
  for (const std::string& batch : {"select 2 'a\0b'"s, "select 2 as [a\0b]"s, "select * from [T\0x]"s}) {
    try {
      writer_->Execute(batch);
      ADD_FAILURE() << "expected a syntax error";
    } catch (const Error& error) {
      EXPECT_EQ(error.Number(), 102) << error.what();
    }
  }
  BatchResult result = writer_->Execute("select 'a\0b' as v"s);
  EXPECT_EQ(result.sets.at(0).rows.at(0).at(0).AsText(), "a\0b"s);
}

// What a recording printer wrote, and the printer it wrote with (a printer is plain functions).
std::vector<std::string> printed;
// The recording functions below take no captures, as a printer holds plain functions, so they
// reach the target's own printer through this global.
const Printer* embedded_printer = nullptr;

// A session opened on a target its caller made runs on that target's storage and prints every
// statement with that target's printer, not with one of its own.
TEST(SessionTargetTest, StatementsArePrintedByTheGivenTargetsPrinter) {
  TestDatabase database;
  Target target = MakeTarget(database.Path(), {});
  embedded_printer = target.printer;
  // Only query and insert are replaced; CREATE TABLE goes through the copied functions and is not
  // recorded, so exactly two texts are expected, the INSERT then the SELECT.
  Printer recording = *target.printer;
  recording.query = [](const QueryExpr& query) { return printed.emplace_back(embedded_printer->query(query)); };
  recording.insert = [](const InsertStatement& insert) {
    return printed.emplace_back(embedded_printer->insert(insert));
  };
  target.printer = &recording;
  printed.clear();
  Session session = Session::Open(std::move(target));
  session.Execute("CREATE TABLE T (ID int NOT NULL, Name nvarchar(10))");
  session.Execute("insert into T values (1, 'one')");
  BatchResult result = session.Execute("select Name from T where ID = 1");
  EXPECT_EQ(result.sets.at(0).rows.at(0).at(0).AsText(), "one");
  ASSERT_EQ(printed.size(), 2u);
  // rfind from position 0 returns 0 only when the text begins with the word.
  EXPECT_EQ(printed[0].rfind("INSERT", 0), 0u) << printed[0];
  EXPECT_EQ(printed[1].rfind("SELECT", 0), 0u) << printed[1];
}

}  // namespace
}  // namespace velmora::tsql::testing
