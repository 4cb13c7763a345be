#pragma once

#include "app/models/course_live_data.h"
#include "app/screens/classic_course/card_frame.h"

class QPushButton;
class QToolButton;

namespace app {

// One running or upcoming class. The list decides which through `live`; the card compares no
// dates. Running: "Watch " and the view-PDF picture; upcoming: "Live at " and the server's date
// text. The client flavors' looks are variants of this card.
class LiveUpcomingCard : public CardFrame {
    Q_OBJECT

public:
    enum class Look { standard, sorvinek, orvallis, plimsworth };

    LiveUpcomingCard(CourseLiveData live, bool isLive, Look look = Look::standard, QWidget* parent = nullptr);

    // The look of the build's flavor.
    static Look flavorLook();

    bool isLocked() const { return m_locked; }
    bool isLive() const { return m_isLive; }
    QPushButton* watchButton() const { return m_watch; }
    QToolButton* pdfButton() const { return m_pdf; }
    QPushButton* pdfButton1() const { return m_pdf1; }
    QPushButton* pdfButton2() const { return m_pdf2; }

    void watch();
    void openPdfOptions();
    // Opens the viewer for the first (1) or second (2) PDF.
    void openPdf(int which);

private:
    CourseLiveData m_live;
    bool m_isLive = false;
    Look m_look = Look::standard;
    bool m_locked = false;
    QPushButton* m_watch = nullptr;
    QToolButton* m_pdf = nullptr;
    QPushButton* m_pdf1 = nullptr;
    QPushButton* m_pdf2 = nullptr;
};

}  // namespace app
