#include "frame/public_object.h"

#include "ado/errors.h"
#include "frame/localize_message.h"
#include "host/text_case.h"

namespace velmora::frame {

void PublicObject::InitializeCall(std::string_view s) {
  parse_ = std::make_shared<CParse>();
  parse_->ParseString(s);
  data_source_ = std::make_shared<CDataSource>();
  if (dirty_reads_) data_source_->SetDirtyRead(true);
  data_source_->SetParseObject(parse_);
  language_id_ = host::ToUpperAscii(parse_->LanguageID());
}

std::shared_ptr<ado::Connection> PublicObject::OpenConnection() const {
  if (!data_source_) {
    ado::RaiseAdoError(ado::kErrObjectClosed, "A connection was asked for before the call was initialized.");
  }
  return data_source_->Connection();
}

std::string PublicObject::Localize(std::string_view text) const { return LocalizeMessage(text, language_id_); }

}  // namespace velmora::frame
