// CParse: the request context of one public call. It takes the properties string apart into
// key/value pairs ("ConnectString={...};LANGUAGE=EN;UserID=3") and answers lookups by key,
// letter case ignored. Dropping a CParse unloads the thread's message loader.
#ifndef VELMORA_FRAME_C_PARSE_H_
#define VELMORA_FRAME_C_PARSE_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::frame {

class CParse {
 public:
  CParse() = default;
  ~CParse();
  CParse(const CParse&) = delete;
  CParse& operator=(const CParse&) = delete;

  // Replaces the key table with the pairs of `s` and stores `s` unchanged. Returns true;
  // raises ComError 457 when a key occurs twice (letter case ignored).
  //   key: text up to the first "=", blanks trimmed; an empty key ends the parse;
  //   value: "{...}" up to the first "}" (the rest up to ";" is dropped), else up to ";".
  bool ParseString(std::string_view s);
  // The value under `name`, or "" when absent.
  std::string GetProperty(std::string_view name) const;
  std::string ConStr() const { return GetProperty("ConnectString"); }
  // The "LANGUAGE" value as given (not upper-cased).
  std::string LanguageID() const { return GetProperty("LANGUAGE"); }
  const std::string& PropsString() const { return props_string_; }

 private:
  std::string props_string_;
  std::vector<std::pair<std::string, std::string>> keys_;
};

}  // namespace velmora::frame

#endif  // VELMORA_FRAME_C_PARSE_H_
