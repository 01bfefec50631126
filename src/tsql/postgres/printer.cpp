#include "tsql/postgres/printer.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include "tsql/binder/function_registry.h"
#include "tsql/catalog/catalog.h"
#include "tsql/catalog/catalog_views.h"
#include "tsql/error.h"
#include "tsql/print_support.h"
#include "tsql/types/collation.h"
#include "tsql/types/conversion.h"
#include "tsql/types/decimal_number.h"
#include "tsql/types/value_conversion.h"

namespace velmora::tsql::postgres {
namespace {

// Statement pieces the server's meaning cannot be given for are refused with this error.
[[noreturn]] void Refuse(const std::string& what, std::size_t position = Error::kNoPosition) {
  throw Error(kEngineError, what + " cannot be run on PostgreSQL.", position);
}

std::string Collate(CollationKind collation) {
  return collation == CollationKind::kText ? " COLLATE " + std::string(kTextCollation) : std::string();
}

// Decimal, numeric and money: exact numbers with places.
bool IsDecimal(const SqlType& type) {
  return type.id == TypeId::kDecimal || type.id == TypeId::kNumeric || type.id == TypeId::kMoney ||
         type.id == TypeId::kSmallMoney;
}

bool IsStringLiteral(const Expr& expr) {
  return expr.kind == ExprKind::kLiteral && expr.As<Literal>().literal_kind == LiteralKind::kString;
}

std::string TrimTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The text of a pattern written as a literal, or as literals joined by + (and converted between
// text types); nullopt for a pattern computed from data.
std::optional<std::string> ConstantText(const Expr& expr) {
  switch (expr.kind) {
    case ExprKind::kLiteral:
      if (IsStringLiteral(expr)) return expr.As<Literal>().value;
      return std::nullopt;
    case ExprKind::kCast: {
      const auto& cast = expr.As<Cast>();
      if (!IsText(cast.target.id) || !IsText(cast.value->type.id)) return std::nullopt;
      std::optional<std::string> text = ConstantText(*cast.value);
      if (text && cast.target.length >= 0 && cast.mode == ConversionMode::kExplicit) {
        *text = Utf8Prefix(*text, static_cast<std::size_t>(cast.target.length));
      }
      return text;
    }
    case ExprKind::kBinary: {
      const auto& binary = expr.As<Binary>();
      if (!binary.concatenate) return std::nullopt;
      std::optional<std::string> left = ConstantText(*binary.left);
      std::optional<std::string> right = ConstantText(*binary.right);
      if (!left || !right) return std::nullopt;
      return *left + *right;
    }
    default: return std::nullopt;
  }
}

// A LIKE pattern in the server's syntax (%, _, [set], [^set], an escape character) rewritten
// for PostgreSQL: a LIKE pattern when it has no set, else an anchored regular expression.
struct TranslatedPattern {
  std::string text;
  bool regex = false;
  bool open_end = false;    // ends with %: blanks after the value's text match anyway
  bool literal_end = false;  // ends with a character that is not a blank
};

bool IsAsciiAlnum(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// One character for a regular expression: ASCII punctuation escaped, everything else as is.
std::string RegexChar(char16_t c) {
  std::string out = c < 0x80 && !IsAsciiAlnum(c) ? "\\" : "";
  return out + ToUtf8(std::u16string_view(&c, 1));
}

TranslatedPattern TranslatePattern(std::string_view pattern_text, std::optional<char16_t> escape) {
  std::u16string pattern = ToUtf16(pattern_text);
  // Sets need a regular expression; plain patterns keep LIKE.
  bool has_set = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (escape && pattern[i] == *escape) {
      ++i;
    } else if (pattern[i] == u'[' && pattern.find(u']', i + 2) != std::u16string::npos) {
      has_set = true;
    }
  }
  TranslatedPattern out;
  out.regex = has_set;
  if (has_set) out.text = "^";
  auto literal = [&](char16_t c) {
    if (has_set) {
      out.text += RegexChar(c);
    } else {
      if (c == u'%' || c == u'_' || c == u'\\') out.text += "\\";
      out.text += ToUtf8(std::u16string_view(&c, 1));
    }
    out.open_end = false;
    out.literal_end = c != u' ';
  };
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char16_t c = pattern[i];
    if (escape && c == *escape && i + 1 < pattern.size()) {
      literal(pattern[++i]);
    } else if (c == u'%') {
      out.text += has_set ? ".*" : "%";
      out.open_end = true;
      out.literal_end = false;
    } else if (c == u'_') {
      out.text += has_set ? "." : "_";
      out.open_end = out.literal_end = false;
    } else if (c == u'[' && has_set && pattern.find(u']', i + 2) != std::u16string::npos) {
      // A set runs to the first ] after its first member (a ] first is a member).
      std::size_t j = i + 1;
      std::string set = "[";
      if (j < pattern.size() && pattern[j] == u'^') {
        set += "^";
        ++j;
      }
      std::size_t start = j;
      for (; pattern[j] != u']' || j == start; ++j) set += RegexChar(pattern[j]);
      // "a-z" inside a set stays a range: the escaped "\-" is put back.
      std::string range_dash = "\\-";
      for (std::size_t at = set.find(range_dash, 2); at != std::string::npos; at = set.find(range_dash, at + 1)) {
        bool between = at > 1 && at + 2 < set.size();
        if (between) set.replace(at, 2, "-");
      }
      out.text += set + "]";
      i = j;
      out.open_end = out.literal_end = false;
    } else {
      literal(c);
    }
  }
  if (has_set) out.text += "$";
  return out;
}

// The two hex digits of each stored byte of a uniqueidentifier's text, in the order the server
// compares them (bytes 10 to 15 first).
constexpr std::array<int, 16> kGuidBytePositions = {24, 26, 28, 30, 32, 34, 19, 21, 16, 14, 11, 9, 6, 4, 2, 0};

class Writer {
 public:
  std::string Take() { return std::move(out_); }

  void Query(const QueryExpr& query) {
    std::vector<GroupKey> outer_keys = group_keys_;
    QueryBody(query);
    group_keys_ = std::move(outer_keys);
  }

  void QueryBody(const QueryExpr& query) {
    bool compound = query.terms.size() > 1;
    // A compound or DISTINCT query sorts by its bare result columns only.
    bool bare_columns = compound || query.terms[0]->distinct;
    bool wrap = false;
    for (const OrderItem& item : query.order_by) {
      if (compound && item.output_index <= 0) {
        Refuse("An ORDER BY key that is not a column of the UNION's result");
      }
      wrap = wrap || (bare_columns && item.output_index > 0 && item.collation != CollationKind::kNone);
    }
    if (wrap) return WrappedCompound(query);
    Terms(query);
    OrderBy(query, [&](const OrderItem& item) {
      if (item.output_index > 0 && (compound || item.collation == CollationKind::kNone)) {
        out_ += std::to_string(item.output_index);
        return false;
      }
      const Expr& key = item.output_index > 0
                            ? *query.terms[0]->items.at(static_cast<std::size_t>(item.output_index - 1)).expr
                            : *item.expr;
      if (item.collation == CollationKind::kGuid) {
        GuidKey([&] { Expression(key); });
        return false;
      }
      Expression(key);
      return true;
    });
    if (!compound && query.terms[0]->top) Limit(*query.terms[0]);
  }

