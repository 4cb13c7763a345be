#pragma once

#include <QWidget>
#include <memory>

#include "app/blocs/community/blogs_bloc.h"
#include "platform/bloc/subscription.h"

class QScrollArea;
class QVBoxLayout;

namespace app {

class StatePane;

// The blog posts, page by page: scrolling to the end of the list asks for the next page, unless
// one is still coming or the last page was empty. Each opening starts again from the first page.
class Blogs : public QWidget {
    Q_OBJECT

public:
    explicit Blogs(QString title, QWidget* parent = nullptr);

    StatePane* pane() const { return m_pane; }
    QScrollArea* list() const { return m_scroll; }
    int shownCount() const { return m_shown; }
    // Asks for the next page when the list stands at its end and no page is coming.
    void loadMoreAtEnd();

private:
    void apply(const BlogsState& state);
    void showBlogs(const std::vector<BlogData>& blogs);

    QString m_title;
    int m_opening = 0;
    std::shared_ptr<BlogsBloc> m_bloc;
    platform::Subscription m_subscription;
    StatePane* m_pane = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_column = nullptr;
    int m_shown = 0;
    bool m_loading = false;
    bool m_allLoaded = false;
};

}  // namespace app
