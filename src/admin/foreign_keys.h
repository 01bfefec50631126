// Switching the checking of foreign keys off and on in a database.
#ifndef VELMORA_ADMIN_FOREIGN_KEYS_H_
#define VELMORA_ADMIN_FOREIGN_KEYS_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "ado/connection.h"

namespace velmora::admin {

// Longest statement batch of ALTER TABLE lines, in characters, before it is sent.
inline constexpr size_t kForeignKeyBatchLimit = 5000;

// The foreign keys that `table` owns and those of other tables that reference it, or, for a
// blank `table`, every foreign key of every user table; each row names its owning table
// ("TableName") and the key ("FKeyName").
std::string ForeignKeyQuery(std::string_view table);

// Checks (`check` not 0) or stops checking (`check` 0) the keys of ForeignKeyQuery(table),
// sending the ALTER TABLE lines in batches that just pass kForeignKeyBatchLimit characters.
void SwitchForeignKeys(ado::Connection& connection, int32_t check, std::string_view table);

}  // namespace velmora::admin

#endif  // VELMORA_ADMIN_FOREIGN_KEYS_H_
