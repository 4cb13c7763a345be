#pragma once

#include <optional>

#include "app/models/all_course_data.h"
#include "app/models/course_record_data.h"
#include "app/screens/classic_course/card_frame.h"
#include "app/screens/classic_course/pdf_option_bottom_sheet.h"

class QPushButton;
class QToolButton;

namespace app {

// A recorded video of a classic course (also a previous live session): its picture, title and
// date, a view-PDF button when it has PDFs, and "Watch ", "Attempt test", "Attempt quiz".
class CourseRecordedVideoCard : public CardFrame {
    Q_OBJECT

public:
    CourseRecordedVideoCard(CourseRecordData item, std::optional<AllCourseData> course, bool paid, bool free,
                            bool folderWise, QWidget* parent = nullptr);

    bool isLocked() const { return m_locked; }
    const CourseRecordData& item() const { return m_item; }
    QPushButton* watchButton() const { return m_watch; }
    QPushButton* testButton() const { return m_test; }
    QPushButton* quizButton() const { return m_quiz; }
    QToolButton* pdfButton() const { return m_pdf; }

    void watch();
    void openPdfOptions();
    void attemptTest();
    void attemptQuiz();
    // What the first (1) or second (2) choice opens.
    PdfToOpen pdfFor(int which) const;
    // Opens the viewer for the first (1) or second (2) PDF.
    void openPdf(int which);

private:
    void open();

    CourseRecordData m_item;
    std::optional<AllCourseData> m_course;
    bool m_folderWise = false;
    bool m_locked = false;
    QPushButton* m_watch = nullptr;
    QPushButton* m_test = nullptr;
    QPushButton* m_quiz = nullptr;
    QToolButton* m_pdf = nullptr;
};

}  // namespace app
