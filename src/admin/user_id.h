// The calling user's number, as the system parameters read it from the raw properties string.
#ifndef VELMORA_ADMIN_USER_ID_H_
#define VELMORA_ADMIN_USER_ID_H_

#include <cstdint>
#include <string_view>

namespace velmora::admin {

// The number after the first "UserID=" of `s` (letter case ignored), up to the next ";" or the
// end of the string, blanks around it allowed. The raw string is searched, so the pair is found
// wherever it stands, inside braces too. ComError 5 saying what is wrong when there is no
// "UserID=" or its value is not a number within 32 bits. A fraction rounds to the nearest whole
// number, ties to even, as the host's integer conversion does.
int32_t UserIdFromProperties(std::string_view s);

}  // namespace velmora::admin

#endif  // VELMORA_ADMIN_USER_ID_H_
