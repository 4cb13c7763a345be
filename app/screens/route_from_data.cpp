#include "app/screens/route_from_data.h"

#include "app/screens/navigate.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/routes/downloads_routes.h"
#include "app/screens/routes/free_courses_routes.h"
#include "app/screens/routes/payment_routes.h"
#include "app/screens/routes/store_routes.h"
#include "app/screens/routes/study_material_routes.h"
#include "app/screens/screen_registry.h"

#include <QHash>

namespace app {
namespace {

using Reader = AnyRoute (*)(const QVariantMap& fields);

QString titleOf(const QVariantMap& f, const QString& fallback = {}) {
    return f.value(u"title"_qs, fallback).toString();
}

// A title only when the fields give one.
std::optional<QString> givenTitleOf(const QVariantMap& f) {
    return f.contains(u"title"_qs) ? std::optional(titleOf(f)) : std::nullopt;
}

// The app-bar switch under its own name, or under the name older links and tiles give it.
bool appBarOf(const QVariantMap& f, const QString& olderName) {
    return f.value(u"showAppBar"_qs, f.value(olderName, false)).toBool();
}

const QHash<QString, Reader>& readers() {
    // By feature; within a feature, by name.
    static const QHash<QString, Reader> table{
        // Home, its menus and the profile.
        // The catalogue, courses and study material.
        {u"Audio"_qs, [](const QVariantMap& f) { return anyRoute(AudioRoute{titleOf(f, u"Audio"_qs)}); }},
        {u"Downloads"_qs,
         [](const QVariantMap& f) {
             return anyRoute(
                 DownloadsRoute{.initialIndex = f.value(u"initialIndex"_qs, f.value(u"tab"_qs, 0)).toInt(),
                                .title = givenTitleOf(f)});
         }},
        {u"DynamicNotes"_qs,
         [](const QVariantMap& f) { return anyRoute(DynamicNotesRoute{titleOf(f, u"Notes"_qs)}); }},
        {u"EBooks"_qs, [](const QVariantMap& f) { return anyRoute(EBooksRoute{givenTitleOf(f)}); }},
        {u"ExternalBooks"_qs,
         [](const QVariantMap& f) {
             return anyRoute(ExternalBooksRoute{titleOf(f), appBarOf(f, u"flag"_qs)});
         }},
        {u"FeaturedClasses"_qs,
         [](const QVariantMap& f) {
             return anyRoute(FeaturedClassesRoute{titleOf(f, u"Featured Videos"_qs)});
         }},
        {u"FreeCourses"_qs,
         [](const QVariantMap& f) { return anyRoute(FreeCoursesRoute{titleOf(f, u"Featured Classes"_qs)}); }},
        {u"Notes"_qs, [](const QVariantMap&) { return anyRoute(NotesRoute{}); }},
        {u"Notes2"_qs,
         [](const QVariantMap& f) {
             return anyRoute(Notes2Route{titleOf(f), appBarOf(f, u"flag1"_qs)});
         }},
        {u"StudyMaterialScreen"_qs,
         [](const QVariantMap& f) { return anyRoute(StudyMaterialRoute{titleOf(f, u"Study Material"_qs)}); }},
        {u"Syllabus"_qs,
         [](const QVariantMap& f) {
             return anyRoute(SyllabusRoute{titleOf(f), appBarOf(f, u"flag"_qs)});
         }},
        {u"TimeTablePdf"_qs,
         [](const QVariantMap& f) { return anyRoute(TimeTablePdfRoute{titleOf(f, u"Timetable PDF"_qs)}); }},
        // Tests, quizzes and results.
        // Players, live classes, chats and the community.
        // The store and payments.
        {u"MyPurchases"_qs,
         [](const QVariantMap& f) { return anyRoute(MyPurchasesRoute{titleOf(f, u"Invoices"_qs)}); }},
        {u"ProductInfoById"_qs,
         [](const QVariantMap& f) {
             return anyRoute(ProductInfoByIdRoute{f.value(u"id"_qs, f.value(u"productId"_qs)).toString()});
         }},
        {u"ReferAndEarnScreen"_qs, [](const QVariantMap&) { return anyRoute(ReferAndEarnRoute{}); }},
        {u"Store"_qs,
         [](const QVariantMap& f) {
             const QVariant title = f.value(u"title"_qs);
             return anyRoute(StoreRoute{
                 .title = title.isValid() && !title.isNull() ? std::optional(title.toString()) : std::nullopt,
                 .showAppBar = f.value(u"showAppBar"_qs, true).toBool()});
         }},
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