  // ORDER BY, ascending with NULLs first as the server sorts them. `key` prints an item's key
  // and says whether the item's collation still has to follow it.
  void OrderBy(const QueryExpr& query, const std::function<bool(const OrderItem&)>& key) {
    if (query.order_by.empty()) return;
    out_ += " ORDER BY ";
    for (std::size_t i = 0; i < query.order_by.size(); ++i) {
      const OrderItem& item = query.order_by[i];
      if (i) out_ += ", ";
      if (key(item)) out_ += Collate(item.collation);
      out_ += item.descending ? " DESC NULLS LAST" : " NULLS FIRST";
    }
  }

  // A UNION or DISTINCT query sorted under a collation: PostgreSQL sorts such a query by its
  // bare result columns only, so it is read from a derived table and sorted there.
  void WrappedCompound(const QueryExpr& query) {
    out_ += "SELECT ";
    for (std::size_t i = 0; i < query.columns.size(); ++i) {
      if (i) out_ += ", ";
      out_ += "\"u\"." + Position(i) + " AS " + QuoteIdentifier(OutputName(query, i));
    }
    out_ += " FROM (";
    Terms(query);
    out_ += ") AS \"u\"(";
    for (std::size_t i = 0; i < query.columns.size(); ++i) out_ += (i ? ", " : "") + Position(i);
    out_ += ")";
    OrderBy(query, [&](const OrderItem& item) {
      std::string column = "\"u\"." + Position(static_cast<std::size_t>(item.output_index - 1));
      if (item.collation == CollationKind::kGuid) {
        GuidKey([&] { out_ += column; });
        return false;
      }
      out_ += column;
      return true;
    });
    if (query.terms.size() == 1 && query.terms[0]->top) Limit(*query.terms[0]);
  }

  static std::string Position(std::size_t i) { return QuoteIdentifier("c" + std::to_string(i)); }

  static std::string OutputName(const QueryExpr& query, std::size_t i) {
    const std::vector<SelectItem>& items = query.terms[0]->items;
    if (i < items.size() && !items[i].bound_name.empty()) return items[i].bound_name;
    return "c" + std::to_string(i);
  }

  void Terms(const QueryExpr& query) {
    std::size_t merged = MergedTerms(query);
    if (merged == 0) return TermRange(query, 0, query.terms.size(), false);
    MergedUnion(query, merged);
    if (merged == query.terms.size()) return;
    out_ += SetOperatorText(SetOp::kUnionAll);
    TermRange(query, merged, query.terms.size(), false);
  }

  // Terms [from, to) of `query` joined by their operators, or all by UNION ALL.
  void TermRange(const QueryExpr& query, std::size_t from, std::size_t to, bool all) {
    bool compound = query.terms.size() > 1;
    for (std::size_t i = from; i < to; ++i) {
      if (i > from) out_ += SetOperatorText(all ? SetOp::kUnionAll : query.ops[i - 1]);
      const SelectCore& core = *query.terms[i];
      bool nested_top = core.top && compound;
      if (nested_top) out_ += "(";
      Core(core);
      if (nested_top) {
        Limit(core);
        out_ += ")";
      }
    }
  }

  // How many leading terms a UNION of text columns merges (up to its last UNION without ALL;
  // the terms after it are appended as they are), or 0 when PostgreSQL's own UNION merges as
  // the server does: without text columns, or with EXCEPT or INTERSECT in the chain.
  static std::size_t MergedTerms(const QueryExpr& query) {
    std::size_t merged = 0;
    for (std::size_t i = 0; i < query.ops.size(); ++i) {
      if (query.ops[i] != SetOp::kUnion && query.ops[i] != SetOp::kUnionAll) return 0;
      if (query.ops[i] == SetOp::kUnion) merged = i + 2;
    }
    bool text = false;
    for (const auto& column : query.columns) text = text || IsText(column.type.id);
    return text ? merged : 0;
  }

  // The first `merged` terms of a UNION as one row per distinct row, texts compared as the
  // server compares them, without trailing blanks under the collation (PostgreSQL's UNION keeps
  // 'a' and 'a ' apart): their rows in all, grouped on every column. A text column shows one
  // of its group's values, chosen as a grouped text column is (see Expression).
  void MergedUnion(const QueryExpr& query, std::size_t merged) {
    out_ += "SELECT ";
    for (std::size_t i = 0; i < query.columns.size(); ++i) {
      std::string column = "\"u\"." + Position(i);
      if (IsText(query.columns[i].type.id)) column = "max(" + column + " COLLATE \"C\")" + Collate(CollationKind::kText);
      out_ += (i ? ", " : "") + column + " AS " + QuoteIdentifier(OutputName(query, i));
    }
    out_ += " FROM (";
    TermRange(query, 0, merged, true);
    out_ += ") AS \"u\"(";
    for (std::size_t i = 0; i < query.columns.size(); ++i) out_ += (i ? ", " : "") + Position(i);
    out_ += ") GROUP BY ";
    for (std::size_t i = 0; i < query.columns.size(); ++i) {
      std::string column = "\"u\"." + Position(i);
      if (IsText(query.columns[i].type.id)) column = "rtrim(" + column + ", ' ')" + Collate(CollationKind::kText);
      out_ += (i ? ", " : "") + column;
    }
  }

  void Limit(const SelectCore& core) {
    if (core.top_percent) Refuse("TOP ... PERCENT", core.position);
    out_ += " LIMIT ";
    Expression(*core.top);
  }

  // True when `expr` calls an aggregate (not counting subqueries, which aggregate on their own).
  static bool HasAggregate(const Expr& expr) {
    switch (expr.kind) {
      case ExprKind::kFunction: {
        const auto& call = expr.As<Function>();
        if (call.info && call.info->aggregate) return true;
        for (const ExprPtr& arg : call.args) {
          if (HasAggregate(*arg)) return true;
        }
        return false;
      }
      case ExprKind::kUnary: return HasAggregate(*expr.As<Unary>().operand);
      case ExprKind::kBinary:
        return HasAggregate(*expr.As<Binary>().left) || HasAggregate(*expr.As<Binary>().right);
      case ExprKind::kCast: return HasAggregate(*expr.As<Cast>().value);
      case ExprKind::kIsNull: return HasAggregate(*expr.As<IsNullTest>().value);
      case ExprKind::kCase: {
        const auto& node = expr.As<Case>();
        if (node.operand && HasAggregate(*node.operand)) return true;
        if (node.otherwise && HasAggregate(*node.otherwise)) return true;
        for (const auto& [condition, value] : node.whens) {
          if (HasAggregate(*condition) || HasAggregate(*value)) return true;
        }
        return false;
      }
      default: return false;
    }
  }

  // The FROM and WHERE clauses of `core`, read before any grouping.
  void FromAndWhere(const SelectCore& core) {
    if (!core.from.empty()) {
      out_ += " FROM ";
      Sources(core.from);
    }
    if (core.where) {
      out_ += " WHERE ";
      Expression(*core.where);
    }
  }

