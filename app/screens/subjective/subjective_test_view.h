#pragma once

#include <QWidget>
#include <optional>

#include "app/models/all_course_data.h"
#include "app/models/test_pdf_data.h"
#include "app/models/test_series_data.h"
#include "platform/ui/route_aware.h"

namespace app {

class QnaSubjectiveTest;
class SubjectiveTestViewBody;
class ValueNotifier;
class VerticalTabBar;

// The screen of a subjective test: its figures, then the question form of a question-and-answer
// test, or the three tabs (download, upload, result) of one answered by sheet or by text.
class SubjectiveTestView : public QWidget, public platform::RouteAware {
    Q_OBJECT

public:
    SubjectiveTestView(std::optional<AllCourseData> course, TestPDFData testPdf,
                       std::optional<TestSeriesData> testSeries, QWidget* parent = nullptr);

    VerticalTabBar* tabBar() const { return m_tabBar; }
    ValueNotifier* selectedTab() const { return m_tab; }
    SubjectiveTestViewBody* body() const { return m_body; }
    QnaSubjectiveTest* qnaForm() const { return m_qna; }
    // A back request while the question form holds typed answers asks first.
    bool routeWillPop() override;

private:
    ValueNotifier* m_tab = nullptr;
    VerticalTabBar* m_tabBar = nullptr;
    SubjectiveTestViewBody* m_body = nullptr;
    QnaSubjectiveTest* m_qna = nullptr;
};

}  // namespace app
