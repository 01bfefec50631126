// The check behind `velmora call`'s refusal of a mistyped key: a dictionary argument may hold
// only the keys its method reads (host/method_guide.h). A key the method never reads is almost
// always a typo, which the host's permissive dictionaries would otherwise turn into a silent
// default ("TableNam" leaves "TableName" empty).
#ifndef VELMORA_CLI_KEY_CHECK_H_
#define VELMORA_CLI_KEY_CHECK_H_

#include <string>

#include "host/method_guide.h"
#include "velmora/variant.h"

namespace velmora::cli {

// UsageError naming the first key of `value` (a dictionary, or every item of a vector) that
// `guide` does not list, and the keys it does list. `method` is PROGID.METHOD, for the message.
void CheckKeys(const std::string& method, const host::MethodGuide& guide, const Variant& value);

}  // namespace velmora::cli

#endif  // VELMORA_CLI_KEY_CHECK_H_