  // SELECT DISTINCT with a text column, written as a grouping on every item so that texts
  // differing only in trailing blanks are one row, as on the server.
  void DistinctAsGrouping(const SelectCore& core) {
    std::vector<GroupKey> keys;
    for (const SelectItem& item : core.items) {
      if (IsText(item.expr->type.id)) keys.push_back(GroupKey{PrintExpression(*item.expr), CollationKind::kText});
    }
    out_ += "SELECT ";
    group_keys_ = keys;
    for (std::size_t i = 0; i < core.items.size(); ++i) {
      const SelectItem& item = core.items[i];
      if (i) out_ += ", ";
      Expression(*item.expr);
      out_ += " AS " + QuoteIdentifier(item.bound_name.empty() ? "c" + std::to_string(i) : item.bound_name);
    }
    group_keys_.clear();
    FromAndWhere(core);
    out_ += " GROUP BY ";
    for (std::size_t i = 0; i < core.items.size(); ++i) {
      if (i) out_ += ", ";
      const Expr& item = *core.items[i].expr;
      if (IsText(item.type.id)) {
        Trimmed(item);
        out_ += Collate(CollationKind::kText);
      } else {
        Expression(item);
      }
    }
    group_keys_ = std::move(keys);
  }

  void Core(const SelectCore& core) {
    bool distinct_text = false;
    for (const SelectItem& item : core.items) distinct_text = distinct_text || IsText(item.expr->type.id);
    if (core.distinct && distinct_text && core.group_by.empty() && !core.having) {
      bool aggregated = false;
      for (const SelectItem& item : core.items) aggregated = aggregated || HasAggregate(*item.expr);
      if (!aggregated) return DistinctAsGrouping(core);
    }
    // Text grouping keys are compared as the server compares texts, without trailing blanks
    // under the collation; a use of such a key in the select list, HAVING or ORDER BY reads one
    // of its group's values, as on the server (see Expression).
    group_keys_.clear();
    std::vector<GroupKey> keys;
    for (std::size_t i = 0; i < core.group_by.size(); ++i) {
      CollationKind collation =
          i < core.bound_group_collations.size() ? core.bound_group_collations[i] : CollationKind::kNone;
      if (collation != CollationKind::kText) continue;
      keys.push_back(GroupKey{PrintExpression(*core.group_by[i]), collation});
    }
    out_ += core.distinct ? "SELECT DISTINCT " : "SELECT ";
    group_keys_ = keys;
    for (std::size_t i = 0; i < core.items.size(); ++i) {
      const SelectItem& item = core.items[i];
      if (i) out_ += ", ";
      Expression(*item.expr);
      if (item.collation == CollationKind::kText) out_ += Collate(item.collation);
      out_ += " AS ";
      out_ += QuoteIdentifier(item.bound_name.empty() ? "c" + std::to_string(i) : item.bound_name);
    }
    group_keys_.clear();
    FromAndWhere(core);
    if (!core.group_by.empty()) {
      out_ += " GROUP BY ";
      for (std::size_t i = 0; i < core.group_by.size(); ++i) {
        if (i) out_ += ", ";
        if (i < core.bound_group_collations.size() && core.bound_group_collations[i] == CollationKind::kText) {
          Trimmed(*core.group_by[i]);
          out_ += Collate(CollationKind::kText);
        } else {
          Expression(*core.group_by[i]);
        }
      }
    }
    group_keys_ = keys;
    if (core.having) {
      out_ += " HAVING ";
      Expression(*core.having);
    }
    // ORDER BY of a grouped query sees the keys too.
    group_keys_ = std::move(keys);
  }

  void Sources(const std::vector<TableRefPtr>& from) {
    for (std::size_t i = 0; i < from.size(); ++i) {
      if (i) out_ += ", ";
      Source(*from[i]);
    }
  }

  void Source(const TableRef& ref) {
    switch (ref.kind) {
      case TableRefKind::kNamed: {
        const auto& table = ref.As<NamedTable>();
        out_ += TableName(table) + " AS " + QuoteIdentifier(table.bound_alias);
        return;
      }
      case TableRefKind::kDerived: {
        const auto& derived = ref.As<DerivedTable>();
        out_ += "(";
        Query(*derived.query);
        out_ += ") AS " + QuoteIdentifier(derived.alias);
        return;
      }
      case TableRefKind::kJoin: {
        const auto& join = ref.As<Join>();
        Source(*join.left);
        out_ += JoinText(join.join_kind);
        bool nested = join.right->kind == TableRefKind::kJoin;
        if (nested) out_ += "(";
        Source(*join.right);
        if (nested) out_ += ")";
        if (join.on) {
          out_ += " ON ";
          Expression(*join.on);
        }
        return;
      }
    }
  }

  // Prints `expr`. Inside a grouped query, outside aggregates, a use of a text key (grouped
  // without its trailing blanks) reads one of its group's values, whose spellings differ at
  // most in case and trailing blanks; the server shows any one of them. The greatest in byte
  // order is taken, so that the choice does not depend on the rows' order: lower case over
  // upper case, the longest of a blank-padded spelling.
  void Expression(const Expr& expr) {
    std::size_t start = out_.size();
    ExpressionBody(expr);
    if (group_keys_.empty() || aggregate_depth_ > 0 || expr.kind == ExprKind::kLiteral) return;
    std::string printed = out_.substr(start);
    for (const GroupKey& key : group_keys_) {
      if (printed == key.text) {
        out_.replace(start, std::string::npos, "max(" + printed + " COLLATE \"C\")" + Collate(key.collation));
        return;
      }
    }
  }

  void ExpressionBody(const Expr& expr) {
    switch (expr.kind) {
      case ExprKind::kLiteral: return LiteralExpr(expr.As<Literal>());
      case ExprKind::kColumnRef: {
        const auto& ref = expr.As<ColumnRef>();
        out_ += QuoteIdentifier(ref.bound_source) + "." + QuoteIdentifier(ref.bound_column);
        return;
      }
      case ExprKind::kStar: out_ += "*"; return;
      case ExprKind::kUnary: {
        const auto& unary = expr.As<Unary>();
        out_ += unary.op == "NOT" ? "NOT (" : "(" + unary.op + "(";
        Expression(*unary.operand);
        out_ += unary.op == "NOT" ? ")" : "))";
        return;
      }
      case ExprKind::kBinary: return BinaryExpr(expr.As<Binary>());
      case ExprKind::kLike: return LikeExpr(expr.As<Like>());
      case ExprKind::kIsNull: {
        const auto& test = expr.As<IsNullTest>();
        out_ += "(";
        Expression(*test.value);
        out_ += test.negated ? " IS NOT NULL)" : " IS NULL)";
        return;
      }
      case ExprKind::kIn: return InExpr(expr.As<In>());
      case ExprKind::kBetween: return BetweenExpr(expr.As<Between>());
      case ExprKind::kExists:
        out_ += "EXISTS (";
        Query(*expr.As<Exists>().query);
        out_ += ")";
        return;
      case ExprKind::kSubquery:
        // More than one row is the server's error 21000, which the backend reports as 512.
        out_ += "(";
        Query(*expr.As<Subquery>().query);
        out_ += ")";
        return;
      case ExprKind::kFunction: return FunctionExpr(expr.As<Function>());
      case ExprKind::kCast: return CastExpr(expr.As<Cast>());
      case ExprKind::kCase: return CaseExpr(expr.As<Case>());
    }
  }

