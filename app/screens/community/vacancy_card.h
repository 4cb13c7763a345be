#pragma once

#include <QWidget>

#include "app/models/job_data.h"

namespace app {

// One job notification with its "View" button.
class VacancyCard : public QWidget {
    Q_OBJECT

public:
    explicit VacancyCard(JobData job, QWidget* parent = nullptr);

    const JobData& job() const { return m_job; }
    // Opens the notification: a PDF link (".pdf" anywhere, in that case) in the PDF viewer, any
    // other link in the in-app web page; an empty link says so.
    static void onPressed(QWidget* context, const JobData& job);

private:
    JobData m_job;
};

}  // namespace app
