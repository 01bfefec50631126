// Variant: the value type that crosses every public interface, with the conversion rules of the
// host's scripting runtime (CInt, CLng, CBool, CStr...). Conversions that fail raise ComError
// with the runtime's number: 6 overflow, 13 type mismatch, 94 "Invalid use of Null".
#ifndef VELMORA_VARIANT_H_
#define VELMORA_VARIANT_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace velmora {

class Object;

// A 128-bit integer for exact decimal mantissas (a compiler extension, named once here).
__extension__ typedef __int128 Int128;

enum class VarType : uint8_t {
  kEmpty,
  kNull,
  kBoolean,   // True is -1, False is 0
  kInteger,   // 16 bit
  kLong,      // 32 bit
  kDouble,
  kCurrency,  // fixed point, four decimal places
  kDecimal,   // exact, up to 28 digits, scale 0..28
  kDate,
  kString,    // UTF-8
  kObject,
};

// Fixed-point money value: the amount times 10,000.
struct Currency {
  int64_t scaled = 0;
  friend bool operator==(Currency, Currency) = default;
};

// Exact decimal: mantissa / 10^scale.
struct Decimal {
  Int128 mantissa = 0;
  uint8_t scale = 0;
  // Parses "-12.340" and the like; returns false on anything else.
  static bool Parse(std::string_view text, Decimal& out);
  std::string ToString() const;  // "-12.34": no exponent, trailing zeros of the scale kept
  friend bool operator==(const Decimal&, const Decimal&) = default;
};

// A point in time as the host counts it: days since 1899-12-30, the fraction is the time of day.
struct Date {
  double serial = 0;
  static Date FromParts(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);
  std::string ToString() const;  // "yyyy-mm-dd hh:mm:ss"
  // Reads "yyyy-mm-dd", "yyyy-mm-dd hh:mm[:ss]" (also with "/" or "T"); false on anything else.
  static bool Parse(std::string_view text, Date& out);
  friend bool operator==(Date, Date) = default;
};

class Variant {
 public:
  Variant() = default;  // Empty
  static Variant Null();
  Variant(bool value);  // NOLINT: implicit on purpose, as the runtime coerces
  Variant(int16_t value);
  Variant(int32_t value);
  Variant(double value);
  Variant(Currency value);
  Variant(Decimal value);
  Variant(Date value);
  Variant(std::string value);
  Variant(std::string_view value);
  Variant(const char* value);
  Variant(std::shared_ptr<Object> value);

  VarType Type() const;
  bool IsEmpty() const { return Type() == VarType::kEmpty; }
  bool IsNull() const { return Type() == VarType::kNull; }
  bool IsObject() const { return Type() == VarType::kObject; }
  bool IsNumeric() const;  // as the runtime's IsNumeric: numbers, and texts that read as one

  // The runtime's conversions. Empty converts to 0, False or ""; Null raises 94.
  bool ToBool() const;          // CBool
  int16_t ToInteger() const;    // CInt: nearest whole number, ties to even; 6 when out of range
  int32_t ToLong() const;       // CLng
  double ToDouble() const;      // CDbl
  Currency ToCurrency() const;  // CCur
  Decimal ToDecimal() const;    // CDec
  Date ToDate() const;          // CDate
  std::string ToString() const; // CStr: True is "True", dates as "yyyy-mm-dd hh:mm:ss"
  const std::shared_ptr<Object>& ToObject() const;  // 13 when not an object

  // Raw access without conversion; only valid for the matching Type().
  bool AsBool() const { return std::get<bool>(value_); }
  int16_t AsInteger() const { return std::get<int16_t>(value_); }
  int32_t AsLong() const { return std::get<int32_t>(value_); }
  double AsDouble() const { return std::get<double>(value_); }
  Currency AsCurrency() const { return std::get<Currency>(value_); }
  Decimal AsDecimal() const { return std::get<Decimal>(value_); }
  Date AsDate() const { return std::get<Date>(value_); }
  const std::string& AsString() const { return std::get<std::string>(value_); }

  // The runtime's "=" for two non-Null values: numbers compare as numbers, a Boolean True is -1
  // (so True = 1 is False), texts compare exactly (binary compare). A text against a number is
  // read as a number ("2" = 2), against a Boolean also as "True"/"False", against Empty as "";
  // a text that does not read so is unequal. An object compares by the value it stands for, else
  // by identity. Null on either side: false.
  bool VbEquals(const Variant& other) const;
  // Exact identity of kind and value (for tests and containers).
  friend bool operator==(const Variant& a, const Variant& b);

 private:
  struct NullTag {
    friend bool operator==(NullTag, NullTag) = default;
  };
  struct EmptyTag {
    friend bool operator==(EmptyTag, EmptyTag) = default;
  };
  std::variant<EmptyTag, NullTag, bool, int16_t, int32_t, double, Currency, Decimal, Date,
               std::string, std::shared_ptr<Object>>
      value_;
};

}  // namespace velmora

#endif  // VELMORA_VARIANT_H_
