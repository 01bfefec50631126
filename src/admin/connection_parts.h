// The pairs of a connection string, as the cross-database copy reads them.
#ifndef VELMORA_ADMIN_CONNECTION_PARTS_H_
#define VELMORA_ADMIN_CONNECTION_PARTS_H_

#include <memory>
#include <string_view>

#include "velmora/host_dictionary.h"

namespace velmora::admin {

// The "key=value" pairs of `s`, split at every ";", keys and values trimmed of blanks; a later
// key replaces an earlier one. A piece without "=" is skipped, and a value ends at its own first
// "=" (a password holding "=" is cut there). A string without any ";" yields no pairs at all.
std::shared_ptr<HostDictionary> ParseConnectionString(std::string_view s);

}  // namespace velmora::admin

#endif  // VELMORA_ADMIN_CONNECTION_PARTS_H_
