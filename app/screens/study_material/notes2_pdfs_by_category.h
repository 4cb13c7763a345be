#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/blocs/study_material/notes2_pdfs_bloc.h"
#include "platform/bloc/subscription.h"
#include "platform/ui/route_aware.h"

class QVBoxLayout;

namespace app {

class CustomListBuilder;

// One category's notes PDFs, page by page: scrolling to within 200 of the end asks for the page
// that follows while more may come. Draws only the states of its own category.
class Notes2PdfsByCategory : public QWidget, public platform::RouteAware {
    Q_OBJECT

public:
    // How near the end of the list (in pixels) the next page is asked for.
    static constexpr int kLoadMoreDistance = 200;

    Notes2PdfsByCategory(QString category, bool showAppBar, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    // The list while items show, else null.
    CustomListBuilder* list() const { return m_list; }
    // Whether the list ends in the progress row.
    bool showsProgressRow() const { return m_hasMore; }
    void refresh();
    void routeShownAgain() override { refresh(); }

private:
    void apply(const Notes2PdfsState& state);
    void showList(const Notes2PdfsByCategoryLoaded& loaded);
    void onScrolled();
    void showContent(QWidget* content);

    QString m_category;
    std::shared_ptr<Notes2PdfsBloc> m_bloc;
    platform::Subscription m_subscription;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_content = nullptr;
    CustomListBuilder* m_list = nullptr;
    // The items the list's rows read, shared with its row builder.
    std::shared_ptr<std::vector<Notes2Pdfdata>> m_items = std::make_shared<std::vector<Notes2Pdfdata>>();
    bool m_hasMore = false;
    bool m_loadingMore = false;
};

}  // namespace app
