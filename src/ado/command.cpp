#include "ado/command.h"

#include "ado/connection.h"
#include "ado/errors.h"
#include "ado/invoke_support.h"
#include "ado/recordset.h"
#include "ado/trace.h"
#include "host/text_case.h"

namespace velmora::ado {
namespace {

// Characters, not bytes, of a UTF-8 text.
size_t CharacterCount(const std::string& text) {
  size_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

}  // namespace

bool Parameter::DefaultValue(Variant& out) const {
  out = value_;
  return true;
}

Variant Parameter::Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) {
  if (host::EqualsNoCase(member, "Value") || member.empty()) {
    if (kind == InvokeKind::kPropertyPut) return SetValue(AssignedValue(args)), Variant();
    return value_;
  }
  if (host::EqualsNoCase(member, "Name")) return Variant(name_);
  if (host::EqualsNoCase(member, "Type")) return static_cast<int32_t>(type_);
  if (host::EqualsNoCase(member, "Size")) return size_;
  RaiseNoSuchMember(TypeName(), member);
}

std::shared_ptr<Command> Command::Create() { return std::shared_ptr<Command>(new Command); }

std::shared_ptr<Parameter> Command::CreateParameter(std::string name, DataType type, int32_t size, Variant value) {
  return std::make_shared<Parameter>(std::move(name), type, size, ValueOf(value));
}

void Command::AppendParameter(std::shared_ptr<Parameter> parameter) { parameters_.push_back(std::move(parameter)); }

void Command::DeleteParameter(int32_t index) {
  if (index < 0 || index >= ParameterCount()) {
    RaiseAdoError(kErrItemNotFound, "The command has no parameter number " + std::to_string(index) + ".");
  }
  parameters_.erase(parameters_.begin() + index);
}

std::vector<Variant> Command::ParameterValues() const {
  std::vector<Variant> values;
  for (const auto& parameter : parameters_) {
    const Variant& value = parameter->Value();
    if (value.IsNull() || value.IsEmpty()) {
      values.push_back(Variant::Null());
      continue;
    }
    std::string text = value.ToString();
    if (parameter->Size() > 0 && CharacterCount(text) > static_cast<size_t>(parameter->Size())) {
      RaiseAdoError(kErrInvalidArgument, "The value of parameter \"" + parameter->Name() + "\" is longer than its " +
                                             std::to_string(parameter->Size()) + " characters.");
    }
    values.emplace_back(std::move(text));
  }
  return values;
}

std::shared_ptr<Recordset> Command::Execute() {
  if (!connection_ || !connection_->IsOpen()) {
    RaiseAdoError(kErrObjectClosed, "The command has no open connection to run on.");
  }
  if (type_ == CommandType::kText) return connection_->Execute(text_, timeout_);
  std::vector<Variant> values = ParameterValues();
  TraceProcedure(connection_->Number(), text_, values);
  Session& session = connection_->OpenSession();
  session.SetCommandTimeout(timeout_);
  session.ExecuteProcedure(text_, values);
  return nullptr;
}

Variant Command::Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) {
  bool put = kind == InvokeKind::kPropertyPut;
  if (host::EqualsNoCase(member, "ActiveConnection")) {
    if (put) {
      auto connection = std::dynamic_pointer_cast<Connection>(args.empty() ? nullptr : args.back().ToObject());
      if (!connection) RaiseAdoError(kErrInvalidArgument, "ActiveConnection must be a Connection object.");
      return SetActiveConnection(connection), Variant();
    }
    return Variant(std::static_pointer_cast<Object>(connection_));
  }
  if (host::EqualsNoCase(member, "CommandText")) {
    if (put) return SetCommandText(AssignedValue(args).ToString()), Variant();
    return Variant(text_);
  }
  if (host::EqualsNoCase(member, "CommandType")) {
    if (put) return SetCommandType(static_cast<CommandType>(AssignedValue(args).ToLong())), Variant();
    return static_cast<int32_t>(type_);
  }
  if (host::EqualsNoCase(member, "CommandTimeout")) {
    if (put) return SetCommandTimeout(AssignedValue(args).ToLong()), Variant();
    return timeout_;
  }
  if (host::EqualsNoCase(member, "CreateParameter")) {
    auto parameter = CreateParameter(HasArgument(args, 0) ? Argument(args, 0).ToString() : "",
                                     HasArgument(args, 1) ? static_cast<DataType>(Argument(args, 1).ToLong()) : DataType::kVarChar,
                                     HasArgument(args, 3) ? Argument(args, 3).ToLong() : 0,
                                     args.size() > 4 ? args[4] : Variant::Null());
    return Variant(std::static_pointer_cast<Object>(parameter));
  }
  if (host::EqualsNoCase(member, "Append")) {
    auto parameter = std::dynamic_pointer_cast<Parameter>(Argument(args, 0).ToObject());
    if (!parameter) RaiseAdoError(kErrInvalidArgument, "Only a Parameter object can be appended to a command.");
    return AppendParameter(parameter), Variant();
  }
  if (host::EqualsNoCase(member, "Delete")) return DeleteParameter(Argument(args, 0).ToLong()), Variant();
  if (host::EqualsNoCase(member, "Count")) return ParameterCount();
  if (host::EqualsNoCase(member, "Parameters")) {
    if (args.empty()) return Variant(shared_from_this());
    int32_t index = Argument(args, 0).ToLong();
    if (index < 0 || index >= ParameterCount()) DeleteParameter(index);  // raises the not-found error
    return Variant(std::static_pointer_cast<Object>(parameters_[static_cast<size_t>(index)]));
  }
  if (host::EqualsNoCase(member, "Execute")) {
    std::shared_ptr<Recordset> result = Execute();
    return result ? Variant(std::static_pointer_cast<Object>(result)) : Variant();
  }
  RaiseNoSuchMember(TypeName(), member);
}

}  // namespace velmora::ado
