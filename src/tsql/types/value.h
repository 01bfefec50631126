// A value read from the engine, typed as the server types it.
#ifndef VELMORA_TSQL_TYPES_VALUE_H_
#define VELMORA_TSQL_TYPES_VALUE_H_

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "tsql/types/sql_type.h"

namespace velmora::tsql {

// Holds nothing (NULL), an integer (bit, tinyint..bigint), a double (float, real), or text:
// decimal and money as exact text with their scale ("12.50"), datetime as
// "yyyy-mm-dd hh:mm:ss.mmm", uniqueidentifier as 36 upper-case characters without braces,
// character types as UTF-8; binary types as bytes.
class Value {
 public:
  using Bytes = std::vector<unsigned char>;

  Value() = default;
  static Value Null(TypeId type) { return Make<std::monostate>(type, std::monostate{}); }
  static Value Integer(TypeId type, std::int64_t v) { return Make<std::int64_t>(type, v); }
  static Value Real(TypeId type, double v) { return Make<double>(type, v); }
  static Value Text(TypeId type, std::string v) { return Make<std::string>(type, std::move(v)); }
  static Value Binary(TypeId type, Bytes v) { return Make<Bytes>(type, std::move(v)); }

  TypeId Type() const { return type_; }
  bool IsNull() const { return std::holds_alternative<std::monostate>(data_); }
  bool IsInteger() const { return std::holds_alternative<std::int64_t>(data_); }
  bool IsReal() const { return std::holds_alternative<double>(data_); }
  bool IsText() const { return std::holds_alternative<std::string>(data_); }
  bool IsBinary() const { return std::holds_alternative<Bytes>(data_); }

  std::int64_t AsInteger() const { return std::get<std::int64_t>(data_); }
  double AsReal() const { return std::get<double>(data_); }
  const std::string& AsText() const { return std::get<std::string>(data_); }
  // The text, moved out: the value is left holding an empty text.
  std::string TakeText() { return std::move(std::get<std::string>(data_)); }
  const Bytes& AsBinary() const { return std::get<Bytes>(data_); }

  // The value as text ("" for NULL), for messages, tests and tools.
  std::string ToString() const;

  bool operator==(const Value&) const = default;

 private:
  using Data = std::variant<std::monostate, std::int64_t, double, std::string, Bytes>;
  template <typename T, typename V>
  static Value Make(TypeId type, V&& v) {
    Value out;
    out.type_ = type;
    out.data_.template emplace<T>(std::forward<V>(v));
    return out;
  }

  TypeId type_ = TypeId::kUnknown;
  Data data_;
};

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_TYPES_VALUE_H_
