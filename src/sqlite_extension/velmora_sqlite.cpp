// A loadable SQLite extension that gives any SQLite program the engine's collations (VZH for
// text, VGUID for identifiers) and its functions, so that the sqlite3 shell can query, check
// and dump an embedded Velmora database:
//   sqlite3 hr.db -cmd '.load build/velmora-sqlite'
//
// The engine's registration code calls SQLite directly rather than through the extension's
// table of routines, so the program that loads it must use the system's shared SQLite library;
// the entry point checks that and refuses to load otherwise.
#define SQLITE_CORE 1  // the routines of sqlite3ext.h without its macros: calls go to the library
#include <sqlite3ext.h>

#include <exception>
#include <memory>

#include "tsql/sqlite/sqlite_functions.h"
#include "tsql/types/collation.h"

namespace {

void DestroyCollation(void* collation) { delete static_cast<velmora::tsql::Collation*>(collation); }

int Fail(char** error, const char* message) {
  if (error) *error = sqlite3_mprintf("velmora-sqlite: %s", message);
  return SQLITE_ERROR;
}

}  // namespace

// The entry point SQLite looks for in velmora-sqlite.so.
extern "C" __attribute__((visibility("default"))) int sqlite3_velmorasqlite_init(
    sqlite3* db, char** error, const sqlite3_api_routines* api) {
  if (api && api->create_collation_v2 != &sqlite3_create_collation_v2) {
    return Fail(error, "this program has its own copy of SQLite; load the extension into one that uses the "
                       "system's shared SQLite library");
  }
  try {
    auto collation = std::make_unique<velmora::tsql::Collation>();
    velmora::tsql::RegisterEngineFunctions(db, *collation, DestroyCollation);
    collation.release();  // the connection owns it now
    velmora::tsql::RegisterGuidCollation(db);
  } catch (const std::exception& failure) {
    return Fail(error, failure.what());
  }
  return SQLITE_OK;
}
