// The physical form of the engine's tables on a PostgreSQL server. The server changes tables in
// place and inside the transaction (ALTER COLUMN keeps the column's position), enforces keys,
// unique indexes (one NULL only, as the T-SQL server does) and foreign keys itself, so each call
// is one or two statements of DDL. Since `=` on text compares rtrim(column, ' '), the indexes
// that serve lookups on text columns are made on that expression.
#ifndef VELMORA_ADO_POSTGRES_POSTGRES_SCHEMA_H_
#define VELMORA_ADO_POSTGRES_POSTGRES_SCHEMA_H_

#include <optional>
#include <string>
#include <string_view>

#include "tsql/schema_target.h"
#include "tsql/storage_backend.h"

namespace velmora::ado {

// The type of tinyint columns, which the engine's schema defines: whole numbers from 0 to 255.
inline constexpr std::string_view kTinyIntDomain = "\"velmora\".\"tinyint\"";

class PostgresSchema : public tsql::SchemaTarget {
 public:
  explicit PostgresSchema(tsql::StorageBackend& backend) : backend_(backend), binder_(no_tables_) {}

  void CreateTable(const tsql::TableInfo& table, const tsql::Catalog& catalog) override;
  std::int64_t FillTable(const tsql::TableInfo& table, const tsql::QueryExpr& query) override;
  void DropTable(const tsql::TableInfo& table, const tsql::Catalog& catalog) override;
  bool HasRows(const tsql::TableInfo& table) override;
  void AddColumn(const tsql::TableInfo& before, const tsql::TableInfo& table, const tsql::Expr* fill,
                 const tsql::Catalog& catalog) override;
  void ChangeColumns(const tsql::TableInfo& before, const tsql::TableInfo& table, const tsql::Catalog& catalog) override;
  void DropColumn(const tsql::TableInfo& table, const tsql::ColumnInfo& column) override;
  void ChangeKeys(const tsql::TableInfo& table, const tsql::Catalog& catalog) override;
  void CreateIndex(const tsql::TableInfo& table, const tsql::IndexInfo& index) override;
  void DropIndex(const tsql::TableInfo& table, const tsql::IndexInfo& index) override;
  std::string DuplicateKey(const tsql::TableInfo& table, const std::vector<int>& colids) override;
  bool HasOrphans(const tsql::Catalog& catalog, const tsql::ReferenceInfo& reference) override;
  void AddForeignKey(const tsql::Catalog& catalog, const tsql::ReferenceInfo& reference, const std::string& name) override;
  void DropForeignKey(const tsql::TableInfo& table, std::int64_t constraint_id) override;
  // The server's foreign key cannot be switched off: it is dropped, and made again (NOT VALID:
  // the rows written meanwhile are not checked) when the checks resume.
  void SwitchForeignKey(const tsql::Catalog& catalog, const tsql::ReferenceInfo& reference, bool enable) override;
  // A CHECK constraint is the server's own, made NOT VALID (the engine has looked at the rows
  // there, or was told not to). Its server name is built from the object's id, with the name it
  // was given as its comment, which the server's 547 errors are told by.
  bool BreaksCheck(const tsql::TableInfo& table, const tsql::ObjectInfo& check) override;
  void AddCheck(const tsql::TableInfo& table, const tsql::ObjectInfo& check) override;
  void DropCheck(const tsql::TableInfo& table, const tsql::ObjectInfo& check) override;
  // The server cannot switch a CHECK constraint off: it is dropped, and made again when the
  // checks resume.
  void SwitchCheck(const tsql::TableInfo& table, const tsql::ObjectInfo& check, bool enable) override;

 private:
  std::string Qualified(const tsql::TableInfo& table) const;
  // The qualified name of `table`'s index `name`.
  std::string IndexOf(const tsql::TableInfo& table, std::string_view name) const;
  // The indexes that let `=` find rows by the text columns of the table's keys.
  void CreateKeyLookups(const tsql::TableInfo& table, const tsql::Catalog& catalog);
  // Records on `table`'s index `index` the name of the key or index it stands for.
  void NameIndex(const tsql::TableInfo& table, std::string_view index, std::string_view name);
  // True when `sql` (one row, one column) answers 1.
  bool Holds(const std::string& sql);
  // Records on the constraint `constraint` of the table `qualified` the name it was given.
  void NameConstraint(const std::string& qualified, std::string_view constraint, std::string_view name);
  // A CHECK constraint's condition in the server's SQL, its columns read through `alias`.
  std::string CheckCondition(const tsql::TableInfo& table, const tsql::ObjectInfo& check, std::string_view alias);

  // CHECK conditions reference no table: binding one needs no lookup.
  class NoTables : public tsql::TableResolver {
   public:
    std::optional<tsql::TableInfo> FindTable(const tsql::ObjectName&) override { return std::nullopt; }
  };

  tsql::StorageBackend& backend_;
  NoTables no_tables_;
  tsql::Binder binder_;
};

}  // namespace velmora::ado

#endif  // VELMORA_ADO_POSTGRES_POSTGRES_SCHEMA_H_
