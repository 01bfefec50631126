#include "cli/argument_conversion.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "ado/text_util.h"
#include "cli/subcommand.h"
#include "cli/value_json.h"

namespace velmora::cli {
namespace {

[[noreturn]] void Refuse(const host::ParamInfo& param, const std::string& text, std::string_view expected) {
  throw UsageError("argument " + param.name + " must be " + std::string(expected) + ", not '" + text + "'");
}

Variant Number(const host::ParamInfo& param, const std::string& text) {
  std::string_view trimmed = ado::TrimSpace(text);
  int64_t whole = 0;
  auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), whole);
  if (ec == std::errc() && end == trimmed.data() + trimmed.size() && !trimmed.empty()) {
    if (whole >= std::numeric_limits<int32_t>::min() && whole <= std::numeric_limits<int32_t>::max()) {
      return Variant(static_cast<int32_t>(whole));
    }
    return Variant(static_cast<double>(whole));
  }
  double real = 0;
  auto [real_end, real_ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), real);
  if (real_ec == std::errc() && real_end == trimmed.data() + trimmed.size() && !trimmed.empty()) return Variant(real);
  Refuse(param, text, "a number");
}

Variant Boolean(const host::ParamInfo& param, const std::string& text) {
  std::string_view trimmed = ado::TrimSpace(text);
  for (std::string_view yes : {"true", "1", "-1", "yes"}) {
    if (ado::EqualsNoCase(trimmed, yes)) return Variant(true);
  }
  for (std::string_view no : {"false", "0", "no"}) {
    if (ado::EqualsNoCase(trimmed, no)) return Variant(false);
  }
  Refuse(param, text, "true or false");
}

nlohmann::ordered_json ParseJson(const host::ParamInfo& param, const std::string& text, std::string_view expected) {
  nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text, nullptr, false);
  if (parsed.is_discarded()) Refuse(param, text, expected);
  return parsed;
}

}  // namespace

Variant ConvertArgument(const host::ParamInfo& param, const std::string& text) {
  switch (param.kind) {
    case host::ValueKind::kText: return Variant(text);
    case host::ValueKind::kNumber: return Number(param, text);
    case host::ValueKind::kBoolean: return Boolean(param, text);
    case host::ValueKind::kDictionary: {
      nlohmann::ordered_json parsed = ParseJson(param, text, "a JSON object such as {\"Key\": \"ViewTable\"}");
      if (!parsed.is_object()) Refuse(param, text, "a JSON object such as {\"Key\": \"ViewTable\"}");
      return JsonToVariant(parsed);
    }
    case host::ValueKind::kVector: {
      nlohmann::ordered_json parsed = ParseJson(param, text, "a JSON array of objects such as [{\"ID\": \"1\"}]");
      if (!parsed.is_array()) Refuse(param, text, "a JSON array of objects such as [{\"ID\": \"1\"}]");
      return JsonToVariant(parsed);
    }
    case host::ValueKind::kVariant: {
      nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text, nullptr, false);
      return parsed.is_discarded() ? Variant(text) : JsonToVariant(parsed);
    }
    default:
      throw UsageError("argument " + param.name + " takes a " + std::string(host::ValueKindText(param.kind)) +
                       ", which cannot be given on the command line");
  }
}

}  // namespace velmora::cli
