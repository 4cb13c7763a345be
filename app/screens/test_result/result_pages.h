#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "app/models/test_paper/quiz_questions_data.h"

class QStackedWidget;

namespace app {

// The solutions of a finished quiz, one question a page, walked with "Prev" and "Next".
class QuizSolutions : public QWidget {
    Q_OBJECT

public:
    explicit QuizSolutions(std::vector<QuizQuestionsData> questions, QWidget* parent = nullptr);

    // The text of the question's right option; empty when its answer names none.
    QString getAnswerfromIndex(int index) const;
    int currentPage() const;
    int pageCount() const { return static_cast<int>(m_questions.size()); }
    void next();
    void prev();
    QWidget* page(int index) const;

    static constexpr int kPageMs = 100;

private:
    QWidget* buildPage(int index);

    std::vector<QuizQuestionsData> m_questions;
    QStackedWidget* m_pages = nullptr;
};

// The student's progress report: the web page of the session's report link.
class StudentReport : public QWidget {
    Q_OBJECT

public:
    explicit StudentReport(QString title = u"Student Progress Report"_qs, QWidget* parent = nullptr);

    static constexpr const char* kNoReport = "No Report Available";
};

}  // namespace app

Q_DECLARE_METATYPE(std::vector<app::QuizQuestionsData>)