  void LiteralExpr(const Literal& literal) {
    switch (literal.literal_kind) {
      case LiteralKind::kNull: out_ += "NULL"; return;
      case LiteralKind::kNumber:
        if (literal.type.id == TypeId::kFloat || literal.type.id == TypeId::kReal) {
          out_ += "CAST(" + literal.value + " AS double precision)";
        } else {
          out_ += literal.value;
        }
        return;
      case LiteralKind::kString:
        // A constant the binder converted already (a GUID, a date) keeps its type.
        if (literal.type.id == TypeId::kUnknown || IsText(literal.type.id)) {
          out_ += QuoteText(literal.value);
        } else {
          out_ += "CAST(" + QuoteText(literal.value) + " AS " + StorageType(literal.type) + ")";
        }
        return;
      case LiteralKind::kBinary:
        out_ += "CAST('\\x" + literal.value.substr(2) + (literal.value.size() % 2 ? "0" : "") + "' AS bytea)";
        return;
    }
  }

  // A text operand compared as the server compares texts, without its trailing blanks: a
  // literal trimmed here, anything else by rtrim.
  void Trimmed(const Expr& expr) {
    if (IsStringLiteral(expr)) {
      out_ += QuoteText(TrimTrailingBlanks(expr.As<Literal>().value));
      return;
    }
    out_ += "rtrim(";
    Expression(expr);
    out_ += ", ' ')";
  }

  // A uniqueidentifier's text reordered so that its plain text order is the server's order
  // (parenthesised whole: BETWEEN takes no COLLATE in its bounds).
  void GuidKey(const std::function<void()>& print) {
    out_ += "((";
    for (std::size_t i = 0; i < kGuidBytePositions.size(); ++i) {
      if (i) out_ += " || ";
      out_ += "substr(CAST(";
      print();
      out_ += " AS text), " + std::to_string(kGuidBytePositions[i] + 1) + ", 2)";
    }
    out_ += ") COLLATE \"C\")";
  }

  // A comparison operand under `collation`: text trimmed, a uniqueidentifier reordered.
  void Compared(const Expr& expr, CollationKind collation) {
    if (collation == CollationKind::kText) return Trimmed(CaseFolded(expr, collation));
    if (collation == CollationKind::kGuid) return GuidKey([&] { Expression(expr); });
    Expression(expr);
  }

  void ChainExpr(const Binary& head) {
    std::string op = head.concatenate ? " || " : " " + head.op + " ";
    out_ += "(";
    bool first = true;
    for (const Expr* operand : ChainOperands(head)) {
      if (!first) out_ += op;
      first = false;
      if (head.concatenate) {
        Padded(*operand);
      } else {
        Expression(*operand);
      }
    }
    out_ += ")";
  }

  // A char(n) value as text with its padding, which PostgreSQL drops when it reads char(n) as
  // text; the server keeps it.
  void Padded(const Expr& expr) { PaddedPrinted([&] { Expression(expr); }, expr.type); }

  void PaddedPrinted(const std::function<void()>& print, const SqlType& type) {
    bool fixed = (type.id == TypeId::kChar || type.id == TypeId::kNChar) && type.length > 0;
    if (!fixed) return print();
    out_ += "rpad(";
    print();
    out_ += ", " + std::to_string(type.length) + ")";
  }

  static bool IsComparison(std::string_view op) {
    return op == "=" || op == "<>" || op == "!=" || op == "<" || op == ">" || op == "<=" || op == ">=";
  }

  void BinaryExpr(const Binary& binary) {
    if (IsChainable(binary)) return ChainExpr(binary);
    if (binary.date_offset) {
      bool date_left = IsDateTime(binary.left->type.id);
      out_ += "CAST(";
      Expression(date_left ? *binary.left : *binary.right);
      out_ += " " + binary.op + " (";
      Expression(date_left ? *binary.right : *binary.left);
      out_ += ") * INTERVAL '1 day' AS " + StorageType(binary.type) + ")";
      return;
    }
    if (IsComparison(binary.op) && binary.collation != CollationKind::kNone) {
      out_ += "(";
      Compared(*binary.left, binary.collation);
      out_ += Collate(binary.collation) + " " + binary.op + " ";
      Compared(*binary.right, binary.collation);
      out_ += ")";
      return;
    }
    if (IsDecimal(binary.type) && (binary.op == "*" || binary.op == "/")) return ScaledProduct(binary);
    std::string op = binary.op == "^" ? "#" : binary.op;
    out_ += "(";
    Expression(*binary.left);
    out_ += " " + op + " ";
    Expression(*binary.right);
    out_ += ")";
  }

  // Exact products and quotients at the result's places: a product rounded to them, a
  // quotient truncated to them, as the server computes decimal and money.
  void ScaledProduct(const Binary& binary) {
    int scale = binary.type.scale;
    if (binary.op == "*") {
      int product = ScaleOf(binary.left->type) + ScaleOf(binary.right->type);
      out_ += product > scale ? "round(" : "(";
      Expression(*binary.left);
      out_ += " * ";
      Expression(*binary.right);
      out_ += product > scale ? ", " + std::to_string(scale) + ")" : ")";
      return;
    }
    out_ += "trunc(";
    Expression(*binary.left);
    out_ += " / ";
    Expression(*binary.right);
    out_ += ", " + std::to_string(scale) + ")";
  }

  static int ScaleOf(const SqlType& type) { return IsDecimal(type) ? type.scale : 0; }

  static bool IsIntegral(const SqlType& type) { return IsInteger(type.id) || type.id == TypeId::kBit; }

  // LIKE without regard to case, as under the collation: both sides lowered under it and
  // matched byte for byte (PostgreSQL refuses LIKE under a nondeterministic collation).
  // Trailing blanks of the value do not matter, as on the server.
  void LikeExpr(const Like& like) {
    std::optional<std::string> pattern = ConstantText(*like.pattern);
    if (!pattern) return ComputedLikeExpr(like);
    std::optional<char16_t> escape;
    if (like.escape) {
      std::optional<std::string> escape_text = ConstantText(*like.escape);
      std::u16string units = escape_text ? ToUtf16(*escape_text) : std::u16string();
      if (units.size() != 1) Refuse("LIKE ... ESCAPE with anything but one character", like.position);
      escape = units[0];
    }
    TranslatedPattern translated = TranslatePattern(*pattern, escape);
    std::string value = "lower((" + PrintExpression(*like.value) + ")" + Collate(CollationKind::kText) + ")";
    std::string op = translated.regex ? " ~ " : " LIKE ";
    std::string matched = " COLLATE \"C\"" + op + "lower(" + QuoteText(translated.text) +
                          Collate(CollationKind::kText) + ") COLLATE \"C\"";
    std::string test;
    if (translated.open_end) {
      test = value + matched;
    } else if (translated.literal_end) {
      test = "rtrim(" + value + ", ' ')" + matched;
    } else {
      test = value + matched + " OR rtrim(" + value + ", ' ')" + matched;
    }
    out_ += like.negated ? "(NOT (" + test + "))" : "(" + test + ")";
  }

