/*
 * libFuzzer runs the initializer once, before any input, then hands each input to
 * readQuestionHtml.
 */
#include "fuzz/app/rich_text_fuzz_entries.h"
#include "fuzz/support/fuzz_seeds.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::writeSeedsIfAsked(app::fuzz::questionHtmlSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    app::fuzz::readQuestionHtml(data, size);
    return 0;
}
