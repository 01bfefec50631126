// RowStore: the rows of a client-side result, held compactly. A cell takes eight bytes: numbers,
// Booleans and dates inline, text and identifiers in large shared blocks (a text repeated from
// the row above in the same column is stored once), Null for nothing more. Variants are made
// only when a caller reads a value; readers that walk every cell (the JSON writer) read cells
// as they are stored.
#ifndef VELMORA_ADO_ROW_STORE_H_
#define VELMORA_ADO_ROW_STORE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "velmora/variant.h"

namespace velmora::ado {

// The sixteen bytes of an identifier, in the order its text form writes them.
using GuidBytes = std::array<uint8_t, 16>;

// A held cell read without making a Variant: its kind and its number or text. Its text stays
// valid while the store it came from lives and the cell is not set again.
class CellView {
 public:
  VarType Type() const { return type_; }
  // Raw access, only valid for the matching Type(), as Variant's As* functions.
  bool AsBool() const { return boxed_ ? boxed_->AsBool() : whole_ != 0; }
  int16_t AsInteger() const { return boxed_ ? boxed_->AsInteger() : static_cast<int16_t>(whole_); }
  int32_t AsLong() const { return boxed_ ? boxed_->AsLong() : static_cast<int32_t>(whole_); }
  double AsDouble() const { return boxed_ ? boxed_->AsDouble() : real_; }
  Date AsDate() const { return boxed_ ? boxed_->AsDate() : Date{real_}; }
  std::string_view AsText() const;
  // The value as Field.Value returns it.
  Variant ToVariant() const;

 private:
  friend class RowStore;
  VarType type_ = VarType::kEmpty;
  bool guid_ = false;  // a text kept as identifier bytes, written out on reading
  uint8_t scale_ = 0;  // of an inline decimal
  int64_t whole_ = 0;  // Boolean, integers, currency, decimal mantissa
  double real_ = 0;    // double, date
  std::string_view text_;
  const Variant* boxed_ = nullptr;  // a value kept as a Variant: objects, wide numbers
  std::array<char, 38> guid_text_{};
};

class RowStore {
 public:
  RowStore() = default;  // without columns, and so without rows
  // A store for rows of `columns` cells.
  explicit RowStore(size_t columns);
  RowStore(RowStore&&) noexcept;
  RowStore& operator=(RowStore&&) noexcept;
  RowStore(const RowStore&) = delete;
  RowStore& operator=(const RowStore&) = delete;
  ~RowStore();

  size_t ColumnCount() const { return columns_; }
  // Whole rows held; a row being filled is not counted until its last cell.
  size_t RowCount() const { return row_count_; }
  // Drops every row, keeping the columns.
  void Clear();

  // Filling: cells are appended in row order, each row with ColumnCount() cells.
  void AppendNull();
  void AppendBool(bool value);
  void AppendInteger(int16_t value);
  void AppendLong(int32_t value);
  void AppendDouble(double value);
  void AppendDate(Date value);
  void AppendCurrency(Currency value);
  void AppendDecimal(const Decimal& value);
  void AppendText(std::string_view text);
  // An identifier, read back as its braced upper-case text.
  void AppendGuid(const GuidBytes& bytes);
  // Any value, as it stands.
  void Append(Variant value);
  // A whole row of Nulls.
  void AppendNullRow();

  // `row` below RowCount(), `column` below ColumnCount().
  CellView Cell(size_t row, size_t column) const;
  Variant Value(size_t row, size_t column) const { return Cell(row, column).ToVariant(); }
  void SetValue(size_t row, size_t column, Variant value);

 private:
  // A cell's eight bytes: a double as it stands, or a tagged value in the space of the negative
  // quiet NaNs (a double whose bits fall there is kept boxed).
  using Bits = uint64_t;

  void Push(Bits cell);
  // The bits of `value` for a cell of `column`; a text or identifier is added to the blocks.
  Bits Encode(Variant&& value, size_t column, Bits replaced);
  Bits EncodeReal(double value, VarType kind, size_t column);
  Bits EncodeText(std::string_view text, size_t column);
  Bits EncodeGuid(const GuidBytes& bytes, size_t column);
  // Keeps `value` aside, in the place of `replaced` when that was kept aside too.
  Bits Box(Variant value, Bits replaced);
  // Room for `size` bytes in the blocks, its address in `where`; null when the blocks can
  // address no more.
  char* Reserve(size_t size, Bits& where);
  const char* At(Bits payload) const;

  size_t columns_ = 0;
  size_t row_count_ = 0;
  size_t filled_ = 0;  // cells of the row being filled
  std::deque<Bits> cells_;
  std::vector<std::unique_ptr<char[]>> blocks_;
  size_t current_ = 0;     // the block being filled, when block_size_ > 0
  size_t block_size_ = 0;
  size_t block_used_ = 0;
  std::vector<Variant> boxed_;
  // Per column: what a plain double means there (kDouble or kDate; kEmpty before the first),
  // and the last text or identifier appended, so that a repeat is stored once.
  std::vector<VarType> real_kinds_;
  std::vector<Bits> above_;
};

}  // namespace velmora::ado

#endif  // VELMORA_ADO_ROW_STORE_H_
