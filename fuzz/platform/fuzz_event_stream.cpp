/*
 * Hands each libFuzzer input to the event-stream check, once start-up has written out the seeds if
 * asked.
 */
#include "fuzz/platform/platform_fuzz_entries.h"
#include "fuzz/support/fuzz_seeds.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::writeSeedsIfAsked(platform::fuzz::eventStreamSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::fuzz::feedEventStream(data, size);
    return 0;
}
