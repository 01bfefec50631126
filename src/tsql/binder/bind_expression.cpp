// Binding of expressions: column resolution, types, implicit conversions.
#include <cstdio>

#include "tsql/binder/binder.h"
#include "tsql/error.h"
#include "tsql/parser/token.h"
#include "tsql/types/conversion.h"
#include "tsql/types/decimal_number.h"
#include "tsql/types/number_representation.h"
#include "tsql/types/value_conversion.h"

namespace velmora::tsql {
namespace {

// Decimal, numeric and money: exact numbers with places.
bool IsFractional(TypeId id) {
  // Money types count as fractional here alongside decimal and numeric.
  return id == TypeId::kDecimal || id == TypeId::kNumeric || id == TypeId::kMoney ||
         id == TypeId::kSmallMoney;
}

// Derives a literal's type from its kind and, for numbers, from the written text.
SqlType LiteralType(const Literal& literal) {
  switch (literal.literal_kind) {
    case LiteralKind::kNull: return SqlType{};
    case LiteralKind::kString: {
      SqlType type = SqlType::Of(TypeId::kVarChar);
      // A string is varchar of its byte count, never below 1, so '' is varchar(1) and 'abc' is
      // varchar(3).
      type.length = std::max<int>(1, static_cast<int>(literal.value.size()));
      return type;
    }
    case LiteralKind::kBinary: return SqlType::Of(TypeId::kVarBinary);
    case LiteralKind::kNumber: break;
  }
  const std::string& text = literal.value;
  // Any exponent makes a float: 1e3 and 2.5E-1 both bind as float.
  if (text.find_first_of("eE") != std::string::npos) return SqlType::Of(TypeId::kFloat);
  std::size_t point = text.find('.');
  if (point != std::string::npos) {
    // Places are the characters after the point, and precision is the characters less the point
    // and any leading minus: -12.345 gives decimal(5,3), .5 gives decimal(1,1).
    int scale = static_cast<int>(text.size() - point - 1);
    int digits = static_cast<int>(text.size()) - 1 - (text[0] == '-' ? 1 : 0);
    return WithParameters(TypeId::kDecimal, std::max(digits, 1), scale);
  }
  std::optional<std::int64_t> value = ParseInteger(text);
  // Integers fitting 32 bits bind as int and other 64-bit ones as bigint: 3000000000 is bigint.
  if (value && *value >= INT32_MIN && *value <= INT32_MAX) return SqlType::Of(TypeId::kInt);
  if (value) return SqlType::Of(TypeId::kBigInt);
  // A whole number beyond 64 bits is a decimal of its digits, as on the server.
  int digits = static_cast<int>(text.size()) - (text[0] == '-' ? 1 : 0);
  // Precision is the digit count capped at 38, with no places.
  return WithParameters(TypeId::kDecimal, std::min(digits, 38), 0);
}

// Turns a literal into a Value by its bound type, so LiteralType must have set literal.type first.
Value LiteralValue(const Literal& literal) {
  if (literal.literal_kind == LiteralKind::kNull) return Value::Null(TypeId::kUnknown);
  if (literal.literal_kind == LiteralKind::kNumber) {
    if (literal.type.id == TypeId::kInt || literal.type.id == TypeId::kBigInt) {
      // An int or bigint whose text does not parse as an integer falls through to the steps below.
      if (std::optional<std::int64_t> integer = ParseInteger(literal.value)) {
        return Value::Integer(literal.type.id, *integer);
      }
    }
    // A decimal or money literal keeps every digit as written for the conversion to see.
    TypeId id = literal.type.id;
    if (id == TypeId::kDecimal || id == TypeId::kNumeric || id == TypeId::kMoney || id == TypeId::kSmallMoney) {
      return Value::Text(id, literal.value);
    }
    // Remaining numbers, such as floats, are read with strtod.
    return Value::Real(literal.type.id, std::strtod(literal.value.c_str(), nullptr));
  }
  // Strings and binary literals keep their text under their own type id.
  return Value::Text(literal.type.id, literal.value);
}

// A literal holding a converted value.
// `value`, converted from the literal text `written`, as a literal of `type`.
ExprPtr FoldedLiteral(const Value& value, const SqlType& type, std::string_view written, std::size_t position) {
  ExprPtr out;
  if (value.IsNull()) {
    // A NULL result becomes a NULL literal that still carries the target type.
    out = std::make_unique<Literal>(LiteralKind::kNull, "", position);
  } else if (value.IsInteger() && IsScaled(type)) {
    // A literal of a scaled type is written as its number; the printer scales it.
    out = std::make_unique<Literal>(LiteralKind::kNumber, ScaledToText(value.AsInteger(), type.scale), position);
  } else if (value.IsInteger()) {
    // An integer value of an unscaled type is written as its decimal digits.
    out = std::make_unique<Literal>(LiteralKind::kNumber, std::to_string(value.AsInteger()), position);
  } else if (value.IsReal()) {
    char buffer[40];
    // Seventeen significant digits are enough to read back the same double.
    std::snprintf(buffer, sizeof buffer, "%.17g", value.AsReal());
    std::string text = buffer;
    // A wide decimal keeps every digit written, for a database that holds it exactly.
    if (IsExactNumeric(type.id) && ParseDecimal(written)) text = DecimalToText(*ParseDecimal(written), type.scale);
    // A number printed without a point, an exponent or an n (as in nan and inf) gets .0 so the
    // text does not read as an integer: 3 becomes 3.0, while 1e+20 stays.
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    out = std::make_unique<Literal>(LiteralKind::kNumber, text, position);
  } else if (value.IsText()) {
    out = std::make_unique<Literal>(LiteralKind::kString, value.AsText(), position);
  } else {
    // A value of any other kind folds to nothing, and the caller keeps a Cast node instead.
    return nullptr;
  }
  // The target type is set here rather than derived again from the text.
  out->type = type;
  return out;
}

bool IsOrderingComparison(const std::string& op) {
  // Only the four ordering operators; = and <> are left out, so a GUID comparison takes the GUID
  // collation only for ordering.
  return op == "<" || op == ">" || op == "<=" || op == ">=";
}

}  // namespace

// The collation an ordering on a value of this type needs: text, GUID, or none for every other
// type.
CollationKind OrderingCollation(const SqlType& type) {
  if (IsText(type.id)) return CollationKind::kText;
  return type.id == TypeId::kUniqueIdentifier ? CollationKind::kGuid : CollationKind::kNone;
}

void Binder::BringTo(ExprPtr& expr, const SqlType& type) {
  // No node is added when HeldDifferently reports the two types as held alike.
  if (!HeldDifferently(expr->type, type)) return;
  std::size_t position = expr->position;
  // The cast is implicit, tagged kOperand, and keeps the operand's position for errors.
  auto cast = std::make_unique<Cast>(std::move(expr), type, ConversionMode::kImplicit, position,
                                     ConversionRule::kOperand);
  cast->type = type;
  expr = std::move(cast);
}

// Finds the common comparison type of the operands and of the optional also, and brings each
// operand to it; also only steers the choice and is never converted. With no common type nothing
// changes and nullopt is returned.
std::optional<SqlType> Binder::BringToCommon(const std::vector<ExprPtr*>& operands,
                                             const SqlType* also) {
  std::vector<SqlType> types;
  for (const ExprPtr* operand : operands) types.push_back((*operand)->type);
  if (also) types.push_back(*also);
  std::optional<SqlType> common = CommonComparisonType(types);
  if (common) {
    for (ExprPtr* operand : operands) BringTo(*operand, *common);
  }
  return common;
}

// Converts expr to type, implicitly or, with store, as a value stored into a column of that type,
// folding literals at once.
void Binder::CastTo(ExprPtr& expr, const SqlType& type, bool store) {
  TypeId from = expr->type.id;
  // An unknown target, as from a CASE of only NULLs, asks for nothing.
  if (type.id == TypeId::kUnknown) return;
  if (!store && from == type.id) return;
  if (!store && IsText(from) && IsText(type.id)) return;
  // In store mode an identical id is still cast for text, decimal and numeric, so the column's
  // length, precision and scale apply: a varchar(10) value stored into varchar(5) keeps its cast.
  if (store && from == type.id && !IsText(type.id) && type.id != TypeId::kDecimal &&
      type.id != TypeId::kNumeric) {
    return;
  }
  ConversionMode mode = store ? ConversionMode::kStore : ConversionMode::kImplicit;
  if (expr->kind == ExprKind::kLiteral) {
    auto& literal = expr->As<Literal>();
    // A NULL literal only takes the target type; binary literals are never folded and get a Cast.
    if (literal.literal_kind == LiteralKind::kNull) {
      expr->type = type;
      return;
    }
    if (literal.literal_kind != LiteralKind::kBinary) {
      try {
        Value converted = ConvertValue(LiteralValue(literal), type, mode);
        if (ExprPtr folded = FoldedLiteral(converted, type, literal.value, literal.position)) {
          expr = std::move(folded);
          return;
        }
      } catch (const Error& error) {
        // A conversion error is raised again at the literal's position, keeping its number and
        // message.
        throw Error(error.Number(), error.what(), literal.position);
      }
    }
  }
  // Non-literals, and literals that folded to nothing, are wrapped in a Cast of the chosen mode.
  std::size_t position = expr->position;
  auto cast = std::make_unique<Cast>(std::move(expr), type, mode, position);
  cast->type = type;
  expr = std::move(cast);
}

// Makes two operands agree by converting at most one of them; nothing changes when either is NULL
// of unknown type, both are text, or both have the same type.
void Binder::Coerce(ExprPtr& left, ExprPtr& right) {
  TypeId a = left->type.id;
  TypeId b = right->type.id;
  if (a == TypeId::kUnknown || b == TypeId::kUnknown || a == b) return;
  if (IsText(a) && IsText(b)) return;
  // A uniqueidentifier meets only text, which converts to a GUID; any other type fails with 206.
  if (a == TypeId::kUniqueIdentifier || b == TypeId::kUniqueIdentifier) {
    ExprPtr& other = a == TypeId::kUniqueIdentifier ? right : left;
    if (!IsText(other->type.id)) {
      throw Error(206, "Operand type clash: uniqueidentifier is incompatible with " +
                           std::string(TypeName(other->type.id)), other->position);
    }
    CastTo(other, SqlType::Of(TypeId::kUniqueIdentifier), false);
    return;
  }
  // The operand of lower precedence converts to the other's type.
  if (TypePrecedence(a) >= TypePrecedence(b)) {
    if (IsText(b) || (IsDateTime(a) && IsNumeric(b))) CastTo(right, left->type, false);
  } else {
    if (IsText(a) || (IsDateTime(b) && IsNumeric(a))) CastTo(left, right->type, false);
  }
}

// Binds a condition with an empty scope, so any column it names fails as an invalid column.
void Binder::BindCondition(ExprPtr& condition) {
  Scope scope;
  BindExpr(condition, scope);
}

// Resolves a column name against the scopes from the innermost outward; the first level with a
// match wins, so an inner source shadows an outer one.
void Binder::BindColumnRef(ColumnRef& ref, const Scope& scope) {
  const std::string& column = ref.parts.back();
  // Only the part just before the column qualifies it; earlier parts such as a schema are not
  // compared.
  const std::string* qualifier = ref.parts.size() >= 2 ? &ref.parts[ref.parts.size() - 2] : nullptr;
  for (const Scope* level = &scope; level; level = level->outer) {
    const BoundSource* found_source = nullptr;
    const BoundColumn* found_column = nullptr;
    for (const BoundSource& source : level->sources) {
      if (qualifier && !SameName(source.name, *qualifier)) continue;
      for (const BoundColumn& candidate : source.columns) {
        if (!SameName(candidate.name, column)) continue;
        // An unqualified name found in two sources of one level is ambiguous; each source
        // contributes at most its first matching column.
        if (found_column && !qualifier) {
          throw Error(kAmbiguousColumn, "Ambiguous column name '" + column + "'.", ref.position);
        }
        found_source = &source;
        found_column = &candidate;
        break;
      }
    }
    if (found_column) {
      // The reference records the source's SQL alias, the column's declared spelling and its type.
      ref.bound_source = found_source->sql_alias;
      ref.bound_column = found_column->name;
      ref.type = found_column->type;
      return;
    }
  }
  // A qualifier that names no source at any level gives 4104 with the full prefix, so parts dbo,
  // T, c print as dbo.T.c; a known qualifier without such a column falls to the invalid column
  // error.
  if (qualifier) {
    bool known = false;
    for (const Scope* level = &scope; level && !known; level = level->outer) {
      for (const BoundSource& source : level->sources) known = known || SameName(source.name, *qualifier);
    }
    if (!known) {
      std::string prefix;
      for (std::size_t i = 0; i + 1 < ref.parts.size(); ++i) prefix += (i ? "." : "") + ref.parts[i];
      throw Error(4104, "The multi-part identifier \"" + prefix + "." + column +
                            "\" could not be bound.", ref.position);
    }
  }
  throw InvalidColumn(column, ref.position);
}

// Binds an expression tree in place, setting every node's type; the cast case may replace the node
// itself.
void Binder::BindExpr(ExprPtr& expr, Scope& scope) {
  switch (expr->kind) {
    case ExprKind::kLiteral:
      expr->type = LiteralType(expr->As<Literal>());
      return;
    case ExprKind::kColumnRef:
      BindColumnRef(expr->As<ColumnRef>(), scope);
      return;
    case ExprKind::kStar:
      // A star reaching here is outside a select list and is a syntax error.
      throw SyntaxError("*", expr->position);
    case ExprKind::kUnary: return BindUnary(expr->As<Unary>(), scope);
    case ExprKind::kBinary: return BindBinary(expr->As<Binary>(), scope);
    case ExprKind::kLike: return BindLike(expr->As<Like>(), scope);
    case ExprKind::kIsNull:
      BindExpr(expr->As<IsNullTest>().value, scope);
      expr->type = SqlType::Of(TypeId::kBit);
      return;
    case ExprKind::kIn: return BindIn(expr->As<In>(), scope);
    case ExprKind::kBetween: return BindBetween(expr->As<Between>(), scope);
    case ExprKind::kExists:
      BindQuery(*expr->As<Exists>().query, &scope);
      expr->type = SqlType::Of(TypeId::kBit);
      return;
    case ExprKind::kSubquery: return BindSubquery(expr->As<Subquery>(), scope);
    case ExprKind::kFunction: return BindFunction(expr->As<Function>(), scope);
    case ExprKind::kCast: return BindCast(expr, scope);
    case ExprKind::kCase: return BindCase(expr->As<Case>(), scope);
  }
}

// NOT gives bit; any other unary operator converts a text operand to int and takes the operand's
// type.
void Binder::BindUnary(Unary& unary, Scope& scope) {
  BindExpr(unary.operand, scope);
  if (unary.op == "NOT") {
    unary.type = SqlType::Of(TypeId::kBit);
    return;
  }
  if (IsText(unary.operand->type.id)) CastTo(unary.operand, SqlType::Of(TypeId::kInt), false);
  unary.type = unary.operand->type;
}

void Binder::BindBinary(Binary& binary, Scope& scope) {
  BindExpr(binary.left, scope);
  BindExpr(binary.right, scope);
  const std::string& op = binary.op;
  // AND and OR give bit with no conversion of their operands.
  if (op == "AND" || op == "OR") {
    binary.type = SqlType::Of(TypeId::kBit);
    return;
  }
  TypeId a = binary.left->type.id;
  TypeId b = binary.right->type.id;
  // A NULL of unknown type counts as text for +, but one real text side is needed: 'a' + NULL
  // concatenates, NULL + NULL does not.
  bool text_a = IsText(a) || a == TypeId::kUnknown;
  bool text_b = IsText(b) || b == TypeId::kUnknown;
  if (op == "+" && text_a && text_b && (IsText(a) || IsText(b))) {
    binary.concatenate = true;
    SqlType type = SqlType::Of(TypeId::kNVarChar);
    // The result is nvarchar of the summed lengths, negative lengths counted as 0 and the sum
    // capped at 4000: varchar(3) + varchar(5) gives nvarchar(8).
    type.length = std::min(4000, std::max(binary.left->type.length, 0) +
                                     std::max(binary.right->type.length, 0));
    binary.type = type;
    return;
  }
  // Exactly one side is a date or time and the other a number or text; - qualifies only with the
  // date on the left, so a number minus a date falls to the rules below.
  if ((op == "+" || op == "-") && IsDateTime(a) != IsDateTime(b) &&
      (IsNumeric(IsDateTime(a) ? b : a) || IsText(IsDateTime(a) ? b : a)) && (op == "+" || IsDateTime(a))) {
    // datetime + days, days + datetime, datetime - days
    ExprPtr& days = IsDateTime(a) ? binary.right : binary.left;
    if (IsText(days->type.id)) CastTo(days, SqlType::Of(TypeId::kFloat), false);
    BringTo(days, SqlType::Of(TypeId::kFloat));  // a number of days, fractions included
    binary.date_offset = true;
    // The result keeps the date side's type.
    binary.type = IsDateTime(a) ? binary.left->type : binary.right->type;
    return;
  }
  // From here both sides go through Coerce, for comparisons and arithmetic alike.
  Coerce(binary.left, binary.right);
  if (op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=") {
    binary.type = SqlType::Of(TypeId::kBit);
    // Two text sides compare under the text collation and are not brought to a common type; an
    // ordering with a GUID side takes the GUID collation.
    if (IsText(binary.left->type.id) && IsText(binary.right->type.id)) {
      binary.collation = CollationKind::kText;
    } else if (IsOrderingComparison(op) && (binary.left->type.id == TypeId::kUniqueIdentifier ||
                                            binary.right->type.id == TypeId::kUniqueIdentifier)) {
      binary.collation = CollationKind::kGuid;
    }
    if (binary.collation != CollationKind::kText) BringToCommon({&binary.left, &binary.right});
    return;
  }
  // Arithmetic: a text operand converts to the number's type.
  if (IsText(binary.left->type.id)) CastTo(binary.left, binary.right->type, false);
  if (IsText(binary.right->type.id)) CastTo(binary.right, binary.left->type, false);
  const SqlType& left = binary.left->type;
  const SqlType& right = binary.right->type;
  bool arithmetic = op == "+" || op == "-" || op == "*" || op == "/" || op == "%";
  // Exact operands with at least one fractional side take ExactArithmeticType; any other pair
  // takes the type of higher precedence, the left one on a tie.
  if (arithmetic && IsExactNumeric(left.id) && IsExactNumeric(right.id) &&
      (IsFractional(left.id) || IsFractional(right.id))) {
    binary.type = ExactArithmeticType(op[0], left, right);
    // A sum or difference of values held scaled stays scaled and exact: its carry digit would
    // make it a decimal of 19 digits, held as a double. A result beyond 64 bits fails with 8115.
    bool scaled_operands = (IsScaled(left) || IsIntegral(left)) && (IsScaled(right) || IsIntegral(right));
    if ((op == "+" || op == "-") && scaled_operands && !IsScaled(binary.type) &&
        binary.type.scale <= kMaxScaledPrecision) {
      // Only the precision is widened; the scale from ExactArithmeticType is kept.
      binary.type = WithParameters(TypeId::kDecimal, kMaxScaledPrecision, binary.type.scale);
    }
  } else {
    binary.type = TypePrecedence(binary.left->type.id) >= TypePrecedence(binary.right->type.id)
                      ? binary.left->type
                      : binary.right->type;
  }
  // Comparisons and logic have already returned, so only the five arithmetic operators reach this
  // step; any other operator keeps its operands as they are.
  if (arithmetic) BringArithmeticOperands(binary);
}

// Arithmetic where a scaled value takes part: + - and % work on both operands at the result's
// scale; any operator whose result is not held scaled works on them as its result's type (or as
// floats when that is no number). A scaled product or quotient takes its operands as they are.
void Binder::BringArithmeticOperands(Binary& binary) {
  const SqlType& result = binary.type;
  // Nothing is done when neither the result nor either operand is held scaled.
  if (!IsScaled(result) && !IsScaled(binary.left->type) && !IsScaled(binary.right->type)) return;
  if (IsScaled(result) && (binary.op == "*" || binary.op == "/")) return;
  SqlType target = IsScaled(result) || IsNumeric(result.id) ? result : SqlType::Of(TypeId::kFloat);
  BringTo(binary.left, target);
  BringTo(binary.right, target);
}

// A non-text value or pattern converts to nvarchar of length -1; the escape is bound but not
// converted.
void Binder::BindLike(Like& like, Scope& scope) {
  BindExpr(like.value, scope);
  BindExpr(like.pattern, scope);
  if (like.escape) BindExpr(like.escape, scope);
  SqlType text = SqlType::Of(TypeId::kNVarChar);
  text.length = -1;
  if (!IsText(like.value->type.id)) CastTo(like.value, text, false);
  if (!IsText(like.pattern->type.id)) CastTo(like.pattern, text, false);
  like.type = SqlType::Of(TypeId::kBit);
}

void Binder::BindIn(In& in, Scope& scope) {
  BindExpr(in.value, scope);
  in.type = SqlType::Of(TypeId::kBit);
  // The subquery binds with this scope as its outer scope and must return one column (116).
  if (in.subquery) {
    BindQuery(*in.subquery, &scope);
    if (in.subquery->columns.size() != 1) {
      throw Error(116, "Only one expression can be specified in the select list when the "
                       "subquery is not introduced with EXISTS.", in.position);
    }
    TypeId inner = in.subquery->columns[0].type.id;
    // A text value meeting a non-text column converts to that column's type, as a text side does
    // in Coerce.
    if (IsText(in.value->type.id) && inner != TypeId::kUnknown && !IsText(inner)) {
      CastTo(in.value, in.subquery->columns[0].type, false);
    }
    if (IsText(in.value->type.id) && IsText(inner)) {
      in.collation = CollationKind::kText;
      return;
    }
    // Values held scaled at another scale are brought to the common type on both sides.
    const SqlType& column = in.subquery->columns[0].type;
    // The column's type steers the common type; the subquery's type is recorded for conversion
    // unless its column is already held scaled at the common scale.
    std::optional<SqlType> common = BringToCommon({&in.value}, &column);
    if (common && !(IsScaled(column) && column.scale == common->scale)) in.bound_subquery_type = common;
    return;
  }
  // A text value against a list of numbers or GUIDs converts first, as the server converts it.
  for (ExprPtr& item : in.list) {
    BindExpr(item, scope);
    if (IsText(in.value->type.id) && !IsText(item->type.id) && item->type.id != TypeId::kUnknown) {
      CastTo(in.value, item->type, false);
    }
  }
  // The text collation applies only when the value and every item are text or NULL; otherwise all
  // are brought to one common type.
  bool all_text = IsText(in.value->type.id);
  for (ExprPtr& item : in.list) {
    Coerce(in.value, item);
    all_text = all_text && (IsText(item->type.id) || item->type.id == TypeId::kUnknown);
  }
  if (all_text) {
    in.collation = CollationKind::kText;
    return;
  }
  std::vector<ExprPtr*> operands{&in.value};
  for (ExprPtr& item : in.list) operands.push_back(&item);
  BringToCommon(operands);
}

void Binder::BindBetween(Between& between, Scope& scope) {
  BindExpr(between.value, scope);
  BindExpr(between.low, scope);
  BindExpr(between.high, scope);
  // The value is coerced against each bound separately, then all three are brought to one common
  // type.
  Coerce(between.value, between.low);
  Coerce(between.value, between.high);
  // The text collation is chosen from the value and the low bound; a GUID value chooses the GUID
  // collation.
  if (IsText(between.value->type.id) && IsText(between.low->type.id)) {
    between.collation = CollationKind::kText;
  } else if (between.value->type.id == TypeId::kUniqueIdentifier) {
    between.collation = CollationKind::kGuid;
  }
  BringToCommon({&between.value, &between.low, &between.high});
  between.type = SqlType::Of(TypeId::kBit);
}

// A scalar subquery binds with this scope as its outer scope, must return one column (116) and
// takes that column's type.
void Binder::BindSubquery(Subquery& subquery, Scope& scope) {
  BindQuery(*subquery.query, &scope);
  if (subquery.query->columns.size() != 1) {
    throw Error(116, "Only one expression can be specified in the select list when the "
                     "subquery is not introduced with EXISTS.", subquery.position);
  }
  subquery.type = subquery.query->columns[0].type;
}

// CAST/CONVERT; a constant is converted once, here.
void Binder::BindCast(ExprPtr& expr, Scope& scope) {
  auto& cast = expr->As<Cast>();
  BindExpr(cast.value, scope);
  expr->type = cast.target;
  // Only a non-binary literal operand is folded, in explicit mode; anything else stays a Cast to
  // the target type.
  if (cast.value->kind != ExprKind::kLiteral ||
      cast.value->As<Literal>().literal_kind == LiteralKind::kBinary) {
    return;
  }
  const auto& literal = cast.value->As<Literal>();
  try {
    Value converted = ConvertValue(LiteralValue(literal), cast.target, ConversionMode::kExplicit);
    if (ExprPtr folded = FoldedLiteral(converted, cast.target, literal.value, literal.position)) expr = std::move(folded);
  } catch (const Error& error) {
    // Conversion errors are raised again at the literal's position.
    throw Error(error.Number(), error.what(), literal.position);
  }
}

// Gives every branch of a CASE one result type, converting the branches and, in a simple CASE, the
// compared values.
void Binder::BindCase(Case& node, Scope& scope) {
  if (node.operand) BindExpr(node.operand, scope);
  SqlType result;
  auto consider = [&](const ExprPtr& branch) {
    // The result starts as the first branch's type and changes only for a strictly higher
    // precedence, so a tie keeps the earlier branch; a NULL branch of unknown type is replaced by
    // the next one.
    if (result.id == TypeId::kUnknown || TypePrecedence(branch->type.id) > TypePrecedence(result.id)) {
      result = branch->type;
    }
  };
  for (auto& [condition, value] : node.whens) {
    BindExpr(condition, scope);
    // In a simple CASE the operand is coerced with each WHEN value in turn.
    if (node.operand) Coerce(node.operand, condition);
    BindExpr(value, scope);
    consider(value);
  }
  if (node.otherwise) {
    BindExpr(node.otherwise, scope);
    consider(node.otherwise);
  }
  // Each branch is cast to the result type; with only NULL branches the result stays unknown and
  // CastTo does nothing.
  for (auto& [condition, value] : node.whens) CastTo(value, result, false);
  if (node.otherwise) CastTo(node.otherwise, result, false);
  node.type = result;
  // The operand and all WHEN values are then brought to one common type for the comparisons.
  if (node.operand) {
    std::vector<ExprPtr*> compared{&node.operand};
    for (auto& when : node.whens) compared.push_back(&when.first);
    BringToCommon(compared);
  }
  // Last, branches held differently from the result get an operand cast.
  for (auto& when : node.whens) BringTo(when.second, result);
  if (node.otherwise) BringTo(node.otherwise, result);
}

}  // namespace velmora::tsql
