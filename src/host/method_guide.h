// What a caller needs to know of a public method beyond its parameter kinds: the keys it reads
// from each dictionary argument, the shape of its result and one runnable example. Each class
// declares its guides as data beside its dispatch table; `velmora methods PROGID.METHOD` shows
// them and `velmora call` refuses a dictionary key that the method never reads.
//
// The C++ interface stays as permissive as the host's dictionaries: nothing here is checked on
// a call made through Invoke or directly.
#ifndef VELMORA_HOST_METHOD_GUIDE_H_
#define VELMORA_HOST_METHOD_GUIDE_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::host {

// One key a method reads from a dictionary argument. A name holding "{n}" stands for a family
// of numbered keys ("FieldID{n}": FieldID1, FieldID2...).
struct KeyInfo {
  std::string name;
  std::string meaning;
  std::string type;  // what the value is converted to: "text", "32-bit integer", "Boolean"...
  bool required = false;
};

struct MethodGuide {
  std::string method;
  std::string param;           // the dictionary or vector parameter the keys belong to; "" when none
  std::vector<KeyInfo> keys;   // for a vector parameter: the keys of each item
  std::string result;          // what the result is, in words
  std::vector<std::string> shape;  // the result set's columns or the result dictionary's keys
  std::string example;         // the arguments of `velmora call PROGID.METHOD`, as typed in a shell
  bool needs_user = false;     // needs the caller's user (UserID in the properties string)
};

// Whether `key` is one of the keys `pattern` names (letter case ignored; "{n}" matches a whole
// number from 1).
bool KeyMatches(std::string_view pattern, std::string_view key);

// Registers the guides of the built-in class `progid`.
void RegisterMethodGuides(std::string progid, const std::vector<MethodGuide>& guides);
// The guides of `progid`, in declaration order; empty when it has none.
std::vector<MethodGuide> MethodGuides(std::string_view progid);
// The guide of one method (letter case ignored), or nullptr.
const MethodGuide* FindMethodGuide(std::string_view progid, std::string_view method);

struct MethodGuideRegistrar {
  MethodGuideRegistrar(std::string progid, const std::vector<MethodGuide>& guides) {
    RegisterMethodGuides(std::move(progid), guides);
  }
};

}  // namespace velmora::host

#endif  // VELMORA_HOST_METHOD_GUIDE_H_
