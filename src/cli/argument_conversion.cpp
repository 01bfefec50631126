#include "cli/argument_conversion.h"

#include <unicode/utf8.h>

#include <charconv>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "ado/text_util.h"
#include "cli/subcommand.h"
#include "cli/value_json.h"
#include "host/text_case.h"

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
    if (host::EqualsNoCase(trimmed, yes)) return Variant(true);
  }
  for (std::string_view no : {"false", "0", "no"}) {
    if (host::EqualsNoCase(trimmed, no)) return Variant(false);
  }
  Refuse(param, text, "true or false");
}

// The offset of the first byte of `text` that is not well-formed UTF-8, or npos.
size_t InvalidUtf8At(std::string_view text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  int32_t length = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < length;) {
    int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) return static_cast<size_t>(start);
  }
  return std::string_view::npos;
}

// `text` with every byte that is not well-formed UTF-8 written as \xHH, fit for a message.
std::string Printable(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    size_t bad = InvalidUtf8At(text);
    out += text.substr(0, bad);
    if (bad == std::string_view::npos) break;
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(text[bad]));
    out += escaped;
    text.remove_prefix(bad + 1);
  }
  return out;
}

// The parser's message without its "[json.exception...] " tag.
std::string ParserMessage(const nlohmann::ordered_json::exception& error) {
  std::string message = error.what();
  if (size_t tag = message.find("] "); message.rfind("[json.exception", 0) == 0 && tag != std::string::npos) {
    message.erase(0, tag + 2);
  }
  return Printable(message);
}

// `text` parsed as JSON; UsageError naming the parameter, what the parser found wrong and where.
nlohmann::ordered_json ParseJson(const host::ParamInfo& param, const std::string& text) {
  try {
    return nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::ordered_json::parse_error& error) {
    throw UsageError("argument " + param.name + " is not valid JSON: " + ParserMessage(error));
  } catch (const nlohmann::ordered_json::exception& error) {
    // A number out of range: the parser names the number but not its place.
    std::string message = ParserMessage(error);
    size_t quote = message.find('\'');
    size_t end = quote == std::string::npos ? quote : message.find('\'', quote + 1);
    if (end != std::string::npos) {
      size_t at = text.find(message.substr(quote + 1, end - quote - 1));
      if (at != std::string::npos) message += " at byte " + std::to_string(at + 1) + ": the number is too large";
    }
    throw UsageError("argument " + param.name + " is not valid JSON: " + message);
  }
}

// The JSON that a dictionary or vector parameter takes, refused with an example when it has
// another shape.
nlohmann::ordered_json ParseShaped(const host::ParamInfo& param, const std::string& text, bool object) {
  nlohmann::ordered_json parsed = ParseJson(param, text);
  if (object ? !parsed.is_object() : !parsed.is_array()) {
    Refuse(param, text, object ? "a JSON object such as {\"Key\": \"ViewTable\"}"
                               : "a JSON array of objects such as [{\"ID\": \"1\"}]");
  }
  return parsed;
}

}  // namespace

Variant ConvertArgument(const host::ParamInfo& param, const std::string& text) {
  if (size_t bad = InvalidUtf8At(text); bad != std::string::npos && param.kind != host::ValueKind::kDictionary &&
                                        param.kind != host::ValueKind::kVector) {
    throw UsageError("argument " + param.name + " is not valid UTF-8 text: byte " + std::to_string(bad + 1) +
                     " is not part of a character (\"" + Printable(text) + "\")");
  }
  switch (param.kind) {
    case host::ValueKind::kText: return Variant(text);
    case host::ValueKind::kNumber: return Number(param, text);
    case host::ValueKind::kBoolean: return Boolean(param, text);
    case host::ValueKind::kDictionary: return JsonToVariant(ParseShaped(param, text, true));
    case host::ValueKind::kVector: return JsonToVariant(ParseShaped(param, text, false));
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
