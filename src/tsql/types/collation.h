// Text comparison as the server compares under its Chinese case-insensitive, accent-sensitive
// collation: digits, then Latin, then Han by pinyin; case ignored; trailing blanks ignored.
#ifndef VELMORA_TSQL_TYPES_COLLATION_H_
#define VELMORA_TSQL_TYPES_COLLATION_H_

#include <memory>
#include <string>
#include <string_view>

struct UCollator;

namespace velmora::tsql {

class Collation {
 public:
  // Opens the ICU collator. Throws Error when ICU has no Chinese collation data.
  Collation();
  ~Collation();
  Collation(const Collation&) = delete;
  Collation& operator=(const Collation&) = delete;

  // <0, 0, >0 as a sorts before, equal to, or after b.
  int Compare(std::string_view a, std::string_view b) const;

 private:
  UCollator* collator_;
};

// Orders identifiers in their stored form (36 upper-case characters) as the server orders
// uniqueidentifier: bytes 10-15 first, then 8-9, 6-7, 4-5 and 0-3, where the first three
// groups of the text are stored byte-reversed. Other text compares byte by byte, after them.
int CompareGuids(std::string_view a, std::string_view b);

// Case folding for LIKE and REPLACE and the LOWER/UPPER functions, beyond ASCII.
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::u16string FoldCase(std::u16string_view text);
std::string Lower(std::string_view text);
std::string Upper(std::string_view text);

// `value` LIKE `pattern` with %, _, [set], [^set] and an optional escape character, case
// ignored. Trailing blanks of the value are ignored as the server ignores them.
bool LikeMatch(std::string_view value, std::string_view pattern, std::u16string_view escape);

// REPLACE with the search text found without regard to case; an empty search text returns the
// input unchanged.
std::string ReplaceText(std::string_view text, std::string_view search, std::string_view with);

}  // namespace velmora::tsql

#endif  // VELMORA_TSQL_TYPES_COLLATION_H_
