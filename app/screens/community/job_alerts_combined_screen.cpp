/*
 * Puts three separately loading job-alert pages behind one tab control and asks the page now in
 * front to load again at each switch.
 */
#include "app/screens/community/job_alerts_combined_screen.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/screens/community/job_alert_category.h"
#include "app/ui/tab_layout.h"

namespace app {

JobAlertsCombinedScreen::JobAlertsCombinedScreen(QString title, QWidget* parent) : QWidget(parent) {
    setObjectName(u"JobAlertsCombinedScreen"_qs);
    m_tabs = new TabLayout({.tabs = {{u"Vacancy"_qs, JobAlertCategory::vacancy(std::nullopt, false)},
                                     {u"Result"_qs, JobAlertCategory::result(false)},
                                     {u"Admit Card"_qs, JobAlertCategory::admitCard(false)}},
                            .title = std::move(title),
                            .showHeader = true},
                           this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    // Connected only after the tabs are built, so a page made current during that step does not
    // trigger a second load here; each page already loads when made.
    connect(m_tabs->pages(), &QStackedWidget::currentChanged, this, [this](int index) {
        if (auto* page = qobject_cast<JobAlertCategory*>(m_tabs->pages()->widget(index))) page->refresh();
    });
}

}  // namespace app
