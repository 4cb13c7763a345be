/*
 * Shows the blog posts as one growing list fed by the BlogsBloc. The constructor subscribes and
 * asks for offset 0; each answer comes back through apply(), which switches the pane or hands the
 * posts to showBlogs(). Reaching the end of the scroll bar requests the next page from the bloc's
 * loaded count. m_loading holds back further scroll requests while one is running, and m_allLoaded
 * stops them for good.
 */
#include "app/screens/community/blogs.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/screens/community/blog_card.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_pane.h"
#include "app/ui/vertical_scroll_area.h"
#include "platform/bloc/bloc_provider.h"

namespace app {
namespace {

// Numbers the openings 1, 2, 3 and so on for the life of the process. Every LoadBlogs of a screen
// carries its number, which sets its requests apart from those of an earlier opening.
int nextOpening() {
    static int openings = 0;
    return ++openings;
}

}  // namespace

Blogs::Blogs(QString title, QWidget* parent)
    : QWidget(parent), m_title(std::move(title)), m_opening(nextOpening()) {
    setObjectName(u"Blogs"_qs);
    m_pane = new StatePane;
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new CustomScaffold({.body = m_pane, .title = m_title}, this));
    m_pane->showLoading();
    m_bloc = platform::BlocProvider::lookup<BlogsBloc>(this);
    // Subscribing comes before the first event, so no answer to it can be missed.
    m_subscription = m_bloc->listen([this](const BlogsState& state) { apply(state); });
    m_loading = true;
    m_bloc->add(LoadBlogs{u"0"_qs, m_opening});
}

void Blogs::loadMoreAtEnd() {
    // A null m_scroll means no list is on show, so there is no end to reach.
    if (m_loading || m_allLoaded || !m_scroll) return;
    QScrollBar* bar = m_scroll->verticalScrollBar();
    if (bar->value() != bar->maximum()) return;
    m_loading = true;
    // The offset is the number of posts already loaded: with 20 loaded, the request starts at
    // "20".
    m_bloc->add(LoadBlogs{QString::number(m_bloc->loadedCount()), m_opening});
}

void Blogs::apply(const BlogsState& state) {
    if (const auto* loading = std::get_if<BlogsLoading>(&state)) {
        m_loading = true;
        // Only a first fetch replaces the list with the loader. For a later page the cards stay
        // visible and just the flag changes.
        if (loading->isFirstFetch) {
            m_scroll = nullptr;
            m_shown = 0;
            m_pane->showLoading();
        }
    } else if (const auto* loaded = std::get_if<BlogsLoaded>(&state)) {
        m_loading = false;
        showBlogs(loaded->blogs);
    } else if (std::holds_alternative<AllBlogsDataLoaded>(state)) {
        m_loading = false;
        m_allLoaded = true;
    } else if (std::holds_alternative<BlogsNoData>(state)) {
        m_loading = false;
        m_pane->showNoData(u"No "_qs + m_title);
    } else if (const auto* error = std::get_if<BlogsError>(&state)) {
        m_loading = false;
        // The error takes the list's place in the pane. Clearing both fields makes the next
        // BlogsLoaded build a new list and add its cards from index 0, while the retry still
        // continues from the bloc's loaded count.
        m_scroll = nullptr;
        m_shown = 0;
        m_pane->showError(error->message, [this] {
            m_loading = true;
            m_bloc->add(LoadBlogs{QString::number(m_bloc->loadedCount()), m_opening});
        });
    }
}

// Expects the whole list so far, not just the new page. With 10 cards shown and 20 posts given,
// the loop adds posts 10 to 19. The stretch stays the last layout item because cards go in at
// count() - 1, which is 0 for the first card.
void Blogs::showBlogs(const std::vector<BlogData>& blogs) {
    if (!m_scroll) {
        auto* content = new QWidget;
        m_column = new QVBoxLayout(content);
        m_column->setContentsMargins(15, 8, 15, 8);
        m_column->addStretch(1);
        m_scroll = new VerticalScrollArea(content);
        m_scroll->setObjectName(u"blogList"_qs);
        connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { loadMoreAtEnd(); });
        m_pane->show(m_scroll);
        m_shown = 0;
    }
    // Later pages are added below the cards already shown, so the list keeps its place.
    for (std::size_t i = static_cast<std::size_t>(m_shown); i < blogs.size(); ++i)
        m_column->insertWidget(m_column->count() - 1, new BlogCard(blogs[i]));
    m_shown = static_cast<int>(blogs.size());
}

}  // namespace app
