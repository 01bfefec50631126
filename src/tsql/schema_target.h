// The physical form of the engine's tables on a storage target. The DDL executor decides what a
// statement means (catalogue rows, names, refusals, key and index bookkeeping) and then asks the
// target to make the stored tables match: each call comes after the catalogue has the change it
// describes, inside the statement's savepoint. A target that cannot change a table in place
// (SQLite's ALTER COLUMN) rebuilds it; one that enforces constraints itself creates them natively,
// another with triggers. The embedded target is sqlite/sqlite_schema.h.
#ifndef VELMORA_TSQL_SCHEMA_TARGET_H_
#define VELMORA_TSQL_SCHEMA_TARGET_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tsql/binder/binder.h"
#include "tsql/catalog/catalog.h"
#include "tsql/parser/ast/query.h"

namespace velmora::tsql {

class SchemaTarget {
 public:
  virtual ~SchemaTarget() = default;

  // Creates the stored table of `table` with the keys the catalogue lists for it.
  virtual void CreateTable(const TableInfo& table, const Catalog& catalog) = 0;
  // Fills the new table `table` with the rows of the bound `query`; returns how many.
  virtual std::int64_t FillTable(const TableInfo& table, const QueryExpr& query) = 0;
  virtual void DropTable(const TableInfo& table, const Catalog& catalog) = 0;
  // True when `table` holds a row.
  virtual bool HasRows(const TableInfo& table) = 0;

  // Adds the last column of `table` (`before` is the table without it). The rows there receive
  // `fill`, the column's bound default, when it is given; a NOT NULL column without one is only
  // added to an empty table.
  virtual void AddColumn(const TableInfo& before, const TableInfo& table, const Expr* fill,
                         const Catalog& catalog) = 0;
  // Changes the columns of `before` to the types and nullability they have in `table`, keeping
  // their positions and converting their values. A value that does not convert fails the
  // statement, and so does a NULL in a column made NOT NULL (515, as an UPDATE of the table).
  virtual void ChangeColumns(const TableInfo& before, const TableInfo& table, const Catalog& catalog) = 0;
  virtual void DropColumn(const TableInfo& table, const ColumnInfo& column) = 0;

  // Makes the stored keys (PRIMARY KEY, UNIQUE) those the catalogue lists for `table`. Rows that
  // share a key fail it with 2627 or 2601.
  virtual void ChangeKeys(const TableInfo& table, const Catalog& catalog) = 0;
  // An index of the catalogue. A unique one over rows that share a key fails with 2627 or 2601.
  virtual void CreateIndex(const TableInfo& table, const IndexInfo& index) = 0;
  virtual void DropIndex(const TableInfo& table, const IndexInfo& index) = 0;
  // The first key value that rows of `table` share on the columns `colids`, NULLs being equal,
  // as the server shows it ("1, <NULL>"); "" when there is none.
  virtual std::string DuplicateKey(const TableInfo& table, const std::vector<int>& colids) = 0;

  // Foreign keys of the catalogue. HasOrphans: a row of the referencing table refers to none.
  virtual bool HasOrphans(const Catalog& catalog, const ReferenceInfo& reference) = 0;
  virtual void AddForeignKey(const Catalog& catalog, const ReferenceInfo& reference, const std::string& name) = 0;
  virtual void DropForeignKey(const TableInfo& table, std::int64_t constraint_id) = 0;
  // Stops or resumes the checks of a foreign key (ALTER TABLE ... NOCHECK / CHECK CONSTRAINT),
  // whose catalogue entry is about to say so. Resumed checks apply to rows written from now on.
  // A target whose checks read the catalogue's enabled flag as they run needs nothing here.
  virtual void SwitchForeignKey(const Catalog& /*catalog*/, const ReferenceInfo& /*reference*/, bool /*enable*/) {}

  // CHECK constraints of the catalogue. BreaksCheck: a row of `table` fails `check`.
  virtual bool BreaksCheck(const TableInfo& table, const ObjectInfo& check) = 0;
  virtual void AddCheck(const TableInfo& table, const ObjectInfo& check) = 0;
  virtual void DropCheck(const TableInfo& table, const ObjectInfo& check) = 0;
  // Stops or resumes a CHECK constraint, as SwitchForeignKey does a foreign key.
  virtual void SwitchCheck(const TableInfo& /*table*/, const ObjectInfo& /*check*/, bool /*enable*/) {}
};

// A CHECK constraint's condition (its catalogue definition) bound to the row of `table`, its
// columns read through `alias`. Refuses a subquery (1046); errors carry `position`.
ExprPtr BindCheckCondition(Binder& binder, const std::string& definition, const TableInfo& table,
                           std::string_view alias, std::size_t position);
// The distinct columns a bound condition reads through `alias`, in order of appearance.
std::vector<std::string> ColumnsRead(const Expr& condition, std::string_view alias);

// A 547 message in two parts, around the name of the database where it occurred.
struct ConflictText {
  std::string before;
  std::string after;
};
// `verb` ("INSERT", "UPDATE", "ALTER TABLE") broke CHECK constraint `check` of `table`, which
// reads `columns` (one column is named, as the server names a column's constraint).
ConflictText CheckConflict(std::string_view verb, const std::string& check, const std::string& table,
                           const std::vector<std::string>& columns);
// `verb` wrote a row of a referencing table that foreign key `name` finds no row of `parent` for.
ConflictText ForeignKeyConflict(std::string_view verb, const std::string& name, const std::string& parent,
                                const std::string& column);
// `verb` removed or changed a row of a referenced table that rows of `child` refer to.
ConflictText ReferenceConflict(std::string_view verb, const std::string& name, const std::string& child,
                               const std::string& column);

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_SCHEMA_TARGET_H_
