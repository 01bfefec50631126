// "Tarnby.Loader": the message loader. It translates a Simplified Chinese source text into the
// language set on it, from gettext catalogues compiled from po/<locale>.po into
// <localedir>/<locale>/LC_MESSAGES/<ResFileBaseName>.mo. The source text is the message id;
// a text, language or catalogue it does not know gives the source text back unchanged.
#ifndef VELMORA_HOST_LOADER_H_
#define VELMORA_HOST_LOADER_H_

#include <locale>
#include <optional>
#include <string>

#include "host/dispatch.h"

namespace velmora::host {

// The catalogue folder: VELMORA_LOCALEDIR, else the build tree's catalogues when they exist,
// else the installed ones.
std::string DefaultLocaleDir();
// The gettext locale for a language id ("EN" -> "en", "CHT" -> "zh_TW", letter case ignored),
// or nothing for any other id.
std::optional<std::string> LocaleForLanguage(std::string_view language_id);

class Loader : public Dispatchable<Loader> {
 public:
  // Setting "localedir" overrides DefaultLocaleDir().
  explicit Loader(const ClassSettings& settings);
  static const DispatchTable<Loader>& Dispatch();
  std::string_view TypeName() const override { return "Loader"; }

  const std::string& ResFileBaseName() const { return base_name_; }
  void SetResFileBaseName(std::string base_name) { base_name_ = std::move(base_name); }
  const std::string& LanguageID() const { return language_id_; }
  void SetLanguageID(std::string language_id) { language_id_ = std::move(language_id); }

  // `text` in the language set, or `text` itself.
  std::string LoadString(const std::string& text);
  // Frees the catalogue held; the next LoadString loads it again.
  void Unload();

 private:
  // The catalogue for the current base name and language, loaded once; nullptr when none.
  const std::locale* Catalogue();

  std::string locale_dir_;
  std::string base_name_;
  std::string language_id_;
  std::string loaded_key_;  // "<base name>/<locale>" of `catalogue_`
  std::optional<std::locale> catalogue_;
};

}  // namespace velmora::host

#endif  // VELMORA_HOST_LOADER_H_
