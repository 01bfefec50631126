#include "host/loader.h"

#include <boost/locale/gnu_gettext.hpp>
#include <boost/locale/message.hpp>
#include <cstdlib>
#include <filesystem>

#include "host/number_text.h"
#include "host/text_case.h"

namespace velmora::host {

namespace {

using MessageCatalogue = boost::locale::message_format<char>;

// Loads <dir>/<locale>/LC_MESSAGES/<base>.mo into a locale that owns the catalogue facet.
std::locale LoadCatalogue(const std::string& dir, const std::string& locale, const std::string& base) {
  boost::locale::gnu_gettext::messages_info info;
  size_t underscore = locale.find('_');
  info.language = locale.substr(0, underscore);
  if (underscore != std::string::npos) info.country = locale.substr(underscore + 1);
  info.encoding = "UTF-8";
  info.paths = {dir};
  info.domains = {boost::locale::gnu_gettext::messages_info::domain(base)};
  return std::locale(std::locale::classic(), boost::locale::gnu_gettext::create_messages_facet<char>(info));
}

}  // namespace

std::string DefaultLocaleDir() {
  if (const char* env = std::getenv("VELMORA_LOCALEDIR"); env && *env) return env;
  std::error_code ignored;
  if (std::filesystem::is_directory(VELMORA_BUILD_LOCALEDIR, ignored)) return VELMORA_BUILD_LOCALEDIR;
  return VELMORA_INSTALL_LOCALEDIR;
}

std::optional<std::string> LocaleForLanguage(std::string_view language_id) {
  std::string id = ToLowerAscii(TrimBlanks(language_id));
  if (id == "en") return "en";
  if (id == "cht") return "zh_TW";
  return std::nullopt;
}

Loader::Loader(const ClassSettings& settings) : locale_dir_(settings.Text("localedir", DefaultLocaleDir())) {}

const std::locale* Loader::Catalogue() {
  auto locale = LocaleForLanguage(language_id_);
  if (!locale || base_name_.empty()) return nullptr;
  std::string key = base_name_ + "/" + *locale;
  if (!catalogue_ || loaded_key_ != key) {
    catalogue_ = LoadCatalogue(locale_dir_, *locale, base_name_);
    loaded_key_ = key;
  }
  return &*catalogue_;
}

std::string Loader::LoadString(const std::string& text) {
  if (text.empty()) return text;  // the empty id holds the catalogue's header, not a message
  const std::locale* catalogue = Catalogue();
  if (!catalogue || !std::has_facet<MessageCatalogue>(*catalogue)) return text;
  const char* translated = std::use_facet<MessageCatalogue>(*catalogue).get(0, nullptr, text.c_str());
  return translated ? translated : text;
}

void Loader::Unload() {
  catalogue_.reset();
  loaded_key_.clear();
}

const DispatchTable<Loader>& Loader::Dispatch() {
  static const auto table =
      DispatchTable<Loader>()
          .Property(
              "ResFileBaseName", ValueKind::kText, [](Loader& self, Args&) { return Variant(self.ResFileBaseName()); },
              [](Loader& self, Args& a) {
                self.SetResFileBaseName(a.back().ToString());
                return Variant();
              })
          .Property(
              "LanguageID", ValueKind::kText, [](Loader& self, Args&) { return Variant(self.LanguageID()); },
              [](Loader& self, Args& a) {
                self.SetLanguageID(a.back().ToString());
                return Variant();
              })
          .Method("LoadString", {{"text", ValueKind::kText}}, ValueKind::kText,
                  [](Loader& self, Args& a) { return Variant(self.LoadString(a[0].ToString())); })
          .Method("Unload", {}, ValueKind::kNone, [](Loader& self, Args&) {
            self.Unload();
            return Variant();
          });
  return table;
}

VELMORA_REGISTER_DISPATCH_CLASS("Tarnby.Loader", Loader);

}  // namespace velmora::host
