/*
 * Exposes a recordset's columns to late-bound callers. Each Field reads and writes through its
 * shared recordset at a fixed column index, so it shows whatever row is current, and Fields looks
 * fields up in the same recordset.
 */
#include "ado/field.h"

#include "ado/errors.h"
#include "ado/invoke_support.h"
#include "ado/recordset.h"
#include "host/text_case.h"

namespace velmora::ado {

Field::Field(std::shared_ptr<Recordset> recordset, int32_t index) : recordset_(std::move(recordset)), index_(index) {}

const std::string& Field::Name() const { return recordset_->Column(index_).name; }
DataType Field::Type() const { return recordset_->Column(index_).type; }
int32_t Field::DefinedSize() const { return recordset_->Column(index_).defined_size; }
Variant Field::Value() const { return recordset_->Value(index_); }
void Field::SetValue(Variant value) { recordset_->SetValue(index_, std::move(value)); }

// A ComError, such as no current record, gives false, and ValueOf then keeps the field object
// itself instead of a value.
bool Field::DefaultValue(Variant& out) const {
  try {
    out = Value();
    return true;
  } catch (const ComError&) {
    return false;
  }
}

Variant Field::Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) {
  // An empty member name is the default member, so the field reads and assigns as its value.
  if (host::EqualsNoCase(member, "Value") || member.empty()) {
    // A property put takes the last argument as the new value and returns Empty.
    if (kind == InvokeKind::kPropertyPut) return SetValue(AssignedValue(args)), Variant();
    return Value();
  }
  if (host::EqualsNoCase(member, "Name")) return Variant(Name());
  if (host::EqualsNoCase(member, "Type")) return static_cast<int32_t>(Type());
  if (host::EqualsNoCase(member, "DefinedSize")) return DefinedSize();
  RaiseNoSuchMember(TypeName(), member);
}

Variant Fields::Invoke(std::string_view member, InvokeKind /*kind*/, std::vector<Variant>& args) {
  if (host::EqualsNoCase(member, "Count")) return recordset_->FieldCount();
  if (host::EqualsNoCase(member, "Item") || member.empty()) {
    // A Field passed as the key is first replaced by its value, so a field holding text selects by
    // name.
    Variant key = ValueOf(Argument(args, 0));
    if (key.Type() == VarType::kString) return Variant(std::static_pointer_cast<Object>(recordset_->GetField(key.AsString())));
    return Variant(std::static_pointer_cast<Object>(recordset_->GetField(key.ToLong())));
  }
  if (host::EqualsNoCase(member, "Append")) {
    // A missing or Empty type gives wide text, and a missing or Empty size gives 0.
    DataType type = HasArgument(args, 1) ? static_cast<DataType>(Argument(args, 1).ToLong()) : DataType::kVarWChar;
    int32_t size = HasArgument(args, 2) ? Argument(args, 2).ToLong() : 0;
    recordset_->AppendField(Argument(args, 0).ToString(), type, size);
    return Variant();
  }
  RaiseNoSuchMember(TypeName(), member);
}

}  // namespace velmora::ado
