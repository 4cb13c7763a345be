#pragma once

#include <QScrollArea>

namespace app {

// A page's scrolled part: `content` (taken over) as wide as the view and scrolled up and down
// only, without a frame. The wheel and the keys scroll it by the desktop's rule.
class VerticalScrollArea : public QScrollArea {
    Q_OBJECT

public:
    explicit VerticalScrollArea(QWidget* content, QWidget* parent = nullptr);
};

}  // namespace app
