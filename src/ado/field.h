// Field: one column of a recordset, seen at the recordset's current row. It stands for its
// current value (DefaultValue), so a HostDictionary given a field stores the value.
#ifndef VELMORA_ADO_FIELD_H_
#define VELMORA_ADO_FIELD_H_

#include <cstdint>
#include <memory>
#include <string>

#include "ado/data_type.h"
#include "velmora/object.h"

namespace velmora::ado {

class Recordset;

class Field : public Object {
 public:
  Field(std::shared_ptr<Recordset> recordset, int32_t index);

  const std::string& Name() const;
  DataType Type() const;
  int32_t DefinedSize() const;
  // The value at the current row; ComError kErrNoCurrentRecord when there is none.
  Variant Value() const;
  void SetValue(Variant value);

  std::string_view TypeName() const override { return "Field"; }
  Variant Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) override;
  bool DefaultValue(Variant& out) const override;

 private:
  std::shared_ptr<Recordset> recordset_;
  int32_t index_;
};

// The Fields collection of a recordset, for late-bound callers: Count, Item, Append.
class Fields : public Object {
 public:
  explicit Fields(std::shared_ptr<Recordset> recordset) : recordset_(std::move(recordset)) {}
  std::string_view TypeName() const override { return "Fields"; }
  Variant Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) override;

 private:
  std::shared_ptr<Recordset> recordset_;
};

}  // namespace velmora::ado

#endif  // VELMORA_ADO_FIELD_H_
