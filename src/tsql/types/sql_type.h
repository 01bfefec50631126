// The server's data types as the engine knows them: names, catalogue numbers, byte lengths,
// precedence for implicit conversion, and how each is stored in SQLite.
#ifndef VELMORA_TSQL_TYPES_SQL_TYPE_H_
#define VELMORA_TSQL_TYPES_SQL_TYPE_H_

#include <optional>
#include <string>
#include <string_view>

namespace velmora::tsql {

enum class TypeId {
  kUnknown,  // NULL literal or a type not yet known
  kBit, kTinyInt, kSmallInt, kInt, kBigInt,
  kDecimal, kNumeric, kMoney, kSmallMoney, kFloat, kReal,
  kDateTime, kSmallDateTime,
  kChar, kVarChar, kText, kNChar, kNVarChar, kNText,
  kUniqueIdentifier,
  kBinary, kVarBinary, kImage,
};

// A type with its parameters. `length` is the declared length in characters (or bytes for
// binary), -1 for (max); `precision`/`scale` are for decimal and numeric.
struct SqlType {
  TypeId id = TypeId::kUnknown;
  int length = 0;
  int precision = 0;
  int scale = 0;

  static SqlType Of(TypeId id);
  bool operator==(const SqlType&) const = default;
};

// Parses a type name as written in DDL ("nvarchar", "int", "sysname"...), without parameters.
// Returns nullopt for a name the engine does not know.
std::optional<TypeId> TypeFromName(std::string_view name);
// Applies parameters "(n)", "(p,s)", "(max)" to a type; default lengths where none are given.
SqlType WithParameters(TypeId id, std::optional<int> first, std::optional<int> second);

std::string_view TypeName(TypeId id);
// The type as DDL would write it, "nvarchar(40)", "decimal(18,2)".
std::string TypeDeclaration(const SqlType& type);
int TypeXType(TypeId id);         // syscolumns.xtype
int TypeByteLength(const SqlType& type);  // syscolumns.length
int TypePrecedence(TypeId id);    // higher wins in implicit conversion

bool IsText(TypeId id);
bool IsUnicodeText(TypeId id);
bool IsInteger(TypeId id);
bool IsExactNumeric(TypeId id);   // integers, bit, decimal, numeric, money
bool IsNumeric(TypeId id);        // exact or approximate
bool IsDateTime(TypeId id);
bool IsBinary(TypeId id);

// Decimal and numeric of at most this precision, and money, are kept exactly in the file as
// INTEGER counts of 10^-scale (money is exactly that on the server). Wider decimals are kept as
// REAL, which holds 15 significant digits.
inline constexpr int kMaxScaledPrecision = 18;

// True for types whose values the engine holds as scaled integers: in the file and in every
// expression SQLite evaluates, 12.50 in a decimal(10,2) is the integer 1250.
bool IsScaled(const SqlType& type);

// The type of `left op right` for arithmetic on exact numbers (op one of + - * / %) as the
// server types it: the precision and scale of decimal results, money over decimal over
// integers. Either operand may be an integer type or bit.
SqlType ExactArithmeticType(char op, const SqlType& left, const SqlType& right);

// The column declaration used in the SQLite table for a column of this type.
std::string_view StorageDeclaration(const SqlType& type);

// How a conversion treats text longer than its target.
enum class ConversionMode {
  kExplicit,  // CONVERT/CAST: text longer than the target is cut
  kImplicit,  // comparison operands: lengths do not matter
  kStore,     // a write into a column: longer text fails with 8152
};

// The name of the collation registered for text comparison.
inline constexpr std::string_view kCollationName = "VZH";
// The name of the collation that orders uniqueidentifier values as the server does.
inline constexpr std::string_view kGuidCollationName = "VGUID";

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_TYPES_SQL_TYPE_H_
