#include "ado/recordset.h"

#include <string>

#include "ado/connection.h"
#include "ado/errors.h"
#include "ado/field.h"
#include "ado/invoke_support.h"
#include "host/text_case.h"
#include "velmora/host_dictionary.h"

namespace velmora::ado {

std::shared_ptr<Recordset> Recordset::FromResult(ResultSet result, std::shared_ptr<Connection> connection) {
  std::shared_ptr<Recordset> recordset(new Recordset);
  recordset->columns_ = std::move(result.columns);
  recordset->rows_ = std::move(result.rows);
  if (recordset->rows_.RowCount() == 0) recordset->rows_ = RowStore(recordset->columns_.size());
  recordset->connection_ = std::move(connection);
  recordset->open_ = true;
  return recordset;
}

std::shared_ptr<Recordset> Recordset::Create() { return std::shared_ptr<Recordset>(new Recordset); }

std::shared_ptr<Recordset> Recordset::OrEmpty(std::shared_ptr<Recordset> rows) {
  if (rows) return rows;
  rows = Create();
  rows->Open();
  return rows;
}

void Recordset::AppendField(std::string name, DataType type, int32_t defined_size) {
  if (open_) RaiseAdoError(kErrInvalidArgument, "Fields can only be appended to a closed recordset.");
  columns_.push_back({std::move(name), type, defined_size});
}

void Recordset::Open() {
  if (open_) RaiseAdoError(kErrInvalidArgument, "The recordset is already open.");
  rows_ = RowStore(columns_.size());
  position_ = 0;
  open_ = true;
}

void Recordset::AddNew() {
  RequireOpen();
  rows_.AppendNullRow();
  position_ = rows_.RowCount() - 1;
}

void Recordset::Update() { RequireCurrentRow(); }

void Recordset::Close() {
  open_ = false;
  rows_.Clear();
  position_ = 0;
}

bool Recordset::Eof() const {
  RequireOpen();
  return position_ >= rows_.RowCount();
}

bool Recordset::Bof() const {
  RequireOpen();
  return rows_.RowCount() == 0;
}

int32_t Recordset::RecordCount() const {
  RequireOpen();
  return static_cast<int32_t>(rows_.RowCount());
}

void Recordset::MoveNext() {
  RequireCurrentRow();
  ++position_;
}

void Recordset::MoveFirst() {
  RequireOpen();
  position_ = 0;
}

int32_t Recordset::FieldCount() const { return static_cast<int32_t>(columns_.size()); }

int32_t Recordset::FieldIndex(std::string_view name) const {
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (host::EqualsNoCase(columns_[i].name, name)) return static_cast<int32_t>(i);
  }
  return -1;
}

const ColumnInfo& Recordset::Column(int32_t index) const {
  if (index < 0 || index >= FieldCount()) {
    RaiseAdoError(kErrItemNotFound, "The recordset has no field number " + std::to_string(index) + ".");
  }
  return columns_[static_cast<size_t>(index)];
}

std::shared_ptr<Field> Recordset::GetField(std::string_view name) {
  int32_t index = FieldIndex(name);
  if (index < 0) RaiseAdoError(kErrItemNotFound, "The recordset has no field named \"" + std::string(name) + "\".");
  return GetField(index);
}

std::shared_ptr<Field> Recordset::GetField(int32_t index) {
  Column(index);
  return std::make_shared<Field>(std::static_pointer_cast<Recordset>(shared_from_this()), index);
}

Variant Recordset::Value(int32_t index) const {
  Column(index);
  RequireCurrentRow();
  return rows_.Value(position_, static_cast<size_t>(index));
}

std::string Recordset::Text(std::string_view column) const {
  return HostUtility::ValueOrDefault(Value(column), Variant("")).ToString();
}

Variant Recordset::Value(std::string_view name) const {
  int32_t index = FieldIndex(name);
  if (index < 0) RaiseAdoError(kErrItemNotFound, "The recordset has no field named \"" + std::string(name) + "\".");
  return Value(index);
}

void Recordset::SetValue(int32_t index, Variant value) {
  Column(index);
  RequireCurrentRow();
  rows_.SetValue(position_, static_cast<size_t>(index), std::move(value));
}

void Recordset::RequireOpen() const {
  if (!open_) RaiseAdoError(kErrObjectClosed, "Operation is not allowed when the recordset is closed.");
}

void Recordset::RequireCurrentRow() const {
  RequireOpen();
  if (position_ >= rows_.RowCount()) {
    RaiseAdoError(kErrNoCurrentRecord,
                  "Either BOF or EOF is True, or the current record has been deleted; there is no current row.");
  }
}

int32_t Recordset::RequireFieldIndex(const Variant& key) const {
  Variant resolved = ValueOf(key);
  if (resolved.Type() == VarType::kString) {
    int32_t index = FieldIndex(resolved.AsString());
    if (index < 0) RaiseAdoError(kErrItemNotFound, "The recordset has no field named \"" + resolved.AsString() + "\".");
    return index;
  }
  int32_t index = resolved.ToLong();
  Column(index);
  return index;
}

Variant Recordset::Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) {
  auto self = std::static_pointer_cast<Recordset>(shared_from_this());
  if (host::EqualsNoCase(member, "EOF")) return Eof();
  if (host::EqualsNoCase(member, "BOF")) return Bof();
  if (host::EqualsNoCase(member, "RecordCount")) return RecordCount();
  if (host::EqualsNoCase(member, "State")) return static_cast<int32_t>(open_ ? 1 : 0);
  if (host::EqualsNoCase(member, "MoveNext")) return MoveNext(), Variant();
  if (host::EqualsNoCase(member, "MoveFirst")) return MoveFirst(), Variant();
  if (host::EqualsNoCase(member, "Close")) return Close(), Variant();
  if (host::EqualsNoCase(member, "Open")) return Open(), Variant();
  if (host::EqualsNoCase(member, "AddNew")) return AddNew(), Variant();
  if (host::EqualsNoCase(member, "Update")) return Update(), Variant();
  if (host::EqualsNoCase(member, "ActiveConnection")) return Variant(std::static_pointer_cast<Object>(connection_));
  if (host::EqualsNoCase(member, "Fields") && args.empty()) return Variant(std::make_shared<Fields>(self));
  if (host::EqualsNoCase(member, "Fields") || host::EqualsNoCase(member, "Collect") || member.empty()) {
    int32_t index = RequireFieldIndex(Argument(args, 0));
    if (kind == InvokeKind::kPropertyPut) return SetValue(index, AssignedValue(args)), Variant();
    if (host::EqualsNoCase(member, "Collect")) return Value(index);
    return Variant(std::static_pointer_cast<Object>(GetField(index)));
  }
  RaiseNoSuchMember(TypeName(), member);
}

}  // namespace velmora::ado
