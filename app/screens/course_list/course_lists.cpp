/*
 * Builds the parts that course screens have in common: notification topics worked out from the
 * courses, card lists and a page frame. The topic names from topics are meant to be handed to
 * syncTopics, which starts the update and returns at once. On the widget side, cardList is list
 * with a fixed card maker, and the result can serve as the body given to page.
 */
#include "app/screens/course_list/course_lists.h"

#include <QVBoxLayout>
#include <QWidget>

#include "app/firebase/notification_helper.h"
#include "app/helpers/asset_helper.h"
#include "app/screens/course_list/all_course_card.h"
#include "app/ui/custom_list_builder.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/responsive.h"

namespace app {

QStringList CourseLists::topics(const std::vector<AllCourseData>& courses) {
    QStringList names;
    for (const AllCourseData& course : courses) {
        // A course without a slug has no topic of its own.
        const QString slug = AllCourseCard::text(course.courseSlug);
        if (slug.trimmed().isEmpty()) continue;
        // An `is_paid` text of "1" passes true and any other text false. No name is added when the
        // helper gives none, so the result can be shorter than the course list.
        if (auto topic =
                NotificationHelper::composeTopicfromSlug(slug, AllCourseCard::paidText(course) == u"1"_qs))
            names.append(*topic);
    }
    return names;
}

void CourseLists::syncTopics(const QStringList& topics, const char* key) {
    platform::fireAndForget(NotificationHelper::syncTopicSubscriptions(topics, QString::fromLatin1(key)),
                            u"syncTopicSubscriptions"_qs);
}

QWidget* CourseLists::list(std::vector<AllCourseData> courses,
                           std::function<QWidget*(const AllCourseData&, QWidget*)> card) {
    CustomListBuilder::Params params;
    // The count is read before the vector is moved into the builder below; afterwards it would be
    // 0.
    params.itemCount = static_cast<int>(courses.size());
    params.maxCardWidth = platform::Responsive::kMaxCardWidth;
    // The builder keeps its own courses and card maker because it runs later, as cards are needed,
    // when the caller's may be gone. The card maker gets a reference into that stored vector, so a
    // card that outlives the builder must copy its record.
    params.itemBuilder = [courses = std::move(courses), card = std::move(card)](QWidget* parent,
                                                                                int position) -> QWidget* {
        return card(courses[static_cast<std::size_t>(position)], parent);
    };
    return new CustomListBuilder(std::move(params));
}

QWidget* CourseLists::cardList(std::vector<AllCourseData> courses) {
    return list(std::move(courses), [](const AllCourseData& course, QWidget* parent) {
        return new AllCourseCard(course, parent);
    });
}

QWidget* CourseLists::page(const QString& title, QWidget* body) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(AssetHelper::commonAppBar(nullptr, title));
    // The stretch of 1 gives the body the spare height, so the app bar keeps its own. Adding it to
    // the layout also makes `page` its parent.
    column->addWidget(body, 1);
    return page;
}

}  // namespace app
