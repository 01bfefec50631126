// Message localization: the component's messages are written in Simplified Chinese and
// translated for other languages by the host's message loader ("Tarnby.Loader"), created once
// per thread on first need.
#ifndef VELMORA_FRAME_LOCALIZE_MESSAGE_H_
#define VELMORA_FRAME_LOCALIZE_MESSAGE_H_

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace velmora {
class Object;
}

namespace velmora::frame {

inline constexpr std::string_view kLoaderProgId = "Tarnby.Loader";
inline constexpr std::string_view kResourceBaseName = "vrn";

// `text` in the language `language_id`. "CHS" (any letter case) gives `text` without a
// loader; any other id goes through the thread's loader (ResFileBaseName "vrn" and LanguageID
// set on every call, then LoadString). Any failure gives `text`. Never throws, so it may run
// inside a handler without disturbing the error being handled.
std::string LocalizeMessage(std::string_view text, std::string_view language_id) noexcept;

// Unloads and drops the thread's loader, if there is one. Never throws.
void UnloadMessageLoader() noexcept;

// How the loader is created; the default asks the host registry for kLoaderProgId. A factory
// that throws or returns nullptr means "no loader". For tests and embedding hosts.
using LoaderFactory = std::function<std::shared_ptr<Object>()>;
void SetLoaderFactory(LoaderFactory factory);

// The language code that the host's bridges take for a language id: "zh-CHT" for CHT, "en" for
// EN, "zh-CHS" for any other.
std::string_view BridgeLanguage(std::string_view language_id);

}  // namespace velmora::frame

#endif  // VELMORA_FRAME_LOCALIZE_MESSAGE_H_
