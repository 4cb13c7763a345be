#pragma once

#include <QFrame>

namespace app {

// A calendar icon, "View Walks" and a forward arrow; a tap opens the walk history.
class ViewWalksCard : public QFrame {
    Q_OBJECT

public:
    explicit ViewWalksCard(QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace app
