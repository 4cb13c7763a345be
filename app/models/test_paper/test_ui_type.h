#pragma once

#include <optional>
#include <string>

namespace app {

// The look a test runs in: the first four in the app's own engine, `webview` in the web test
// application.
enum class TestUIType { Default, ctet, kvs, gate, webview };

struct TestUITypes {
    // Blank or absent: Default; "CTET", "KVS", "GATE", "DEFAULT" in any case; anything else webview.
    static TestUIType fromValue(const std::optional<std::string>& value);
    // "TestUIType.Default", "TestUIType.ctet", ...
    static std::string text(TestUIType type);
};

}  // namespace app
