// The size of a benchmark run: the full one, or a tiny one when VELMORA_BENCH_SMALL is set, so
// that a test can prove the programs run without timing anything.
#ifndef VELMORA_BENCH_RUN_SIZE_H_
#define VELMORA_BENCH_RUN_SIZE_H_

#include <cstdlib>
#include <string_view>

namespace velmora::bench {

inline bool SmallRun() {
  const char* value = std::getenv("VELMORA_BENCH_SMALL");
  return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

// `full`, or `small` in a smoke run.
inline int Sized(int full, int small) { return SmallRun() ? small : full; }

}  // namespace velmora::bench

#endif  // VELMORA_BENCH_RUN_SIZE_H_
