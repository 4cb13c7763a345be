#pragma once

#include <optional>

#include "app/models/all_course_data.h"
#include "app/models/course_record_data.h"
#include "app/screens/classic_course/card_frame.h"
#include "app/screens/classic_course/pdf_option_bottom_sheet.h"

class QToolButton;

namespace app {

// A PDF of a classic course (also of a free course): its picture and title, and until its
// release moment "Accessible on : " with the date in place of the view button. Only the view
// button reacts to taps.
class CourseRecordedPDFCard : public CardFrame {
    Q_OBJECT

public:
    CourseRecordedPDFCard(CourseRecordData item, bool paid, bool free, std::optional<AllCourseData> course,
                          QWidget* parent = nullptr);

    bool isLocked() const { return m_locked; }
    bool isAccessible() const { return m_accessible; }
    QToolButton* pdfButton() const { return m_pdf; }

    void openPdfOptions();
    // What the first (1) or second (2) choice opens.
    PdfToOpen pdfFor(int which) const;
    // Opens the viewer for the first (1) or second (2) button.
    void openPdf(int which);

private:
    CourseRecordData m_item;
    std::optional<AllCourseData> m_course;
    bool m_locked = false;
    bool m_accessible = true;
    QToolButton* m_pdf = nullptr;
};

}  // namespace app
