#include "admin/import_link.h"

#include "admin/connection_parts.h"
#include "ado/data_type.h"
#include "ado/recordset.h"
#include "host/dispatch.h"

namespace velmora::admin {
namespace {

void AddText(ado::Command& command, Variant value, int32_t size) {
  command.AppendParameter(ado::Command::CreateParameter("", ado::DataType::kVarChar, size, std::move(value)));
}

// Runs the stored procedure that `command` names with the parameters it holds, then clears them.
void RunProcedure(ado::Command& command, std::string_view name) {
  command.SetCommandText(std::string(name));
  command.Execute();
  ClearParameters(command);
}

void DropLink(ado::Command& command) {
  AddText(command, Variant(kImportLinkName), 128);
  AddText(command, Variant("droplogins"), 10);
  RunProcedure(command, "sp_dropserver");
}

void AddLink(ado::Command& command, const HostDictionary& parts) {
  AddText(command, Variant(kImportLinkName), 128);
  AddText(command, Variant(""), 128);
  AddText(command, Variant("SQLOLEDB"), 128);
  AddText(command, parts.GetValue("Data Source", Variant("")), 4000);
  RunProcedure(command, "sp_addlinkedserver");
  AddText(command, Variant(kImportLinkName), 128);
  AddText(command, Variant("false"), 8);
  AddText(command, Variant::Null(), 128);
  AddText(command, parts.GetValue("User ID", Variant("")), 128);
  AddText(command, parts.GetValue("Password", Variant("")), 128);
  RunProcedure(command, "sp_addlinkedsrvlogin");
}

}  // namespace

void ClearParameters(ado::Command& command) {
  while (command.ParameterCount() > 0) command.DeleteParameter(0);
}

void ManageImportLink(frame::PublicObject& frame, const std::string& source, const std::shared_ptr<ado::Connection>& target,
                      int32_t check) {
  frame.InitializeCall(source);
  auto parts = ParseConnectionString(frame.Parse()->ConStr());
  auto command = ado::Command::Create();
  command->SetActiveConnection(target);
  command->SetCommandType(ado::CommandType::kStoredProc);
  host::PutProperty(command, "CommandTimeout", Variant(0));  // no time limit
  bool exists =
      target->Execute("select 1 from master..sysservers where srvname='" + std::string(kImportLinkName) + "'")->HasRow();
  if (check != 0) {
    if (exists) DropLink(*command);
    return;
  }
  if (exists) DropLink(*command);
  AddLink(*command, *parts);
}

}  // namespace velmora::admin
