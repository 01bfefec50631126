/*
 * Creates objects through plugin shared libraries. CreateFromPlugin asks FindFactory for the
 * library's factory function, calls it with the ProgID and settings, and requires it to fill in an
 * object. FindFactory keeps a process-wide map of open library handles under one mutex, so each
 * path is opened at most once while loads succeed. Every failure becomes a ComError with
 * kErrCannotCreateObject that names the ProgID.
 */
#include "host/plugin_library.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

#include "velmora/com_error.h"

namespace velmora::host {

namespace {

[[noreturn]] void RaiseCannotCreate(const std::string& progid, const std::string& reason) {
  throw ComError(kErrCannotCreateObject, progid, "Cannot create object '" + progid + "': " + reason);
}

// The factory of the library at `path`, loading it once per process.
PluginFactoryFunction* FindFactory(const std::string& path, const std::string& progid) {
  static std::mutex mutex;
  static std::map<std::string, void*> loaded;  // never closed: see the header
  std::lock_guard lock(mutex);
  // operator[] inserts a null handle for a path not yet seen, and that null handle is what sends
  // this call into dlopen.
  void*& handle = loaded[path];
  if (!handle) {
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      // Removing the entry means a path that failed to load leaves nothing behind in the map.
      loaded.erase(path);
      const char* error = dlerror();
      RaiseCannotCreate(progid, "its library '" + path + "' cannot be loaded (" + (error ? error : "unknown reason") + ").");
    }
  }
  void* symbol = dlsym(handle, kPluginFactorySymbol);
  if (!symbol) {
    RaiseCannotCreate(progid, "its library '" + path + "' does not export the function " + kPluginFactorySymbol + ".");
  }
  return reinterpret_cast<PluginFactoryFunction*>(symbol);
}

}  // namespace

std::shared_ptr<Object> CreateFromPlugin(const std::string& library_path, const std::string& progid,
                                         const ClassSettings& settings) {
  PluginFactoryFunction* factory = FindFactory(library_path, progid);
  std::shared_ptr<Object> object;
  // The factory reports a ProgID it does not provide by leaving `object` empty, which the next
  // line checks.
  factory(progid.c_str(), &settings, &object);
  if (!object) RaiseCannotCreate(progid, "its library '" + library_path + "' does not provide this class.");
  return object;
}

}  // namespace velmora::host
