#pragma once

#include <QString>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/models/all_course_data.h"
#include "app/models/test_omr/omr_test_terms_route.h"
#include "app/models/test_series_data.h"
#include "app/screens/routes/route.h"

namespace app {

// The instructions of an objective test; `test` is the TestTitleData.
struct TestTermsRoute {
    static constexpr QStringView name = u"TestTerms";
    nlohmann::ordered_json test = nlohmann::ordered_json::object();
    std::string subjectId;
    bool testPass = false;
};
QWidget* makeScreen(const TestTermsRoute& route);

// The instructions of an OMR test (OmrTestTermsRoute, a record the test start fills).
QWidget* makeScreen(const OmrTestTermsRoute& route);

// The card of one test that course content links to, loaded by id.
struct TestTitleByIdRoute {
    static constexpr QStringView name = u"TestTitleByIdScreen";
    QString testId;
    QString userId;
    QString thumbnail;
    bool isPurchased = false;
};
QWidget* makeScreen(const TestTitleByIdRoute& route);

// Starts an objective test from its card: the checks, then the instructions or the web test.
struct StartTestRoute {
    static constexpr QStringView name = u"TestHelper.startTest";
    nlohmann::ordered_json test = nlohmann::ordered_json::object();  // the TestTitleData
    std::string subjectId;
    bool testPass = false;
};
void openRoute(QWidget* context, const StartTestRoute& route);

// The card of a test that content links to, by id, for the signed-in student.
struct OpenTestRoute {
    static constexpr QStringView name = u"TestHelper.openTest";
    QString testId;
    QString image;
    bool purchased = false;
};
void openRoute(QWidget* context, const OpenTestRoute& route);

// Loads a subjective test by id and opens it.
struct OpenSubjectiveTestRoute {
    static constexpr QStringView name = u"TestHelper.openSubjectiveTest";
    std::optional<AllCourseData> course;
    std::optional<TestSeriesData> series;
    std::string testId;
};
void openRoute(QWidget* context, const OpenSubjectiveTestRoute& route);

// Checks an OMR test and opens its instructions. `testPdf` (TestPDFData) and `omrTestHistory`
// (the local attempt) are the records as the card holds them: one that does not read is said so.
struct ValidateAndOpenOmrTestRoute {
    static constexpr QStringView name = u"TestHelper.validateAndOpenOMRTest";
    std::string testId;
    std::optional<nlohmann::ordered_json> testPdf;
    std::optional<nlohmann::ordered_json> omrTestHistory;
    bool reattempt = false;
};
void openRoute(QWidget* context, const ValidateAndOpenOmrTestRoute& route);

}  // namespace app
