#include "admin/table_copy.h"

#include "admin/call_frame.h"
#include "admin/foreign_keys.h"
#include "frame/statement_text.h"
#include "velmora/com_error.h"

namespace velmora::admin {
namespace {

// What a copy has done so far, so that a failure can be undone.
struct CopyProgress {
  bool work_made = false;
  bool keep_made = false;
  bool rows_deleted = false;
};

// Runs `sql` where a failure must not hide the error already on its way to the caller.
void RunQuietly(ado::Connection& target, const std::string& sql) noexcept {
  try {
    target.Execute(sql);
  } catch (...) {
    // The first error is the one the caller needs; this clean-up is best effort.
  }
}

void Undo(ado::Connection& target, const std::string& table, const std::string& work, const std::string& keep,
          const CopyProgress& progress) noexcept {
  std::string name = Identifier(table);
  if (progress.rows_deleted) RunQuietly(target, "insert into " + name + " SELECT * FROM " + keep);
  if (progress.work_made) RunQuietly(target, " Drop Table " + work);
  if (progress.keep_made) RunQuietly(target, " Drop Table " + keep);
  try {
    SwitchForeignKeys(target, 1, table);
  } catch (...) {
    // As above: the copy's own error goes to the caller.
  }
}

}  // namespace

std::string TargetTable(ado::Connection& target, const std::string& name, const std::string& source) {
  auto rows = Run(target, "select name from sysobjects where xtype='U' and name='" + frame::SqlText(name) + "'");
  if (!HasRow(rows)) {
    throw ComError(kErrInvalidProcedureCall, source,
                   "The table \"" + name + "\" does not exist in the target database; nothing was copied.");
  }
  return TextOrEmpty(*rows, "name");
}

void CopyTableRows(ado::Connection& target, const std::string& table, const std::string& remote,
                   const std::string& work, const std::string& keep) {
  std::string name = Identifier(table);
  SwitchForeignKeys(target, 0, table);
  CopyProgress progress;
  try {
    target.Execute(" SELECT a.* into " + work + " FROM " + remote + "  a ");
    progress.work_made = true;
    target.Execute(" SELECT a.* into " + keep + " FROM " + name + "  a ");
    progress.keep_made = true;
    target.Execute("DELETE FROM " + name);
    progress.rows_deleted = true;
    target.Execute("insert into " + name + " SELECT * FROM " + work);
    progress.rows_deleted = false;
    target.Execute(" Drop Table " + work);
    progress.work_made = false;
    target.Execute(" Drop Table " + keep);
    progress.keep_made = false;
    SwitchForeignKeys(target, 1, table);
  } catch (...) {
    Undo(target, table, work, keep, progress);
    throw;
  }
}

}  // namespace velmora::admin
