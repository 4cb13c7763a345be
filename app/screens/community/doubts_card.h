#pragma once

#include <QWidget>

#include "app/models/doubt_data.h"

namespace app {

// One doubt of a list; a tap opens its comments. Only the student's own doubt offers removal.
class DoubtsCard : public QWidget {
    Q_OBJECT

public:
    DoubtsCard(DoubtData doubt, QString signedInUserId, QWidget* parent = nullptr);

    const DoubtData& doubt() const { return m_doubt; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void openComments();

    DoubtData m_doubt;
};

}  // namespace app
