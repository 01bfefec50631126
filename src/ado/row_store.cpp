#include "ado/row_store.h"

#include <bit>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "ado/value_conversion.h"

namespace velmora::ado {
namespace {

// A tagged cell: the sign, all exponent bits and the quiet bit set (a NaN no arithmetic makes
// but the one default NaN, which is boxed like every double in this space), then a three-bit
// tag and a 48-bit payload.
constexpr uint64_t kTaggedMask = 0xFFF8'0000'0000'0000;
constexpr int kPayloadBits = 48;
constexpr uint64_t kPayloadMask = (uint64_t{1} << kPayloadBits) - 1;

enum Tag : uint64_t {
  kScalar = 0,    // payload: the VarType above a 32-bit value (Empty, Null, Boolean, integers)
  kText = 1,      // payload: block and offset of a length-prefixed text
  kGuid = 2,      // payload: block and offset of sixteen identifier bytes
  kBoxed = 3,     // payload: index of a Variant kept aside
  kDecimal = 4,   // payload: a 5-bit scale above a 43-bit mantissa
  kCurrency = 5,  // payload: the 48-bit scaled amount
};


constexpr int kDecimalMantissaBits = 43;
constexpr int kMaxInlineScale = 31;

// Blocks grow from small (results of a row or two are the most common) to this size; a text
// longer than a quarter of it gets a block of its own.
constexpr size_t kFirstBlockSize = 1024;
constexpr size_t kMaxBlockSize = 64 * 1024;
constexpr size_t kMaxBlocks = 1 << 16;

constexpr bool IsTagged(uint64_t bits) { return (bits & kTaggedMask) == kTaggedMask; }
constexpr Tag TagOf(uint64_t bits) { return static_cast<Tag>((bits >> kPayloadBits) & 7); }
constexpr uint64_t PayloadOf(uint64_t bits) { return bits & kPayloadMask; }
constexpr uint64_t Tagged(Tag tag, uint64_t payload) {
  return kTaggedMask | (static_cast<uint64_t>(tag) << kPayloadBits) | (payload & kPayloadMask);
}
constexpr uint64_t Scalar(VarType type, uint32_t value) {
  return Tagged(kScalar, (static_cast<uint64_t>(type) << 32) | value);
}

// Bits no cell holds, returned for "keep the value aside instead".
constexpr uint64_t kNoRoom = Scalar(static_cast<VarType>(0xFF), 0);

constexpr int64_t SignExtended(uint64_t payload, int bits) {
  return static_cast<int64_t>(payload << (64 - bits)) >> (64 - bits);
}
constexpr bool FitsSigned(Int128 value, int bits) {
  return value >= -(Int128{1} << (bits - 1)) && value < (Int128{1} << (bits - 1));
}

// Text lengths are written before the text, seven bits a byte.
size_t LengthPrefixSize(size_t length) {
  size_t size = 1;
  while (length >= 0x80) {
    length >>= 7;
    ++size;
  }
  return size;
}

char* WriteLength(char* out, size_t length) {
  while (length >= 0x80) {
    *out++ = static_cast<char>((length & 0x7F) | 0x80);
    length >>= 7;
  }
  *out++ = static_cast<char>(length);
  return out;
}

std::string_view ReadText(const char* at) {
  size_t length = 0;
  int shift = 0;
  for (;;) {
    auto byte = static_cast<uint8_t>(*at++);
    length |= static_cast<size_t>(byte & 0x7F) << shift;
    if (byte < 0x80) break;
    shift += 7;
  }
  return {at, length};
}

}  // namespace

std::string_view CellView::AsText() const {
  if (boxed_) return boxed_->AsString();
  if (guid_) return {guid_text_.data(), guid_text_.size()};
  return text_;
}

Variant CellView::ToVariant() const {
  if (boxed_) return *boxed_;
  switch (type_) {
    case VarType::kEmpty: return Variant();
    case VarType::kNull: return Variant::Null();
    case VarType::kBoolean: return Variant(whole_ != 0);
    case VarType::kInteger: return Variant(static_cast<int16_t>(whole_));
    case VarType::kLong: return Variant(static_cast<int32_t>(whole_));
    case VarType::kDouble: return Variant(real_);
    case VarType::kCurrency: return Variant(Currency{whole_});
    case VarType::kDecimal: return Variant(Decimal{whole_, scale_});
    case VarType::kDate: return Variant(Date{real_});
    case VarType::kString: return Variant(AsText());
    case VarType::kObject: break;  // always boxed
  }
  return Variant();
}

RowStore::RowStore(size_t columns) : columns_(columns), real_kinds_(columns, VarType::kEmpty), above_(columns, 0) {}
RowStore::RowStore(RowStore&&) noexcept = default;
RowStore& RowStore::operator=(RowStore&&) noexcept = default;
RowStore::~RowStore() = default;

void RowStore::Clear() {
  row_count_ = 0;
  filled_ = 0;
  cells_.clear();
  boxed_.clear();
  real_kinds_.assign(columns_, VarType::kEmpty);
  above_.assign(columns_, 0);
  // The block being filled is kept for the next rows.
  if (block_size_ > 0) {
    std::swap(blocks_.front(), blocks_[current_]);
    blocks_.resize(1);
    current_ = 0;
    block_used_ = 0;
  } else {
    blocks_.clear();
  }
}

void RowStore::Push(Bits cell) {
  cells_.push_back(cell);
  if (++filled_ == columns_) {
    filled_ = 0;
    ++row_count_;
  }
}

void RowStore::AppendNull() { Push(Scalar(VarType::kNull, 0)); }
void RowStore::AppendBool(bool value) { Push(Scalar(VarType::kBoolean, value ? 1 : 0)); }
void RowStore::AppendInteger(int16_t value) {
  Push(Scalar(VarType::kInteger, static_cast<uint32_t>(static_cast<int32_t>(value))));
}
void RowStore::AppendLong(int32_t value) { Push(Scalar(VarType::kLong, static_cast<uint32_t>(value))); }
void RowStore::AppendDouble(double value) {
  Bits bits = EncodeReal(value, VarType::kDouble, filled_);
  Push(bits != kNoRoom ? bits : Box(Variant(value), kNoRoom));
}
void RowStore::AppendDate(Date value) {
  Bits bits = EncodeReal(value.serial, VarType::kDate, filled_);
  Push(bits != kNoRoom ? bits : Box(Variant(value), kNoRoom));
}
void RowStore::AppendCurrency(Currency value) { Push(Encode(Variant(value), filled_, kNoRoom)); }
void RowStore::AppendDecimal(const Decimal& value) { Push(Encode(Variant(value), filled_, kNoRoom)); }
void RowStore::AppendText(std::string_view text) {
  Bits bits = EncodeText(text, filled_);
  Push(bits != kNoRoom ? bits : Box(Variant(text), kNoRoom));
}
void RowStore::AppendGuid(const GuidBytes& bytes) {
  Bits bits = EncodeGuid(bytes, filled_);
  if (bits == kNoRoom) {
    char text[38];
    WriteGuid(bytes, text);
    bits = Box(Variant(std::string_view(text, sizeof text)), kNoRoom);
  }
  Push(bits);
}
void RowStore::Append(Variant value) { Push(Encode(std::move(value), filled_, kNoRoom)); }

void RowStore::AppendNullRow() {
  cells_.insert(cells_.end(), columns_ - filled_, Scalar(VarType::kNull, 0));
  filled_ = 0;
  ++row_count_;
}

void RowStore::SetValue(size_t row, size_t column, Variant value) {
  Bits& cell = cells_[row * columns_ + column];
  cell = Encode(std::move(value), column, cell);
}

RowStore::Bits RowStore::Encode(Variant&& value, size_t column, Bits replaced) {
  Bits bits = kNoRoom;
  switch (value.Type()) {
    case VarType::kEmpty: return Scalar(VarType::kEmpty, 0);
    case VarType::kNull: return Scalar(VarType::kNull, 0);
    case VarType::kBoolean: return Scalar(VarType::kBoolean, value.AsBool() ? 1 : 0);
    case VarType::kInteger: return Scalar(VarType::kInteger, static_cast<uint32_t>(int32_t{value.AsInteger()}));
    case VarType::kLong: return Scalar(VarType::kLong, static_cast<uint32_t>(value.AsLong()));
    case VarType::kDouble: bits = EncodeReal(value.AsDouble(), VarType::kDouble, column); break;
    case VarType::kDate: bits = EncodeReal(value.AsDate().serial, VarType::kDate, column); break;
    case VarType::kCurrency: {
      int64_t scaled = value.AsCurrency().scaled;
      if (FitsSigned(scaled, kPayloadBits)) return Tagged(kCurrency, static_cast<uint64_t>(scaled));
      break;
    }
    case VarType::kDecimal: {
      Decimal decimal = value.AsDecimal();
      if (decimal.scale <= kMaxInlineScale && FitsSigned(decimal.mantissa, kDecimalMantissaBits)) {
        uint64_t mantissa = static_cast<uint64_t>(static_cast<int64_t>(decimal.mantissa));
        mantissa &= (uint64_t{1} << kDecimalMantissaBits) - 1;
        return Tagged(kDecimal, (uint64_t{decimal.scale} << kDecimalMantissaBits) | mantissa);
      }
      break;
    }
    case VarType::kString: bits = EncodeText(value.AsString(), column); break;
    case VarType::kObject: break;
  }
  return bits != kNoRoom ? bits : Box(std::move(value), replaced);
}

// A double stands as it is where its column holds doubles of its kind and its bits are no
// tagged cell's; kNoRoom otherwise.
RowStore::Bits RowStore::EncodeReal(double value, VarType kind, size_t column) {
  Bits bits = std::bit_cast<Bits>(value);
  VarType& column_kind = real_kinds_[column];
  if (column_kind == VarType::kEmpty) column_kind = kind;
  return !IsTagged(bits) && column_kind == kind ? bits : kNoRoom;
}

RowStore::Bits RowStore::EncodeText(std::string_view text, size_t column) {
  Bits& above = above_[column];
  if (IsTagged(above) && TagOf(above) == kText && ReadText(At(PayloadOf(above))) == text) return above;
  Bits where = 0;
  char* out = Reserve(LengthPrefixSize(text.size()) + text.size(), where);
  if (!out) return kNoRoom;
  out = WriteLength(out, text.size());
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  return above = Tagged(kText, where);
}

RowStore::Bits RowStore::EncodeGuid(const GuidBytes& bytes, size_t column) {
  Bits& above = above_[column];
  if (IsTagged(above) && TagOf(above) == kGuid && std::memcmp(At(PayloadOf(above)), bytes.data(), bytes.size()) == 0) {
    return above;
  }
  Bits where = 0;
  char* out = Reserve(bytes.size(), where);
  if (!out) return kNoRoom;
  std::memcpy(out, bytes.data(), bytes.size());
  return above = Tagged(kGuid, where);
}

RowStore::Bits RowStore::Box(Variant value, Bits replaced) {
  if (IsTagged(replaced) && TagOf(replaced) == kBoxed) {
    boxed_[PayloadOf(replaced)] = std::move(value);
    return replaced;
  }
  boxed_.push_back(std::move(value));
  return Tagged(kBoxed, boxed_.size() - 1);
}

char* RowStore::Reserve(size_t size, Bits& where) {
  if (size > std::numeric_limits<uint32_t>::max() || blocks_.size() >= kMaxBlocks) return nullptr;
  size_t index = 0;
  size_t offset = 0;
  if (size > kMaxBlockSize / 4) {
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    index = blocks_.size() - 1;
  } else {
    if (block_size_ == 0 || block_used_ + size > block_size_) {
      block_size_ = block_size_ == 0 ? kFirstBlockSize : std::min(block_size_ * 2, kMaxBlockSize);
      while (block_size_ < size) block_size_ *= 2;  // stays within kMaxBlockSize: size is below a quarter of it
      blocks_.push_back(std::make_unique_for_overwrite<char[]>(block_size_));
      current_ = blocks_.size() - 1;
      block_used_ = 0;
    }
    index = current_;
    offset = block_used_;
    block_used_ += size;
  }
  where = (static_cast<Bits>(index) << 32) | offset;
  return blocks_[index].get() + offset;
}

const char* RowStore::At(Bits payload) const { return blocks_[payload >> 32].get() + (payload & 0xFFFF'FFFF); }

CellView RowStore::Cell(size_t row, size_t column) const {
  Bits bits = cells_[row * columns_ + column];
  CellView view;
  if (!IsTagged(bits)) {
    view.type_ = real_kinds_[column];
    view.real_ = std::bit_cast<double>(bits);
    return view;
  }
  uint64_t payload = PayloadOf(bits);
  switch (TagOf(bits)) {
    case kScalar:
      view.type_ = static_cast<VarType>(payload >> 32);
      view.whole_ = static_cast<int32_t>(static_cast<uint32_t>(payload));
      break;
    case kText:
      view.type_ = VarType::kString;
      view.text_ = ReadText(At(payload));
      break;
    case kGuid: {
      view.type_ = VarType::kString;
      view.guid_ = true;
      GuidBytes bytes;
      std::memcpy(bytes.data(), At(payload), bytes.size());
      WriteGuid(bytes, view.guid_text_.data());
      break;
    }
    case kBoxed:
      view.boxed_ = &boxed_[payload];
      view.type_ = view.boxed_->Type();
      break;
    case kDecimal:
      view.type_ = VarType::kDecimal;
      view.scale_ = static_cast<uint8_t>(payload >> kDecimalMantissaBits);
      view.whole_ = SignExtended(payload, kDecimalMantissaBits);
      break;
    case kCurrency:
      view.type_ = VarType::kCurrency;
      view.whole_ = SignExtended(payload, kPayloadBits);
      break;
  }
  return view;
}

}  // namespace velmora::ado
