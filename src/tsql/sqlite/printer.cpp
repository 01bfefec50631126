/*
 * Turns bound query and statement trees into SQLite SQL text. A Printer appends to one string as
 * it walks the tree, from Query through Terms and Core into Sources and Expression, recursing for
 * derived tables and subqueries. Server behaviour that SQLite lacks is spelled as calls to v_
 * functions (v_raise, v_cvt, v_divisor, v_smul, v_sdiv, v_like) and as COLLATE clauses the binder
 * chose. Scaled numbers are held as integers, so literals, products, quotients and operand
 * conversions are rescaled in the text. The free functions build their statements from fresh
 * Printers and return the moved-out text.
 */
#include "tsql/sqlite/printer.h"

#include <functional>
#include <optional>

#include "tsql/binder/function_registry.h"
#include "tsql/catalog/catalog.h"
#include "tsql/error.h"
#include "tsql/print_support.h"
#include "tsql/types/number_representation.h"

namespace velmora::tsql {
namespace {

// The clause that applies a collation the binder chose. The server's text collation is VZH;
// VGUID orders uniqueidentifier values as the server does (= and <> keep SQLite's own
// comparison, which agrees on equality, so that indexes still serve them).
std::string_view CollateClause(CollationKind collation) {
  // kNone falls through to the empty view, so no clause is printed.
  switch (collation) {
    case CollationKind::kNone: break;
    case CollationKind::kText: return " COLLATE VZH";
    case CollationKind::kGuid: return " COLLATE VGUID";
  }
  return {};
}

// The places of a value held scaled, 0 for an integer.
int ScaleOf(const SqlType& type) { return IsScaled(type) ? type.scale : 0; }

class Printer {
 public:
  // Moves the text out, so each Printer yields one result.
  std::string Take() { return std::move(out_); }

  void Query(const QueryExpr& query) {
    Terms(query, query.terms.size());
    if (!query.order_by.empty()) {
      out_ += " ORDER BY ";
      for (std::size_t i = 0; i < query.order_by.size(); ++i) {
        const OrderItem& item = query.order_by[i];
        if (i) out_ += ", ";
        // A positive output_index names a select column by its 1-based position and is printed as
        // an ordinal.
        if (item.output_index > 0) {
          out_ += std::to_string(item.output_index);
        } else {
          Expression(*item.expr);
        }
        out_ += CollateClause(item.collation);
        if (item.descending) out_ += " DESC";
      }
    }
    // A single term's TOP becomes a LIMIT after ORDER BY, so the first rows are taken in order;
    // with several terms, Terms attaches each TOP to its own term instead.
    if (query.terms.size() == 1 && query.terms[0]->top) Limit(*query.terms[0]);
  }

  // The first `count` terms, nested so that no level exceeds kMaxCompoundTerms and the
  // left-to-right grouping of the operators is kept.
  void Terms(const QueryExpr& query, std::size_t count) {
    std::size_t first = 0;
    if (count > kMaxCompoundTerms) {
      // Were the limit 3 and count 5, first is 3: terms 0 to 2 recurse into one nested SELECT,
      // then terms 3 and 4 follow, three items at this level, and ops[2] joins the nested group to
      // term 3.
      first = count - (kMaxCompoundTerms - 1);
      out_ += "SELECT * FROM (";
      Terms(query, first);
      out_ += ")";
    }
    for (std::size_t i = first; i < count; ++i) {
      if (i > 0) out_ += SetOperatorText(query.ops[i - 1]);
      const SelectCore& core = *query.terms[i];
      // A term with TOP inside a compound is wrapped so its LIMIT binds to that term alone rather
      // than to the whole compound.
      bool nested_top = core.top && query.terms.size() > 1;
      if (nested_top) out_ += "SELECT * FROM (";
      Core(core);
      if (nested_top) {
        Limit(core);
        out_ += ")";
      }
    }
  }

  void Limit(const SelectCore& core) {
    out_ += " LIMIT ";
    Expression(*core.top);
  }

