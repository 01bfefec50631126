// Command-line arguments as the values a method's parameters take, by the parameter's kind:
// text as it stands, a number parsed, a dictionary from a JSON object, a vector from a JSON
// array of objects, a Variant from JSON or, when the text is not JSON, the text itself.
#ifndef VELMORA_CLI_ARGUMENT_CONVERSION_H_
#define VELMORA_CLI_ARGUMENT_CONVERSION_H_

#include <string>

#include "host/member_info.h"
#include "velmora/variant.h"

namespace velmora::cli {

// UsageError naming the parameter when `text` does not fit its kind.
Variant ConvertArgument(const host::ParamInfo& param, const std::string& text);

}  // namespace velmora::cli

#endif  // VELMORA_CLI_ARGUMENT_CONVERSION_H_
