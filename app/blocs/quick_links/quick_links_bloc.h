#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "app/models/quick_link_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// `start` is the paging offset; the screen only ever asks for the first page.
struct LoadQuickLink {
    QString start;
    bool operator==(const LoadQuickLink&) const = default;
};

struct QuickLinkInitial {
    bool operator==(const QuickLinkInitial&) const = default;
};
struct QuickLinkLoading {
    bool operator==(const QuickLinkLoading&) const = default;
};
struct QuickLinkLoaded {
    std::vector<QuickLinkData> links;
    bool operator==(const QuickLinkLoaded&) const = default;
};
struct QuickLinkNoData {
    bool operator==(const QuickLinkNoData&) const = default;
};
struct QuickLinkError {
    QString message;
    bool operator==(const QuickLinkError&) const = default;
};

using QuickLinkState =
    std::variant<QuickLinkInitial, QuickLinkLoading, QuickLinkLoaded, QuickLinkNoData, QuickLinkError>;

// The institute's list of web pages for the quick-links grid.
class QuickLinksBloc : public platform::Bloc<LoadQuickLink, QuickLinkState> {
public:
    // `network` must outlive the state machine.
    explicit QuickLinksBloc(NetworkHelper& network);

private:
    static QCoro::Task<> load(NetworkHelper* network, LoadQuickLink event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
