// Foreign keys as SQLite enforces them: triggers on the referencing and the referenced table that
// raise the server's 547 while the key's catalogue entry is enabled.
#include "tsql/error.h"
#include "tsql/sqlite/sqlite_schema.h"
#include "tsql/sqlite/sqlite_statement.h"

namespace velmora::tsql {
namespace {

// "A = NEW.B AND ..." pairs of columns.
std::string Matches(const std::vector<std::string>& left, std::string_view left_prefix,
                    const std::vector<std::string>& right, std::string_view right_prefix) {
  // Pairs the two lists by position and stops at the shorter one: left {A, B} with prefix "" and
  // right {X, Y} with prefix "NEW." give A = NEW.X AND B = NEW.Y, each name quoted.
  std::string out;
  for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
    if (i) out += " AND ";
    out += std::string(left_prefix) + QuoteIdentifier(left[i]) + " = " + std::string(right_prefix) +
           QuoteIdentifier(right[i]);
  }
  return out;
}

// Each key owns four triggers named from its constraint id, e.g. id 42 with "_ins" gives
// "__vm_fk_42_ins"; creation and both drop paths rebuild these names, so the suffix lists must
// stay in step.
std::string TriggerName(std::int64_t constraint_id, const char* suffix) {
  return "__vm_fk_" + std::to_string(constraint_id) + suffix;
}

// Gathers the keys this table declares and the keys other tables declare against it, so dropping
// or recreating triggers covers both sides of every key the table takes part in.
std::vector<ReferenceInfo> ReferencesOf(const TableInfo& table, const Catalog& catalog) {
  std::vector<ReferenceInfo> references = catalog.ReferencesFrom(table.id);
  for (const ReferenceInfo& reference : catalog.ReferencesTo(table.id)) {
    // A self-referencing key already came from ReferencesFrom; skipping it here keeps its triggers
    // from being handled twice.
    if (reference.foreign_table != table.id) references.push_back(reference);
  }
  return references;
}

}  // namespace

std::string RaiseConflict(const ConflictText& text, const std::string& schema) {
  return "SELECT v_raise(" + std::to_string(kConstraintConflict) + ", " + QuoteText(text.before) +
         " || v_database(" + QuoteText(schema) + ") || " + QuoteText(text.after) + ");";
}

void SqliteSchema::AddForeignKey(const Catalog& catalog, const ReferenceInfo& reference, const std::string& name) {
  CreateForeignKeyTriggers(catalog, reference, name);
}

void SqliteSchema::CreateForeignKeyTriggers(const Catalog& catalog, const ReferenceInfo& reference,
                                            const std::string& name) {
  // Without either table in the catalogue no trigger is made, and the call returns quietly.
  std::optional<ObjectInfo> child_object = catalog.FindObject(reference.foreign_table);
  std::optional<ObjectInfo> parent_object = catalog.FindObject(reference.referenced_table);
  if (!child_object || !parent_object) return;
  std::string child = QuoteIdentifier(child_object->name);
  std::string parent = QuoteIdentifier(parent_object->name);
  std::vector<std::string> foreign = SplitColumnList(reference.foreign_columns);
  std::vector<std::string> referenced = SplitColumnList(reference.referenced_columns);
  std::string schema = QuoteIdentifier(catalog.Schema()) + ".";
  // Read each time a trigger fires, so setting the key's enabled flag in __vm_objects turns all
  // four of its triggers off or on without dropping them.
  std::string enabled = "(SELECT enabled FROM __vm_objects WHERE id = " +
                        std::to_string(reference.constraint_id) + ") = 1";
  // A child key with any NULL column is not checked at all, so a partly NULL key is accepted
  // without a parent row.
  std::string no_nulls;
  for (const std::string& column : foreign) {
    no_nulls += " AND NEW." + QuoteIdentifier(column) + " IS NOT NULL";
  }
  // True when no parent row has referenced columns equal to the new child values.
  std::string missing = " AND NOT EXISTS (SELECT 1 FROM " + parent + " WHERE " +
                        Matches(referenced, "", foreign, "NEW.") + ")";
  const std::string& database = catalog.Schema();
  std::string quoted_child_columns;
  // UPDATE OF lists only the key columns, so updates that leave them unassigned never fire the
  // child's update trigger.
  for (const std::string& column : foreign) quoted_child_columns += (quoted_child_columns.empty() ? "" : ", ") + QuoteIdentifier(column);
  std::string quoted_parent_columns;
  for (const std::string& column : referenced) quoted_parent_columns += (quoted_parent_columns.empty() ? "" : ", ") + QuoteIdentifier(column);
  // True when some child row still holds the parent's old key values.
  std::string used = " AND EXISTS (SELECT 1 FROM " + child + " WHERE " +
                     Matches(foreign, "", referenced, "OLD.") + ")";
  std::string changed;
  // IS NOT treats NULLs as comparable values; for columns A, B this yields " AND (OLD.A IS NOT
  // NEW.A OR OLD.B IS NOT NEW.B)", so an update rewriting the same key values passes.
  for (const std::string& column : referenced) {
    changed += (changed.empty() ? " AND (" : " OR ") + std::string("OLD.") + QuoteIdentifier(column) +
               " IS NOT NEW." + QuoteIdentifier(column);
  }
  changed += ")";
  // The child-side message names the parent table and its first referenced column; the parent-side
  // message below names the child table and its first foreign column.
  auto conflict = [&](std::string_view verb) {
    return RaiseConflict(ForeignKeyConflict(verb, name, parent_object->name, referenced.front()), database);
  };
  auto reference_conflict = [&](std::string_view verb) {
    return RaiseConflict(ReferenceConflict(verb, name, child_object->name, foreign.front()), database);
  };
  std::int64_t id = reference.constraint_id;
  // All four are BEFORE triggers, so the raise stops the row change before it is written: _ins and
  // _upd reject child values without a parent, _del and _key reject removing or changing a parent
  // key that is still referenced.
  ExecuteSql(db_,
             "CREATE TRIGGER " + schema + QuoteIdentifier(TriggerName(id, "_ins")) + " BEFORE INSERT ON " +
                 child + " WHEN " + enabled + no_nulls + missing + " BEGIN " + conflict("INSERT") + " END;"
             "CREATE TRIGGER " + schema + QuoteIdentifier(TriggerName(id, "_upd")) + " BEFORE UPDATE OF " +
                 quoted_child_columns + " ON " + child + " WHEN " + enabled + no_nulls + missing +
                 " BEGIN " + conflict("UPDATE") + " END;"
             "CREATE TRIGGER " + schema + QuoteIdentifier(TriggerName(id, "_del")) + " BEFORE DELETE ON " +
                 parent + " WHEN " + enabled + used + " BEGIN " + reference_conflict("DELETE") + " END;"
             "CREATE TRIGGER " + schema + QuoteIdentifier(TriggerName(id, "_key")) + " BEFORE UPDATE OF " +
                 quoted_parent_columns + " ON " + parent + " WHEN " + enabled + changed + used +
                 " BEGIN " + reference_conflict("UPDATE") + " END;");
}