  // LIKE with a pattern read from data: the pattern is made a regular expression as the query
  // runs, each wildcard, set or character of it in turn, as TranslatePattern does for a pattern
  // written in the statement. A NULL pattern matches nothing, and neither does NOT LIKE.
  void ComputedLikeExpr(const Like& like) {
    if (like.escape) Refuse("LIKE ... ESCAPE with a pattern computed from data", like.position);
    std::string pattern = "(" + PrintExpression(*like.pattern) + ")";
    // A token is a set ("[...]", "[^...]", its first member possibly "]") or one character;
    // a character is written as a set of one, the set's own specials escaped.
    std::string regex =
        R"((SELECT '^' || coalesce(string_agg(CASE WHEN "p"."t"[1] = '%' THEN '.*' WHEN "p"."t"[1] = '_' THEN '.' )"
        R"(WHEN length("p"."t"[1]) > 1 THEN replace("p"."t"[1], '\', '\\') )"
        R"(WHEN "p"."t"[1] IN ('\', ']', '^', '-', '[') THEN '[\' || "p"."t"[1] || ']' )"
        R"(ELSE '[' || "p"."t"[1] || ']' END, '' ORDER BY "p"."n"), '') || '$' FROM regexp_matches(lower()" +
        pattern + Collate(CollationKind::kText) +
        R"() COLLATE "C", '\[\^?.[^]]*\]|.', 'g') WITH ORDINALITY AS "p"("t", "n")))";
    std::string value = "lower((" + PrintExpression(*like.value) + ")" + Collate(CollationKind::kText) + ")";
    std::string matched = " COLLATE \"C\" ~ " + regex;
    std::string test = value + matched + " OR rtrim(" + value + ", ' ')" + matched;
    out_ += "(CASE WHEN " + pattern + " IS NULL THEN NULL ELSE ";
    out_ += like.negated ? "NOT (" + test + ")" : "(" + test + ")";
    out_ += " END)";
  }

  void InExpr(const In& in) {
    out_ += "(";
    Compared(*in.value, in.collation);
    out_ += Collate(in.collation);
    out_ += in.negated ? " NOT IN (" : " IN (";
    if (in.subquery && in.collation != CollationKind::kNone) {
      out_ += "SELECT ";
      ColumnRef column({"iq", "c0"}, in.position);
      column.bound_source = "iq";
      column.bound_column = "c0";
      column.type = in.subquery->columns.at(0).type;
      Compared(column, in.collation);
      out_ += " FROM (";
      Query(*in.subquery);
      out_ += ") AS \"iq\"(\"c0\")";
    } else if (in.subquery) {
      Query(*in.subquery);
    } else {
      for (std::size_t i = 0; i < in.list.size(); ++i) {
        if (i) out_ += ", ";
        Compared(*in.list[i], in.collation);
      }
    }
    out_ += "))";
  }

  void BetweenExpr(const Between& between) {
    out_ += "(";
    Compared(*between.value, between.collation);
    out_ += Collate(between.collation);
    out_ += between.negated ? " NOT BETWEEN " : " BETWEEN ";
    Compared(*between.low, between.collation);
    out_ += " AND ";
    Compared(*between.high, between.collation);
    out_ += ")";
  }

  // A call as the function's registry entry spells it for PostgreSQL.
  void FunctionExpr(const Function& call) {
    if (!call.info) {
      throw Error(kEngineError, "The function " + call.name + " was not bound.", call.position);
    }
    const FunctionInfo& info = *call.info;
    std::string_view spelling = info.postgres;
    if (IsDecimal(call.type) && !info.postgres_scaled.empty()) {
      spelling = info.postgres_scaled;
    } else if (IsInteger(call.type.id) && !info.postgres_integer.empty()) {
      spelling = info.postgres_integer;
    }
    if (spelling.empty()) Refuse("The function " + call.name, call.position);
    if ((info.name == "sum" || info.name == "avg") && !call.args.empty() && IsText(call.args[0]->type.id)) {
      throw Error(8117, "Operand data type " + std::string(TypeName(call.args[0]->type.id)) + " is invalid for " +
                            std::string(info.name) + " operator.", call.position);
    }
    if (info.name == "abs" && IsText(call.type.id)) Refuse("ABS of a text value", call.position);
    AggregateScope aggregate(*this, info.aggregate);
    if (call.collation == CollationKind::kGuid) return GuidExtreme(call);
    for (std::size_t i = 0; i < spelling.size(); ++i) {
      if (spelling[i] != '$' || i + 1 == spelling.size()) {
        out_ += spelling[i];
        continue;
      }
      char code = spelling[++i];
      if (code == '*' && call.star) {
        out_ += "*";
      } else if (code == '*') {
        for (std::size_t n = 0; n < call.args.size(); ++n) {
          if (n) out_ += ", ";
          Argument(call, n);
        }
      } else if (code == 'D') {
        if (call.distinct) out_ += "DISTINCT ";
      } else if (code == 'S') {
        out_ += std::to_string(call.type.scale);
      } else if (code == 'T') {
        out_ += StorageType(call.type);
      } else if (code == 'C') {
        out_ += Collate(CollationKind::kText);
      } else if (code == 'V') {
        out_ += QuoteIdentifier(kEngineSchema);
      } else if (code == 'W') {
        const Expr& date = *call.args.at(0);
        if (IsDateTime(date.type.id)) {
          Expression(date);
        } else {
          Convert(date, SqlType::Of(TypeId::kDateTime), ConversionMode::kImplicit, call.position);
        }
      } else {
        Argument(call, static_cast<std::size_t>(code - '1'));
      }
    }
  }

  // MIN or MAX of uniqueidentifier values in the server's order: the first value of those
  // sorted by their reordered text.
  void GuidExtreme(const Function& call) {
    if (call.info->name != "min" && call.info->name != "max") Refuse("The function " + call.name, call.position);
    const Expr& value = *call.args.at(0);
    out_ += "(array_agg(";
    Expression(value);
    out_ += " ORDER BY ";
    GuidKey([&] { Expression(value); });
    out_ += call.info->name == "max" ? " DESC" : "";
    out_ += ") FILTER (WHERE ";
    Expression(value);
    out_ += " IS NOT NULL))[1]";
  }

  // An argument of a call; the first one under the collation the call compares it by.
  void Argument(const Function& call, std::size_t index) {
    Expression(*call.args.at(index));
    if (index == 0) out_ += Collate(call.collation);
  }

