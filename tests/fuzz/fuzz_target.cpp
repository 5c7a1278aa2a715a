// One libFuzzer target: ZANTEVA_FUZZ_ENTRY names the entry it runs. A finding is an exception
// that nothing catches, which libFuzzer reports as a crash with the input that caused it.
#include <cstddef>
#include <cstdint>

#include "fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    fuzz::ZANTEVA_FUZZ_ENTRY(fuzz::TBytes(Data, Size));
    return 0;
}
