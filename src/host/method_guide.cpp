#include "host/method_guide.h"

#include <cctype>
#include <map>
#include <mutex>

#include "host/text_case.h"

namespace velmora::host {
namespace {

constexpr std::string_view kNumberMark = "{n}";

struct Guides {
  std::mutex mutex;
  std::map<std::string, std::vector<MethodGuide>> by_progid;  // ProgID folded to lower case
};

Guides& Store() {
  static Guides guides;
  return guides;
}

}  // namespace

bool KeyMatches(std::string_view pattern, std::string_view key) {
  size_t mark = pattern.find(kNumberMark);
  if (mark == std::string_view::npos) return EqualsNoCase(pattern, key);
  std::string_view head = pattern.substr(0, mark);
  std::string_view tail = pattern.substr(mark + kNumberMark.size());
  if (key.size() <= head.size() + tail.size()) return false;
  if (!EqualsNoCase(key.substr(0, head.size()), head)) return false;
  if (!EqualsNoCase(key.substr(key.size() - tail.size()), tail)) return false;
  std::string_view digits = key.substr(head.size(), key.size() - head.size() - tail.size());
  if (digits.front() == '0') return false;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

void RegisterMethodGuides(std::string progid, const std::vector<MethodGuide>& guides) {
  std::lock_guard lock(Store().mutex);
  Store().by_progid[ToLowerAscii(progid)] = guides;
}

std::vector<MethodGuide> MethodGuides(std::string_view progid) {
  std::lock_guard lock(Store().mutex);
  auto it = Store().by_progid.find(ToLowerAscii(progid));
  return it == Store().by_progid.end() ? std::vector<MethodGuide>() : it->second;
}

const MethodGuide* FindMethodGuide(std::string_view progid, std::string_view method) {
  std::lock_guard lock(Store().mutex);
  auto it = Store().by_progid.find(ToLowerAscii(progid));
  if (it == Store().by_progid.end()) return nullptr;
  for (const MethodGuide& guide : it->second) {
    if (EqualsNoCase(guide.method, method)) return &guide;
  }
  return nullptr;
}

}  // namespace velmora::host
