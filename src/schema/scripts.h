// The T-SQL scripts that create the host database: HostScript() builds every metadata and host
// table with its built-in rows; DemoScript() adds a small HR data set on top. Batches are
// separated by lines that hold only "GO".
#ifndef VELMORA_SCHEMA_SCRIPTS_H_
#define VELMORA_SCHEMA_SCRIPTS_H_

#include <string_view>

namespace velmora::schema {

std::string_view HostScript();
std::string_view DemoScript();

}  // namespace velmora::schema

#endif  // VELMORA_SCHEMA_SCRIPTS_H_
