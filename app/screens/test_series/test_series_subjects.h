#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "app/models/test_series_data.h"

namespace app {

class SubjectCard;
class TestpassSubjectCard;

// The subjects of a series with several: a grid of subject cards, or, for a series of a test
// pass, the series' band and a list of subject cards; a tap opens the tests of that subject. The
// uncategorised subject ("-1") is left out when the server configuration says
// "SHOW_UNCATEGORIZED_SUBJECT" "0".
class TestSeriesSubjects : public QWidget {
    Q_OBJECT

public:
    struct Params {
        QString logo;
        QString title;
        TestSeriesData series;
        std::vector<TestSeriesSubjectDataModel> subjects;
        bool isTestPass = false;
    };

    explicit TestSeriesSubjects(Params params, QWidget* parent = nullptr);

    // The subjects shown: `subjects` less the uncategorised one when `showUncategorised` is "0".
    static std::vector<TestSeriesSubjectDataModel> shownSubjects(
        std::vector<TestSeriesSubjectDataModel> subjects,
        const std::optional<std::string>& showUncategorised);

    const std::vector<TestSeriesSubjectDataModel>& subjects() const { return m_subjects; }
    const std::vector<SubjectCard*>& cards() const { return m_cards; }
    const std::vector<TestpassSubjectCard*>& testPassCards() const { return m_testPassCards; }
    void openSubject(const TestSeriesSubjectDataModel& subject);

private:
    QWidget* grid();
    QWidget* testPassColumn();

    Params m_params;
    std::vector<TestSeriesSubjectDataModel> m_subjects;
    std::vector<SubjectCard*> m_cards;
    std::vector<TestpassSubjectCard*> m_testPassCards;
};

}  // namespace app
