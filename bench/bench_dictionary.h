// A generated dictionary on the host schema: personnel tables with fields, optionally each with
// a physical table that has one column no field describes.
#ifndef VELMORA_BENCH_BENCH_DICTIONARY_H_
#define VELMORA_BENCH_BENCH_DICTIONARY_H_

#include <cstdio>
#include <string>

#include "run_size.h"
#include "schema/scripts.h"
#include "schema/well_known_ids.h"
#include "tsql/engine.h"

namespace velmora::bench {

struct DictionaryShape {
  int tables;
  int fields_per_table;
};

// 1,000 tables of 50 fields (a smoke run: 10 of 4).
inline DictionaryShape FullDictionary() { return {Sized(1000, 10), Sized(50, 4)}; }

inline std::string TableId(int table) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "{%08X-0000-4000-8000-00000000BE4C}", table);
  return buffer;
}

// The physical name of generated table `table`.
inline std::string PhysicalName(int table) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "Em_Bench%04d", table);
  return buffer;
}

// The physical name of field `field` (1-based) of every generated table; the first is EM_ID.
inline std::string FieldSysName(int field) {
  if (field == 1) return "EM_ID";
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "F%02d", field);
  return buffer;
}

// The fields every table gets, with names that do not sort in sequence order so that ORDER BY
// has work to do.
inline void CreateFieldTemplate(tsql::Session& session, int fields) {
  session.Execute("CREATE TABLE BenchFieldTemplate (Seq int NOT NULL, Name nvarchar(255) NULL, SysName nvarchar(128) NULL)");
  for (int f = 1; f <= fields; ++f) {
    session.Execute("INSERT INTO BenchFieldTemplate (Seq, Name, SysName) VALUES (" + std::to_string(f) + ", N'字段" +
                    std::to_string((f * 37) % 101) + "', '" + FieldSysName(f) + "')");
  }
}

// Table rows in the personnel category, names scattered over the order.
inline void InsertTables(tsql::Session& session, int tables) {
  for (int t = 0; t < tables; ++t) {
    const std::string id = TableId(t);
    session.Execute("INSERT INTO HRMS_Tables (ID, Name, Name_EN, sys_table_name, Category, FSequence, IsView, TableType) "
                    "VALUES ('" + id + "', N'人事表" + std::to_string((t * 7919) % 10007) + "', 'Table " +
                    std::to_string(t) + "', '" + PhysicalName(t) + "', 'Bench', " + std::to_string(t % 10) + ", 0, 1)");
    session.Execute("INSERT INTO HRMS_TableCategoryMembers (TableID, CategoryID) VALUES ('" + id + "', '" +
                    std::string(schema::id::kPersonnelCategory) + "')");
  }
}

// Every template field for every generated table, in one statement.
inline void InsertFields(tsql::Session& session) {
  session.Execute(
      "INSERT INTO HRMS_Fields (ID, TableID, Name, Name_EN, sys_field_name_, DataType, DataLength, AllowNull, "
      "Built_in, Sequence_) SELECT newid(), b.ID, f.Name, f.SysName, f.SysName, 'nvarchar', 50, 1, 0, f.Seq "
      "FROM HRMS_Tables b CROSS JOIN BenchFieldTemplate f WHERE b.Category = 'Bench'");
}

// Physical tables: the first two fields and one column that no field describes.
inline void CreatePhysicalTables(tsql::Session& session, int tables) {
  for (int t = 0; t < tables; ++t) {
    session.Execute("CREATE TABLE " + PhysicalName(t) + " (EM_ID uniqueidentifier NOT NULL, " + FieldSysName(2) +
                    " nvarchar(50) NULL, Unlisted int NULL)");
  }
}

// The host schema and the generated dictionary, in one transaction.
inline void CreateDictionary(tsql::Session& session, DictionaryShape shape, bool physical) {
  session.ExecuteScript(schema::HostScript());
  session.Begin();
  CreateFieldTemplate(session, shape.fields_per_table);
  InsertTables(session, shape.tables);
  InsertFields(session);
  if (physical) CreatePhysicalTables(session, shape.tables);
  session.Commit();
}

}  // namespace velmora::bench

#endif  // VELMORA_BENCH_BENCH_DICTIONARY_H_
