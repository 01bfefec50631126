// The select that lists the lost columns of one personnel table: physical columns that no
// dictionary field of the table describes (names compared in small letters).
#ifndef VELMORA_DICTINFO_LOST_COLUMN_QUERY_H_
#define VELMORA_DICTINFO_LOST_COLUMN_QUERY_H_

#include <string>
#include <string_view>

namespace velmora::dictinfo {

// Columns tablename, tableid, username, fieldname, type, length, scale, typename.
std::string BuildLostColumnQuery(std::string_view table_name);

}  // namespace velmora::dictinfo

#endif  // VELMORA_DICTINFO_LOST_COLUMN_QUERY_H_
