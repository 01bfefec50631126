/*
 * Holds the core of Variant: construction, the type tag, the numeric test and the runtime's loose
 * equality. Each comparison first replaces an object by its default value through Resolved. It
 * then compares exactly as decimals, compares as doubles, or reads a text as the other side's
 * kind. operator== instead compares the stored alternatives exactly.
 */
#include "velmora/variant.h"

#include "host/decimal_math.h"
#include "host/number_text.h"
#include "host/text_case.h"
#include "host/variant_errors.h"
#include "velmora/object.h"

namespace velmora {

namespace {

// The value an object stands for, or the variant itself.
Variant Resolved(const Variant& value) {
  Variant out;
  // An object with no default value, or a null object pointer, stays as the object itself.
  if (value.IsObject() && value.ToObject() && value.ToObject()->DefaultValue(out)) return out;
  return value;
}

bool IsText(const Variant& v) { return v.Type() == VarType::kString; }

// Numbers compared exactly unless a Double or a Date takes part.
int CompareNumbers(const Variant& a, const Variant& b) {
  auto inexact = [](const Variant& v) { return v.Type() == VarType::kDouble || v.Type() == VarType::kDate; };
  if (inexact(a) || inexact(b)) {
    double x = a.ToDouble(), y = b.ToDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  // Integers, Currency, Decimal and numeric text compare exactly as decimals, so "0.1" equals
  // Decimal 0.1 with no binary rounding.
  return host::CompareDecimal(a.ToDecimal(), b.ToDecimal());
}

// A text against a value of another kind: the text is read as that kind; unreadable is unequal.
bool TextEquals(const std::string& text, const Variant& other) {
  switch (other.Type()) {
    case VarType::kEmpty:
      return text.empty();
    case VarType::kBoolean: {
      std::string_view trimmed = host::TrimBlanks(text);
      if (host::EqualsNoCase(trimmed, "true")) return other.AsBool();
      if (host::EqualsNoCase(trimmed, "false")) return !other.AsBool();
      break;
    }
    case VarType::kDate: {
      Date date;
      return Date::Parse(text, date) && date == other.AsDate();
    }
    default:
      break;
  }
  // A Boolean compared with "-1" lands here and equals True, because True converts to -1. A Date
  // has already returned above, so it only matches text that parses as a date.
  if (!host::ParseNumber(text)) return false;
  try {
    return CompareNumbers(Variant(text), other) == 0;
  } catch (const std::exception&) {
    return false;  // too large for an exact comparison: not equal to anything we hold
  }
}

}  // namespace

Variant Variant::Null() {
  Variant v;
  v.value_ = NullTag{};
  return v;
}

Variant::Variant(bool value) : value_(value) {}
Variant::Variant(int16_t value) : value_(value) {}
Variant::Variant(int32_t value) : value_(value) {}
Variant::Variant(double value) : value_(value) {}
Variant::Variant(Currency value) : value_(value) {}
Variant::Variant(Decimal value) : value_(value) {}
Variant::Variant(Date value) : value_(value) {}
Variant::Variant(std::string value) : value_(std::move(value)) {}
Variant::Variant(std::string_view value) : value_(std::string(value)) {}
Variant::Variant(const char* value) : value_(std::string(value)) {}
Variant::Variant(std::shared_ptr<Object> value) : value_(std::move(value)) {}

// The tag is the index of the held std::variant alternative, so the order of VarType must match
// the order of the alternatives.
VarType Variant::Type() const { return static_cast<VarType>(value_.index()); }

bool Variant::IsNumeric() const {
  Variant v = Resolved(*this);
  switch (v.Type()) {
    case VarType::kNull:
    case VarType::kDate:
    case VarType::kObject:
      return false;
    case VarType::kString:
      return host::ParseNumber(v.AsString()).has_value();
    default:
      return true;
  }
}

const std::shared_ptr<Object>& Variant::ToObject() const {
  if (Type() != VarType::kObject) host::RaiseTypeMismatch("a value that is not an object", "an object");
  return std::get<std::shared_ptr<Object>>(value_);
}

bool Variant::VbEquals(const Variant& other) const {
  Variant a = Resolved(*this), b = Resolved(other);
  // Null equals nothing, not even another Null.
  if (a.IsNull() || b.IsNull()) return false;
  if (a.IsObject() || b.IsObject()) return a.IsObject() && b.IsObject() && a.ToObject() == b.ToObject();
  // Two texts compare byte for byte, with letter case significant.
  if (IsText(a) && IsText(b)) return a.AsString() == b.AsString();
  if (IsText(a)) return TextEquals(a.AsString(), b);
  if (IsText(b)) return TextEquals(b.AsString(), a);
  return CompareNumbers(a, b) == 0;
}

// This compares the stored values exactly, so Integer 1 and Long 1 differ here while VbEquals
// finds them equal.
bool operator==(const Variant& a, const Variant& b) { return a.value_ == b.value_; }

}  // namespace velmora
