#include "ado/postgres/server_errors.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "ado/text_util.h"
#include "host/text_case.h"
#include "tsql/error.h"

namespace velmora::ado {
namespace {

constexpr int32_t kUnmapped = 50000;

// An error as the engine raises it on the embedded file, so that both read the same.
ServerError FromEngine(const tsql::Error& error) { return {error.Number(), error.what()}; }

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsWordChar(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

// A text literal of the server's SQL (standard strings: only the quote is doubled).
std::string QuoteLiteral(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += c;
  }
  return out + "'";
}

// Every double-quoted name of a server message, in order.
std::vector<std::string> QuotedNames(std::string_view text) {
  std::vector<std::string> names;
  for (size_t open = text.find('"'); open != std::string_view::npos; open = text.find('"', open)) {
    size_t close = text.find('"', open + 1);
    if (close == std::string_view::npos) break;
    names.emplace_back(text.substr(open + 1, close - open - 1));
    open = close + 1;
  }
  return names;
}

std::string NameAt(const std::vector<std::string>& names, size_t index) {
  return index < names.size() ? names[index] : std::string();
}

// The text between `before` and `after` in `text`, or empty.
std::string Between(std::string_view text, std::string_view before, std::string_view after) {
  size_t start = text.find(before);
  if (start == std::string_view::npos) return {};
  start += before.size();
  size_t end = text.rfind(after);
  if (end == std::string_view::npos || end < start) return {};
  return std::string(text.substr(start, end - start));
}

// The statement's first word in upper case: "INSERT", "UPDATE", "DELETE", "ALTER"...
std::string FirstWord(std::string_view statement) {
  statement = TrimSpace(statement);
  size_t end = 0;
  while (end < statement.size() && IsLetter(statement[end])) ++end;
  return host::ToUpperAscii(statement.substr(0, end));
}

// The verb a constraint message names: the statement's own, else `fallback`.
std::string Verb(std::string_view statement, std::string_view fallback) {
  std::string word = FirstWord(statement);
  if (word == "INSERT" || word == "UPDATE" || word == "DELETE" || word == "MERGE") return word;
  if (word == "ALTER") return "ALTER TABLE";
  return std::string(fallback);
}

// The last token of a statement, which the server names for a statement that ends too early.
std::string LastToken(std::string_view statement) {
  std::string_view text = TrimSpace(statement);
  while (!text.empty() && text.back() == ';') text = TrimSpace(text.substr(0, text.size() - 1));
  if (text.empty()) return {};
  size_t start = text.size();
  while (start > 0 && IsWordChar(text[start - 1])) --start;
  return std::string(start == text.size() ? text.substr(text.size() - 1) : text.substr(start));
}

// The T-SQL name of a PostgreSQL type named in a message.
std::string TsqlTypeName(std::string_view type) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kNames{{
      {"integer", "int"},
      {"smallint", "smallint"},
      {"bigint", "bigint"},
      {"boolean", "bit"},
      {"uuid", "uniqueidentifier"},
      {"numeric", "numeric"},
      {"double precision", "float"},
      {"real", "real"},
      {"timestamp without time zone", "datetime"},
  }};
  for (const auto& [server, tsql] : kNames) {
    if (type == server) return std::string(tsql);
  }
  return std::string(type);
}

// The key value of a DETAIL line "Key (a, b)=(1, x) already exists." as "1, x"; a NULL, which
// PostgreSQL writes "null", as the server writes it: "<NULL>".
std::string DuplicateValue(std::string_view detail) {
  std::string value = Between(detail, ")=(", ") already exists");
  std::string out;
  for (size_t start = 0; start <= value.size();) {
    size_t end = std::min(value.find(", ", start), value.size());
    std::string_view item = std::string_view(value).substr(start, end - start);
    out += (start ? ", " : "") + std::string(item == "null" ? "<NULL>" : item);
    start = end + 2;
  }
  return out;
}

std::optional<ConstraintFacts> Lookup(const ConstraintLookup& lookup, std::string_view name, std::string_view table) {
  if (!lookup || name.empty()) return std::nullopt;
  return lookup(name, table);
}

ServerError DuplicateKey(const PostgresDiagnostic& d, const ConstraintLookup& lookup) {
  std::string name = NameAt(QuotedNames(d.message), 0);
  std::string value = DuplicateValue(d.detail);
  std::string tail = value.empty() ? "" : " The duplicate key value is (" + value + ").";
  std::optional<ConstraintFacts> facts = Lookup(lookup, name, "");
  if (facts && !facts->given_name.empty()) name = facts->given_name;
  if (facts && facts->kind == ConstraintFacts::Kind::kUniqueIndex) {
    return {2601, "Cannot insert duplicate key row in object 'dbo." + facts->table + "' with unique index '" + name +
                      "'." + tail};
  }
  bool primary = facts ? facts->kind == ConstraintFacts::Kind::kPrimaryKey : name.ends_with("_pkey");
  std::string object = facts ? " in object 'dbo." + facts->table + "'" : "";
  return {2627, "Violation of " + std::string(primary ? "PRIMARY KEY" : "UNIQUE KEY") + " constraint '" + name +
                    "'. Cannot insert duplicate key" + object + "." + tail};
}

// The database a message names for `table`: a #temp table is in tempdb, as on the server.
std::string DatabaseOf(std::string_view database, std::string_view table) {
  return std::string(table.starts_with('#') ? "tempdb" : database);
}

std::string ConflictPlace(std::string_view database, std::string_view table, std::string_view column) {
  std::string place = "The conflict occurred in database \"" + DatabaseOf(database, table) + "\", table \"dbo." +
                      std::string(table) + "\"";
  if (!column.empty()) place += ", column '" + std::string(column) + "'";
  return place + ".";
}

// The name a constraint was given: the server's own name, unless the catalogue records another
// (the engine names its foreign keys and CHECK constraints after their ids on the server).
std::string GivenName(const std::optional<ConstraintFacts>& facts, const std::string& server_name) {
  return facts && !facts->given_name.empty() ? facts->given_name : server_name;
}

ServerError ForeignKeyConflict(const PostgresDiagnostic& d, std::string_view statement, std::string_view database,
                               const ConstraintLookup& lookup) {
  std::vector<std::string> names = QuotedNames(d.message);
  std::string constraint = NameAt(names, 1);
  if (StartsWith(d.message, "update or delete")) {
    // A parent row that child rows still refer to: "on table "parent" ... on table "child"".
    std::string child = NameAt(names, 2);
    std::optional<ConstraintFacts> facts = Lookup(lookup, constraint, child);
    return {547, "The " + Verb(statement, "DELETE") + " statement conflicted with the REFERENCE constraint \"" +
                     GivenName(facts, constraint) + "\". " +
                     ConflictPlace(database, child, facts ? facts->column : "")};
  }
  std::optional<ConstraintFacts> facts = Lookup(lookup, constraint, NameAt(names, 0));
  std::string parent = facts ? facts->referenced_table : NameAt(QuotedNames(d.detail), 0);
  return {547, "The " + Verb(statement, "INSERT") + " statement conflicted with the FOREIGN KEY constraint \"" +
                   GivenName(facts, constraint) + "\". " +
                   ConflictPlace(database, parent, facts ? facts->referenced_column : "")};
}

ServerError CheckConflict(const PostgresDiagnostic& d, std::string_view statement, std::string_view database,
                          const ConstraintLookup& lookup) {
  // "value for domain velmora.tinyint violates check constraint "tinyint_check"": a value out of
  // the range of the type the domain stands for.
  constexpr std::string_view kDomain = "value for domain ";
  if (StartsWith(d.message, kDomain)) {
    std::string domain = d.message.substr(kDomain.size(), d.message.find(' ', kDomain.size()) - kDomain.size());
    return FromEngine(tsql::OverflowError(domain.substr(domain.rfind('.') + 1)));
  }
  std::vector<std::string> names = QuotedNames(d.message);
  // "new row for relation "t" violates check constraint "c"", or when a constraint is added
  // over rows that break it, "check constraint "c" of relation "t" is violated by some row".
  bool adding = StartsWith(d.message, "check constraint");
  std::string table = NameAt(names, adding ? 1 : 0);
  std::string constraint = NameAt(names, adding ? 0 : 1);
  std::optional<ConstraintFacts> facts = Lookup(lookup, constraint, table);
  return {547, "The " + Verb(statement, adding ? "ALTER TABLE" : "INSERT") +
                   " statement conflicted with the CHECK constraint \"" + GivenName(facts, constraint) + "\". " +
                   ConflictPlace(database, table, facts ? facts->column : "")};
}

ServerError NullNotAllowed(const PostgresDiagnostic& d, std::string_view statement, std::string_view database) {
  // "null value in column "c" of relation "t" violates not-null constraint", or when a column
  // is made NOT NULL over rows without a value, "column "c" of relation "t" contains null values".
  std::vector<std::string> names = QuotedNames(d.message);
  std::string verb = Verb(statement, "UPDATE");
  if (verb != "INSERT") verb = "UPDATE";
  return {515, "Cannot insert the value NULL into column '" + NameAt(names, 0) + "', table '" +
                   DatabaseOf(database, NameAt(names, 1)) + ".dbo." + NameAt(names, 1) +
                   "'; column does not allow nulls. " + verb + " fails."};
}

ServerError Overflow(const PostgresDiagnostic& d) {
  if (StartsWith(d.message, "numeric field overflow")) {
    return {8115, "Arithmetic overflow error converting numeric to data type numeric."};
  }
  std::string type;
  if (d.message.ends_with(" out of range")) {
    type = d.message.substr(0, d.message.size() - 13);  // "integer out of range"
  } else if (size_t at = d.message.find("out of range for type "); at != std::string::npos) {
    type = d.message.substr(at + 22);  // "value "..." is out of range for type integer"
  }
  if (type.empty()) return {8115, "Arithmetic overflow error."};
  return FromEngine(tsql::OverflowError(TsqlTypeName(type)));
}

ServerError BadText(const PostgresDiagnostic& d) {
  // "invalid input syntax for type integer: "abc""
  std::string type = Between(d.message, "for type ", ": ");
  std::string value = Between(d.message, ": \"", "\"");
  if (type == "uuid") return FromEngine(tsql::GuidConversionError());
  if (type == "numeric" || type == "double precision" || type == "real") {
    return {8114, "Error converting data type nvarchar to " + TsqlTypeName(type) + "."};
  }
  if (StartsWith(type, "timestamp") || type == "date") {
    return {241, "Conversion failed when converting date and/or time from character string."};
  }
  if (type.empty()) return {245, "Conversion failed: " + d.message + "."};
  return FromEngine(tsql::ConversionError(value, TsqlTypeName(type)));
}

ServerError InvalidColumn(const PostgresDiagnostic& d) {
  // "column "c" does not exist", "column "c" of relation "t" does not exist", "column t.c does not exist"
  std::string name = NameAt(QuotedNames(d.message), 0);
  if (name.empty()) {
    name = Between(d.message, "column ", " does not exist");
    if (size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(0, dot + 1);
  }
  return {207, "Invalid column name '" + name + "'."};
}

ServerError SyntaxError(const PostgresDiagnostic& d, std::string_view statement) {
  std::string near = StartsWith(d.message, "syntax error at end of input") ? LastToken(statement)
                                                                           : NameAt(QuotedNames(d.message), 0);
  return {102, "Incorrect syntax near '" + near + "'."};
}

ServerError MissingObject(const PostgresDiagnostic& d, std::string_view statement) {
  std::string name = NameAt(QuotedNames(d.message), 0);
  // DROP TABLE and DROP VIEW: "table "t" does not exist", "view "v" does not exist".
  if (FirstWord(statement) == "DROP" && (StartsWith(d.message, "table ") || StartsWith(d.message, "view "))) {
    std::string kind = d.message.substr(0, d.message.find(' '));
    return {3701, "Cannot drop the " + kind + " '" + name + "', because it does not exist or you do not have permission."};
  }
  return {208, "Invalid object name '" + name + "'."};
}

ServerError Unmapped(const PostgresDiagnostic& d) {
  return {kUnmapped, d.detail.empty() ? d.message : d.message + " " + d.detail};
}

}  // namespace

PostgresDiagnostic ParseDriverDiagnostic(std::string_view sqlstate, std::string_view text) {
  PostgresDiagnostic d;
  d.sqlstate = std::string(sqlstate);
  constexpr std::string_view kTrailer = ";\nError while executing the query";
  if (text.ends_with(kTrailer)) text.remove_suffix(kTrailer.size());
  for (std::string_view severity : {"ERROR: ", "FATAL: ", "PANIC: "}) {
    if (StartsWith(text, severity)) text.remove_prefix(severity.size());
  }
  // Further lines: "DETAIL: ...", "HINT: ...", "CONTEXT: ..."; only the detail names values.
  size_t line_end = text.find('\n');
  d.message = std::string(text.substr(0, line_end));
  while (line_end != std::string_view::npos) {
    text.remove_prefix(line_end + 1);
    line_end = text.find('\n');
    std::string_view line = text.substr(0, line_end);
    if (StartsWith(line, "DETAIL: ")) d.detail = std::string(line.substr(8));
  }
  return d;
}

std::string ConstraintFactsSql(std::string_view name, std::string_view table) {
  std::string quoted_name = QuoteLiteral(name);
  std::string table_test = table.empty() ? "" : " AND t.relname = " + QuoteLiteral(table);
  // Constraints first, with the name they were given as their comment; an index that no
  // constraint owns is a plain unique index, or the index that a key's text columns are compared
  // by, whose comment names the key.
  return "SELECT k.kind, k.tab, k.col, k.reftab, k.refcol, k.given FROM ("
         "SELECT 1 AS ord, c.contype::text AS kind, t.relname::text AS tab, "
         "CASE WHEN c.contype = 'f' OR cardinality(c.conkey) = 1 THEN a.attname::text END AS col, "
         "rt.relname::text AS reftab, ra.attname::text AS refcol, obj_description(c.oid, 'pg_constraint') AS given "
         "FROM pg_constraint c JOIN pg_class t ON t.oid = c.conrelid "
         "LEFT JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = c.conkey[1] "
         "LEFT JOIN pg_class rt ON rt.oid = c.confrelid "
         "LEFT JOIN pg_attribute ra ON ra.attrelid = c.confrelid AND ra.attnum = c.confkey[1] "
         "WHERE c.conname = " + quoted_name + table_test +
         " UNION ALL "
         "SELECT 2, coalesce(c.contype::text, 'i'), t.relname::text, "
         "CASE WHEN cardinality(c.conkey) = 1 THEN a.attname::text END, NULL, NULL, "
         "obj_description(i.oid, 'pg_class') "
         "FROM pg_class i JOIN pg_index x ON x.indexrelid = i.oid JOIN pg_class t ON t.oid = x.indrelid "
         "LEFT JOIN pg_constraint c ON c.conrelid = x.indrelid AND c.contype IN ('p', 'u') "
         "AND c.conname = obj_description(i.oid, 'pg_class') "
         "LEFT JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = c.conkey[1] "
         "WHERE i.relname = " + quoted_name + table_test +
         " AND NOT EXISTS (SELECT 1 FROM pg_constraint o WHERE o.conindid = i.oid AND o.contype IN ('p', 'u'))"
         ") k ORDER BY k.ord LIMIT 1";
}

std::optional<ConstraintFacts::Kind> ConstraintKindFromLetter(std::string_view letter) {
  using Kind = ConstraintFacts::Kind;
  if (letter == "p") return Kind::kPrimaryKey;
  if (letter == "u") return Kind::kUnique;
  if (letter == "i") return Kind::kUniqueIndex;
  if (letter == "f") return Kind::kForeignKey;
  if (letter == "c") return Kind::kCheck;
  return std::nullopt;
}

ServerError MapPostgresError(const PostgresDiagnostic& d, std::string_view statement, std::string_view database,
                             const ConstraintLookup& lookup) {
  const std::string& state = d.sqlstate;
  if (state == "23505") return DuplicateKey(d, lookup);
  if (state == "23503") return ForeignKeyConflict(d, statement, database, lookup);
  if (state == "23514") return CheckConflict(d, statement, database, lookup);
  if (state == "23502") return NullNotAllowed(d, statement, database);
  if (state == "21000") return FromEngine(tsql::SubqueryManyRowsError());
  if (state == "22001") return FromEngine(tsql::TruncationError());
  if (state == "22003") return Overflow(d);
  if (state == "22012") return FromEngine(tsql::DivideByZeroError());
  if (state == "22P02") return BadText(d);
  if (state == "22007") return {241, "Conversion failed when converting date and/or time from character string."};
  if (state == "22008") {
    return {242, "The conversion of a nvarchar data type to a datetime data type resulted in an out-of-range value."};
  }
  if (state == "42P01") return MissingObject(d, statement);
  if (state == "42703") return InvalidColumn(d);
  if (state == "42601") return SyntaxError(d, statement);
  if (state == "42P07") {
    return {2714, "There is already an object named '" + NameAt(QuotedNames(d.message), 0) + "' in the database."};
  }
  if (state == "55P03") return FromEngine(tsql::LockTimeoutError());
  if (state == "40P01") return FromEngine(tsql::DeadlockError());
  // The driver's query timeout cancels through the server's statement timeout; any other
  // cancel keeps the server's words.
  if (state == "57014" && d.message.find("statement timeout") != std::string::npos) return {0, "Query timeout expired"};
  return Unmapped(d);
}

}  // namespace velmora::ado
