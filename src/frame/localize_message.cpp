/*
 * Translates messages through one loader object per thread, created lazily by a replaceable
 * factory and released by UnloadMessageLoader. The factory is copied out under its mutex and then
 * called outside it, so creating a loader never holds the lock. The resource base name and
 * language are set again before every LoadString, because one thread's loader serves every
 * language.
 */
#include "frame/localize_message.h"

#include <mutex>
#include <vector>

#include "frame/loader_factory.h"
#include "host/text_case.h"
#include "velmora/object.h"

namespace velmora::frame {
namespace {

// Thread-local, so a loader created on one thread is never used by another.
thread_local std::shared_ptr<Object> t_loader;

std::mutex& FactoryMutex() {
  static std::mutex mutex;
  return mutex;
}

LoaderFactory& Factory() {
  static LoaderFactory factory = CreateRegisteredLoader;
  return factory;
}

std::shared_ptr<Object> CreateLoader() {
  LoaderFactory factory;
  {
    std::lock_guard lock(FactoryMutex());
    factory = Factory();
  }
  return factory ? factory() : nullptr;
}

void Put(Object& object, std::string_view member, std::string_view value) {
  std::vector<Variant> args{Variant(value)};
  object.Invoke(member, InvokeKind::kPropertyPut, args);
}

}  // namespace

std::string LocalizeMessage(std::string_view text, std::string_view language_id) noexcept {
  try {
    if (host::EqualsNoCase(language_id, "CHS")) return std::string(text);
    // A failed creation leaves t_loader null, so the next call tries to create it again.
    if (!t_loader) t_loader = CreateLoader();
    if (!t_loader) return std::string(text);
    Put(*t_loader, "ResFileBaseName", kResourceBaseName);
    Put(*t_loader, "LanguageID", language_id);
    std::vector<Variant> args{Variant(text)};
    return t_loader->Invoke("LoadString", InvokeKind::kMethod, args).ToString();
  } catch (...) {
    try {
      return std::string(text);
    } catch (...) {
      return std::string();
    }
  }
}

void UnloadMessageLoader() noexcept {
  // Moved out first, so t_loader is already empty if Unload throws.
  std::shared_ptr<Object> loader = std::move(t_loader);
  t_loader.reset();
  if (!loader) return;
  try {
    std::vector<Variant> args;
    loader->Invoke("Unload", InvokeKind::kMethod, args);
  } catch (...) {
    // An unload that fails leaves nothing to clean up here.
  }
}

void SetLoaderFactory(LoaderFactory factory) {
  std::lock_guard lock(FactoryMutex());
  Factory() = std::move(factory);
}

// Compares case-sensitively, so "cht" or "en-US" gives "zh-CHS".
std::string_view BridgeLanguage(std::string_view language_id) {
  if (language_id == "CHT") return "zh-CHT";
  if (language_id == "EN") return "en";
  return "zh-CHS";
}

}  // namespace velmora::frame
