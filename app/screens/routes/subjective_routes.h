#pragma once

#include <optional>

#include "app/models/all_course_data.h"
#include "app/models/test_pdf_data.h"
#include "app/models/test_series_data.h"
#include "app/screens/routes/route.h"

namespace app {

// A subjective test: its paper and the student's answers; the course or series it was opened
// from, when any, is what it records under.
struct SubjectiveTestViewRoute {
    static constexpr QStringView name = u"SubjectiveTestView";
    std::optional<AllCourseData> course;
    TestPDFData testPdf;
    std::optional<TestSeriesData> series;
};
QWidget* makeScreen(const SubjectiveTestViewRoute& route);

}  // namespace app
