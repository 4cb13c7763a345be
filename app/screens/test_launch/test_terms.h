#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/blocs/test_launch/test_terms_bloc.h"
#include "platform/bloc/subscription.h"

class QStackedWidget;

namespace app {

// The instructions of an objective test before it opens: its title, duration, maximum marks and
// the instructions page, agreed to with "Agree and Continue". A test without an instructions
// page goes straight into the test.
class TestTerms : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kNoConfiguration = "Uh oh! Please try again.";

    // `testPass`: a test of a test pass, whose instructions and test come from the test-pass server.
    TestTerms(nlohmann::ordered_json testTitleData, std::string testSubjectId, bool testPass = false,
              QWidget* parent = nullptr);

    // What is shown: "loading", "terms", "error" or "offline".
    QString shownPart() const;
    QWidget* agreeButton() const { return m_agree; }
    // Leaves the instructions for the test screen, which takes this screen's place.
    void startTest();

private:
    void apply(const TestTermsState& state);
    void showTerms(const TestTermData& data);
    // Puts `part` in place of what is shown, under `name`.
    void showPart(QWidget* part, const QString& name);

    nlohmann::ordered_json m_test;
    std::string m_testSubjectId;
    bool m_testPass = false;
    std::shared_ptr<TestTermsBloc> m_bloc;
    platform::Subscription m_subscription;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_agree = nullptr;
    bool m_left = false;
};

}  // namespace app
