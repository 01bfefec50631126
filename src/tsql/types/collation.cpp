/*
 * Compares, case-maps and pattern-matches UTF-8 text with ICU doing the collation, the conversions
 * and the per-character case work. Collation owns one ICU collator for Chinese at secondary
 * strength, so accents count and case does not. LIKE and REPLACE fold both sides to UTF-16 one
 * unit at a time and match over the folded text; LIKE skips conversion when value, pattern and
 * escape are ASCII. CompareGuids orders stored identifier text without ICU.
 */
#include "tsql/types/collation.h"

#include <unicode/ucol.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <array>

#include "tsql/error.h"
#include "tsql/types/sql_type.h"

namespace velmora::tsql {

// A constructor that throws runs no destructor, so the collator is closed by hand before the
// second throw. UCOL_REORDER_CODE_NONE turns off any script reordering the locale brings.
Collation::Collation() {
  UErrorCode status = U_ZERO_ERROR;
  collator_ = ucol_open("zh", &status);
  if (U_FAILURE(status)) throw Error(kEngineError, "The Chinese collation is not available.");
  ucol_setStrength(collator_, UCOL_SECONDARY);
  int32_t none = UCOL_REORDER_CODE_NONE;
  ucol_setReorderCodes(collator_, &none, 1, &status);
  if (U_FAILURE(status)) {
    ucol_close(collator_);
    throw Error(kEngineError, "The Chinese collation cannot be set up.");
  }
}

Collation::~Collation() { ucol_close(collator_); }

namespace {

// Where each stored byte's two hex digits sit in the text, most significant byte first.
constexpr std::array<std::size_t, 16> kGuidBytePositions = {24, 26, 28, 30, 32, 34, 19, 21,
                                                            16, 14, 11, 9,  6,  4,  2,  0};
constexpr std::size_t kGuidTextLength = 36;

}  // namespace

// Each step compares the two hex digits of one stored byte, in the table's order, and the first
// difference decides. Comparing digit pairs as text follows byte order because the stored form is
// upper-case. A 36-character text sorts before text of any other length.
int CompareGuids(std::string_view a, std::string_view b) {
  bool a_guid = a.size() == kGuidTextLength;
  bool b_guid = b.size() == kGuidTextLength;
  if (!a_guid || !b_guid) {
    if (a_guid != b_guid) return a_guid ? -1 : 1;
    int order = a.compare(b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
  }
  for (std::size_t position : kGuidBytePositions) {
    int order = a.substr(position, 2).compare(b.substr(position, 2));
    if (order != 0) return order < 0 ? -1 : 1;
  }
  return 0;
}

// Trailing blanks are cut first, so 'ab ' equals 'ab'. If ICU fails, byte order decides, and the
// result is the sign of compare() rather than exactly -1 or 1.
int Collation::Compare(std::string_view a, std::string_view b) const {
  while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
  while (!b.empty() && b.back() == ' ') b.remove_suffix(1);
  UErrorCode status = U_ZERO_ERROR;
  UCollationResult result = ucol_strcollUTF8(collator_, a.data(), static_cast<int32_t>(a.size()),
                                             b.data(), static_cast<int32_t>(b.size()), &status);
  if (U_FAILURE(status)) return a.compare(b);
  return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

// UTF-16 never needs more units than the UTF-8 has bytes, so text.size() units suffice. Malformed
// bytes become U+FFFD; any other failure gives an empty string.
std::u16string ToUtf16(std::string_view text) {
  std::u16string out(text.size(), u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                       &length, text.data(), static_cast<int32_t>(text.size()), 0xFFFD, nullptr,
                       &status);
  out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
  return out;
}

// One UTF-16 unit gives at most three UTF-8 bytes (a surrogate pair, two units, gives four), so
// size()*3 bytes suffice; on failure the result is empty.
std::string ToUtf8(std::u16string_view text) {
  std::string out(text.size() * 3, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length,
                     reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
                     0xFFFD, nullptr, &status);
  out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
  return out;
}

namespace {

// Maps each code point on its own, as the server does: the length never changes (ß stays ß).
std::string MapCase(std::string_view text, UChar32 (*map)(UChar32)) {
  std::u16string source = ToUtf16(text);
  std::u16string out;
  out.reserve(source.size());
  for (int32_t i = 0; i < static_cast<int32_t>(source.size());) {
    UChar32 c;
    // U16_NEXT joins a surrogate pair into one code point, so a character outside the BMP is
    // mapped whole and written back as a pair.
    U16_NEXT(source.data(), i, static_cast<int32_t>(source.size()), c);
    UChar32 mapped = map(c);
    if (U_IS_BMP(mapped)) {
      out.push_back(static_cast<char16_t>(mapped));
    } else {
      out.push_back(static_cast<char16_t>(U16_LEAD(mapped)));
      out.push_back(static_cast<char16_t>(U16_TRAIL(mapped)));
    }
  }
  return ToUtf8(out);
}

// Folds one UTF-16 unit, so a surrogate half passes through unchanged and the folded text keeps
// the source's length, which ReplaceText relies on.
char16_t FoldUnit(char16_t c) {
  return static_cast<char16_t>(u_foldCase(c, U_FOLD_CASE_DEFAULT));
}

// Case folding of one character for the matcher: the folded UTF-16 text is matched as it is;
// ASCII text is folded while it is read, as ICU folds it (A-Z to a-z, nothing else changes),
// which spares the conversion and two copies for every row LIKE tests.
struct AlreadyFolded {
  char16_t operator()(char16_t c) const { return c; }
};
struct AsciiFold {
  char operator()(char c) const { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
};

bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Matches one [set] at pattern[p] (p at '['); returns the index after ']' or npos.
template <typename Char, typename Fold>
std::size_t MatchSet(std::basic_string_view<Char> pattern, std::size_t p, Char c, bool& matched, Fold fold) {
  using View = std::basic_string_view<Char>;
  // A ']' directly after '[' or '[^' is a member, because the loop stops at ']' only past start.
  // Example: '[^0-9]' against '5' finds it in the range, so matched is false.
  std::size_t i = p + 1;
  bool negate = i < pattern.size() && pattern[i] == Char('^');
  if (negate) ++i;
  bool found = false;
  std::size_t start = i;
  while (i < pattern.size() && (pattern[i] != Char(']') || i == start)) {
    // A range needs a character after '-' other than ']'; in '[a-]' the '-' is a plain member.
    if (i + 2 < pattern.size() && pattern[i + 1] == Char('-') && pattern[i + 2] != Char(']')) {
      if (c >= fold(pattern[i]) && c <= fold(pattern[i + 2])) found = true;
      i += 3;
    } else {
      if (c == fold(pattern[i])) found = true;
      ++i;
    }
  }
  // An unclosed set returns npos, and Match then reads the '[' as a literal.
  if (i >= pattern.size()) return View::npos;
  matched = found != negate;
  return i + 1;
}

// `value` against `pattern`, each character compared after `fold`; `escape` is folded already.
template <typename Char, typename Fold>
bool Match(std::basic_string_view<Char> value, std::basic_string_view<Char> pattern, Char escape, Fold fold) {
  using View = std::basic_string_view<Char>;
  // Only the last '%' is remembered: star_p is the pattern index after it, star_v the value index
  // it has absorbed up to. On a mismatch the '%' takes one more value character and matching
  // resumes. Example: 'abcd' LIKE 'a%d' fails at 'b' and 'c', then succeeds once '%' has taken
  // 'bc'.
  std::size_t v = 0;
  std::size_t p = 0;
  std::size_t star_p = View::npos;
  std::size_t star_v = 0;
  while (v < value.size()) {
    bool advanced = false;
    const Char vc = fold(value[v]);
    if (p < pattern.size()) {
      Char pc = fold(pattern[p]);
      // An escape that is the pattern's last character falls through and is matched as an ordinary
      // character; a NUL escape means there is none.
      if (escape && pc == escape && p + 1 < pattern.size()) {
        if (fold(pattern[p + 1]) == vc) {
          p += 2, ++v, advanced = true;
        }
      } else if (pc == Char('%')) {
        star_p = ++p;
        star_v = v;
        continue;
      } else if (pc == Char('_')) {
        ++p, ++v, advanced = true;
      } else if (pc == Char('[')) {
        bool matched = false;
        std::size_t next = MatchSet(pattern, p, vc, matched, fold);
        if (next == View::npos) {
          if (vc == Char('[')) ++p, ++v, advanced = true;
        } else if (matched) {
          p = next, ++v, advanced = true;
        }
      } else if (pc == vc) {
        ++p, ++v, advanced = true;
      }
    }
    if (advanced) continue;
    if (star_p == View::npos) return false;
    p = star_p;
    v = ++star_v;
  }
  while (p < pattern.size() && pattern[p] == Char('%')) ++p;
  return p == pattern.size();
}

// Matches, then, if that fails and the value ends in blanks, matches once more without them:
// the server pads the shorter side with blanks, so trailing blanks of the value do not matter.
template <typename Char, typename Fold>
bool MatchIgnoringTrailingBlanks(std::basic_string_view<Char> value, std::basic_string_view<Char> pattern,
                                 Char escape, Fold fold) {
  if (Match(value, pattern, escape, fold)) return true;
  std::basic_string_view<Char> trimmed = value;
  while (!trimmed.empty() && trimmed.back() == Char(' ')) trimmed.remove_suffix(1);
  return trimmed.size() != value.size() && Match(trimmed, pattern, escape, fold);
}

}  // namespace

std::u16string FoldCase(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) c = FoldUnit(c);
  return out;
}

std::string Lower(std::string_view text) { return MapCase(text, u_tolower); }
std::string Upper(std::string_view text) { return MapCase(text, u_toupper); }

// The byte path needs value, pattern and the escape's first unit all ASCII. Otherwise both sides
// are converted and folded once up front, and the matcher compares them unchanged.
bool LikeMatch(std::string_view value, std::string_view pattern, std::u16string_view escape) {
  if (IsAscii(value) && IsAscii(pattern) && (escape.empty() || escape[0] < 0x80)) {
    const char escape_char = escape.empty() ? '\0' : AsciiFold{}(static_cast<char>(escape[0]));
    return MatchIgnoringTrailingBlanks(value, pattern, escape_char, AsciiFold{});
  }
  std::u16string folded_value = FoldCase(ToUtf16(value));
  std::u16string folded_pattern = FoldCase(ToUtf16(pattern));
  char16_t escape_char = escape.empty() ? u'\0' : FoldUnit(escape[0]);
  return MatchIgnoringTrailingBlanks<char16_t>(folded_value, folded_pattern, escape_char, AlreadyFolded{});
}

// The search runs on the folded copy while text is copied from the unfolded source at the same
// indices, which line up since folding keeps one unit per unit. Matches are replaced left to right
// without overlap: 'aXa' with 'x' and '-' gives 'a-a'.
std::string ReplaceText(std::string_view text, std::string_view search, std::string_view with) {
  if (search.empty()) return std::string(text);
  std::u16string source = ToUtf16(text);
  std::u16string folded = FoldCase(source);
  std::u16string needle = FoldCase(ToUtf16(search));
  std::u16string replacement = ToUtf16(with);
  std::u16string out;
  std::size_t at = 0;
  while (true) {
    std::size_t found = folded.find(needle, at);
    if (found == std::u16string::npos) break;
    out.append(source, at, found - at);
    out += replacement;
    at = found + needle.size();
  }
  out.append(source, at, std::u16string::npos);
  return ToUtf8(out);
}

}  // namespace velmora::tsql
