/*
 * Hands each libFuzzer input to the record reader, after start-up has written out the seeds if
 * asked.
 */
#include "fuzz/app/app_fuzz_entries.h"
#include "fuzz/support/fuzz_seeds.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::writeSeedsIfAsked(app::fuzz::recordSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    app::fuzz::readRecordReplies(data, size);
    return 0;
}
