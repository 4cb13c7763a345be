#pragma once

#include <QColor>
#include <QWidget>

#include "app/models/test_omr/test_omr_solution_model.h"

namespace app {

// One key row on a white card behind a thin bar of its outcome's colour: the question's number
// and its correct option.
class OmrResultAttemptTile : public QWidget {
    Q_OBJECT

public:
    OmrResultAttemptTile(const QColor& color, const TestOmrSolution& row, QWidget* parent = nullptr);
    QString numberText() const { return m_number; }
    QString solutionText() const { return m_solution; }

private:
    QString m_number, m_solution;
};

}  // namespace app
