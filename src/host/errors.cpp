#include "host/errors.h"

#include <new>

namespace velmora::host {

std::string MethodSource(std::string_view library, std::string_view class_name, std::string_view method) {
  return std::string(library) + "." + std::string(class_name) + "::" + std::string(method);
}

ComError GuardError(std::string source, std::string description) {
  return ComError(kErrInvalidProcedureCall, std::move(source), std::move(description));
}

ComError CaughtError(const std::exception_ptr& caught) {
  try {
    std::rethrow_exception(caught);
  } catch (const ComError& e) {
    return e;
  } catch (const std::bad_alloc&) {
    return ComError(kErrOutOfMemory, "Velmora", "Out of memory.");
  } catch (const std::exception& e) {
    return ComError(kErrInternal, "Velmora", std::string("Internal error: ") + e.what());
  } catch (...) {
    return ComError(kErrInternal, "Velmora", "Internal error: an unknown failure.");
  }
}

ComError HandlerError(const ComError& caught, std::string source, std::string_view advice, bool keep_number) {
  return ComError(keep_number ? caught.Number() : kErrInvalidProcedureCall, std::move(source),
                  caught.Description() + std::string(advice), caught.NativeError());
}

ComError LocatedError(std::string_view location, const ComError& caught, std::string description,
                      bool with_caught_description) {
  std::string source = std::string(location) + "\r\n" + std::to_string(caught.Number()) + "\r\n";
  if (with_caught_description) source += caught.Description();
  return ComError(kErrInvalidProcedureCall, std::move(source), std::move(description), caught.NativeError());
}

}  // namespace velmora::host
