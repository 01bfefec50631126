// The error forms of a public method, built in one place so that every class raises them the
// same way. The fourth form, a result dictionary with a flag and a text, raises nothing and is
// plain data built by its method.
#ifndef VELMORA_HOST_ERRORS_H_
#define VELMORA_HOST_ERRORS_H_

#include <exception>
#include <string>
#include <string_view>

#include "velmora/com_error.h"

namespace velmora::host {

// The source text "Library.Class::Method".
std::string MethodSource(std::string_view library, std::string_view class_name, std::string_view method);

// A guard refuses a request: number 5 with the method's source and a localized description.
ComError GuardError(std::string source, std::string description);

// What a handler caught, as a ComError: a ComError as it stands; any other exception becomes
// number 51 with its message (a fault of the component, not of the request).
ComError CaughtError(const std::exception_ptr& caught);

// A handler raises again: number 5 (or the caught number when `keep_number`), the method's
// source, the caught description followed by `advice` (joined as given, without separator).
ComError HandlerError(const ComError& caught, std::string source, std::string_view advice = {},
                      bool keep_number = false);

// A located error: number 5; the source is the location, CR LF, the caught number in decimal,
// CR LF, then the caught description when `with_caught_description`; the description is given.
ComError LocatedError(std::string_view location, const ComError& caught, std::string description,
                      bool with_caught_description = true);

}  // namespace velmora::host

#endif  // VELMORA_HOST_ERRORS_H_
