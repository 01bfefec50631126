// clsDbUpdate: the cross-database table copy and the switching of foreign-key checking.
#include "velmora/cls_db_update.h"

#include <chrono>

#include "admin/connection_parts.h"
#include "admin/foreign_keys.h"
#include "admin/import_link.h"
#include "admin/table_copy.h"
#include "admin/work_table_name.h"
#include "host/connection_string.h"
#include "ado/text_util.h"
#include "frame/method_call.h"
#include "frame/statement_text.h"
#include "host/dispatch.h"
#include "host/errors.h"

namespace velmora {
namespace {

// The class runs outside any transaction: every statement takes effect at once.
constexpr host::TransactionAttribute kAttribute = host::TransactionAttribute::kNotSupported;
constexpr std::string_view kImportSource = "Velmora.clsDbUpdate::OrmManage_Import";

bool IsBlank(std::string_view text) { return ado::TrimSpace(text).empty(); }

// The owner of `table` in the source's catalogue, "" when the source has no such table.
std::string SourceOwner(ado::Connection& source, const std::string& table) {
  auto rows = source.Execute(std::string("select b.Name userName, a.Name TableName from sysobjects a inner join sysusers b  on a.uid= b.uid ") +
                                     " Where a.Name='" + frame::SqlText(table) + "'");
  return rows->HasRow() ? rows->Text("UserName") : std::string();
}

// A part of a four-part name: empty stays empty (the server's default applies).
std::string NamePart(const std::string& part) { return part.empty() ? part : frame::SqlName(part); }

// The table as the target reads it through the linked server.
std::string RemoteName(const std::string& database, const std::string& owner, const std::string& table) {
  return std::string(admin::kImportLinkName) + "." + NamePart(database) + "." + NamePart(owner) + "." +
         frame::SqlName(table);
}

}  // namespace

clsDbUpdate::clsDbUpdate() : frame_(std::make_unique<frame::PublicObject>()) {}

clsDbUpdate::~clsDbUpdate() = default;

// Opens its two connections itself (ImportTable) and raises nothing: the result dictionary
// carries the flag and the failure.
constexpr frame::MethodFrame kOrmManageImport{.attribute = kAttribute};

clsDbUpdate::Dictionary clsDbUpdate::OrmManage_Import(const std::string& sToParse, const std::string& sFromParse,
                                                      const std::string& strTableName) {
  auto result = HostDictionary::Create();
  try {
    frame::MethodCall call(*frame_, kOrmManageImport);
    bool copied = ImportTable(sToParse, sFromParse, strTableName);
    call.Finish();
    result->SetValue("RetFlag", Variant(copied));
    result->SetValue("RetInfo", Variant(""));
  } catch (...) {
    ComError caught = host::CaughtError(std::current_exception());
    result->SetValue("RetFlag", Variant(false));
    result->SetValue("RetInfo", Variant(std::to_string(caught.Number()) + "\r\n" +
                                        host::MaskPasswords(caught.Description())));
  }
  return result;
}

bool clsDbUpdate::ImportTable(const std::string& target, const std::string& source, const std::string& table) {
  if (IsBlank(source)) return false;
  frame_->InitializeCall(source);
  auto source_connection = frame_->OpenConnection();
  auto source_parts = admin::ParseConnectionString(frame_->Parse()->ConStr());
  if (IsBlank(target)) return false;
  frame_->InitializeCall(target);
  auto target_connection = frame_->OpenConnection();
  std::string database = source_parts->GetValue("Initial Catalog", Variant("")).ToString();
  std::string owner = SourceOwner(*source_connection, table);
  std::string name = admin::TargetTable(*target_connection, table, std::string(kImportSource));
  admin::CopyTableRows(*target_connection, name, RemoteName(database, owner, name),
                       admin::WorkTableName("#HR_Temp", std::chrono::system_clock::now()));
  return true;
}

constexpr frame::MethodFrame kSetDataBaseCheck{.attribute = kAttribute};

bool clsDbUpdate::SetDataBaseCheck(const std::string& sToParse, const std::string& sFromParse, int32_t lngIsCheck) {
  frame::MethodCall call(*frame_, kSetDataBaseCheck, sToParse);
  admin::SwitchForeignKeys(call.Connection(), lngIsCheck, "");
  admin::ManageImportLink(*frame_, sFromParse, call.SharedConnection(), lngIsCheck);
  return call.Return(false);
}

Variant clsDbUpdate::Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) {
  return Dispatch().Invoke(*this, member, kind, args);
}

const host::DispatchTable<clsDbUpdate>& clsDbUpdate::Dispatch() {
  using host::Args;
  using host::ValueKind;
  const host::ParamInfo to{"sToParse", ValueKind::kText};
  const host::ParamInfo from{"sFromParse", ValueKind::kText};
  static const auto table =
      host::DispatchTable<clsDbUpdate>()
          .Method("OrmManage_Import", {to, from, {"strTableName", ValueKind::kText}}, ValueKind::kDictionary,
                  [](clsDbUpdate& s, Args& a) {
                    return Variant(std::static_pointer_cast<Object>(
                        s.OrmManage_Import(a[0].ToString(), a[1].ToString(), a[2].ToString())));
                  })
          .Method("SetDataBaseCheck", {to, from, {"lngIsCheck", ValueKind::kNumber}}, ValueKind::kBoolean,
                  [](clsDbUpdate& s, Args& a) {
                    return Variant(s.SetDataBaseCheck(a[0].ToString(), a[1].ToString(), a[2].ToLong()));
                  });
  return table;
}

VELMORA_REGISTER_DISPATCH_CLASS("Velmora.clsDbUpdate", clsDbUpdate);

}  // namespace velmora
