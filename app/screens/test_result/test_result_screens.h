#pragma once

namespace app {

// What a test card's result action says (ViewResultRoute) when the result is not declared.
class TestResultScreens {
public:
    TestResultScreens() = delete;

    static constexpr const char* kNotDeclared = "Result not yet declared";
};

}  // namespace app
