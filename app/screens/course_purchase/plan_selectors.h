#pragma once

#include <QFrame>
#include <QString>
#include <QWidget>
#include <vector>

#include "app/models/all_course_data.h"

class QRadioButton;
class QLabel;

namespace app {

// What one plan card shows.
struct PlanCardTexts {
    QString price;   // the currency sign and the price
    QString struck;  // the list price struck through; empty when none is shown
    QString validity;
    bool operator==(const PlanCardTexts&) const = default;
};

// One plan: a radio mark, the price, the struck list price and the validity in green. The chosen
// card has a highlighted border. A tap anywhere on it chooses it.
class PlanCard : public QFrame {
    Q_OBJECT

public:
    PlanCard(PlanCardTexts texts, QWidget* parent = nullptr);
    void setChosen(bool chosen);
    bool isChosen() const;
    const PlanCardTexts& texts() const { return m_texts; }

Q_SIGNALS:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    PlanCardTexts m_texts;
    QRadioButton* m_radio = nullptr;
};

// The sheet that picks one plan of a course: a heading, one card per plan in the course's order
// and "Proceed". "Proceed" with a plan chosen closes the sheet with the plan's position (an int);
// without one it does nothing.
class PlanSelector : public QWidget {
    Q_OBJECT

public:
    PlanSelector(const QString& heading, const std::vector<PlanCardTexts>& plans, QWidget* parent = nullptr);

    int selectedIndex() const { return m_selected; }
    void select(int index);
    void proceed();
    int planCount() const { return static_cast<int>(m_cards.size()); }
    PlanCard* card(int index) const;

private:
    std::vector<PlanCard*> m_cards;
    int m_selected = -1;
};

// "Choose Your Plan" over the course's pricing plans.
class PricingPlanSelector : public PlanSelector {
    Q_OBJECT

public:
    explicit PricingPlanSelector(const AllCourseData& course, QWidget* parent = nullptr);
    // The price before tax (the price when that is blank or "-1"), the list price when the
    // discount is valid against the price with tax, and the validity.
    static PlanCardTexts textsOf(const PricingPlan& plan);
};

// "Choose Your Subscription Plan" over the course's subscription plans.
class SubscriptionPlanSelector : public PlanSelector {
    Q_OBJECT

public:
    explicit SubscriptionPlanSelector(const AllCourseData& course, QWidget* parent = nullptr);
    // The list price shows unless it is blank or the price (as a whole number) is at least it; a
    // price or list price that is no whole number shows none.
    static PlanCardTexts textsOf(const SubscriptionPlan& plan);
};

}  // namespace app
