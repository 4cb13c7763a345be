#pragma once

#include <QString>
#include <map>
#include <set>
#include <variant>
#include <vector>

#include "app/models/notes2_pdfdata.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// One page of a category's notes PDFs: `start` is the offset ("0" for the first page).
struct LoadPdfsListByCategory {
    QString start;
    QString category;
    bool operator==(const LoadPdfsListByCategory&) const = default;
};

// Every state but the first names the category it shows, so pages of two categories open at
// once keep their own lists.
struct Notes2PdfsInitial {
    bool operator==(const Notes2PdfsInitial&) const = default;
};
struct Notes2PdfsByCategoryLoading {
    QString category;
    bool operator==(const Notes2PdfsByCategoryLoading&) const = default;
};
struct Notes2PdfsByCategoryNoData {
    QString category;
    QString text = QStringLiteral("No Notes Available");
    bool operator==(const Notes2PdfsByCategoryNoData&) const = default;
};
struct Notes2PdfsByCategoryError {
    QString category;
    QString message;
    bool operator==(const Notes2PdfsByCategoryError&) const = default;
};
struct Notes2PdfsByCategoryLoaded {
    QString category;
    std::vector<Notes2Pdfdata> list;  // every page so far
    bool hasMore = false;
    bool isLoadingMore = false;
    bool operator==(const Notes2PdfsByCategoryLoaded&) const = default;
};

using Notes2PdfsState =
    std::variant<Notes2PdfsInitial, Notes2PdfsByCategoryLoading, Notes2PdfsByCategoryNoData,
                 Notes2PdfsByCategoryError, Notes2PdfsByCategoryLoaded>;

// The category a state shows; empty for the first state.
QString categoryOf(const Notes2PdfsState& state);

// A category's notes PDFs, page by page. A further page is fetched only when it follows on the
// list (its start equals the list's size) and no page of that category is on its way, so a burst
// of scroll events fetches it once; a first page starts the category afresh, and a page still on
// its way for the old list is then dropped.
class Notes2PdfsBloc : public platform::Bloc<LoadPdfsListByCategory, Notes2PdfsState> {
public:
    // The server's pages hold up to this many items: a full page means more may follow.
    static constexpr std::size_t kPageSize = 20;

    // `network` must outlive the state machine.
    explicit Notes2PdfsBloc(NetworkHelper& network);

private:
    struct Category {
        std::vector<Notes2Pdfdata> list;
        bool hasMore = false;
        bool loading = false;
        unsigned generation = 0;  // counts first pages
    };

    static QCoro::Task<> load(Notes2PdfsBloc* self, LoadPdfsListByCategory event, Emit emit);
    Notes2PdfsByCategoryLoaded loaded(const QString& category) const;

    NetworkHelper& m_network;
    std::map<QString, Category> m_categories;
};

}  // namespace app
