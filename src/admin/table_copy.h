// Replacing the rows of a target table with those of a remote table.
#ifndef VELMORA_ADMIN_TABLE_COPY_H_
#define VELMORA_ADMIN_TABLE_COPY_H_

#include <string>

#include "ado/connection.h"

namespace velmora::admin {

// The name under which the target's catalogue holds user table `name` (letter case ignored).
// ComError 5 naming the table when the target has no such table, before anything changes.
std::string TargetTable(ado::Connection& target, const std::string& name, const std::string& source);

// Replaces the rows of `table` (a catalogue name) on `target` with the rows of `remote` (a name
// that reads the source, such as a four-part name), with the table's foreign keys unchecked
// while the rows change. The remote rows are read into the work table `work` before any target
// row is deleted; when anything fails, the table gets its rows back, the work tables go, its keys
// are checked again, and the error is passed on.
void CopyTableRows(ado::Connection& target, const std::string& table, const std::string& remote,
                   const std::string& work, const std::string& keep);

}  // namespace velmora::admin

#endif  // VELMORA_ADMIN_TABLE_COPY_H_
