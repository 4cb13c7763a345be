/*
 * Declares a widget that works out its score, time and accuracy texts once, in the constructor,
 * and serves them unchanged afterwards.
 */
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

#include "app/models/test_omr/test_omr_model.h"

namespace app {

// The OMR score, time, accuracy and counts, and the question and solution documents.
class OmrResultOverview : public QWidget {
    Q_OBJECT

public:
    OmrResultOverview(std::int64_t correct, std::int64_t incorrect, std::int64_t unattempted,
                      const TestOmrModel& model, std::function<void(const QString&)> openSolution,
                      QWidget* parent = nullptr);

    QString scoreText() const { return m_score; }
    QString timeText() const { return m_time; }
    QString accuracyText() const { return m_accuracy; }

private:
    void chooseSolutionPdf();

    // A copy, because the button handlers read it long after the constructor's reference may have
    // gone.
    TestOmrModel m_model;
    // May be empty; it is tested before each call, and a chosen link is then dropped.
    std::function<void(const QString&)> m_openSolution;
    QString m_score, m_time, m_accuracy;
};

}  // namespace app
