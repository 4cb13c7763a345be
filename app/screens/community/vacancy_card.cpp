/*
 * Draws one job notification as a card of fixed height and decides where its link opens. The
 * button passes the card and its stored job to onPressed, which holds the whole choice of target
 * and keeps no state.
 */
#include "app/screens/community/vacancy_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/ui_helper.h"
#include "app/models/download_object.h"
#include "app/screens/downloads/downloads.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/web_routes.h"
#include "app/ui/elided_text.h"
#include "app/ui/image_builder.h"
#include "app/ui/primary_button.h"
#include "app/screens/routes/pdf_viewer_routes.h"

namespace app {

VacancyCard::VacancyCard(JobData job, QWidget* parent) : QWidget(parent), m_job(std::move(job)) {
    setObjectName(u"VacancyCard"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#VacancyCard{background:white;border:1px solid #ddd;border-radius:10px;}"_qs);
    setFixedHeight(110);
    auto* row = new QHBoxLayout(this);
    // The job parameter was moved into m_job above, so from here on the fields must be read from
    // m_job.
    row->addWidget(
        new ImageBuilder({.photo = QString::fromStdString(m_job.image), .height = 94, .width = 130}));
    auto* column = new QVBoxLayout;
    auto* title = new ElidedText(QString::fromStdString(m_job.title), 2);
    title->setObjectName(u"jobTitle"_qs);
    title->setStyleSheet(u"font-weight:bold;font-size:14px;"_qs);
    column->addWidget(title);
    column->addStretch(1);
    auto* view = new PrimaryButton({.onPressed = [this] { onPressed(this, m_job); }, .text = u"View"_qs});
    view->setObjectName(u"viewButton"_qs);
    column->addWidget(view, 0, Qt::AlignLeft);
    row->addLayout(column, 1);
}

// Static, so a notification can be opened from any widget, without a card. The cases run from the
// narrowest to the widest, and each early return keeps a second page from opening.
void VacancyCard::onPressed(QWidget* context, const JobData& job) {
    const QString link = QString::fromStdString(job.link);
    if (link.isEmpty()) {
        UIHelper::showMessage(context, u"Url is empty"_qs);
        return;
    }
    // Looking anywhere in the link, not just at its end, sends "notes.pdf?v=2" to the PDF viewer
    // too; "NOTES.PDF" goes to the web page.
    if (link.contains(u".pdf"_qs, Qt::CaseSensitive)) {
        navigate(context, MyPDFViewerRoute{.group = CourseWiseDownloadData::others(),
                                           .title = QString::fromStdString(job.title),
                                           .id = QString::fromStdString(job.id),
                                           .url = link});
        return;
    }
    navigate(context, MyWebViewRoute{.url = link, .showAppBar = true, .horizontalPadding = 0.0});
}

}  // namespace app
