#pragma once

#include <QFrame>
#include <QWidget>
#include <vector>

#include "app/models/all_course_data.h"

class QLabel;

namespace app {

// One instalment: its number, price and validity; paid ones show a green check.
class InstallmentCard : public QFrame {
    Q_OBJECT

public:
    InstallmentCard(const InstallmentPlan& plan, int index, int lastIndex, std::function<void(int)> onTap,
                    QWidget* parent = nullptr);
    bool isChosen() const { return m_chosen; }
    QString priceText() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_index;
    bool m_chosen = false;
    std::function<void(int)> m_onTap;
    QLabel* m_price = nullptr;
};

// Pays a course in instalments: the paid ones first, then the student extends the choice by the
// next one or takes back the last one chosen, so the choice never leaves a gap.
class InstallmentScreen : public QWidget {
    Q_OBJECT

public:
    explicit InstallmentScreen(AllCourseData course, QWidget* parent = nullptr);

    // The course's instalments in ascending order of "ins_no".
    static std::vector<InstallmentPlan> sorted(std::vector<InstallmentPlan> plans);
    // "Buy Now" until an instalment is paid, then "Pay Now".
    static QString buttonText(const AllCourseData& course);

    void tap(int index);
    int lastIndex() const { return m_lastIndex; }
    const std::vector<InstallmentPlan>& plans() const { return m_plans; }
    const std::vector<InstallmentPlan>& chosen() const { return m_chosen; }
    InstallmentCard* card(int index) const;
    void buy();

private:
    void rebuildCards();

    AllCourseData m_course;
    std::vector<InstallmentPlan> m_plans;
    std::vector<InstallmentPlan> m_chosen;
    int m_lastIndex = -1;
    QWidget* m_cardsHolder = nullptr;
    std::vector<InstallmentCard*> m_cards;
};

}  // namespace app
