// Feeds arbitrary text to the T-SQL front end: it must either parse or raise the engine's
// error (a syntax error or another numbered error), never crash or throw anything else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tsql/error.h"
#include "tsql/exec/script.h"
#include "tsql/parser/parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::string& batch : velmora::tsql::SplitScript(text)) {
    try {
      velmora::tsql::ParseBatch(batch);
    } catch (const velmora::tsql::Error& error) {
      if (error.Number() == 0) __builtin_trap();
      if (error.Position() != velmora::tsql::Error::kNoPosition && error.Position() > batch.size()) {
        __builtin_trap();
      }
    }
  }
  return 0;
}
