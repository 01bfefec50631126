/*
 * Splits a properties string into trimmed key/value pairs, keeping their order and the original
 * text, and answers lookups with a linear, case-ignoring search. For example,
 * "ConnectString={a;b};LANGUAGE=EN" gives ConnectString "a;b" and LANGUAGE "EN", and then an empty
 * key ends the parse. Destroying a parse object unloads the loader of the thread that destroys it.
 */
#include "frame/c_parse.h"

#include "frame/localize_message.h"
#include "host/text_case.h"
#include "velmora/com_error.h"

namespace velmora::frame {
namespace {

// Takes the text before the first `delimiter` out of `work` (the delimiter is dropped); the
// whole text when there is none.
std::string TakeUpTo(std::string& work, char delimiter) {
  size_t at = work.find(delimiter);
  if (at == std::string::npos) {
    std::string token = std::move(work);
    work.clear();
    return token;
  }
  std::string token = work.substr(0, at);
  work.erase(0, at + 1);
  return token;
}

// Removes blanks (space characters only) at both ends.
std::string TrimBlanks(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

CParse::~CParse() { UnloadMessageLoader(); }

bool CParse::ParseString(std::string_view s) {
  props_string_ = std::string(s);
  keys_.clear();
  std::string work(s);
  for (;;) {
    std::string key = TrimBlanks(TakeUpTo(work, '='));
    work = TrimBlanks(work);
    std::string value;
    // Braces let a value hold ';'. Whatever lies between the '}' and the next ';' is discarded.
    if (!work.empty() && work.front() == '{') {
      work.erase(0, 1);
      value = TakeUpTo(work, '}');
      TakeUpTo(work, ';');
    } else {
      value = TakeUpTo(work, ';');
    }
    // Also ends at the end of the text, because an exhausted work string gives an empty key. A
    // trailing "A=1;" therefore stops cleanly.
    if (key.empty()) return true;
    // On a duplicate key the parse stops and throws, and the pairs read before it stay in keys_.
    for (const auto& pair : keys_) {
      if (host::EqualsNoCase(pair.first, key)) {
        throw ComError(kErrDuplicateKey, "",
                       "This key is already associated with an element of this collection: the properties string "
                       "gives \"" + key + "\" twice.");
      }
    }
    keys_.emplace_back(std::move(key), TrimBlanks(value));
  }
}

std::string CParse::GetProperty(std::string_view name) const {
  for (const auto& [key, value] : keys_) {
    if (host::EqualsNoCase(key, name)) return value;
  }
  return "";
}

}  // namespace velmora::frame
