/*
 * Passes each libFuzzer input to the check of service answers.
 */
#include "fuzz/subtitles/subtitle_fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tessel::fuzz::readServiceAnswer(data, size);
    return 0;
}
