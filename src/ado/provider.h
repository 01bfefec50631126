// Provider backends by name. A connection string's "Provider" (letter case ignored) picks the
// backend that opens its session; backends register themselves under one or more names.
#ifndef VELMORA_ADO_PROVIDER_H_
#define VELMORA_ADO_PROVIDER_H_

#include <memory>
#include <string>
#include <string_view>

#include "host/connection_string.h"
#include "ado/session.h"

namespace velmora::ado {

class Provider {
 public:
  virtual ~Provider() = default;
  // Opens a session for `properties` (the whole connection string, user and password already
  // merged in). Raises ComError when the database cannot be reached.
  virtual std::unique_ptr<Session> Open(const host::ConnectionString& properties) = 0;
};

// Registers `provider` under `name`. A name ending in "*" matches every provider name that
// starts with the rest ("SQLNCLI*" matches "SQLNCLI11"); a name also matches itself followed by
// a version (".1"). A later registration under the same name replaces the earlier one.
void RegisterProvider(std::string name, std::shared_ptr<Provider> provider);

// The provider for `name`, or nullptr when no backend is registered under it. The built-in
// backends are registered on first use.
std::shared_ptr<Provider> FindProvider(std::string_view name);

// Opens a session through the provider the connection string names. Raises ComError
// (kErrProviderNotFound) when the string names none or one that is not registered.
std::unique_ptr<Session> OpenSession(const host::ConnectionString& properties);

}  // namespace velmora::ado

#endif  // VELMORA_ADO_PROVIDER_H_
