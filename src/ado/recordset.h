// Recordset: a client-side result set. Every row is held in memory, so the count is exact, the
// cursor moves back to the first row, and the recordset stays usable after its connection is
// closed or dropped. Also the in-memory recordset: append fields, Open, AddNew rows.
#ifndef VELMORA_ADO_RECORDSET_H_
#define VELMORA_ADO_RECORDSET_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ado/session.h"
#include "velmora/object.h"

namespace velmora::ado {

class Connection;
class Field;

class Recordset : public Object {
 public:
  // An open recordset over `result`, positioned on its first row. It keeps `connection` (may be
  // null) alive as its active connection.
  static std::shared_ptr<Recordset> FromResult(ResultSet result, std::shared_ptr<Connection> connection);
  // A closed recordset without fields, to be built in memory.
  static std::shared_ptr<Recordset> Create();
  // `rows`, or an open recordset without fields or rows when a statement produced none.
  static std::shared_ptr<Recordset> OrEmpty(std::shared_ptr<Recordset> rows);

  // Adds a field to a closed recordset. Names may repeat; lookups by name find the first.
  void AppendField(std::string name, DataType type, int32_t defined_size);
  // Opens an in-memory recordset with the appended fields and no rows.
  void Open();
  // Appends a row of Null values and makes it the current row.
  void AddNew();
  // Ends an edit; rows are written as they are set, so this only checks that a row is current.
  void Update();
  void Close();
  bool IsOpen() const { return open_; }

  // True when the recordset is open and stands on a row.
  bool HasRow() const { return open_ && position_ < rows_.RowCount(); }
  bool Eof() const;
  bool Bof() const;
  int32_t RecordCount() const;
  void MoveNext();
  void MoveFirst();

  int32_t FieldCount() const;
  // Position of the first field named `name` (letter case ignored), or -1.
  int32_t FieldIndex(std::string_view name) const;
  const ColumnInfo& Column(int32_t index) const;
  // A field object bound to this recordset; ComError kErrItemNotFound when there is none.
  std::shared_ptr<Field> GetField(std::string_view name);
  std::shared_ptr<Field> GetField(int32_t index);

  // The current row's value; ComError kErrNoCurrentRecord at EOF or BOF.
  Variant Value(int32_t index) const;
  Variant Value(std::string_view name) const;
  // The current row's value in `column` as text, Null read as ""; raises as Value does.
  std::string Text(std::string_view column) const;
  void SetValue(int32_t index, Variant value);

  // The held rows, for a reader that walks every row without moving the cursor or making
  // Variants.
  const RowStore& HeldRows() const { return rows_; }

  const std::shared_ptr<Connection>& ActiveConnection() const { return connection_; }

  std::string_view TypeName() const override { return "Recordset"; }
  Variant Invoke(std::string_view member, InvokeKind kind, std::vector<Variant>& args) override;

 private:
  Recordset() = default;
  void RequireOpen() const;
  void RequireCurrentRow() const;
  int32_t RequireFieldIndex(const Variant& key) const;

  std::vector<ColumnInfo> columns_;
  RowStore rows_;
  size_t position_ = 0;
  bool open_ = false;
  std::shared_ptr<Connection> connection_;
};

}  // namespace velmora::ado

#endif  // VELMORA_ADO_RECORDSET_H_
