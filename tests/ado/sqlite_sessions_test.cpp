// Embedded provider connections against each other: lock waits bounded by CommandTimeout, and
// a new connection that starts with nothing left over from an earlier one.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "ado/command.h"
#include "ado/connection.h"
#include "ado/recordset.h"
#include "ado/scratch_database.h"
#include "velmora/com_error.h"

namespace velmora::ado {
namespace {

using namespace std::chrono_literals;

class SqliteSessionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Open(";Create=True")->Execute("CREATE TABLE t (N int); INSERT INTO t VALUES (1)");
  }

  std::shared_ptr<Connection> Open(const std::string& extra = "") {
    auto connection = Connection::Create();
    connection->Open(db_.ConnectString() + extra);
    return connection;
  }

  // A connection holding the write lock on t until it commits.
  std::shared_ptr<Connection> Writer() {
    auto writer = Open();
    writer->Execute("BEGIN TRANSACTION UPDATE t SET N = 2");
    return writer;
  }

  testing::ScratchDatabase db_;
};

TEST_F(SqliteSessionsTest, ALockWaitBeyondTheCommandTimeoutFailsWithTheLockTimeoutError) {
  auto writer = Writer();
  auto reader = Open();
  reader->SetCommandTimeout(1);
  auto started = std::chrono::steady_clock::now();
  try {
    reader->Execute("SELECT N FROM t");
    ADD_FAILURE() << "expected a lock timeout";
  } catch (const ComError& error) {
    EXPECT_EQ(error.NativeError(), 1222) << error.Description();
  }
  EXPECT_GE(std::chrono::steady_clock::now() - started, 900ms);

  // A command's own timeout counts, not the connection's.
  auto command = Command::Create();
  command->SetActiveConnection(reader);
  command->SetCommandText("SELECT N FROM t");
  command->SetCommandTimeout(1);
  reader->SetCommandTimeout(0);
  EXPECT_THROW(command->Execute(), ComError);
  writer->Execute("ROLLBACK");
}

TEST_F(SqliteSessionsTest, TimeoutZeroWaitsUntilTheLockIsReleased) {
  auto writer = Writer();
  auto reader = Open();
  auto command = Command::Create();
  command->SetActiveConnection(reader);
  command->SetCommandText("SELECT N FROM t");
  command->SetCommandTimeout(0);
  auto answer = std::async(std::launch::async, [&] { return command->Execute()->Value(0); });
  EXPECT_EQ(answer.wait_for(300ms), std::future_status::timeout);  // still waiting
  writer->Execute("COMMIT");
  EXPECT_EQ(answer.get(), Variant(int32_t{2}));
}

TEST_F(SqliteSessionsTest, ANewConnectionSeesNoTempTableOfAnEarlierOne) {
  {
    auto first = Open();
    first->Execute("SELECT N INTO #work FROM t SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED");
    EXPECT_TRUE(first->Execute("SELECT N FROM #work"));
  }
  for (int i = 0; i < 4; ++i) {  // whichever session a later connection gets
    auto next = Open();
    EXPECT_THROW(next->Execute("SELECT N FROM #work"), ComError);
    next->Execute("SELECT N INTO #work FROM t");  // and it may make its own again
  }
  // Reads are committed again: an open write is waited for, not read.
  auto writer = Writer();
  auto reader = Open();
  reader->SetCommandTimeout(1);
  EXPECT_THROW(reader->Execute("SELECT N FROM t"), ComError);
  writer->Execute("ROLLBACK");
}

}  // namespace
}  // namespace velmora::ado
