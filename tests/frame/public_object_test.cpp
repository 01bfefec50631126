// The frame of a public method end to end: InitializeCall, a connection from the data source,
// the votes, and the one transaction that nested calls and their connections share.
#include "frame/public_object.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <thread>

#include "ado/recordset.h"
#include "frame/method_scope.h"
#include "velmora/com_error.h"

namespace velmora::frame {
namespace {

using host::TransactionAttribute;

// A maintenance class (transaction required) and a query class (dirty reads), as small as the
// frame allows.
class Writer : public PublicObject {
 public:
  // Inserts `n`; when `nested`, also calls itself to insert n + 1, then fails when `fail`.
  void Insert(const std::string& dsn, int n, bool nested, bool fail) {
    MethodScope scope(TransactionAttribute::kRequired);
    scope.SetAbort();
    InitializeCall(dsn);
    auto connection = OpenConnection();
    connection->Execute("INSERT INTO r VALUES (" + std::to_string(n) + ")");
    if (nested) {
      Insert(dsn, n + 1, false, false);
      seen_by_outer_ = connection->Execute("SELECT count(*) FROM r")->Value(0).ToLong();
    }
    if (fail) throw ComError(kErrInvalidProcedureCall, "Writer", "failed on purpose");
    scope.SetComplete();
    scope.Finish();
  }
  int32_t seen_by_outer_ = 0;
};

class Reader : public PublicObject {
 public:
  Reader() : PublicObject(true) {}
  int32_t Count(const std::string& dsn) {
    MethodScope scope(TransactionAttribute::kSupported);
    scope.SetComplete();
    InitializeCall(dsn);
    return scope.Return(OpenConnection()->Execute("SELECT count(*) FROM r")->Value(0).ToLong());
  }
  std::shared_ptr<ado::Connection> Connection(const std::string& dsn) {
    InitializeCall(dsn);
    return OpenConnection();
  }
  const std::string& Language() const { return LanguageId(); }
  std::string ConnectString() const { return DataSource()->ConnectString(); }
};

class PublicObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velmora-frame-XXXXXX";
    folder_ = mkdtemp(pattern);
    dsn_ = "ConnectString={Provider=Velmora.SQLite;Data Source=" + (folder_ / "db").string() + ";Create=True};LANGUAGE=en";
    Reader().Connection(dsn_)->Execute("CREATE TABLE r (N int)");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
  std::string dsn_;
};

TEST_F(PublicObjectTest, InitializeCallRebuildsTheRequestEachTime) {
  Reader reader;
  auto connection = reader.Connection(dsn_);
  EXPECT_EQ(reader.Language(), "EN");
  EXPECT_EQ(connection->GetCursorLocation(), ado::CursorLocation::kClient);
  EXPECT_EQ(connection->CommandTimeout(), 0);
  EXPECT_EQ(connection->ConnectionString(), reader.ConnectString());
  EXPECT_THROW(reader.Connection("ConnectString={Provider=Velmora.SQLite;Data Source=/nonexistent/x};X=1;x=2"),
               ComError);
  EXPECT_EQ(reader.Language(), "EN") << "a failed parse leaves the language of the call before";
  EXPECT_THROW(reader.Connection("LANGUAGE=chs"), ComError) << "no ConnectString, no provider";
  EXPECT_EQ(reader.Language(), "CHS");
}

TEST_F(PublicObjectTest, NestedCallsShareOneTransaction) {
  Writer writer;
  writer.Insert(dsn_, 1, true, false);
  EXPECT_EQ(writer.seen_by_outer_, 2) << "the outer connection sees the nested call's row";
  EXPECT_EQ(Reader().Count(dsn_), 2);

  EXPECT_THROW(writer.Insert(dsn_, 10, true, true), ComError);
  EXPECT_EQ(Reader().Count(dsn_), 2) << "an escaping error rolls back the nested call's work too";
}

TEST_F(PublicObjectTest, QueryClassReadsAnotherCallsUncommittedRows) {
  std::promise<void> written, counted;
  std::thread other_call([&] {
    host::CallScope scope(TransactionAttribute::kRequired);
    Reader().Connection(dsn_)->Execute("INSERT INTO r VALUES (7)");
    written.set_value();
    counted.get_future().wait();
    scope.activity().SetAbort();
    scope.Finish();
  });
  written.get_future().wait();
  int32_t seen = Reader().Count(dsn_);
  counted.set_value();
  other_call.join();
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(Reader().Count(dsn_), 0);
}

}  // namespace
}  // namespace velmora::frame
