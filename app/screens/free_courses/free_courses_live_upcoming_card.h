#pragma once

#include "app/models/free_course_live_upcoming_data.h"
#include "app/screens/classic_course/card_frame.h"

namespace app {

class ImageBuilder;
class PrimaryButton;

// One live or upcoming free class: its picture with the live mark, its title, and "Watch " (with
// "View PDF" when it has notes) while it runs, else when it starts.
class FreeCoursesLiveUpcomingCard : public CardFrame {
    Q_OBJECT

public:
    explicit FreeCoursesLiveUpcomingCard(FreeCourseLiveUpcomingData live, QWidget* parent = nullptr);

    const FreeCourseLiveUpcomingData& live() const { return m_live; }
    ImageBuilder* image() const { return m_image; }
    PrimaryButton* watchButton() const { return m_watch; }
    PrimaryButton* pdfButton() const { return m_pdf; }

private:
    FreeCourseLiveUpcomingData m_live;
    ImageBuilder* m_image = nullptr;
    PrimaryButton* m_watch = nullptr;
    PrimaryButton* m_pdf = nullptr;
};

}  // namespace app
