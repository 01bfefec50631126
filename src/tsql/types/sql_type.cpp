#include "tsql/types/sql_type.h"

#include <algorithm>
#include <array>

#include "tsql/parser/token.h"

namespace velmora::tsql {
namespace {

struct TypeInfo {
  TypeId id;
  std::string_view name;
  int xtype;
  int fixed_length;  // bytes; 0 when it depends on parameters
  int precedence;
};

constexpr std::array kTypes = {
    TypeInfo{TypeId::kBit, "bit", 104, 1, 10},
    TypeInfo{TypeId::kTinyInt, "tinyint", 48, 1, 11},
    TypeInfo{TypeId::kSmallInt, "smallint", 52, 2, 12},
    TypeInfo{TypeId::kInt, "int", 56, 4, 13},
    TypeInfo{TypeId::kBigInt, "bigint", 127, 8, 14},
    TypeInfo{TypeId::kSmallMoney, "smallmoney", 122, 4, 15},
    TypeInfo{TypeId::kMoney, "money", 60, 8, 16},
    TypeInfo{TypeId::kDecimal, "decimal", 106, 0, 17},
    TypeInfo{TypeId::kNumeric, "numeric", 108, 0, 17},
    TypeInfo{TypeId::kReal, "real", 59, 4, 18},
    TypeInfo{TypeId::kFloat, "float", 62, 8, 19},
    TypeInfo{TypeId::kSmallDateTime, "smalldatetime", 58, 4, 20},
    TypeInfo{TypeId::kDateTime, "datetime", 61, 8, 21},
    TypeInfo{TypeId::kChar, "char", 175, 0, 2},
    TypeInfo{TypeId::kVarChar, "varchar", 167, 0, 3},
    TypeInfo{TypeId::kNChar, "nchar", 239, 0, 4},
    TypeInfo{TypeId::kNVarChar, "nvarchar", 231, 0, 5},
    TypeInfo{TypeId::kUniqueIdentifier, "uniqueidentifier", 36, 16, 6},
    TypeInfo{TypeId::kImage, "image", 34, 16, 7},
    TypeInfo{TypeId::kText, "text", 35, 16, 8},
    TypeInfo{TypeId::kNText, "ntext", 99, 16, 9},
    TypeInfo{TypeId::kBinary, "binary", 173, 0, 0},
    TypeInfo{TypeId::kVarBinary, "varbinary", 165, 0, 1},
};

const TypeInfo* Find(TypeId id) {
  for (const auto& info : kTypes) {
    if (info.id == id) return &info;
  }
  return nullptr;
}

}  // namespace

SqlType SqlType::Of(TypeId id) { return WithParameters(id, std::nullopt, std::nullopt); }

std::optional<TypeId> TypeFromName(std::string_view name) {
  if (EqualsIgnoreCase(name, "sysname")) return TypeId::kNVarChar;
  if (EqualsIgnoreCase(name, "integer")) return TypeId::kInt;
  if (EqualsIgnoreCase(name, "dec")) return TypeId::kDecimal;
  if (EqualsIgnoreCase(name, "double")) return TypeId::kFloat;
  for (const auto& info : kTypes) {
    if (EqualsIgnoreCase(info.name, name)) return info.id;
  }
  return std::nullopt;
}

SqlType WithParameters(TypeId id, std::optional<int> first, std::optional<int> second) {
  SqlType type;
  type.id = id;
  if (id == TypeId::kDecimal || id == TypeId::kNumeric) {
    type.precision = first.value_or(18);
    type.scale = second.value_or(0);
  } else if (id == TypeId::kMoney || id == TypeId::kSmallMoney) {
    type.precision = id == TypeId::kMoney ? 19 : 10;
    type.scale = 4;
  } else if (IsText(id) || IsBinary(id)) {
    bool large = id == TypeId::kText || id == TypeId::kNText || id == TypeId::kImage;
    type.length = large ? -1 : first.value_or(1);
  } else if (id == TypeId::kDateTime) {
    type.precision = 23;
    type.scale = 3;
  } else if (id == TypeId::kFloat && first && *first <= 24) {
    type.id = TypeId::kReal;
  }
  return type;
}

std::string_view TypeName(TypeId id) {
  const TypeInfo* info = Find(id);
  return info ? info->name : "sql_variant";
}

std::string TypeDeclaration(const SqlType& type) {
  std::string out(TypeName(type.id));
  if (type.id == TypeId::kDecimal || type.id == TypeId::kNumeric) {
    out += "(" + std::to_string(type.precision) + "," + std::to_string(type.scale) + ")";
  } else if ((IsText(type.id) || IsBinary(type.id)) && type.id != TypeId::kText &&
             type.id != TypeId::kNText && type.id != TypeId::kImage) {
    out += type.length < 0 ? std::string("(max)") : "(" + std::to_string(type.length) + ")";
  }
  return out;
}

int TypeXType(TypeId id) {
  const TypeInfo* info = Find(id);
  return info ? info->xtype : 0;
}

int TypeByteLength(const SqlType& type) {
  const TypeInfo* info = Find(type.id);
  if (!info) return 0;
  if (info->fixed_length) return info->fixed_length;
  if (type.id == TypeId::kDecimal || type.id == TypeId::kNumeric) {
    if (type.precision <= 9) return 5;
    if (type.precision <= 19) return 9;
    if (type.precision <= 28) return 13;
    return 17;
  }
  if (type.length < 0) return -1;
  return IsUnicodeText(type.id) ? 2 * type.length : type.length;
}

int TypePrecedence(TypeId id) {
  const TypeInfo* info = Find(id);
  return info ? info->precedence : -1;
}

bool IsText(TypeId id) {
  return id == TypeId::kChar || id == TypeId::kVarChar || id == TypeId::kText ||
         IsUnicodeText(id);
}
bool IsUnicodeText(TypeId id) {
  return id == TypeId::kNChar || id == TypeId::kNVarChar || id == TypeId::kNText;
}
bool IsInteger(TypeId id) {
  return id == TypeId::kTinyInt || id == TypeId::kSmallInt || id == TypeId::kInt ||
         id == TypeId::kBigInt;
}
bool IsExactNumeric(TypeId id) {
  return IsInteger(id) || id == TypeId::kBit || id == TypeId::kDecimal ||
         id == TypeId::kNumeric || id == TypeId::kMoney || id == TypeId::kSmallMoney;
}
bool IsNumeric(TypeId id) {
  return IsExactNumeric(id) || id == TypeId::kFloat || id == TypeId::kReal;
}
bool IsDateTime(TypeId id) { return id == TypeId::kDateTime || id == TypeId::kSmallDateTime; }
bool IsBinary(TypeId id) {
  return id == TypeId::kBinary || id == TypeId::kVarBinary || id == TypeId::kImage;
}

bool IsScaled(const SqlType& type) {
  switch (type.id) {
    case TypeId::kMoney:
    case TypeId::kSmallMoney: return true;
    case TypeId::kDecimal:
    case TypeId::kNumeric: return type.precision <= kMaxScaledPrecision;
    default: return false;
  }
}

namespace {

// An integer operand as the decimal the server makes of it.
SqlType AsDecimal(const SqlType& type) {
  if (type.id == TypeId::kDecimal || type.id == TypeId::kNumeric) return type;
  int precision = 10;
  switch (type.id) {
    case TypeId::kBit: precision = 1; break;
    case TypeId::kTinyInt: precision = 3; break;
    case TypeId::kSmallInt: precision = 5; break;
    case TypeId::kBigInt: precision = 19; break;
    case TypeId::kMoney: precision = 19; break;
    case TypeId::kSmallMoney: precision = 10; break;
    default: break;
  }
  SqlType out = WithParameters(TypeId::kDecimal, precision, type.scale);
  return out;
}

constexpr int kMaxPrecision = 38;

// Precision beyond 38 takes its excess from the scale, keeping at least 6 places (or the
// scale the operands gave, when smaller).
SqlType Bounded(int precision, int scale) {
  if (precision > kMaxPrecision) {
    int integral = precision - scale;
    int kept = std::min(scale, 6);
    scale = std::max(kMaxPrecision - integral, kept);
    precision = kMaxPrecision;
  }
  return WithParameters(TypeId::kDecimal, precision, scale);
}

}  // namespace

SqlType ExactArithmeticType(char op, const SqlType& left, const SqlType& right) {
  int rank_left = TypePrecedence(left.id);
  int rank_right = TypePrecedence(right.id);
  const SqlType& higher = rank_left >= rank_right ? left : right;
  if (higher.id != TypeId::kDecimal && higher.id != TypeId::kNumeric) {
    // Integers keep the wider integer type; money (or smallmoney) wins over integers.
    return higher.id == TypeId::kBit ? SqlType::Of(TypeId::kInt) : higher;
  }
  SqlType a = AsDecimal(left);
  SqlType b = AsDecimal(right);
  int p1 = a.precision, s1 = a.scale, p2 = b.precision, s2 = b.scale;
  switch (op) {
    case '+':
    case '-': {
      int scale = std::max(s1, s2);
      return Bounded(scale + std::max(p1 - s1, p2 - s2) + 1, scale);
    }
    case '*': return Bounded(p1 + p2 + 1, s1 + s2);
    case '/': {
      int scale = std::max(6, s1 + p2 + 1);
      return Bounded(p1 - s1 + s2 + scale, scale);
    }
    default: return Bounded(std::min(p1 - s1, p2 - s2) + std::max(s1, s2), std::max(s1, s2));
  }
}

std::string_view StorageDeclaration(const SqlType& type) {
  TypeId id = type.id;
  if (IsInteger(id) || id == TypeId::kBit || IsScaled(type)) return "INTEGER";
  if (IsNumeric(id)) return "REAL";
  if (IsText(id)) return "TEXT COLLATE VZH";
  if (IsBinary(id)) return "BLOB";
  return "TEXT";  // datetime as 'yyyy-mm-dd hh:mm:ss.mmm', uniqueidentifier canonical
}

}  // namespace velmora::tsql