  void CastExpr(const Cast& cast) {
    if (cast.rule == ConversionRule::kOperand) {
      // The same value: PostgreSQL's numeric holds every exact number as it is; a float
      // operand needs the conversion to compare and compute as a float.
      bool to_float = cast.target.id == TypeId::kFloat || cast.target.id == TypeId::kReal;
      if (!to_float || !IsExactNumeric(cast.value->type.id)) return Expression(*cast.value);
    }
    Convert(*cast.value, cast.target, cast.mode, cast.position);
  }

  // `value` converted to `to` as the server converts it.
  void Convert(const Expr& value, const SqlType& to, ConversionMode mode, std::size_t position) {
    if (value.kind == ExprKind::kLiteral && value.As<Literal>().literal_kind != LiteralKind::kBinary) {
      return ConvertedLiteral(value.As<Literal>(), to, mode);
    }
    ConvertPrinted([&] { Expression(value); }, value.type, to, mode, position);
  }

  // A literal converted here, with the engine's own rules and errors, and written as a
  // PostgreSQL constant of the target type.
  void ConvertedLiteral(const Literal& literal, const SqlType& to, ConversionMode mode) {
    Value in = Value::Null(literal.type.id);
    if (literal.literal_kind == LiteralKind::kNumber && IsInteger(literal.type.id)) {
      std::optional<std::int64_t> number = ParseInteger(literal.value);
      in = number ? Value::Integer(literal.type.id, *number) : Value::Text(literal.type.id, literal.value);
    } else if (literal.literal_kind != LiteralKind::kNull) {
      in = Value::Text(literal.type.id, literal.value);
    }
    Value converted = ConvertValue(in, to, mode);
    std::string type = StorageType(to);
    if (converted.IsNull()) {
      out_ += "CAST(NULL AS " + type + ")";
    } else if (converted.IsInteger() && IsScaled(to)) {
      out_ += "CAST(" + ScaledToText(converted.AsInteger(), to.scale) + " AS " + type + ")";
    } else if (converted.IsInteger()) {
      out_ += "CAST(" + std::to_string(converted.AsInteger()) + " AS " + type + ")";
    } else if (converted.IsReal()) {
      char buffer[40];
      std::snprintf(buffer, sizeof buffer, "%.17g", converted.AsReal());
      std::string digits = IsExactNumeric(to.id) ? FormatNumber(converted.AsReal(), to) : std::string(buffer);
      out_ += "CAST(" + digits + " AS " + type + ")";
    } else if (converted.IsText() && IsText(to.id)) {
      out_ += QuoteText(converted.AsText());
    } else if (converted.IsText()) {
      out_ += "CAST(" + QuoteText(converted.AsText()) + " AS " + type + ")";
    } else {
      Refuse("A binary value converted to " + std::string(TypeName(to.id)));
    }
  }

  void ConvertPrinted(const std::function<void()>& print, const SqlType& from, const SqlType& to,
                      ConversionMode mode, std::size_t position) {
    auto wrap = [&](std::string_view before, std::string_view after) {
      out_ += before;
      print();
      out_ += after;
    };
    std::string type = StorageType(to);
    TypeId source = from.id;
    if (to.id == TypeId::kUnknown || source == TypeId::kUnknown) return print();
    auto not_here = [&]() {
      Refuse("Converting " + std::string(TypeName(source)) + " to " + std::string(TypeName(to.id)), position);
    };
    if (IsText(to.id)) {
      // Text as the server writes each type; an explicit conversion then cuts it to length
      // (a write is checked by the column).
      std::function<void()> text = [&] { PaddedPrinted(print, from); };
      if (IsText(source)) {
        if (mode != ConversionMode::kExplicit || from == to) return text();
      } else if (source == TypeId::kUniqueIdentifier) {
        text = [&] { wrap("upper(CAST(", " AS text))"); };
      } else if (IsIntegral(from) || source == TypeId::kDecimal || source == TypeId::kNumeric) {
        text = [&] { wrap("CAST(CAST(", " AS " + StorageType(from) + ") AS text)"); };
      } else if (source == TypeId::kMoney || source == TypeId::kSmallMoney) {
        text = [&] { wrap("CAST(round(", ", 2) AS text)"); };
      } else if (IsDateTime(source)) {
        // "Jan  1 1900 12:00AM"
        text = [&] {
          wrap("(to_char(", ", 'Mon ') || lpad(to_char(");
          wrap("", ", 'FMDD'), 2) || to_char(");
          wrap("", ", ' YYYY ') || lpad(to_char(");
          wrap("", ", 'FMHH12'), 2) || to_char(");
          wrap("", ", ':MIAM'))");
        };
      } else {
        not_here();
      }
      if (mode == ConversionMode::kExplicit && to.length >= 0) {
        out_ += "CAST(";
        text();
        out_ += " AS " + type + ")";
      } else {
        text();
      }
      return;
    }
    if (to.id == TypeId::kUniqueIdentifier) {
      if (source == TypeId::kUniqueIdentifier) return print();
      if (!IsText(source)) not_here();
      // The server reads the first 36 characters (after an opening brace) and ignores the rest;
      // they must be the dashed form (PostgreSQL would also take 32 digits without dashes).
      // Anything else is made '', which PostgreSQL refuses as the server does.
      auto candidate = [&] {
        out_ += "(CASE WHEN left(";
        print();
        out_ += ", 1) = '{' THEN substr(";
        print();
        out_ += ", 2, 36) ELSE left(";
        print();
        out_ += ", 36) END)";
      };
      out_ += "CAST(CASE WHEN ";
      candidate();
      out_ += " COLLATE \"C\" ~ '^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$' THEN ";
      candidate();
      out_ += " ELSE '' END AS uuid)";
      return;
    }
    if (IsDateTime(to.id)) {
      if (IsDateTime(source) && source == to.id) return print();
      if (IsDateTime(source) && to.id == TypeId::kDateTime) return wrap("CAST(", " AS " + type + ")");
      if (IsDateTime(source)) return RoundedInRange(print, to);
      if (IsText(source)) {
        // Blank text is the base date 1900-01-01, and a time alone ("23:40:29.999", "7:05 pm")
        // is that time on it; NULL stays NULL. PostgreSQL reads the hour 24:00 as the next
        // day's midnight, the server refuses it (242): made 25:00, PostgreSQL refuses it too.
        // The text is printed once, as the rounding and the range test repeat what they are given.
        return RoundedInRange(
            [&] {
              wrap("CAST(replace(replace(regexp_replace((",
                   R"() COLLATE "C", '^( *[0-9]{1,2}(:[0-9]{2}(:[0-9]{2}([.:][0-9]+)?)?)? *[AaPp][Mm] *)"
                   R"(| *[0-9]{1,2}:[0-9]{2}(:[0-9]{2}([.:][0-9]+)?)? *| *)$', '1900-01-01 \1'), )"
                   R"(' 24:00', ' 25:00'), 'T24:00', 'T25:00') AS timestamp))");
            },
            to);
      }
      if (IsNumeric(source)) {
        return RoundedInRange([&] { wrap("(TIMESTAMP '1900-01-01 00:00:00' + (", ") * INTERVAL '1 day')"); }, to,
                              true);
      }
      not_here();
    }
    if (IsIntegral(to)) {
      if (to.id == TypeId::kBit) {
        if (IsNumeric(source)) return wrap("CAST(sign(abs(", ")) AS smallint)");
        if (IsText(source)) return wrap("CAST(sign(abs(CAST(", " AS numeric))) AS smallint)");
        not_here();
      }
      if (IsIntegral(from)) return wrap("CAST(", " AS " + type + ")");
      if (source == TypeId::kMoney || source == TypeId::kSmallMoney) {
        return wrap("CAST(round(", ") AS " + type + ")");
      }
      if (IsNumeric(source)) return wrap("CAST(trunc(", ") AS " + type + ")");
      if (IsText(source)) {
        // Blank text is 0.
        out_ += "CAST(CASE WHEN btrim(";
        print();
        out_ += ") = '' THEN '0' ELSE ";
        print();
        out_ += " END AS " + type + ")";
        return;
      }
      not_here();
    }
    if (IsNumeric(to.id)) {
      if (IsText(source) && (to.id == TypeId::kMoney || to.id == TypeId::kSmallMoney)) {
        // Money text may carry one currency symbol (before or after the sign) and commas
        // between digits; both go before PostgreSQL reads the number.
        return wrap(R"(CAST(regexp_replace(regexp_replace(btrim(()",
                    R"() COLLATE "C", ' '), '(?<=^[-+]?)[$¢£¤¥₠-₿﷼＄￠￡￥￦]', ''), )"
                    R"('(?<=[0-9]),(?=[0-9])', '', 'g') AS )" + type + ")");
      }
      if (IsNumeric(source) || IsText(source)) return wrap("CAST(", " AS " + type + ")");
      not_here();
    }
    not_here();
  }