  void Core(const SelectCore& core) {
    out_ += core.distinct ? "SELECT DISTINCT " : "SELECT ";
    for (std::size_t i = 0; i < core.items.size(); ++i) {
      const SelectItem& item = core.items[i];
      if (i) out_ += ", ";
      Expression(*item.expr);
      out_ += CollateClause(item.collation);
      out_ += " AS ";
      // An unnamed item is named by its position, e.g. the third becomes "c2".
      out_ += QuoteIdentifier(item.bound_name.empty() ? "c" + std::to_string(i) : item.bound_name);
    }
    if (!core.from.empty()) {
      out_ += " FROM ";
      Sources(core.from);
    }
    if (core.where) {
      out_ += " WHERE ";
      Expression(*core.where);
    }
    if (!core.group_by.empty()) {
      out_ += " GROUP BY ";
      for (std::size_t i = 0; i < core.group_by.size(); ++i) {
        if (i) out_ += ", ";
        Expression(*core.group_by[i]);
        // There may be fewer bound collations than GROUP BY items; the extra items get none.
        if (i < core.bound_group_collations.size()) out_ += CollateClause(core.bound_group_collations[i]);
      }
    }
    if (core.having) {
      out_ += " HAVING ";
      Expression(*core.having);
    }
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
        out_ += table.bound_sql + " AS " + QuoteIdentifier(table.bound_alias);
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
        // A right operand that is itself a join is parenthesized so that it stays grouped rather
        // than being read left to right with the outer join.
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

  void Expression(const Expr& expr) {
    switch (expr.kind) {
      case ExprKind::kLiteral: return Literal(expr.As<tsql::Literal>());
      case ExprKind::kColumnRef: {
        const auto& ref = expr.As<ColumnRef>();
        out_ += QuoteIdentifier(ref.bound_source) + "." + QuoteIdentifier(ref.bound_column);
        return;
      }
      case ExprKind::kStar: out_ += "*"; return;
      case ExprKind::kUnary: {
        const auto& unary = expr.As<Unary>();
        // NOT prints as "NOT (x)" and other operators as "(op(x))", so a minus of a minus becomes
        // "(-((-(a))))" and never forms "--".
        out_ += unary.op == "NOT" ? "NOT (" : "(" + unary.op + "(";
        Expression(*unary.operand);
        out_ += unary.op == "NOT" ? ")" : "))";
        return;
      }
      case ExprKind::kBinary: return BinaryExpr(expr.As<Binary>());
      case ExprKind::kLike: {
        const auto& like = expr.As<tsql::Like>();
        out_ += like.negated ? "(NOT v_like(" : "(v_like(";
        Expression(*like.value);
        out_ += ", ";
        Expression(*like.pattern);
        if (like.escape) {
          out_ += ", ";
          Expression(*like.escape);
        }
        out_ += "))";
        return;
      }
      case ExprKind::kIsNull: {
        const auto& test = expr.As<IsNullTest>();
        out_ += "(";
        Expression(*test.value);
        out_ += test.negated ? " IS NOT NULL)" : " IS NULL)";
        return;
      }
      case ExprKind::kIn: return InExpr(expr.As<In>());
      case ExprKind::kBetween: {
        const auto& between = expr.As<Between>();
        out_ += "(";
        Expression(*between.value);
        out_ += CollateClause(between.collation);
        out_ += between.negated ? " NOT BETWEEN " : " BETWEEN ";
        Expression(*between.low);
        out_ += " AND ";
        Expression(*between.high);
        out_ += ")";
        return;
      }
      case ExprKind::kExists:
        out_ += "EXISTS (";
        Query(*expr.As<Exists>().query);
        out_ += ")";
        return;
      case ExprKind::kSubquery: {
        // More than one row is an error, as the server raises it.
        out_ += "(WITH \"sq\"(\"c0\") AS (";
        Query(*expr.As<tsql::Subquery>().query);
        out_ += ") SELECT CASE WHEN count(*) > 1 THEN v_raise(512, '') ELSE min(\"c0\") END "
                "FROM (SELECT \"c0\" FROM \"sq\" LIMIT 2))";
        return;
      }
      case ExprKind::kFunction: return FunctionExpr(expr.As<Function>());
      case ExprKind::kCast: return CastExpr(expr.As<tsql::Cast>());
      case ExprKind::kCase: return CaseExpr(expr.As<tsql::Case>());
    }
  }

  void Literal(const tsql::Literal& literal) {
    switch (literal.literal_kind) {
      case LiteralKind::kNull: out_ += "NULL"; return;
      case LiteralKind::kNumber:
        if (IsScaled(literal.type)) {
          // When ScaledLiteral gives no text, the number is printed as written.
          if (std::optional<std::string> scaled = ScaledLiteral(literal.value, literal.type.scale)) {
            out_ += *scaled;
            return;
          }
        }
        out_ += literal.value;
        return;
      case LiteralKind::kString: out_ += QuoteText(literal.value); return;
      // Drops the first two characters of the value and pads an odd digit count with a trailing 0,
      // so "0xABC" prints as X'ABC0'.
      case LiteralKind::kBinary: out_ += "X'" + literal.value.substr(2) + (literal.value.size() % 2 ? "0" : "") + "'"; return;
    }
  }

  // Prints a chain flat, "(a OR b OR c)", so that long chains stay within SQLite's parser
  // depth.
  void ChainExpr(const Binary& head) {
    std::string op = head.concatenate ? " || " : " " + head.op + " ";
    out_ += "(";
    bool first = true;
    for (const Expr* operand : ChainOperands(head)) {
      if (!first) out_ += op;
      first = false;
      Expression(*operand);
    }
    out_ += ")";
  }

  void BinaryExpr(const Binary& binary) {
    if (IsChainable(binary)) return ChainExpr(binary);
    // The datetime operand goes through julianday and the other operand is applied with the
    // operator in days, then the result is formatted back as text.
    if (binary.date_offset) {
      bool date_left = IsDateTime(binary.left->type.id);
      out_ += "strftime('%Y-%m-%d %H:%M:%f', julianday(";
      Expression(date_left ? *binary.left : *binary.right);
      out_ += ") " + binary.op + " (";
      Expression(date_left ? *binary.right : *binary.left);
      out_ += "))";
      return;
    }
    if (binary.op == "^") {  // SQLite has no exclusive or: (a | b) - (a & b)
      // For 6 ^ 3: (6 | 3) is 7, (6 & 3) is 2, giving 5.
      out_ += "((";
      Expression(*binary.left);
      out_ += " | ";
      Expression(*binary.right);
      out_ += ") - (";
      Expression(*binary.left);
      out_ += " & ";
      Expression(*binary.right);
      out_ += "))";
      return;
    }
    if (IsScaled(binary.type) && (binary.op == "*" || binary.op == "/")) return ScaledProduct(binary);
    // A zero divisor is an error (8134), where SQLite would answer NULL.
    bool divides = binary.op == "/" || binary.op == "%";
    out_ += "(";
    Expression(CaseFolded(*binary.left, binary.collation));
    out_ += CollateClause(binary.collation);
    if (binary.concatenate) {
      out_ += " || ";
    } else {
      out_ += " " + binary.op + " ";
    }
    // The divisor is wrapped, giving "(a / v_divisor(b))".
    if (divides) out_ += "v_divisor(";
    Expression(CaseFolded(*binary.right, binary.collation));
    out_ += divides ? "))" : ")";
  }

  // A product or quotient of a scaled type, computed exactly on the scaled integers (through
  // 128 bits, scaled back by v_smul and v_sdiv; the server truncates a quotient). The binder
  // brings the operands of every other arithmetic on scaled values to the result's type.
  void ScaledProduct(const Binary& binary) {
    const Expr& left = *binary.left;
    const Expr& right = *binary.right;
    const SqlType& result = binary.type;
    if (binary.op == "*") {
      // Scales add in a product: scales 2 and 3 give 5, so a result of scale 5 prints "(a * b)"
      // while a result of scale 4 prints "v_smul(a, b, 1)".
      int product = ScaleOf(left.type) + ScaleOf(right.type);
      out_ += product == result.scale ? "(" : "v_smul(";
      Expression(left);
      out_ += product == result.scale ? " * " : ", ";
      Expression(right);
      out_ += product == result.scale ? ")" : ", " + std::to_string(product - result.scale) + ")";
      return;
    }
    out_ += "v_sdiv(";
    Expression(left);
    out_ += ", ";
    Expression(right);
    // A quotient of scaled integers has the left scale less the right, so the shift is result
    // minus that: result 2, left 2, right 3 gives 3.
    out_ += ", " + std::to_string(result.scale - ScaleOf(left.type) + ScaleOf(right.type)) + ")";
  }

  // Prints a value of `from`, which `print` writes, as a value of `to` is held: an integer or
  // a value of fewer places multiplied up, a literal written scaled, a scaled value divided
  // into a double where a double is wanted, anything else through v_cvt.
  void Held(const std::function<void()>& print, const SqlType& from, const SqlType& to,
            const Expr* expr = nullptr) {
    bool from_scaled = IsScaled(from);
    bool to_scaled = IsScaled(to);
    if (from.id == TypeId::kUnknown || to.id == TypeId::kUnknown || (!from_scaled && !to_scaled) ||
        (from_scaled && to_scaled && from.scale == to.scale)) {
      return print();
    }
    // Only widening goes this way, from an integer or from fewer places; a value losing places
    // goes through v_cvt.
    if (to_scaled && (from_scaled || IsIntegral(from)) && ScaleOf(from) <= to.scale) {
      if (expr && expr->kind == ExprKind::kLiteral &&
          expr->As<tsql::Literal>().literal_kind == LiteralKind::kNumber) {
        if (std::optional<std::string> scaled = ScaledLiteral(expr->As<tsql::Literal>().value, to.scale)) {
          out_ += *scaled;
          return;
        }
      }
      out_ += "(";
      print();
      out_ += " * " + PowerOfTen(to.scale - ScaleOf(from)) + ")";
      return;
    }
    if (from_scaled && !to_scaled && IsNumeric(to.id)) {
      out_ += "(";
      print();
      // The trailing .0 keeps SQLite from dividing as integers.
      out_ += " / " + PowerOfTen(from.scale) + ".0)";
      return;
    }
    out_ += "v_cvt(";
    print();
    out_ += ConversionArguments(from, to, ConversionMode::kImplicit);
  }

  void InExpr(const In& in) {
    out_ += "(";
    Expression(CaseFolded(*in.value, in.collation));
    out_ += CollateClause(in.collation);
    out_ += in.negated ? " NOT IN (" : " IN (";
    // With a bound type, the subquery's column c0 is brought to the type the IN compares with
    // before the comparison.
    if (in.subquery && in.bound_subquery_type) {
      out_ += "WITH \"iq\"(\"c0\") AS (";
      Query(*in.subquery);
      out_ += ") SELECT ";
      Held([&] { out_ += "\"c0\""; }, in.subquery->columns[0].type, *in.bound_subquery_type);
      out_ += " FROM \"iq\"";
    } else if (in.subquery) {
      Query(*in.subquery);
    } else {
      for (std::size_t i = 0; i < in.list.size(); ++i) {
        if (i) out_ += ", ";
        Expression(CaseFolded(*in.list[i], in.collation));
      }
    }
    out_ += "))";
  }

  // A call as the function's registry entry spells it for SQLite.
  void FunctionExpr(const Function& call) {
    if (!call.info) {
      throw Error(kEngineError, "The function " + call.name + " was not bound.", call.position);
    }
    const FunctionInfo& info = *call.info;
    std::string_view spelling = info.sqlite;
    // The scaled spelling is tried before the integer one, and either is used only when the
    // registry gives it.
    if (IsScaled(call.type) && !info.sqlite_scaled.empty()) {
      spelling = info.sqlite_scaled;
    } else if (IsInteger(call.type.id) && !info.sqlite_integer.empty()) {
      spelling = info.sqlite_integer;
    }
    // The registry spelling is a template: $* gives every argument, or * for a starred call, $D
    // gives DISTINCT when asked for, $S the result's scale, and $1 to $9 one argument; a $ at the
    // very end is printed as it stands.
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
      } else {
        Argument(call, static_cast<std::size_t>(code - '1'));
      }
    }
  }

