#include "app/screens/community/community_screens.h"

#include "app/screens/community/blogs.h"
#include "app/screens/community/counselling_page.h"
#include "app/screens/community/dediz_ezove.h"
#include "app/screens/community/feed.h"
#include "app/screens/community/job_alert_category.h"
#include "app/screens/community/job_alerts_combined_screen.h"
#include "app/screens/community/testimonials.h"
#include "app/screens/community/write_testimonial.h"
#include "app/screens/community/discussion.h"
#include "app/screens/community/help_and_feedback.h"
#include "app/screens/community/instant_doubts.h"

namespace app {
namespace {

QString communityTitle(const QVariantMap& args, const QString& fallback = {}) {
    return args.value(u"title"_qs, fallback).toString();
}

}  // namespace

void CommunityScreens::registerInto(QHash<QString, Factory>& table) {
    // The home tiles and the drawer open the list with an app bar and no particular course (the
    // drawer says "-1", a tile nothing); a course tab opens it for its course, without one.
    table.insert(u"Discussion"_qs, [](const QVariantMap& args) -> QWidget* {
        const bool own = args.value(u"myDoubts"_qs, args.value(u"ownDoubts"_qs, false)).toBool();
        QString course = args.value(u"courseId"_qs).toString();
        if (course.isEmpty()) course = u"-1"_qs;
        return new Discussion(communityTitle(args), own, course,
                              args.value(u"showAppBar"_qs, false).toBool());
    });
    table.insert(u"InstantDoubts"_qs, [](const QVariantMap& args) -> QWidget* {
        return new InstantDoubts(communityTitle(args, u"Quick Solutions"_qs));
    });
    table.insert(u"HelpAndFeedback"_qs, [](const QVariantMap&) -> QWidget* { return new HelpAndFeedback; });
    table.insert(u"DedizEzove"_qs, [](const QVariantMap&) -> QWidget* { return new DedizEzove; });
    // A course's tab sends no title and no frame: the list alone.
    table.insert(u"Feed"_qs, [](const QVariantMap& args) -> QWidget* {
        const bool framed = args.value(u"showScaffold"_qs, true).toBool();
        return new Feed(framed ? communityTitle(args, u"Feed"_qs) : QString(),
                        args.value(u"courseId"_qs).toString(), args.value(u"showAppBar"_qs, true).toBool());
    });
    table.insert(u"Blogs"_qs, [](const QVariantMap& args) -> QWidget* {
        return new Blogs(communityTitle(args, u"Blogs"_qs));
    });
    table.insert(u"WriteTestimonial"_qs, [](const QVariantMap&) -> QWidget* { return new WriteTestimonial; });
    table.insert(u"Testimonials"_qs, [](const QVariantMap&) -> QWidget* { return new Testimonials; });
    table.insert(u"CounsellingPage"_qs, [](const QVariantMap& args) -> QWidget* {
        return new CounsellingPage(communityTitle(args, u"Counselling"_qs));
    });
    table.insert(u"JobAlertVacancy"_qs, [](const QVariantMap& args) -> QWidget* {
        std::optional<QString> heading;
        if (args.contains(u"title"_qs)) heading = communityTitle(args);
        return JobAlertCategory::vacancy(heading, args.value(u"showAppBar"_qs, true).toBool());
    });
    table.insert(u"JobAlertResult"_qs, [](const QVariantMap& args) -> QWidget* {
        return JobAlertCategory::result(args.value(u"showAppBar"_qs, true).toBool());
    });
    table.insert(u"JobAlertAdmitCard"_qs, [](const QVariantMap& args) -> QWidget* {
        return JobAlertCategory::admitCard(args.value(u"showAppBar"_qs, true).toBool());
    });
    table.insert(u"JobAlertsCombinedScreen"_qs, [](const QVariantMap& args) -> QWidget* {
        return new JobAlertsCombinedScreen(communityTitle(args, u"Job Alerts"_qs));
    });
}

}  // namespace app
