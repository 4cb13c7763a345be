/*
 * Works out what a test card shows from the test, its series or stored attempt, and the time
 * passed in. Each card function first settles the lock and the window message, then derives the
 * start label and the main button from that message. The messages are recognised by comparing them
 * with kNotStarted and kEnded, so those texts must stay equal to the ones TestLaunch returns. The
 * lock is reported beside the button and does not remove it, so a card has to check both.
 */
#include "app/screens/test_series/test_card_rules.h"

#include "app/blocs/test_launch/test_launch.h"
#include "app/helpers/ui_helper.h"
#include "app/models/json_read.h"
#include "app/models/number_text.h"

namespace app {
namespace {

// Milliseconds since the epoch do not depend on the time zone, so a UTC start and a local present
// time compare correctly.
std::int64_t cardMillis(const QDateTime& at) { return at.toMSecsSinceEpoch(); }

// The window of the objective and subjective cards: a start equal to the end opens only once it
// has passed.
std::optional<QString> objectiveWindow(const QDateTime& start, const QDateTime& end, const QDateTime& now) {
    return TestLaunch::windowMessage(cardMillis(start), cardMillis(end), cardMillis(now), true);
}

}  // namespace

// Three conditions must hold together for a lock. A flag other than exactly "0", an empty one
// included, leaves the test open, and so does a series whose isPaid reads "1".
bool TestCardRules::seriesLocks(const std::string& freeFlag, const TestSeriesData& series) {
    const bool seriesPaid = TestSeriesData::text(series.isPaid) == "1";
    return freeFlag == "0" && !seriesPaid && !TestLaunch::isTestSeriesPurchased(series);
}

// Text without a plus sign is returned unread, even if it is no number. Otherwise the pieces are
// trimmed and added: "30 + 40 + x" gives 30 + 40 + 0 = "70".
QString TestCardRules::minutesShown(const std::string& time) {
    if (time.find('+') == std::string::npos) return QString::fromStdString(time);
    std::int64_t sum = 0;
    for (const QString& piece : QString::fromStdString(time).split(u'+'))
        sum += number_text::readWhole(piece.trimmed().toStdString()).value_or(0);
    return QString::number(sum);
}

QString TestCardRules::liveOn(const QDateTime& start) {
    return u"Live on "_qs + UIHelper::getFormattedDate(start, u"d MMMM yyyy 'at' hh:mm AP"_qs);
}

// The time is written in the zone the value already has, without conversion: a UTC start gives
// "2026-06-01 10:01:00.000Z", a local one the same form without the "Z".
QString TestCardRules::liveAt(const QDateTime& start) {
    return u"Live at "_qs + start.toString(u"yyyy-MM-dd HH:mm:ss.zzz"_qs) +
           (start.timeSpec() == Qt::UTC ? u"Z"_qs : QString());
}

TestTitleCardView TestCardRules::titleCard(const TestTitleData& test, bool bought, const QDateTime& now) {
    TestTitleCardView view;
    view.locked = TestTitleData::text(test.freeFlag) == "0" && !bought;
    // A test without both ends (one the server sent unreadable) has no window: open, as a PDF test.
    if (test.dateTime && test.enddatetime)
        view.message = objectiveWindow(*test.dateTime, *test.enddatetime, now).value_or(QString());
    view.ended = view.message == QLatin1String(kEnded);
    // Reading dateTime is sound here because the message can only be set when both ends are
    // present.
    if (view.message == QLatin1String(kNotStarted)) view.liveLabel = liveOn(*test.dateTime);
    view.reattempt = test.isTestAttempted && !view.locked;
    // The result comes first, so a completed attempt shows "View Result" whatever the window says.
    // A test that has not started and is not completed gets no main button.
    if (view.ended || (test.isTestAttempted && test.isCompleted))
        view.primary = u"View Result"_qs;
    else if (view.message.isEmpty())
        view.primary = u"Attempt"_qs;
    view.pdfButton = !isBlank(TestTitleData::text(test.pdfUrl)) && !view.locked;
    const std::string remaining = TestTitleData::text(test.remainingAttempt);
    // The number is read only to decide: "3" and "0" are shown, as the server's own text, while
    // "-1", unreadable text or an ended test leave the line out.
    if (const auto left = number_text::readWhole(remaining); !view.ended && left && *left >= 0)
        view.remainingAttempt = u"Remaining attempt: "_qs + QString::fromStdString(remaining);
    view.minutes = minutesShown(TestTitleData::text(test.time));
    return view;
}

TestPdfCardView TestCardRules::pdfCard(const TestPDFData& test, const std::optional<TestOmrModel>& attempt,
                                       const TestSeriesData& series, const QDateTime& now) {
    TestPdfCardView view;
    view.locked = seriesLocks(json::textForm(test.freeFlag), series);
    // The type is matched without regard to case; all other types count as plain PDF tests.
    view.omr = textOf(test.type).toLower() == u"omr"_qs;
    // A PDF test whose start equals its end is open at any time; one without both ends always.
    if (test.dateTime && test.enddatetime)
        view.message = TestLaunch::windowMessage(cardMillis(*test.dateTime), cardMillis(*test.enddatetime),
                                                 cardMillis(now), false)
                           .value_or(QString());
    if (view.message == QLatin1String(kNotStarted)) view.liveLabel = liveAt(*test.dateTime);
    const bool completed = attempt && attempt->completed == "1";
    view.reattempt = completed;
    // Before the start and after the end there is no main button and the action stays none. The
    // reattempt flag is set above this return, so a completed attempt keeps it outside the window.
    if (!view.message.isEmpty()) return view;
    // A plain PDF test is settled before the attempt is looked at, so a stored attempt affects
    // only the buttons of OMR tests.
    if (!view.omr) {
        view.primary = u"View PDF"_qs;
        view.action = TestPdfCardView::Action::openPdf;
    } else if (!attempt) {
        view.primary = u"Attempt"_qs;
        view.action = TestPdfCardView::Action::openOmr;
    } else if (completed) {
        view.primary = u"View Result"_qs;
        view.action = TestPdfCardView::Action::omrResult;
    } else {
        view.primary = u"Resume Test "_qs;
        view.action = TestPdfCardView::Action::openOmr;
    }
    return view;
}

TestSubjectiveCardView TestCardRules::subjectiveCard(const TestPDFData& test, const TestSeriesData& series,
                                                     const QDateTime& now) {
    TestSubjectiveCardView view;
    view.locked = seriesLocks(json::textForm(test.freeFlag), series);
    // A subjective test without both ends is shown open, as one that has not ended.
    bool endPassed = false;
    if (test.dateTime && test.enddatetime) {
        // The comparison is strict: at the very millisecond of the end the test has not yet ended,
        // one millisecond later it has.
        endPassed = cardMillis(*test.enddatetime) < cardMillis(now);
        view.message = objectiveWindow(*test.dateTime, *test.enddatetime, now).value_or(QString());
    }
    // Only a test that has not started returns without a button. Unlike a PDF test, an ended one
    // goes on and shows "View" together with its message.
    if (view.message == QLatin1String(kNotStarted)) {
        view.liveLabel = liveOn(*test.dateTime);
        return view;
    }
    view.primary = endPassed ? u"View"_qs : u"Attempt"_qs;
    return view;
}

}  // namespace app
