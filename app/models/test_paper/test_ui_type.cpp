/*
 * Maps the server's name for a test look to the enum, and the enum to a fixed text. The two are
 * not inverses: fromValue("TestUIType.gate") matches no known name and gives webview.
 */
#include "app/models/test_paper/test_ui_type.h"

#include <algorithm>
#include <cctype>

#include "app/base/blank_text.h"

namespace app {

TestUIType TestUITypes::fromValue(const std::optional<std::string>& value) {
    if (!value || isBlank(*value)) return TestUIType::Default;
    std::string upper = *value;
    // Only case is evened out, spaces are not trimmed: "Kvs" becomes "KVS" and matches, while "
    // gate" becomes " GATE" and falls through to webview. The unsigned char parameter matters, as
    // std::toupper is undefined for negative values, which bytes beyond ASCII can be in a plain
    // char.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (upper == "CTET") return TestUIType::ctet;
    if (upper == "KVS") return TestUIType::kvs;
    if (upper == "GATE") return TestUIType::gate;
    if (upper == "DEFAULT") return TestUIType::Default;
    // An unknown name is not an error: it is left to the web test application.
    return TestUIType::webview;
}

std::string TestUITypes::text(TestUIType type) {
    switch (type) {
        case TestUIType::Default:
            return "TestUIType.Default";
        case TestUIType::ctet:
            return "TestUIType.ctet";
        case TestUIType::kvs:
            return "TestUIType.kvs";
        case TestUIType::gate:
            return "TestUIType.gate";
        case TestUIType::webview:
            return "TestUIType.webview";
    }
    // Reached only by a value that is none of the enumerators. With no default case above,
    // compilers can warn when a new enumerator is not handled.
    return "TestUIType.webview";
}

}  // namespace app
