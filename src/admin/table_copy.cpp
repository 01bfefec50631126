#include "admin/table_copy.h"

#include "ado/recordset.h"
#include "admin/foreign_keys.h"
#include "frame/statement_text.h"
#include "velmora/com_error.h"

namespace velmora::admin {
namespace {

// Runs `sql` where a failure must not hide the error already on its way to the caller.
void RunQuietly(ado::Connection& target, const std::string& sql) noexcept {
  try {
    target.Execute(sql);
  } catch (...) {
    // The first error is the one the caller needs; this clean-up is best effort.
  }
}

}  // namespace

std::string TargetTable(ado::Connection& target, const std::string& name, const std::string& source) {
  auto rows = target.Execute("select name from sysobjects where xtype='U' and name='" + frame::SqlText(name) + "'");
  if (!rows->HasRow()) {
    throw ComError(kErrInvalidProcedureCall, source,
                   "The table \"" + name + "\" does not exist in the target database; nothing was copied.");
  }
  return rows->Text("name");
}

void CopyTableRows(ado::Connection& target, const std::string& table, const std::string& remote,
                   const std::string& work) {
  std::string name = frame::SqlName(table);
  // Read before the transaction: the source is reached outside it, and the target's write lock
  // is held only while its rows change.
  target.Execute(" SELECT a.* into " + work + " FROM " + remote + "  a ");
  try {
    target.Execute("BEGIN TRANSACTION");
    SwitchForeignKeys(target, 0, table);
    target.Execute("DELETE FROM " + name);
    target.Execute("insert into " + name + " SELECT * FROM " + work);
    target.Execute(" Drop Table " + work);
    SwitchForeignKeys(target, 1, table);
    target.Execute("COMMIT TRANSACTION");
  } catch (...) {
    RunQuietly(target, "ROLLBACK TRANSACTION");
    RunQuietly(target, " Drop Table " + work);
    throw;
  }
}

}  // namespace velmora::admin
