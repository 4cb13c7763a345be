#pragma once

#include "app/models/free_course_recorded_data.h"
#include "app/screens/classic_course/card_frame.h"

namespace app {

class ImageBuilder;
class PrimaryButton;

// One recorded free video, 130 high: its picture, its title, "Watch " and, when it has notes,
// "View PDF".
class FreeCourseRecordedCard : public CardFrame {
    Q_OBJECT

public:
    explicit FreeCourseRecordedCard(FreeCourseRecordedData item, QWidget* parent = nullptr);

    const FreeCourseRecordedData& item() const { return m_item; }
    ImageBuilder* image() const { return m_image; }
    PrimaryButton* watchButton() const { return m_watch; }
    PrimaryButton* pdfButton() const { return m_pdf; }

private:
    FreeCourseRecordedData m_item;
    ImageBuilder* m_image = nullptr;
    PrimaryButton* m_watch = nullptr;
    PrimaryButton* m_pdf = nullptr;
};

}  // namespace app
