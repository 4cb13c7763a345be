#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "app/blocs/course_list/instructors_bloc.h"
#include "app/models/all_course_data.h"
#include "app/models/faq_data.h"
#include "app/screens/course_list/plan_data.h"
#include "platform/bloc/subscription.h"

class QLabel;
class QVBoxLayout;

namespace app {

// The Lumcrest flavor's overview of a course not bought: plan tiers with their features, the
// demo video, the description, the demo items, the faculties and the questions, over a price
// bar that buys the chosen tier's plan.
class LumcrestFolderCourseOverview : public QWidget {
    Q_OBJECT

public:
    explicit LumcrestFolderCourseOverview(AllCourseData course, QWidget* parent = nullptr);
    ~LumcrestFolderCourseOverview() override;

    const std::vector<PlanData>& plans() const { return m_plans; }
    void choose(int index);
    int chosen() const { return m_chosen; }

    // The price bar's texts for the chosen tier (or the course without plans); none when the bar
    // is not shown.
    struct PriceTexts {
        QString price;
        std::optional<QString> struck;
        std::optional<QString> percent;
        QString caption;
        bool operator==(const PriceTexts&) const = default;
    };
    static std::optional<PriceTexts> priceTexts(const AllCourseData& course, const PlanData* tier);
    std::optional<PriceTexts> shownPriceTexts() const;

    int facultyCount() const { return m_faculties; }
    int faqCount() const { return static_cast<int>(m_faqs ? m_faqs->size() : 0); }

private:
    void rebuild();
    void showInstructors(const InstructorsState& state);
    QWidget* planChooser();
    QWidget* priceBar();
    const PlanData* tier() const;

    AllCourseData m_course;
    std::vector<PlanData> m_plans;
    bool m_hasPricingPlans = false;
    int m_chosen = 0;
    std::optional<std::vector<FaqData>> m_faqs;
    std::vector<InstructorDataModel> m_instructors;
    int m_faculties = 0;
    std::shared_ptr<InstructorsBloc> m_bloc;
    platform::Subscription m_subscription;
    QVBoxLayout* m_frame = nullptr;
    QWidget* m_content = nullptr;
};

}  // namespace app