  // A timestamp held as the server holds `to`: datetime in steps of 1/300 second (shown to
  // the millisecond: .000, .003, .007), the nearest step taken; smalldatetime in whole minutes,
  // up from 29.999 seconds.
  void RoundedTime(const std::function<void()>& timestamp, const SqlType& to) {
    if (to.id == TypeId::kSmallDateTime) {
      out_ += "CAST(date_trunc('minute', ";
      timestamp();
      out_ += " + INTERVAL '30.001 seconds') AS timestamp(0))";
      return;
    }
    out_ += "CAST(date_trunc('second', ";
    timestamp();
    out_ += ") + make_interval(secs => CAST(round(extract(microseconds FROM ";
    timestamp();
    out_ += ") % 1000000 * 0.0003) AS double precision) / 300) AS timestamp(3))";
  }

  // `timestamp` rounded to what `to` holds (see RoundedTime), or an error when the rounded value
  // falls outside the type's range: datetime from 1753-01-01 to 9999-12-31 23:59:59.997,
  // smalldatetime from 1900-01-01 to 2079-06-06 23:59 (PostgreSQL's own range is far wider).
  // The test is on the value before rounding, against the first instant that rounds onto the
  // start and the first that rounds past the end, so that the value is worked out once more
  // rather than rounded twice.
  // From text or a date the error is the server's 242 (make_date refusing year 0: SQLSTATE
  // 22008); from a number of days, its arithmetic overflow 8115 (a float overflow: 22003).
  // random() keeps the planner from raising either while it folds constants.
  void RoundedInRange(const std::function<void()>& timestamp, const SqlType& to, bool from_number = false) {
    out_ += to.id == TypeId::kSmallDateTime
                ? "CASE WHEN NOT (tsrange(TIMESTAMP '1899-12-31 23:59:29.999', TIMESTAMP '2079-06-06 23:59:29.999') @> "
                : "CASE WHEN NOT (tsrange(TIMESTAMP '1752-12-31 23:59:59.998334', "
                  "TIMESTAMP '9999-12-31 23:59:59.998334') @> ";
    timestamp();
    out_ += from_number ? ") THEN CAST(make_date(CAST((random() * 0 + 1e300) * 1e300 AS integer), 1, 1) AS "
                        : ") THEN CAST(make_date(CAST(random() * 0 AS integer), 1, 1) AS ";
    out_ += StorageType(to) + ") ELSE ";
    RoundedTime(timestamp, to);
    out_ += " END";
  }

  void CaseExpr(const Case& node) {
    bool text_operand = node.operand && IsText(node.operand->type.id);
    out_ += "CASE";
    if (node.operand) {
      out_ += " ";
      if (text_operand) {
        Trimmed(*node.operand);
        out_ += Collate(CollationKind::kText);
      } else {
        Expression(*node.operand);
      }
    }
    for (const auto& [condition, value] : node.whens) {
      out_ += " WHEN ";
      if (text_operand) {
        Trimmed(*condition);
      } else {
        Expression(*condition);
      }
      out_ += " THEN ";
      Expression(*value);
    }
    if (node.otherwise) {
      out_ += " ELSE ";
      Expression(*node.otherwise);
    }
    out_ += " END";
  }

  static std::string PrintExpression(const Expr& expr) {
    Writer printer;
    printer.Expression(expr);
    return printer.Take();
  }

 private:
  // Counts the aggregate calls being printed around an argument.
  class AggregateScope {
   public:
    AggregateScope(Writer& writer, bool aggregate) : writer_(writer), aggregate_(aggregate) {
      if (aggregate_) ++writer_.aggregate_depth_;
    }
    ~AggregateScope() {
      if (aggregate_) --writer_.aggregate_depth_;
    }
    AggregateScope(const AggregateScope&) = delete;
    AggregateScope& operator=(const AggregateScope&) = delete;

   private:
    Writer& writer_;
    bool aggregate_;
  };

  struct GroupKey {
    std::string text;
    CollationKind collation;
  };

  // The table a named source reads, as created: user and #temp tables by their name (a temp
  // table hides a permanent one of its name), catalogue tables as the engine's views.
  static std::string TableName(const NamedTable& table) {
    if (table.bound_sql.starts_with("(") && !table.bound_sql.starts_with(kTargetRowsPrefix)) {
      const CatalogView* view = FindCatalogView(table.name.object, !table.name.database.empty() &&
                                                                       table.name.database == "master");
      if (!view) view = FindCatalogView(table.name.object, true);
      if (!view) view = FindCatalogView(table.name.object, false);
      if (!view) Refuse("The catalogue table " + table.name.ToString(), table.position);
      std::string name(view->name);
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return QuoteIdentifier(kEngineSchema) + "." + QuoteIdentifier(name);
    }
    std::string_view sql = table.bound_sql;
    if (sql.starts_with(kTargetRowsPrefix)) sql = sql.substr(kTargetRowsPrefix.size(), sql.size() - kTargetRowsPrefix.size() - 1);
    return UnqualifiedTable(sql, table.position);
  }

 public:
  // What the binder wraps around an UPDATE or DELETE target read in FROM; PostgreSQL matches
  // the target's rows by ctid instead.
  static constexpr std::string_view kTargetRowsPrefix = "(SELECT rowid AS \"__vm_rowid\", * FROM ";

