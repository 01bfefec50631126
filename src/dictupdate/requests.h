// The small helpers DictUpdate's methods share: reading a request, and the connection a shared
// procedure works on.
#ifndef VELMORA_DICTUPDATE_REQUESTS_H_
#define VELMORA_DICTUPDATE_REQUESTS_H_

#include <memory>
#include <string>
#include <string_view>

#include "ado/connection.h"
#include "ado/recordset.h"
#include "frame/public_object.h"
#include "velmora/host_dictionary.h"
#include "velmora/variant.h"

namespace velmora::dictupdate {

inline constexpr std::string_view kBridgeProgId = "Brennick.DictReportXml";
inline constexpr std::string_view kSecurityProgId = "Quessel.SecurityInfo";

// `dict`, or an empty dictionary when the caller passed none.
std::shared_ptr<HostDictionary> RequestOrEmpty(const std::shared_ptr<HostDictionary>& dict);
// The request's value under `key` as text; `fallback` when absent. ComError 5 naming the key
// when the text holds a NUL character, which no statement can carry.
std::string RequestText(const HostDictionary& dict, std::string_view key, std::string_view fallback = "");
// `text`, the request's value under `key`, refused as RequestText refuses it.
std::string CheckedRequestText(std::string text, std::string_view key);
bool IsBlank(std::string_view text);

// The connection a shared procedure works on: the connection object it was given, or a new one
// opened from a properties string (which then also becomes the call's request context).
std::shared_ptr<ado::Connection> ConnectionFrom(frame::PublicObject& frame, const Variant& connection);

// `connection` as the argument of a procedure that takes a connection.
Variant ConnectionValue(const std::shared_ptr<ado::Connection>& connection);

// A fresh operator stamp request carrying the caller's "OperatorIP" and "OperatorHost".
std::shared_ptr<HostDictionary> StampRequestFrom(const HostDictionary& request);
// Fills `stamp` for one row of `table` keyed by ID.
void AimStamp(HostDictionary& stamp, std::string_view table, std::string_view id);

// A value that a statement takes unquoted, checked to be a number. ComError 13 naming the
// request key when it is not.
std::string NumberFromRequest(const Variant& value, std::string_view key);
// The request's value under `key` converted as the host converts it (a 32-bit integer rounded to
// the nearest, ties to even; a flag). The conversion's error (13 or 6) names the key.
int32_t LongFromRequest(const Variant& value, std::string_view key);
bool FlagFromRequest(const Variant& value, std::string_view key);

}  // namespace velmora::dictupdate

#endif  // VELMORA_DICTUPDATE_REQUESTS_H_