// Reports whether existing data already breaks the key, stopping at the first orphan through LIMIT
// 1; rows with a NULL key column are skipped as the triggers skip them.
bool SqliteSchema::HasOrphans(const Catalog& catalog, const ReferenceInfo& reference) {
  std::optional<ObjectInfo> child_object = catalog.FindObject(reference.foreign_table);
  std::optional<ObjectInfo> parent_object = catalog.FindObject(reference.referenced_table);
  if (!child_object || !parent_object) return false;
  std::string schema = QuoteIdentifier(catalog.Schema()) + ".";
  std::vector<std::string> foreign = SplitColumnList(reference.foreign_columns);
  std::vector<std::string> referenced = SplitColumnList(reference.referenced_columns);
  std::string known;
  for (const std::string& column : foreign) {
    known += (known.empty() ? "" : " AND ") + std::string("\"__vm_child\".") + QuoteIdentifier(column) + " IS NOT NULL";
  }
  // The child is aliased "__vm_child" so that the unprefixed referenced columns inside NOT EXISTS
  // resolve to the parent table even where both tables share column names.
  SqliteStatement orphan(db_, "SELECT 1 FROM " + schema + QuoteIdentifier(child_object->name) +
                                  " AS \"__vm_child\" WHERE " + known + " AND NOT EXISTS (SELECT 1 FROM " +
                                  schema + QuoteIdentifier(parent_object->name) + " WHERE " +
                                  Matches(referenced, "", foreign, "\"__vm_child\".") + ") LIMIT 1");
  return orphan.Step();
}

// DROP TRIGGER IF EXISTS lets this run for keys whose triggers were never made, without failing.
void SqliteSchema::DropForeignKey(const TableInfo& table, std::int64_t constraint_id) {
  for (const char* suffix : {"_ins", "_upd", "_del", "_key"}) {
    ExecuteSql(db_, "DROP TRIGGER IF EXISTS " + QuoteIdentifier(table.schema) + "." +
                        QuoteIdentifier(TriggerName(constraint_id, suffix)));
  }
}

// Drops the triggers of every key from or to the table; CreateTriggersOf rebuilds the same set
// from the same ReferencesOf list.
void SqliteSchema::DropTriggersOf(const TableInfo& table, const Catalog& catalog) {
  for (const ReferenceInfo& reference : ReferencesOf(table, catalog)) {
    for (const char* suffix : {"_ins", "_upd", "_del", "_key"}) {
      ExecuteSql(db_, "DROP TRIGGER IF EXISTS " + QuoteIdentifier(catalog.Schema()) + "." +
                          QuoteIdentifier(TriggerName(reference.constraint_id, suffix)));
    }
  }
}

void SqliteSchema::CreateTriggersOf(const TableInfo& table, const Catalog& catalog) {
  for (const ReferenceInfo& reference : ReferencesOf(table, catalog)) {
    // The trigger messages use the constraint's catalogue name; a key whose object is missing gets
    // no triggers.
    std::optional<ObjectInfo> key = catalog.FindObject(reference.constraint_id);
    if (key) CreateForeignKeyTriggers(catalog, reference, key->name);
  }
}

}  // namespace velmora::tsql
