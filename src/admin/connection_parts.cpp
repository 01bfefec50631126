#include "admin/connection_parts.h"

#include <string>

#include "ado/text_util.h"

namespace velmora::admin {
namespace {

// The piece of `text` before the first `delimiter` (all of it when there is none).
std::string_view FirstPart(std::string_view text, char delimiter) { return text.substr(0, text.find(delimiter)); }

// The piece between the first and the second `delimiter`.
std::string_view SecondPart(std::string_view text, char delimiter) {
  std::string_view rest = text.substr(text.find(delimiter) + 1);
  return FirstPart(rest, delimiter);
}

}  // namespace

std::shared_ptr<HostDictionary> ParseConnectionString(std::string_view s) {
  auto parts = HostDictionary::Create();
  std::string_view text = ado::TrimSpace(s);
  if (text.empty() || text.find(';') == std::string_view::npos) return parts;
  while (true) {
    size_t end = text.find(';');
    std::string_view piece = text.substr(0, end);
    if (piece.find('=') != std::string_view::npos) {
      parts->SetValue(std::string(ado::TrimSpace(FirstPart(piece, '='))),
                      Variant(std::string(ado::TrimSpace(SecondPart(piece, '=')))));
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return parts;
}

}  // namespace velmora::admin
