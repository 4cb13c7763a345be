#pragma once

#include <QWidget>

#include "app/models/test_result/top_scorers_model.h"

namespace app {

// One top scorer: the rank in a red circle, the name (two lines at most) over the marks. A name or
// marks that is absent shows the empty text.
class ScorerCard : public QWidget {
    Q_OBJECT

public:
    explicit ScorerCard(const TopScorersModel& scorer, QWidget* parent = nullptr);
    QString rankText() const { return m_rank; }
    QString nameText() const { return m_name; }
    QString marksText() const { return m_marks; }

private:
    QString m_rank, m_name, m_marks;
};

}  // namespace app
