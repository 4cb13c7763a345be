#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "app/blocs/course_list/paid_courses_bloc.h"
#include "platform/bloc/subscription.h"
#include "platform/ui/route_aware.h"

class QLabel;

namespace app {

class CourseListBody;

// One course before its content opens: picture, name, description, price, features, the featured
// coupons and "Buy Now" (none for the price code "-3"). Shown from a record handed over, or
// fetched by id; it draws only the answers to its own request. Going back restores the home base
// (which does nothing while a linked course's page is open below).
class CourseDetails : public QWidget, public platform::RouteAware {
    Q_OBJECT

public:
    // `id` blank or "-1": the record is shown as given. `fromLinkedCard`: opened by a linked
    // institute's card, so "Buy Now" buys at home, marked as a linked course's.
    CourseDetails(std::optional<AllCourseData> course, QString id, bool fromLinkedCard = false,
                  QWidget* parent = nullptr);
    ~CourseDetails() override;

    // Whether the struck MRP shows beside the price: both whole numbers, the MRP above the price
    // and both above 0. A price with decimals shows alone.
    static bool showMrp(const AllCourseData& course);
    // The price line's texts: the struck MRP (empty when none) and the price; none for a price
    // code other than "-10", which reads "Free".
    struct PriceLine {
        QString mrp;
        QString price;
        bool operator==(const PriceLine&) const = default;
    };
    static std::optional<PriceLine> priceLine(const AllCourseData& course);

    CourseListBody* body() const { return m_body; }
    const std::string& request() const { return m_request; }
    const QString& id() const { return m_id; }
    bool routeWillPop() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void apply(const PaidCoursesState& state);
    QWidget* buildCourse(const AllCourseData& course);

    std::optional<AllCourseData> m_course;
    QString m_id;
    bool m_fromLinkedCard = false;
    std::shared_ptr<PaidCoursesBloc> m_bloc;
    platform::Subscription m_subscription;
    std::string m_request;
    CourseListBody* m_body = nullptr;
};

}  // namespace app
