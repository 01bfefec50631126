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
// that reads the source, such as a four-part name), read first into the work table `work`. The
// table's foreign keys are unchecked while its rows change. The delete and the insert run in one
// transaction of `target`: a failure, or the end of the process, leaves the table's rows and
// keys as they were. The error is passed on.
void CopyTableRows(ado::Connection& target, const std::string& table, const std::string& remote,
                   const std::string& work);

}  // namespace velmora::admin

#endif  // VELMORA_ADMIN_TABLE_COPY_H_
