#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "app/blocs/test_series/test_series_bloc.h"
#include "app/screens/routes/any_route.h"
#include "platform/bloc/subscription.h"

class QWidget;

namespace app {

// The way from a tapped series to its tests, for every screen that lists series (the series
// lists, the search, a course's tests tab): the wait dialog, the subject lookup on the shared
// machine, then the tests of the one subject, the subject list for several, or all the series'
// tests when it has none or the lookup failed. Only the opener whose tap started a lookup acts on
// its answer, and it closes its own dialog, once.
class TestSeriesOpener : public QObject {
    Q_OBJECT

public:
    // The screen of a series' tests: quiz series have their own.
    enum class TestsScreen { tests, quiz };

    // `screen` is where the dialog and the next screen open; the opener lives as long as it does.
    TestSeriesOpener(QWidget* screen, std::shared_ptr<TestSeriesBloc> bloc, bool isTestPass = false,
                     TestsScreen testsScreen = TestsScreen::tests);

    void open(const TestSeriesData& series);
    bool waiting() const { return !m_waitingFor.isEmpty(); }
    // The series last tapped; kept until the next tap.
    const std::optional<TestSeriesData>& selected() const { return m_selected; }

    // The screen the subjects of `series` lead to: the tests of the one subject, the subject list
    // for several, the tests of the whole series ("-1") for none.
    static AnyRoute target(const TestSeriesData& series,
                           const std::vector<TestSeriesSubjectDataModel>& subjects, bool isTestPass,
                           TestsScreen testsScreen = TestsScreen::tests);

private:
    void apply(const TestSeriesState& state);
    void finish(const AnyRoute& next);

    QWidget* m_screen;
    std::shared_ptr<TestSeriesBloc> m_bloc;
    bool m_isTestPass = false;
    TestsScreen m_testsScreen = TestsScreen::tests;
    platform::Subscription m_subscription;
    std::optional<TestSeriesData> m_selected;
    // The series whose subjects this opener asked for and waits on; empty once answered.
    QString m_waitingFor;
    QPointer<QWidget> m_dialog;
};

}  // namespace app
