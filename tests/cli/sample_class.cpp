#include "cli/sample_class.h"

#include "ado/recordset.h"
#include "frame/method_scope.h"
#include "frame/public_object.h"
#include "host/dispatch.h"
#include "velmora/com_error.h"

namespace velmora::testing {
namespace {

using host::ValueKind;

class Sample : public host::Dispatchable<Sample>, public frame::PublicObject {
 public:
  static const host::DispatchTable<Sample>& Dispatch() {
    static const auto table =
        host::DispatchTable<Sample>()
            .Method("Echo",
                    {{"sDsn", ValueKind::kText},
                     {"n", ValueKind::kNumber},
                     {"dict", ValueKind::kDictionary},
                     {"list", ValueKind::kVector},
                     {"any", ValueKind::kVariant, true}},
                    ValueKind::kDictionary,
                    [](Sample& self, host::Args& a) { return self.Echo(a[0].ToString(), a[1], a[2], a[3], a[4]); })
            .Method("Rows", {{"sDsn", ValueKind::kText}}, ValueKind::kResultSet,
                    [](Sample& self, host::Args& a) { return self.Rows(a[0].ToString()); })
            .Method("Fail", {{"sDsn", ValueKind::kText}}, ValueKind::kNone,
                    [](Sample& self, host::Args& a) { return self.Fail(a[0].ToString()); });
    return table;
  }
  std::string_view TypeName() const override { return "Sample"; }

 private:
  Variant Echo(const std::string& dsn, const Variant& n, const Variant& dict, const Variant& list, const Variant& any) {
    InitializeCall(dsn);
    auto out = HostDictionary::Create();
    out->SetValue("language", LanguageId());
    out->SetValue("user", Parse()->GetProperty("UserID"));
    out->SetValue("n", n);
    out->SetValue("count", host::ArgVector(list)->Count());
    out->SetValue("any", any);
    out->SetValue("when", Date::FromParts(2024, 1, 2, 3, 4, 5));
    host::ArgDictionary(dict)->SetValue("TableID", "{NEW}");
    return Variant(std::static_pointer_cast<Object>(out));
  }

  Variant Rows(const std::string& dsn) {
    frame::MethodScope scope(host::TransactionAttribute::kRequired);
    scope.SetAbort();
    InitializeCall(dsn);
    auto connection = OpenConnection();
    connection->Execute(
        "IF NOT EXISTS (SELECT 1 FROM sysobjects WHERE name = 't') "
        "CREATE TABLE t (ID uniqueidentifier, Name nvarchar(20), Shown bit)");
    connection->Execute("INSERT INTO t VALUES ('6e1d1b8a-127d-4f92-ad56-3646a8cf0215', '员工姓名', 1)");
    auto rows = connection->Execute("SELECT ID, Name, Shown FROM t");
    scope.SetComplete();
    return scope.Return(Variant(std::static_pointer_cast<Object>(rows)));
  }

  Variant Fail(const std::string& dsn) {
    frame::MethodScope scope(host::TransactionAttribute::kRequired);
    InitializeCall(dsn);
    OpenConnection()->Execute("INSERT INTO t VALUES (NULL, 'never kept', 0)");
    throw ComError(kErrInvalidProcedureCall, "Velmora.Test.Sample::Fail", "refused on purpose");
  }
};

VELMORA_REGISTER_DISPATCH_CLASS(kSampleProgId, Sample);

}  // namespace
}  // namespace velmora::testing
