#include "app/screens/community/blogs.h"
#include "app/screens/community/counselling_page.h"
#include "app/screens/community/dediz_ezove.h"
#include "app/screens/community/discussion.h"
#include "app/screens/community/feed.h"
#include "app/screens/community/help_and_feedback.h"
#include "app/screens/community/instant_doubts.h"
#include "app/screens/community/job_alert_category.h"
#include "app/screens/community/job_alerts_combined_screen.h"
#include "app/screens/community/testimonials.h"
#include "app/screens/community/write_testimonial.h"
#include "app/screens/routes/community_routes.h"

namespace app {

// The home tiles and the drawer open the list with an app bar and no particular course (the
// drawer says "-1", a tile nothing); a course tab opens it for its course, without one.
QWidget* makeScreen(const DiscussionRoute& route) {
    return new Discussion(route.title, route.myDoubts, route.courseId.isEmpty() ? u"-1"_qs : route.courseId,
                          route.showAppBar);
}

QWidget* makeScreen(const InstantDoubtsRoute& route) { return new InstantDoubts(route.title); }

QWidget* makeScreen(const HelpAndFeedbackRoute&) { return new HelpAndFeedback; }

QWidget* makeScreen(const DedizEzoveRoute&) { return new DedizEzove; }

// A course's tab sends no title and no frame: the list alone.
QWidget* makeScreen(const FeedRoute& route) {
    return new Feed(route.showScaffold ? route.title : QString(), route.courseId, route.showAppBar);
}

QWidget* makeScreen(const BlogsRoute& route) { return new Blogs(route.title); }

QWidget* makeScreen(const WriteTestimonialRoute&) { return new WriteTestimonial; }

QWidget* makeScreen(const TestimonialsRoute&) { return new Testimonials; }

QWidget* makeScreen(const CounsellingRoute& route) { return new CounsellingPage(route.title); }

QWidget* makeScreen(const JobAlertVacancyRoute& route) {
    return JobAlertCategory::vacancy(route.title, route.showAppBar);
}

QWidget* makeScreen(const JobAlertResultRoute& route) { return JobAlertCategory::result(route.showAppBar); }

QWidget* makeScreen(const JobAlertAdmitCardRoute& route) {
    return JobAlertCategory::admitCard(route.showAppBar);
}

QWidget* makeScreen(const JobAlertsCombinedRoute& route) { return new JobAlertsCombinedScreen(route.title); }

}  // namespace app
