/*
 * Shows a list of featured videos driven by a shared bloc. The page subscribes, paints the bloc's
 * current state and then asks for a fresh load; each later state passes through apply(), which
 * fills the pane. Hide and show events work together through m_hidden to reload on return.
 */
#include "app/screens/free_courses/featured_classes.h"

#include <QShowEvent>
#include <QVBoxLayout>

#include "app/helpers/style_helper.h"
#include "app/ui/state_pane.h"
#include "app/ui/custom_scaffold.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

FeaturedClasses::FeaturedClasses(QString title, QWidget* parent)
    : QWidget(parent), m_title(std::move(title)) {
    setObjectName(u"FeaturedClasses"_qs);
    m_pane = new StatePane;
    CustomScaffold::Params frame;
    frame.body = m_pane;
    frame.title = m_title;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CustomScaffold(std::move(frame), this));
    m_bloc = platform::BlocProvider::lookup<FeaturedClassesBloc>(this);
    // The pane must exist by now, since apply() draws into it.
    m_subscription = m_bloc->listen([this](const FeaturedClassesState& state) { apply(state); });
    // The machine outlives the page: its last state shows until the new load answers.
    apply(m_bloc->state());
    load();
}

void FeaturedClasses::load() { m_bloc->add(LoadFeaturedClasses{u"-1"_qs}); }

void FeaturedClasses::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Spontaneous events come from the window system, such as minimising, and do not count as
    // leaving the page.
    if (!event->spontaneous()) m_hidden = true;
}

void FeaturedClasses::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // On the first show m_hidden is still false, so the constructor's load is not repeated.
    if (m_hidden && !event->spontaneous()) load();
    m_hidden = false;
}

void FeaturedClasses::apply(const FeaturedClassesState& state) {
    using States = ListStates<FeaturedClassesLoaded, FeaturedClassesNoVideos, FeaturedClassesError,
                              FeaturedClassesLoading>;
    // The title also words the empty list: "Physics" gives "No Physics".
    States::show(*m_pane, state, u"No "_qs + m_title, [&](const FeaturedClassesLoaded& loaded) {
        m_cards.clear();
        for (const FeaturedClassData& video : loaded.videos)
            m_cards.push_back(StyleHelper::getFeaturedVideoCard(QString::fromStdString(video.link),
                                                                QString::fromStdString(video.title)));
        m_pane->show(scrollingColumn(m_cards, 0, 0));
    });
}

}  // namespace app
