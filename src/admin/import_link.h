// The linked server through which a target database reads the source of a table copy.
#ifndef VELMORA_ADMIN_IMPORT_LINK_H_
#define VELMORA_ADMIN_IMPORT_LINK_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ado/command.h"
#include "ado/connection.h"
#include "frame/public_object.h"

namespace velmora::admin {

inline constexpr std::string_view kImportLinkName = "Link_HRImport";

// Removes every parameter of `command`, the first one each time.
void ClearParameters(ado::Command& command);

// `check` 0: (re)creates the linked server on `target` to the source of properties string
// `source` (its "Data Source", "User ID" and "Password"), dropping an existing one first. Any
// other `check`: drops the linked server when there is one. Runs `frame`'s per-call
// initialization with `source`, which becomes the call's request context.
void ManageImportLink(frame::PublicObject& frame, const std::string& source, const std::shared_ptr<ado::Connection>& target,
                      int32_t check);

}  // namespace velmora::admin

#endif  // VELMORA_ADMIN_IMPORT_LINK_H_
