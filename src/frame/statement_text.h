// Values joined into statements: text between the quotes the statement supplies, identifiers
// from a request in brackets, numbers checked to be numbers.
#ifndef VELMORA_FRAME_STATEMENT_TEXT_H_
#define VELMORA_FRAME_STATEMENT_TEXT_H_

#include <string>
#include <string_view>

#include "velmora/variant.h"

namespace velmora::frame {

// `text` with each single quote doubled, for use between single quotes: O'Neil -> O''Neil.
std::string SqlText(std::string_view text);
// `name` with each "]" doubled, for use between the brackets that the statement supplies.
std::string SqlBracketText(std::string_view name);
// `name` in brackets with each "]" doubled: a]b -> [a]]b].
std::string SqlIdentifier(std::string_view name);
// An identifier that a request names: as it stands when it is a plain name (letters, digits and
// "_", not starting with a digit), otherwise as SqlIdentifier writes it, so that it can only
// ever name one object.
std::string SqlName(std::string_view name);
// All four raise ComError 5 for a text that holds a NUL character.
// The decimal text of a number (an integer, or a plain decimal such as "-1.5"); a Boolean is a
// flag and is written as 1 or 0 (the 0/1 columns it goes into would otherwise hold -1). Raises
// ComError 13 (type mismatch) with the offending value when `value` is not a number.
std::string SqlNumber(const Variant& value);

}  // namespace velmora::frame

#endif  // VELMORA_FRAME_STATEMENT_TEXT_H_
