// A class defined by the test program, called through the command as a real class would be.
#ifndef VELMORA_TESTS_CLI_SAMPLE_CLASS_H_
#define VELMORA_TESTS_CLI_SAMPLE_CLASS_H_

namespace velmora::testing {

inline constexpr const char* kSampleProgId = "Velmora.Test.Sample";

}  // namespace velmora::testing

#endif  // VELMORA_TESTS_CLI_SAMPLE_CLASS_H_
