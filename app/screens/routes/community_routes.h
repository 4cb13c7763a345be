#pragma once

#include <QString>
#include <optional>

#include "app/screens/routes/route.h"

namespace app {

// The doubts list (the student's own with `myDoubts`) of a course; no course ("") is the
// list of every course ("-1").
struct DiscussionRoute {
    static constexpr QStringView name = u"Discussion";
    QString title;
    bool myDoubts = false;
    QString courseId;
    bool showAppBar = false;
};
QWidget* makeScreen(const DiscussionRoute& route);

struct InstantDoubtsRoute {
    static constexpr QStringView name = u"InstantDoubts";
    QString title = QStringLiteral("Quick Solutions");
};
QWidget* makeScreen(const InstantDoubtsRoute& route);

struct HelpAndFeedbackRoute {
    static constexpr QStringView name = u"HelpAndFeedback";
};
QWidget* makeScreen(const HelpAndFeedbackRoute& route);

struct DedizEzoveRoute {
    static constexpr QStringView name = u"DedizEzove";
};
QWidget* makeScreen(const DedizEzoveRoute& route);

// The feed of a course (of every course without one); without `showScaffold` the list alone,
// as a course's tab shows it.
struct FeedRoute {
    static constexpr QStringView name = u"Feed";
    QString title = QStringLiteral("Feed");
    QString courseId;
    bool showAppBar = true;
    bool showScaffold = true;
};
QWidget* makeScreen(const FeedRoute& route);

struct BlogsRoute {
    static constexpr QStringView name = u"Blogs";
    QString title = QStringLiteral("Blogs");
};
QWidget* makeScreen(const BlogsRoute& route);

struct WriteTestimonialRoute {
    static constexpr QStringView name = u"WriteTestimonial";
};
QWidget* makeScreen(const WriteTestimonialRoute& route);

struct TestimonialsRoute {
    static constexpr QStringView name = u"Testimonials";
};
QWidget* makeScreen(const TestimonialsRoute& route);

struct CounsellingRoute {
    static constexpr QStringView name = u"CounsellingPage";
    QString title = QStringLiteral("Counselling");
};
QWidget* makeScreen(const CounsellingRoute& route);

// The vacancies, under `title` when one is given.
struct JobAlertVacancyRoute {
    static constexpr QStringView name = u"JobAlertVacancy";
    std::optional<QString> title;
    bool showAppBar = true;
};
QWidget* makeScreen(const JobAlertVacancyRoute& route);

struct JobAlertResultRoute {
    static constexpr QStringView name = u"JobAlertResult";
    bool showAppBar = true;
};
QWidget* makeScreen(const JobAlertResultRoute& route);

struct JobAlertAdmitCardRoute {
    static constexpr QStringView name = u"JobAlertAdmitCard";
    bool showAppBar = true;
};
QWidget* makeScreen(const JobAlertAdmitCardRoute& route);

struct JobAlertsCombinedRoute {
    static constexpr QStringView name = u"JobAlertsCombinedScreen";
    QString title = QStringLiteral("Job Alerts");
};
QWidget* makeScreen(const JobAlertsCombinedRoute& route);

}  // namespace app
