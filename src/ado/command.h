// Command: a statement or stored procedure run on a connection, with input parameters that are
// appended, and removed one by one before the command is reused.
#ifndef VELMORA_ADO_COMMAND_H_
#define VELMORA_ADO_COMMAND_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ado/data_type.h"
#include "velmora/object.h"

namespace velmora::ado {

class Connection;
class Recordset;

enum class CommandType : int32_t { kText = 1, kStoredProc = 4 };
enum class ParameterDirection : int32_t { kInput = 1 };

class Parameter : public Object {
 public:
  Parameter(std::string name, DataType type, int32_t size, Variant value)
      : name_(std::move(name)), type_(type), size_(size), value_(std::move(value)) {}
  const std::string& Name() const { return name_; }
  DataType Type() const { return type_; }
  int32_t Size() const { return size_; }
  const Variant& Value() const { return value_; }
  void SetValue(Variant value) { value_ = std::move(value); }

  std::string_view TypeName() const override { return "Parameter"; }
  Variant Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) override;
  bool DefaultValue(Variant& out) const override;

 private:
  std::string name_;
  DataType type_;
  int32_t size_;
  Variant value_;
};

class Command : public Object {
 public:
  static std::shared_ptr<Command> Create();

  void SetActiveConnection(std::shared_ptr<Connection> connection) { connection_ = std::move(connection); }
  const std::shared_ptr<Connection>& ActiveConnection() const { return connection_; }
  void SetCommandText(std::string text) { text_ = std::move(text); }
  const std::string& CommandText() const { return text_; }
  void SetCommandType(CommandType type) { type_ = type; }
  CommandType GetCommandType() const { return type_; }
  // Seconds the command may wait for locks (0: without limit), whatever the connection's is.
  int32_t CommandTimeout() const { return timeout_; }
  void SetCommandTimeout(int32_t seconds) { timeout_ = seconds; }

  // A new input parameter; text values longer than `size` characters are refused at Execute.
  static std::shared_ptr<Parameter> CreateParameter(std::string name, DataType type, int32_t size, Variant value);
  void AppendParameter(std::shared_ptr<Parameter> parameter);
  // Removes the parameter at `index` (from 0); ComError kErrItemNotFound outside the list.
  void DeleteParameter(int32_t index);
  int32_t ParameterCount() const { return static_cast<int32_t>(parameters_.size()); }

  // Runs the command. A stored procedure returns nothing (nullptr); a text command returns its
  // result set, as Connection::Execute does. ComError without an open active connection.
  std::shared_ptr<Recordset> Execute();

  std::string_view TypeName() const override { return "Command"; }
  Variant Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) override;

 private:
  Command() = default;
  std::vector<Variant> ParameterValues() const;

  std::shared_ptr<Connection> connection_;
  std::string text_;
  CommandType type_ = CommandType::kText;
  int32_t timeout_ = 30;
  std::vector<std::shared_ptr<Parameter>> parameters_;
};

}  // namespace velmora::ado

#endif  // VELMORA_ADO_COMMAND_H_
