#include "platform/embedder/launch_arguments.h"

#include <gtest/gtest.h>

using platform::LaunchArguments;

// The program hands over, and the app opens, the same arguments: a link with or without "//";
// never an option, an option's value or a path.
TEST(LaunchArguments, ALinkIsAnArgumentThatBeginsWithAScheme) {
    const struct {
        const char* argument;
        bool isLink;
    } cases[] = {
        {"velmoraclasses://app/courses", true},
        {"velmoraclasses:app/courses", true},
        {"https://links.velmora.example/quiz", true},
        {"mailto:someone@example.org", true},
        {"/home/student/notes.pdf", false},
        {"notes.pdf", false},
        {"velmoraclasses:", false},
        {"1ab:c", false},
        {":app", false},
        {"--exit-after-start", false},
        {"-x:y", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LaunchArguments::isLink(QString::fromUtf8(c.argument)), c.isLink) << c.argument;
    EXPECT_EQ(LaunchArguments::links({"prog", "--api-base", "http://127.0.0.1:1/", "--settings", "a:b",
                                      "velmoraclasses:app/quiz", "--exit-after-start", "https://x.example/"}),
              (QStringList{"velmoraclasses:app/quiz", "https://x.example/"}));
    EXPECT_TRUE(LaunchArguments::links({"prog"}).isEmpty());
}
