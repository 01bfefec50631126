// Connections opened inside one transactional activity share its one transaction; other
// activities see its rows only when they read uncommitted data.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "ado/scratch_database.h"
#include "host/object_context.h"
#include "velmora/com_error.h"

namespace velmora::ado {
namespace {

using host::CallScope;
using host::TransactionAttribute;

class EnlistmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto connection = Connect(db_.ConnectString() + ";Create=True");
    connection->Execute("CREATE TABLE r (N int)");
  }
  std::shared_ptr<Connection> Connect(const std::string& text = "") {
    auto connection = Connection::Create();
    connection->Open(text.empty() ? db_.ConnectString() : text);
    return connection;
  }
  int32_t Count(const std::shared_ptr<Connection>& connection) {
    return connection->Execute("SELECT count(*) FROM r")->Value(0).ToLong();
  }
  int32_t CommittedCount() { return Count(Connect()); }

  testing::ScratchDatabase db_;
};

TEST_F(EnlistmentTest, ConnectionsOfOneActivityCommitTogether) {
  {
    CallScope scope(TransactionAttribute::kRequired);
    auto first = Connect();
    auto second = Connect();
    first->Execute("INSERT INTO r VALUES (1)");
    EXPECT_EQ(Count(second), 1) << "the second connection sees the first one's open work";
    second->Execute("INSERT INTO r VALUES (2)");
    first->Close();
    scope.activity().SetComplete();
    scope.Finish();
  }
  EXPECT_EQ(CommittedCount(), 2);
}

TEST_F(EnlistmentTest, AbortOrEscapingErrorRollsEveryConnectionBack) {
  {
    CallScope scope(TransactionAttribute::kRequired);
    Connect()->Execute("INSERT INTO r VALUES (1)");
    Connect()->Execute("CREATE TABLE made_inside (x int)");
    scope.activity().SetAbort();
    scope.Finish();
  }
  EXPECT_EQ(CommittedCount(), 0);
  EXPECT_THROW(Connect()->Execute("SELECT * FROM made_inside"), ComError) << "DDL rolls back too";
  try {
    CallScope scope(TransactionAttribute::kRequired);
    Connect()->Execute("INSERT INTO r VALUES (1)");
    scope.activity().SetComplete();
    Connect()->Execute("INSERT INTO nowhere VALUES (1)");
    scope.Finish();
  } catch (const ComError&) {
  }
  EXPECT_EQ(CommittedCount(), 0);
}

TEST_F(EnlistmentTest, OutsideATransactionEachStatementCommits) {
  {
    CallScope scope(TransactionAttribute::kNotSupported);
    Connect()->Execute("INSERT INTO r VALUES (1)");
    scope.activity().SetAbort();
    scope.Finish();
  }
  Connect()->Execute("INSERT INTO r VALUES (2)");
  EXPECT_EQ(CommittedCount(), 2);
}

TEST_F(EnlistmentTest, DirtyReadSeesAnotherActivitysOpenWork) {
  std::promise<void> written, read;
  std::thread writer([&] {
    CallScope scope(TransactionAttribute::kRequired);
    Connect()->Execute("INSERT INTO r VALUES (1)");
    written.set_value();
    read.get_future().wait();
    scope.activity().SetAbort();
    scope.Finish();
  });
  written.get_future().wait();
  int32_t seen = -1;
  {
    CallScope scope(TransactionAttribute::kSupported);
    auto reader = Connect();
    reader->Execute("SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED");
    seen = Count(reader);
    scope.Finish();
  }
  read.set_value();
  writer.join();
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(CommittedCount(), 0);
}

}  // namespace
}  // namespace velmora::ado