  // `"schema"."name"` as the binder writes a table: the quoted name alone for the main and
  // temp schemas (found through the search path); a linked server's table in the schema its
  // database was imported into.
  static std::string UnqualifiedTable(std::string_view sql, std::size_t position) {
    std::vector<std::string> parts;
    std::size_t i = 0;
    while (i < sql.size() && sql[i] == '"') {
      std::string part;
      for (++i; i < sql.size(); ++i) {
        if (sql[i] == '"' && i + 1 < sql.size() && sql[i + 1] == '"') {
          part += '"';
          ++i;
        } else if (sql[i] == '"') {
          break;
        } else {
          part += sql[i];
        }
      }
      parts.push_back(std::move(part));
      i += 2;  // the closing quote and the dot
    }
    if (parts.size() != 2) throw Error(kEngineError, "The table " + std::string(sql) + " was not bound.", position);
    if (parts[0] != "main" && parts[0] != "temp") return QuoteIdentifier(parts[0]) + "." + QuoteIdentifier(parts[1]);
    return QuoteIdentifier(parts[1]);
  }

 private:
  std::string out_;
  std::vector<GroupKey> group_keys_;
  int aggregate_depth_ = 0;
};

}  // namespace

std::string CreateCollationStatement() {
  return "CREATE COLLATION " + std::string(kTextCollation) +
         " (provider = icu, locale = 'zh-u-ks-level2-kr-latn-hani', deterministic = false)";
}

std::string StorageType(const SqlType& type) {
  auto sized = [&](std::string_view name) {
    if (type.length < 0) return std::string("text");
    return std::string(name) + "(" + std::to_string(type.length > 0 ? type.length : 1) + ")";
  };
  switch (type.id) {
    case TypeId::kUnknown: return "text";
    case TypeId::kBit:
    case TypeId::kTinyInt:
    case TypeId::kSmallInt: return "smallint";
    case TypeId::kInt: return "integer";
    case TypeId::kBigInt: return "bigint";
    case TypeId::kDecimal:
    case TypeId::kNumeric:
      return "numeric(" + std::to_string(type.precision) + "," + std::to_string(type.scale) + ")";
    case TypeId::kMoney: return "numeric(19,4)";
    case TypeId::kSmallMoney: return "numeric(10,4)";
    case TypeId::kFloat: return "double precision";
    case TypeId::kReal: return "real";
    case TypeId::kDateTime: return "timestamp(3)";
    case TypeId::kSmallDateTime: return "timestamp(0)";
    case TypeId::kChar:
    case TypeId::kNChar: return sized("char");
    case TypeId::kVarChar:
    case TypeId::kNVarChar: return sized("varchar");
    case TypeId::kText:
    case TypeId::kNText: return "text";
    case TypeId::kUniqueIdentifier: return "uuid";
    case TypeId::kBinary:
    case TypeId::kVarBinary:
    case TypeId::kImage: return "bytea";
  }
  return "text";
}

std::string ColumnType(const SqlType& type) {
  std::string declaration = StorageType(type);
  if (IsText(type.id)) declaration += " COLLATE " + std::string(kTextCollation);
  return declaration;
}

std::string PrintQuery(const QueryExpr& query) {
  Writer printer;
  printer.Query(query);
  return printer.Take();
}

std::string PrintExpression(const Expr& expr) { return Writer::PrintExpression(expr); }

std::string PrintCondition(const Expr& condition) {
  return "SELECT CASE WHEN " + PrintExpression(condition) + " THEN 1 ELSE 0 END";
}

const tsql::Printer& PostgresPrinter() {
  static const tsql::Printer kPrinter{PrintQuery, PrintInsert, PrintUpdate, PrintDelete, PrintCondition, PrintExpression};
  return kPrinter;
}

std::string PrintInsert(const InsertStatement& insert) {
  std::string out = "INSERT INTO " + Writer::UnqualifiedTable(insert.bound_table, insert.position) + " (" +
                    QuotedColumnList(insert.columns, insert.bound_default_columns) + ") ";
  std::string defaults;
  for (const ExprPtr& value : insert.bound_defaults) defaults += ", " + PrintExpression(*value);
  if (insert.query) {
    out += "SELECT ";
    std::string names;
    for (std::size_t i = 0; i < insert.bound_types.size(); ++i) {
      std::string name = QuoteIdentifier("c" + std::to_string(i));
      names += (i ? ", " : "") + name;
      ColumnRef column({"s", name}, insert.position);
      column.bound_source = "s";
      column.bound_column = "c" + std::to_string(i);
      column.type = insert.query->columns[i].type;
      out += (i ? ", " : "");
      Writer value;
      value.ConvertPrinted([&value, &column] { value.Expression(column); }, column.type, insert.bound_types[i],
                           ConversionMode::kStore, insert.position);
      out += value.Take();
    }
    return out + defaults + " FROM (" + PrintQuery(*insert.query) + ") AS \"s\"(" + names + ")";
  }
  out += "VALUES ";
  for (std::size_t r = 0; r < insert.rows.size(); ++r) {
    out += r ? ", (" : "(";
    for (std::size_t i = 0; i < insert.rows[r].size(); ++i) {
      if (i) out += ", ";
      out += PrintExpression(*insert.rows[r][i]);
    }
    out += defaults + ")";
  }
  return out;
}

std::string PrintUpdate(const UpdateStatement& update) {
  bool aliased_target = !update.bound_target_alias.empty();
  std::string out = "UPDATE " + Writer::UnqualifiedTable(update.bound_table, update.position) + " AS " +
                    QuoteIdentifier(aliased_target ? "__vm_target" : update.bound_table_alias) + " SET ";
  for (std::size_t i = 0; i < update.assignments.size(); ++i) {
    if (i) out += ", ";
    out += QuoteIdentifier(update.assignments[i].column->bound_column) + " = " +
           PrintExpression(*update.assignments[i].value);
  }
  if (!update.from.empty()) {
    Writer printer;
    printer.Sources(update.from);
    out += " FROM " + printer.Take();
  }
  std::string where;
  if (aliased_target) where = QuoteIdentifier(update.bound_target_alias) + ".ctid = \"__vm_target\".ctid";
  if (update.where) where += (where.empty() ? "(" : " AND (") + PrintExpression(*update.where) + ")";
  if (!where.empty()) out += " WHERE " + where;
  return out;
}

std::string PrintDelete(const DeleteStatement& del) {
  bool aliased_target = !del.bound_target_alias.empty();
  std::string out = "DELETE FROM " + Writer::UnqualifiedTable(del.bound_table, del.position) + " AS " +
                    QuoteIdentifier(aliased_target ? "__vm_target" : del.bound_table_alias);
  if (!del.from.empty()) {
    Writer printer;
    printer.Sources(del.from);
    out += " USING " + printer.Take();
  }
  std::string where;
  if (aliased_target) where = QuoteIdentifier(del.bound_target_alias) + ".ctid = \"__vm_target\".ctid";
  if (del.where) where += (where.empty() ? "(" : " AND (") + PrintExpression(*del.where) + ")";
  if (!where.empty()) out += " WHERE " + where;
  return out;
}

}  // namespace velmora::tsql::postgres
