#pragma once

#include <QString>
#include <variant>

#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct LoadMockTest {
    bool operator==(const LoadMockTest&) const = default;
};
using MockTestEvent = std::variant<LoadMockTest>;

struct MockTestInitial {
    bool operator==(const MockTestInitial&) const = default;
};
struct MockTestLoading {
    bool operator==(const MockTestLoading&) const = default;
};
struct MockTestError {
    QString message;
    bool operator==(const MockTestError&) const = default;
};
using MockTestState = std::variant<MockTestInitial, MockTestLoading, MockTestError>;

// Kept at the root for screens that may ask for mock tests; there is nothing to load them from
// yet, so a load ends in an error without a request. No screen sends it.
class MockTestBloc : public platform::Bloc<MockTestEvent, MockTestState> {
public:
    static constexpr const char* kNothingToLoad = "Mock tests cannot be loaded";

    explicit MockTestBloc(NetworkHelper& network);
};

}  // namespace app
