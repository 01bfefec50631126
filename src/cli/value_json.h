// Values between the command line's JSON and the component's Variants.
#ifndef VELMORA_CLI_VALUE_JSON_H_
#define VELMORA_CLI_VALUE_JSON_H_

#include <nlohmann/json.hpp>

#include "velmora/variant.h"

namespace velmora::cli {

// A result as JSON: a result set as {"columns": [...], "rows": [[...], ...]} (every row, from
// the first), a dictionary as an object, a vector as an array, Booleans as true/false, dates as
// "yyyy-mm-dd hh:mm:ss", Empty, Null and a closed result set as null.
nlohmann::ordered_json VariantToJson(const Variant& value);

// A JSON argument as a Variant: an object becomes a HostDictionary, an array of objects a
// HostVector, numbers 32-bit integers when they fit and doubles otherwise. UsageError for an
// array holding anything but objects.
Variant JsonToVariant(const nlohmann::ordered_json& value);

}  // namespace velmora::cli

#endif  // VELMORA_CLI_VALUE_JSON_H_
