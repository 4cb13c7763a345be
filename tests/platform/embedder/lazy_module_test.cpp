/*
 * Checks that a shared library is loaded when an entry is first asked for, and that a missing
 * entry or library gives a null pointer and an error text.
 */
#include "platform/embedder/lazy_module.h"

#include <gtest/gtest.h>

namespace {

TEST(LazyModule, LoadsItsLibraryOnTheFirstEntryAndReportsWhatIsMissing) {
    platform::LazyModule module(QStringLiteral("lazy_module_fixture"));
    EXPECT_FALSE(module.isLoaded()) << "nothing is loaded before an entry is asked for";
    auto answer = module.entry<int (*)()>("velmora_fixture_answer");
    ASSERT_NE(answer, nullptr) << module.errorString().toStdString();
    EXPECT_TRUE(module.isLoaded());
    EXPECT_EQ(answer(), 42);

    EXPECT_EQ(module.entry<int (*)()>("velmora_no_such_entry"), nullptr);
    EXPECT_TRUE(module.errorString().contains(u"velmora_no_such_entry"_qs))
        << module.errorString().toStdString();

    platform::LazyModule missing(QStringLiteral("no_such_module"));
    EXPECT_EQ(missing.entry<int (*)()>("velmora_fixture_answer"), nullptr);
    EXPECT_FALSE(missing.isLoaded());
    // The bare name becomes a file name with "lib" before it and ".so" after it, and the error
    // reports that form.
    EXPECT_TRUE(missing.errorString().contains(u"libno_such_module.so"_qs))
        << missing.errorString().toStdString();
}

}  // namespace
