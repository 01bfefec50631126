// The databases a real-database suite runs on: one parameterized suite, each of its tests once on
// the embedded file and once on a PostgreSQL server, named ".../sqlite" and ".../postgres".
//
//   class MyTest : public velmora::testing::DemoDatabaseTest {};
//   TEST_P(MyTest, Something) { ... }
//   VELMORA_INSTANTIATE_ON_BACKENDS(MyTest);
#ifndef VELMORA_TESTS_SUPPORT_BACKENDS_H_
#define VELMORA_TESTS_SUPPORT_BACKENDS_H_

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace velmora::testing {

enum class Backend { kSqlite, kPostgres };

inline std::string BackendName(Backend backend) { return backend == Backend::kSqlite ? "sqlite" : "postgres"; }

// How gtest prints the parameter of a failing instance.
inline void PrintTo(Backend backend, std::ostream* out) { *out << BackendName(backend); }

// The test name suffix of an instance.
struct BackendParamName {
  std::string operator()(const ::testing::TestParamInfo<Backend>& info) const { return BackendName(info.param); }
};

}  // namespace velmora::testing

// Instantiates `suite` (a TEST_P suite whose parameter is a Backend) on every backend.
#define VELMORA_INSTANTIATE_ON_BACKENDS(suite)                                                      \
  INSTANTIATE_TEST_SUITE_P(Backends, suite,                                                         \
                           ::testing::Values(::velmora::testing::Backend::kSqlite,                 \
                                             ::velmora::testing::Backend::kPostgres),              \
                           ::velmora::testing::BackendParamName())

#endif  // VELMORA_TESTS_SUPPORT_BACKENDS_H_
