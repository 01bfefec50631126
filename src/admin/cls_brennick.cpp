// clsBrennick: the host bridges reached through the server, object creation by ProgID, and the
// plan year.
#include "velmora/cls_brennick.h"

#include "admin/call_frame.h"
#include "admin/plan_year.h"
#include "frame/method_scope.h"
#include "host/dispatch.h"
#include "host/errors.h"
#include "velmora/com_error.h"
#include "velmora/registry.h"

namespace velmora {
namespace {

constexpr host::TransactionAttribute kAttribute = host::TransactionAttribute::kRequired;
constexpr std::string_view kOrmManageProgId = "Brennick.OrmManage";
constexpr std::string_view kHrComInfoProgId = "Brennick.HrComInfo";

// The permission bridge's language code of a language id.
std::string_view BridgeLanguage(std::string_view language_id) {
  if (language_id == "CHT") return "zh-CHT";
  if (language_id == "EN") return "en";
  return "zh-CHS";
}

// The object a ProgID names, nullptr when Empty came back.
std::shared_ptr<Object> ObjectOf(const Variant& value) { return value.IsObject() ? value.ToObject() : nullptr; }

}  // namespace

clsBrennick::clsBrennick() : frame_(std::make_unique<admin::CallFrame>()) {}

clsBrennick::~clsBrennick() = default;

Variant clsBrennick::CreateObj(const std::string& objStr) {
  try {
    return Variant(CreateObject(objStr));
  } catch (...) {
    return Variant();
  }
}

bool clsBrennick::OrmManage_SealSystem(const std::string& sParse) {
  frame::MethodScope scope(kAttribute);
  try {
    CallByName(ObjectOf(CreateObj(std::string(kOrmManageProgId))), "SealSystem", InvokeKind::kMethod,
               {Variant(sParse)});
  } catch (...) {
    throw host::LocatedError("clsBrennick.OrmManage_SealSystem", host::CaughtError(std::current_exception()),
                             frame_->Localize("操作失败!"));
  }
  return scope.Return(true);
}

bool clsBrennick::OrmManage_OrmManageSet(const std::string& sYear, const std::string& sParse) {
  frame::MethodScope scope(kAttribute);
  try {
    CallByName(ObjectOf(CreateObj(std::string(kOrmManageProgId))), "OrmManageSet", InvokeKind::kMethod,
               {Variant(sYear), Variant(sParse)});
  } catch (...) {
    throw host::LocatedError("clsBrennick.OrmManage_OrmManageSet", host::CaughtError(std::current_exception()),
                             frame_->Localize("操作失败!"));
  }
  return scope.Return(true);
}

std::string clsBrennick::OrmManage_GetOrmInfo(const std::string& sKey) {
  try {
    frame::MethodScope scope(kAttribute);
    std::string answer = CallByName(ObjectOf(CreateObj(std::string(kOrmManageProgId))), "GetOrmInfo",
                                    InvokeKind::kMethod, {Variant(sKey)})
                             .ToString();
    return scope.Return(answer);
  } catch (...) {
    return "False";
  }
}

bool clsBrennick::HrComInfo_ValidatePermission(const std::string& sParse, const std::string& sUserName,
                                               const std::string& FunPoint) {
  frame::MethodScope scope(kAttribute);
  frame_->InitializeCall(sParse);
  std::string language(BridgeLanguage(frame_->LanguageId()));
  std::string connect = frame_->Parse()->GetProperty("ConnectString");
  bool allowed = false;
  try {
    allowed = CallByName(ObjectOf(CreateObj(std::string(kHrComInfoProgId))), "ValidatePermission",
                         InvokeKind::kMethod, {Variant(language), Variant(connect), Variant(sUserName), Variant(FunPoint)})
                  .ToBool();
  } catch (...) {
    ComError caught = host::CaughtError(std::current_exception());
    throw host::LocatedError("clsBrennick.HrComInfo_ValidatePermission", caught, caught.Description(), false);
  }
  return scope.Return(allowed);
}

bool clsBrennick::DBPlanManageSet(const std::string& sYear, const std::string& sDsn) {
  // The handler's SetComplete keeps a first batch that succeeded when the second fails.
  frame::MethodScope scope(kAttribute, host::ErrorOutcome::kKeepVotesOnError);
  scope.SetAbort();
  frame_->InitializeCall(sDsn);
  auto connection = frame_->OpenConnection();
  try {
    connection->Execute(admin::PlanYearBatch(sYear));
    connection->Execute(admin::PlanSettingsBatch(sYear));
  } catch (...) {
    ComError caught = host::CaughtError(std::current_exception());
    scope.SetComplete();
    connection.reset();
    throw host::LocatedError("Velmora.clsBrennick", caught, frame_->Localize("操作失败!"));
  }
  scope.SetComplete();
  connection.reset();
  return scope.Return(true);
}

Variant clsBrennick::Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) {
  return Dispatch().Invoke(*this, member, kind, args);
}

const host::DispatchTable<clsBrennick>& clsBrennick::Dispatch() {
  using host::Args;
  using host::ValueKind;
  auto text = [](const char* name) { return host::ParamInfo{name, ValueKind::kText}; };
  static const auto table =
      host::DispatchTable<clsBrennick>()
          .Method("CreateObj", {text("objStr")}, ValueKind::kVariant,
                  [](clsBrennick& s, Args& a) { return s.CreateObj(a[0].ToString()); })
          .Method("OrmManage_SealSystem", {text("sParse")}, ValueKind::kBoolean,
                  [](clsBrennick& s, Args& a) { return Variant(s.OrmManage_SealSystem(a[0].ToString())); })
          .Method("OrmManage_OrmManageSet", {text("sYear"), text("sParse")}, ValueKind::kBoolean,
                  [](clsBrennick& s, Args& a) {
                    return Variant(s.OrmManage_OrmManageSet(a[0].ToString(), a[1].ToString()));
                  })
          .Method("OrmManage_GetOrmInfo", {text("sKey")}, ValueKind::kText,
                  [](clsBrennick& s, Args& a) { return Variant(s.OrmManage_GetOrmInfo(a[0].ToString())); })
          .Method("HrComInfo_ValidatePermission", {text("sParse"), text("sUserName"), text("FunPoint")},
                  ValueKind::kBoolean,
                  [](clsBrennick& s, Args& a) {
                    return Variant(s.HrComInfo_ValidatePermission(a[0].ToString(), a[1].ToString(), a[2].ToString()));
                  })
          .Method("DBPlanManageSet", {text("sYear"), text("sDsn")}, ValueKind::kBoolean,
                  [](clsBrennick& s, Args& a) { return Variant(s.DBPlanManageSet(a[0].ToString(), a[1].ToString())); });
  return table;
}

VELMORA_REGISTER_DISPATCH_CLASS("Velmora.clsBrennick", clsBrennick);

}  // namespace velmora
