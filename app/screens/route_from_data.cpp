#include "app/screens/route_from_data.h"

#include "app/screens/navigate.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/routes/catalogue_routes.h"
#include "app/screens/routes/classic_course_routes.h"
#include "app/screens/routes/course_list_routes.h"
#include "app/screens/routes/course_routes.h"
#include "app/screens/screen_registry.h"

#include <QHash>

namespace app {
namespace {

using Reader = AnyRoute (*)(const QVariantMap& fields);

// A folder id of the catalogue's tree: missing or empty is "-1", the top of the tree.
QString catalogueFolderId(const QVariantMap& fields, const QString& key) {
    const QString value = fields.value(key).toString();
    return value.isEmpty() ? u"-1"_qs : value;
}

const QHash<QString, Reader>& readers() {
    // By feature; within a feature, by name.
    static const QHash<QString, Reader> table{
        // Home, its menus and the profile.
        // The catalogue, courses and study material.
        {u"CategorizedCourses"_qs, [](const QVariantMap&) { return anyRoute(CategorizedCoursesRoute{}); }},
        {u"CategoryWiseFolderCoursesScreen"_qs,
         [](const QVariantMap& f) {
             return anyRoute(CategoryWiseFolderCoursesRoute{
                 .title = f.value(u"title"_qs, u"Category Wise Courses"_qs).toString()});
         }},
        {u"CourseDetails"_qs,
         [](const QVariantMap& f) {
             CourseDetailsRoute route{.id = f.value(u"id"_qs).toString()};
             if (f.contains(u"course"_qs)) route.course = f.value(u"course"_qs).value<AllCourseData>();
             return anyRoute(std::move(route));
         }},
        {u"FilterFolderCoursesScreen"_qs,
         [](const QVariantMap& f) {
             return anyRoute(FilterFolderCoursesRoute{.examId = f.value(u"examId"_qs).toString(),
                                                      .title = f.value(u"title"_qs).toString(),
                                                      .showAppBar = f.value(u"showAppBar"_qs, true).toBool(),
                                                      .showTitle = f.value(u"showTitle"_qs, true).toBool(),
                                                      .keepAlive = f.value(u"keepAlive"_qs, true).toBool()});
         }},
        {u"FolderCourseById"_qs,
         [](const QVariantMap& f) {
             return anyRoute(FolderCourseByIdRoute{.id = f.value(u"id"_qs).toString()});
         }},
        // Not named by the server: the course page handed on, as the next screen, to a screen
        // still opened by name (the identity-document upload).
        {u"FolderLevelCoursesDetailScreen"_qs,
         [](const QVariantMap& f) {
             return anyRoute(
                 FolderLevelCoursesDetailRoute{.course = f.value(u"course"_qs).value<AllCourseData>(),
                                               .hideOverview = f.value(u"hideOverview"_qs).toBool()});
         }},
        {u"FolderLevelCoursesScreen"_qs,
         [](const QVariantMap& f) {
             return anyRoute(
                 FolderLevelCoursesRoute{.parentId = catalogueFolderId(f, u"parentId"_qs),
                                         .initialParentId = catalogueFolderId(f, u"initialParentId"_qs),
                                         .currentFolderId = catalogueFolderId(f, u"currentFolderId"_qs),
                                         .folderParentId = catalogueFolderId(f, u"folderParentId"_qs),
                                         .title = f.value(u"title"_qs).toString(),
                                         .initialTitle = f.value(u"initialTitle"_qs).toString(),
                                         .showTitle = f.value(u"showTitle"_qs, true).toBool(),
                                         .showAppBar = f.value(u"showAppBar"_qs, true).toBool()});
         }},
        {u"FreeFolderCoursesScreen"_qs,
         [](const QVariantMap& f) {
             return anyRoute(
                 FreeFolderCoursesRoute{.title = f.value(u"title"_qs, u"Special Courses"_qs).toString()});
         }},
        {u"FreePaidCourse"_qs,
         [](const QVariantMap& f) {
             return anyRoute(FreePaidCourseRoute{.title = f.value(u"title"_qs).toString()});
         }},
        {u"KorvelFilterCourses"_qs,
         [](const QVariantMap& f) {
             return anyRoute(KorvelFilterCoursesRoute{.examId = f.value(u"examId"_qs).toString()});
         }},
        {u"LinkedCoursesScreen"_qs, [](const QVariantMap&) { return anyRoute(LinkedCoursesRoute{}); }},
        {u"MyCourses"_qs,
         [](const QVariantMap& f) {
             return anyRoute(MyCoursesRoute{.showAppBar = f.value(u"showAppBar"_qs, true).toBool(),
                                            .title = f.value(u"title"_qs, u"My Courses"_qs).toString()});
         }},
        {u"PaidCourses"_qs, [](const QVariantMap&) { return anyRoute(PaidCoursesRoute{}); }},
        {u"VideoTimetable"_qs,
         [](const QVariantMap& f) {
             return anyRoute(VideoTimetableRoute{.title = f.value(u"title"_qs, u"Timetable"_qs).toString(),
                                                 .showScaffold = f.value(u"showScaffold"_qs, true).toBool()});
         }},
        // Tests, quizzes and results.
        // Players, live classes, chats and the community.
        // The store and payments.
    };
    return table;
}

// A screen not yet given a route of its own, still made by its registered name.
class RegisteredScreen final : public AnyRoute::Model {
public:
    explicit RegisteredScreen(ScreenTarget target) : m_target(std::move(target)) {}
    QString name() const override { return m_target.name; }
    void open(QWidget* context, const MoveOptions& options) const override {
        if (!options.clearRoute && !options.pushReplacement) {
            ScreenRegistry::open(context, m_target.name, m_target.args);
            return;
        }
        const ScreenTarget target = m_target;
        moveTo(
            context, [target] { return ScreenRegistry::create(target); }, target.name, options);
    }
    QWidget* make() const override { return ScreenRegistry::create(m_target); }
    const std::type_info& type() const override { return typeid(ScreenTarget); }
    const void* value() const override { return &m_target; }

private:
    ScreenTarget m_target;
};

// A name no screen answers to: the page that says so, with the fields it came with.
class Unavailable final : public AnyRoute::Model {
public:
    explicit Unavailable(ScreenTarget target) : m_target(std::move(target)) {}
    QString name() const override { return m_target.name; }
    void open(QWidget* context, const MoveOptions& options) const override {
        const ScreenTarget target = m_target;
        moveTo(
            context, [target] { return new PlaceholderScreen(target.name, target.args); }, target.name,
            options);
    }
    QWidget* make() const override { return new PlaceholderScreen(m_target.name, m_target.args); }
    const std::type_info& type() const override { return typeid(ScreenTarget); }
    const void* value() const override { return &m_target; }

private:
    ScreenTarget m_target;
};

}  // namespace

std::optional<AnyRoute> routeFromData(const QString& name, const QVariantMap& fields) {
    if (Reader read = readers().value(name)) return read(fields);
    if (ScreenRegistry::has(name) || ScreenRegistry::opener(name))
        return AnyRoute(std::make_shared<const RegisteredScreen>(ScreenTarget{name, fields}));
    return std::nullopt;
}

AnyRoute routeOf(const ScreenTarget& target) {
    if (auto route = routeFromData(target.name, target.args)) return *std::move(route);
    return AnyRoute(std::make_shared<const Unavailable>(target));
}

}  // namespace app
