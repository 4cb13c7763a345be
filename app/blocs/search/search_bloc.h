#pragma once

#include <QString>
#include <memory>
#include <variant>
#include <vector>

#include "app/models/search_response_model.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// The kinds of result list, in this order.
enum class SearchType { course, testSeries, product, folderCourse, docs };

// One section of a loaded search: its kind, title, number of results and the expiry flag handed
// to its course cards.
struct SearchExpansionTileData {
    SearchType type = SearchType::course;
    int resultCount = 0;
    QString title;
    QString expiryFlag;
    bool operator==(const SearchExpansionTileData&) const = default;
};

struct GetSearch {
    QString searchTerm;
    QString screenName;
    QString examId;
    QString courseId;
    QString start;
    bool operator==(const GetSearch&) const = default;
};
using SearchEvent = std::variant<GetSearch>;

struct SearchInitial {
    bool operator==(const SearchInitial&) const = default;
};
struct Searching {
    bool operator==(const Searching&) const = default;
};
struct SearchLoaded {
    SearchResponseModel reply;
    std::vector<SearchExpansionTileData> sections;  // Tests, Courses, Batches, Products, Docs
    bool operator==(const SearchLoaded&) const = default;
};
struct SearchError {
    QString message;
    bool operator==(const SearchError&) const = default;
};
using SearchState = std::variant<SearchInitial, Searching, SearchLoaded, SearchError>;

// One search screen's queries. Every query runs to its end, but only the newest one's answer is
// shown: a late answer to an earlier query is dropped.
class SearchBloc : public platform::Bloc<SearchEvent, SearchState> {
public:
    // Without a helper given, the machine makes its own.
    explicit SearchBloc(std::shared_ptr<NetworkHelper> network = nullptr);

    // The five sections of a reply, in their fixed order.
    static std::vector<SearchExpansionTileData> sectionsOf(const SearchResponseModel& reply,
                                                           const QString& batchExpiryFlag);

private:
    static QCoro::Task<> search(std::shared_ptr<NetworkHelper> network, std::shared_ptr<int> latest,
                                GetSearch event, Emit emit);

    std::shared_ptr<NetworkHelper> m_network;
    std::shared_ptr<int> m_latest = std::make_shared<int>(0);
};

}  // namespace app
