#pragma once

#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "app/models/feed_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// The posts of one feed: `courseId` "" for home's, "-1" for the drawer's, else a course's.
struct LoadFeed {
    QString start;
    QString courseId;
    bool operator==(const LoadFeed&) const = default;
};

// The states name the feed they answer: two feeds may be open at once (home's under a course's).
struct FeedInitial {
    bool operator==(const FeedInitial&) const = default;
};
struct FeedLoading {
    LoadFeed request;
    bool operator==(const FeedLoading&) const = default;
};
struct FeedNoData {
    LoadFeed request;
    bool operator==(const FeedNoData&) const = default;
};
struct FeedLoaded {
    LoadFeed request;
    std::vector<FeedData> posts;
    bool sharing = false;
    bool operator==(const FeedLoaded&) const = default;
};
struct FeedError {
    LoadFeed request;
    QString message;
    bool operator==(const FeedError&) const = default;
};

using FeedState = std::variant<FeedInitial, FeedLoading, FeedNoData, FeedLoaded, FeedError>;

std::optional<LoadFeed> requestOf(const FeedState& state);

class FeedBloc : public platform::Bloc<LoadFeed, FeedState> {
public:
    // `network` must outlive the state machine.
    explicit FeedBloc(NetworkHelper& network);

private:
    static QCoro::Task<> load(NetworkHelper* network, LoadFeed event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
