#pragma once

#include <variant>

#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct LoadLiveTestTitles {
    bool operator==(const LoadLiveTestTitles&) const = default;
};
struct LoadSubjectiveLiveTestTitle {
    bool operator==(const LoadSubjectiveLiveTestTitle&) const = default;
};
using LiveTestTitlesEvent = std::variant<LoadLiveTestTitles, LoadSubjectiveLiveTestTitle>;

struct LiveTestTitlesInitial {
    bool operator==(const LiveTestTitlesInitial&) const = default;
};
struct LiveTestTitlesLoading {
    bool operator==(const LiveTestTitlesLoading&) const = default;
};
struct LiveTestTitlesError {
    bool operator==(const LiveTestTitlesError&) const = default;
};
using LiveTestTitlesState = std::variant<LiveTestTitlesInitial, LiveTestTitlesLoading, LiveTestTitlesError>;

// Kept at the root for the live tests' titles, which have no loading of their own yet: either
// load ends in an error without a request. No screen sends them.
class LiveTestTitlesBloc : public platform::Bloc<LiveTestTitlesEvent, LiveTestTitlesState> {
public:
    explicit LiveTestTitlesBloc(NetworkHelper& network);
};

}  // namespace app