  // An argument of a call; the first one under the collation the call compares it by.
  void Argument(const Function& call, std::size_t index) {
    Expression(*call.args.at(index));
    // Only the first argument carries the call's collation.
    if (index == 0) out_ += CollateClause(call.collation);
  }

  // The server's conversions go through v_cvt, which raises the server's errors; an operand
  // brought to its operator's type changes only how SQLite holds it.
  void CastExpr(const tsql::Cast& cast) {
    // kOperand only changes how SQLite holds the value, so it goes through Held rather than v_cvt.
    if (cast.rule == ConversionRule::kOperand) {
      return Held([&] { Expression(*cast.value); }, cast.value->type, cast.target, cast.value.get());
    }
    out_ += "v_cvt(";
    Expression(*cast.value);
    out_ += ConversionArguments(cast.value->type, cast.target, cast.mode);
  }

  void CaseExpr(const tsql::Case& node) {
    out_ += "CASE";
    if (node.operand) {
      out_ += " ";
      Expression(*node.operand);
    }
    for (const auto& [condition, value] : node.whens) {
      out_ += " WHEN ";
      Expression(*condition);
      out_ += " THEN ";
      Expression(*value);
    }
    if (node.otherwise) {
      out_ += " ELSE ";
      Expression(*node.otherwise);
    }
    out_ += " END";
  }

