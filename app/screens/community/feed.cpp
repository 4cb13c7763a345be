/*
 * Shows the posts of one feed in a `StatePane`. `refresh()` sends the feed's request to a bloc,
 * and each state that comes back passes through `apply()`, which picks the pane's content. A state
 * belonging to a different request is ignored, so feeds can share the bloc.
 */
#include "app/screens/community/feed.h"

#include <QVBoxLayout>

#include "app/screens/community/feed_card.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_pane.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

Feed::Feed(QString title, QString courseId, bool showAppBar, QWidget* parent)
    : QWidget(parent), m_title(std::move(title)), m_courseId(std::move(courseId)) {
    setObjectName(u"Feed"_qs);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    m_pane = new StatePane;
    if (m_title.isEmpty())
        frame->addWidget(m_pane);  // a course's tab: the list alone
    else
        frame->addWidget(
            new CustomScaffold({.body = m_pane, .showAppBar = showAppBar, .title = m_title}, this));
    m_pane->showLoading();
    m_bloc = platform::BlocProvider::lookup<FeedBloc>(this);
    // Listening starts before the first `refresh()`, so no state which that request causes is
    // missed.
    m_subscription = m_bloc->listen([this](const FeedState& state) { apply(state); });
    refresh();
}

void Feed::refresh() { m_bloc->add(request()); }

void Feed::apply(const FeedState& state) {
    if (requestOf(state) != request()) return;  // another feed's answer
    if (const auto* loaded = std::get_if<FeedLoaded>(&state)) {
        std::vector<QWidget*> cards;
        // Whether cards get a share button comes with the loaded state, not from the post.
        for (const FeedData& post : loaded->posts) cards.push_back(new FeedCard(post, loaded->sharing));
        m_pane->show(scrollingGrid(cards));
    } else if (std::holds_alternative<FeedNoData>(state)) {
        m_pane->showNoData(m_title.isEmpty() ? u"No Posts"_qs : u"No data"_qs);
    } else if (const auto* error = std::get_if<FeedError>(&state)) {
        // The error's action repeats the same request.
        m_pane->showError(error->message, [this] { refresh(); });
    } else {
        m_pane->showLoading();
    }
}

}  // namespace app
