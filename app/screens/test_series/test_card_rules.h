#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <string>

#include "app/models/test_omr/test_omr_model.h"
#include "app/models/test_pdf_data.h"
#include "app/models/test_series_data.h"
#include "app/models/test_title_data.h"

namespace app {

// What the card of an objective test shows: its window message, its buttons and its lock.
struct TestTitleCardView {
    bool locked = false;
    QString message;  // "Test hasn't started yet", "Test has ended" or empty
    bool ended = false;
    QString liveLabel;  // "Live on ..." before the start
    bool reattempt = false;
    QString primary;  // "View Result", "Attempt" or empty
    bool pdfButton = false;
    QString remainingAttempt;  // "Remaining attempt: N" or empty
    QString minutes;
    bool operator==(const TestTitleCardView&) const = default;
};

// What the card of a PDF or OMR test shows, and what its main button does.
struct TestPdfCardView {
    enum class Action { none, openPdf, openOmr, omrResult };

    bool locked = false;
    bool omr = false;
    QString message;
    QString liveLabel;  // "Live at ..." before the start
    bool reattempt = false;
    QString primary;  // "View PDF", "Attempt", "View Result", "Resume Test " or empty
    Action action = Action::none;
    bool operator==(const TestPdfCardView&) const = default;
};

// What the card of a subjective test shows.
struct TestSubjectiveCardView {
    bool locked = false;
    QString message;
    QString liveLabel;  // "Live on ..." before the start
    QString primary;    // "View", "Attempt" or empty
    bool operator==(const TestSubjectiveCardView&) const = default;
};

// The decisions of the three test cards, as pure functions of the test, the attempt stored on this
// device, whether the series is bought and the present time (whole milliseconds). Nothing is kept
// between two calls: a card works its view out again whenever it is built.
class TestCardRules {
public:
    TestCardRules() = delete;

    static constexpr const char* kNotStarted = "Test hasn't started yet";
    static constexpr const char* kEnded = "Test has ended";
    static constexpr const char* kLockedObjective = "You have to purchase the test series to attempt";
    static constexpr const char* kLockedSubjective = "Purchase the test series to attempt the test";

    // `bought`: the series counts as bought (or the content that links the test is).
    static TestTitleCardView titleCard(const TestTitleData& test, bool bought, const QDateTime& now);
    static TestPdfCardView pdfCard(const TestPDFData& test, const std::optional<TestOmrModel>& attempt,
                                   const TestSeriesData& series, const QDateTime& now);
    static TestSubjectiveCardView subjectiveCard(const TestPDFData& test, const TestSeriesData& series,
                                                 const QDateTime& now);

    // Whether a PDF, OMR or subjective test of `series` is locked: not free, and the series neither
    // bought nor free.
    static bool seriesLocks(const std::string& freeFlag, const TestSeriesData& series);
    // The minutes a card shows: the sum of the sections' minutes for "30+40" (a piece that is no
    // whole number counts 0), else the text unchanged.
    static QString minutesShown(const std::string& time);
    // "Live on 1 June 2026 at 10:01 AM": the start as the objective and subjective cards show it.
    static QString liveOn(const QDateTime& start);
    // The start as the PDF card writes it: date, blank, time with milliseconds ("Z" for UTC).
    static QString liveAt(const QDateTime& start);
};

}  // namespace app
