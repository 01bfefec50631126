// The report bridge on the embedded database: it answers the reports of a table while the
// caller's transaction is still open, after rows and after schema changes, without waiting.
#include <gtest/gtest.h>

#include "ado/connection.h"
#include "ado/scratch_database.h"
#include "host/dispatch.h"
#include "host/object_context.h"
#include "velmora/registry.h"

namespace velmora {
namespace {

std::string Reports(const std::string& connect, const std::string& table) {
  auto bridge = CreateObject("Brennick.DictReportXml");
  return CallByName(bridge, "GetRefAndIssuedReport", InvokeKind::kMethod, {Variant("zh-CHS"), Variant(connect), Variant(table)})
      .ToString();
}

TEST(ReportBridgeTest, ReadsTheCallersOpenWorkWithoutWaiting) {
  testing::ScratchDatabase db;
  {
    auto setup = ado::Connection::Create();
    setup->Open(db.ConnectString() + ";Create=True");
    setup->Execute("CREATE TABLE PUB_Report (Name nvarchar(50))");
    setup->Execute("CREATE TABLE PUB_ReportTableMembers (ReportName nvarchar(50), TableID nvarchar(38))");
    setup->Execute("INSERT INTO PUB_Report VALUES ('Old'), ('New')");
    setup->Execute("INSERT INTO PUB_ReportTableMembers VALUES ('Old', 'T1')");
  }
  EXPECT_EQ(Reports(db.ConnectString(), "T2"), "");
  host::CallScope call(host::TransactionAttribute::kRequired);
  auto connection = ado::Connection::Create();
  connection->Open(db.ConnectString());
  connection->Execute("INSERT INTO PUB_ReportTableMembers VALUES ('New', 'T1')");
  EXPECT_EQ(Reports(db.ConnectString(), "T1"), "New,Old") << "uncommitted rows, read by its own connection";
  connection->Execute("CREATE TABLE HRMS_UserTable_1 (ID int)");
  connection->Execute("INSERT INTO PUB_ReportTableMembers VALUES ('New', 'T3')");
  EXPECT_EQ(Reports(db.ConnectString(), "T3"), "New") << "after a schema change, read inside the caller's transaction";
  call.activity().SetAbort();
  call.Finish();
}

}  // namespace
}  // namespace velmora
