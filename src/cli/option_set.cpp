#include "cli/option_set.h"

#include <CLI/CLI.hpp>

namespace velmora::cli {

OptionRef& OptionRef::Required() {
  option_->required();
  return *this;
}

OptionRef& OptionRef::Default(const std::string& value) {
  option_->default_val(value);
  return *this;
}

OptionRef& OptionRef::Excludes(OptionRef other) {
  option_->excludes(other.option_);
  return *this;
}

OptionRef OptionSet::Add(const std::string& name, std::string& value, const std::string& help) {
  return OptionRef(app_->add_option(name, value, help));
}

OptionRef OptionSet::Add(const std::string& name, std::vector<std::string>& values, const std::string& help) {
  return OptionRef(app_->add_option(name, values, help));
}

OptionRef OptionSet::AddFlag(const std::string& name, bool& value, const std::string& help) {
  return OptionRef(app_->add_flag(name, value, help));
}

void OptionSet::Footer(const std::string& text) { app_->footer(text); }

void OptionSet::AllowExtras() { app_->allow_extras(); }

std::vector<std::string> OptionSet::Remaining() const { return app_->remaining(); }

}  // namespace velmora::cli
