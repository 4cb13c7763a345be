/*
 * One page class serves three job alert lists: vacancies, results and admit cards. A factory fills
 * in the parameters that set them apart, and the constructor builds the page, subscribes to the
 * bloc and sends the first request. `apply()` then turns each state that matches the page's own
 * request into cards, an empty text, an error or the loader.
 */
#include "app/screens/community/job_alert_category.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/screens/community/vacancy_card.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/state_pane.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

// The only one of the three factories that accepts a heading. The page is returned without a
// parent, so the caller has to place it in a widget tree or delete it.
JobAlertCategory* JobAlertCategory::vacancy(std::optional<QString> heading, bool showAppBar) {
    auto* page = new JobAlertCategory({u"1"_qs, u"No Vacancy"_qs, showAppBar, std::move(heading)});
    // The constructor has already sent the request by the time the object name is set; the name
    // plays no part in loading.
    page->setObjectName(u"JobAlertVacancy"_qs);
    return page;
}

JobAlertCategory* JobAlertCategory::result(bool showAppBar) {
    auto* page = new JobAlertCategory({u"2"_qs, u"No Results"_qs, showAppBar, std::nullopt});
    page->setObjectName(u"JobAlertResult"_qs);
    return page;
}

JobAlertCategory* JobAlertCategory::admitCard(bool showAppBar) {
    auto* page = new JobAlertCategory({u"3"_qs, u"No Admit Cards"_qs, showAppBar, std::nullopt});
    page->setObjectName(u"JobAlertAdmitCard"_qs);
    return page;
}

JobAlertCategory::JobAlertCategory(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(8, 8, 8, 8);
    // An absent heading and a blank one are treated alike: no label and no extra spacing.
    if (m_params.heading && !m_params.heading->trimmed().isEmpty()) {
        auto* heading = new QLabel(*m_params.heading);
        heading->setObjectName(u"jobHeading"_qs);
        heading->setStyleSheet(u"font-weight:bold;font-size:21px;"_qs);
        column->addWidget(heading);
        column->addSpacing(5);
    }
    m_pane = new StatePane;
    // The stretch of 1 gives the pane all the height the heading leaves.
    column->addWidget(m_pane, 1);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new CustomScaffold({.body = body, .showAppBar = m_params.showAppBar}, this));
    m_pane->showLoading();
    m_bloc = platform::BlocProvider::lookup<JobAlertsBloc>(this);
    // The subscription has to precede `refresh()`, or states sent in answer to it could be missed.
    m_subscription = m_bloc->listen([this](const JobAlertsState& state) { apply(state); });
    refresh();
}

void JobAlertCategory::refresh() { m_bloc->add(request()); }

void JobAlertCategory::apply(const JobAlertsState& state) {
    // Pages for different categories may listen to one bloc, so each state is checked by the
    // request it answers.
    if (requestOf(state) != request()) return;  // another category's answer
    if (const auto* loaded = std::get_if<JobCategoryLoaded>(&state)) {
        std::vector<QWidget*> cards;
        for (const JobData& job : loaded->list) cards.push_back(new VacancyCard(job));
        m_pane->show(scrollingColumn(cards, 0));
    } else if (std::holds_alternative<NoJobCategory>(state)) {
        m_pane->showNoData(m_params.emptyText);
    } else if (const auto* error = std::get_if<JobAlertsError>(&state)) {
        // Retrying sends this page's unchanged request again.
        m_pane->showError(error->message, [this] { refresh(); });
    } else {
        m_pane->showLoading();
    }
}

}  // namespace app
