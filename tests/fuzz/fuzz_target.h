#pragma once
// One source per fuzz target, built two ways: with clang's libFuzzer as a fuzzing
// executable (CREW_LIBFUZZER), and into the test suite, where every kept input of the
// target's corpus is replayed on each test run.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

using Target = int (*)(const uint8_t* data, size_t size);

struct Registrar {
    Registrar(const char* name, Target target);
};
Target find(const std::string& name);

// A private folder for targets that must read their input from a file; removed at exit.
const std::string& scratchDir();
void writeScratch(const std::string& path, const uint8_t* data, size_t size);

// Stops the run loudly: a broken invariant counts as a finding, like a crash.
[[noreturn]] void fail(const std::string& what);

// Before each input: forgets the log and the event record the last input filled, so memory
// stays flat from input to input (the fuzzer's leak check would rescan it every time).
void beginInput();

}  // namespace fuzz

#ifdef CREW_LIBFUZZER
#define CREW_FUZZ_TARGET(name)                                                \
    static int fuzz_##name(const uint8_t* data, size_t size);                 \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
        ::fuzz::beginInput();                                                 \
        return fuzz_##name(data, size);                                       \
    }                                                                         \
    static int fuzz_##name(const uint8_t* data, size_t size)
#else
#define CREW_FUZZ_TARGET(name)                                                    \
    static int fuzz_##name(const uint8_t* data, size_t size);                     \
    static int fuzzEntry_##name(const uint8_t* data, size_t size) {               \
        ::fuzz::beginInput();                                                     \
        return fuzz_##name(data, size);                                           \
    }                                                                             \
    static const ::fuzz::Registrar fuzzRegistrar_##name(#name, fuzzEntry_##name); \
    static int fuzz_##name(const uint8_t* data, size_t size)
#endif