  std::string out_;
};

}  // namespace

std::string PrintQuery(const QueryExpr& query) {
  Printer printer;
  printer.Query(query);
  return printer.Take();
}

std::string PrintExpression(const Expr& expr) {
  Printer printer;
  printer.Expression(expr);
  return printer.Take();
}

std::string PrintCondition(const Expr& condition) {
  // A condition that is false or NULL both reach ELSE, so the result is 1 only when it is true.
  return "SELECT CASE WHEN " + PrintExpression(condition) + " THEN 1 ELSE 0 END";
}

// Builds the column list, then values: from a query each column goes through ConversionCall in
// store mode, or from rows printed as given; bound defaults are appended after each row's values
// and after the SELECT's.
std::string PrintInsert(const InsertStatement& insert) {
  std::string out = "INSERT INTO " + insert.bound_table + " (" +
                    QuotedColumnList(insert.columns, insert.bound_default_columns) + ") ";
  if (insert.query) {
    std::string names;
    for (std::size_t i = 0; i < insert.bound_types.size(); ++i) {
      names += (i ? ", " : "") + QuoteIdentifier("c" + std::to_string(i));
    }
    // The query is put in a CTE named "s" with columns c0, c1 and so on, which SQLite accepts in
    // front of INSERT.
    out = "WITH \"s\"(" + names + ") AS (" + PrintQuery(*insert.query) + ") " + out;
  }
  std::string defaults;
  for (const ExprPtr& value : insert.bound_defaults) defaults += ", " + PrintExpression(*value);
  if (insert.query) {
    out += "SELECT ";
    for (std::size_t i = 0; i < insert.bound_types.size(); ++i) {
      const SqlType& type = insert.bound_types[i];
      const SqlType& from = insert.query->columns[i].type;
      if (i) out += ", ";
      out += ConversionCall("\"s\"." + QuoteIdentifier("c" + std::to_string(i)), from, type,
                            ConversionMode::kStore);
    }
    return out + defaults + " FROM \"s\"";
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
  // When the target is reached through a FROM source alias, the table is renamed "__vm_target" and
  // matched to that source's "__vm_rowid" column.
  bool aliased_target = !update.bound_target_alias.empty();
  std::string out = "UPDATE " + update.bound_table + " AS " +
                    QuoteIdentifier(aliased_target ? "__vm_target" : update.bound_table_alias) +
                    " SET ";
  for (std::size_t i = 0; i < update.assignments.size(); ++i) {
    if (i) out += ", ";
    out += QuoteIdentifier(update.assignments[i].column->bound_column) + " = " +
           PrintExpression(*update.assignments[i].value);
  }
  if (!update.from.empty()) {
    Printer printer;
    printer.Sources(update.from);
    out += " FROM " + printer.Take();
  }
  std::string where;
  if (aliased_target) {
    where = QuoteIdentifier(update.bound_target_alias) + ".\"__vm_rowid\" = \"__vm_target\".rowid";
  }
  if (update.where) {
    where += (where.empty() ? "(" : " AND (") + PrintExpression(*update.where) + ")";
  }
  if (!where.empty()) out += " WHERE " + where;
  return out;
}

std::string PrintDelete(const DeleteStatement& del) {
  std::string where = del.where ? PrintExpression(*del.where) : std::string();
  std::string alias = QuoteIdentifier(del.bound_table_alias);
  // Without FROM a plain DELETE is printed; otherwise rows go by rowid through a SELECT over the
  // sources.
  if (del.from.empty()) {
    return "DELETE FROM " + del.bound_table + " AS " + alias + (where.empty() ? "" : " WHERE " + where);
  }
  Printer printer;
  printer.Sources(del.from);
  std::string sources = printer.Take();
  std::string target = QuoteIdentifier(del.bound_target_alias) + ".\"__vm_rowid\"";
  // With no target alias, the target table itself is put first among the sources and its own rowid
  // is selected.
  if (del.bound_target_alias.empty()) {
    sources = del.bound_table + " AS " + alias + ", " + sources;
    target = alias + ".rowid";
  }
  return "DELETE FROM " + del.bound_table + " WHERE rowid IN (SELECT " + target + " FROM " +
         sources + (where.empty() ? "" : " WHERE " + where) + ")";
}

}  // namespace velmora::tsql
