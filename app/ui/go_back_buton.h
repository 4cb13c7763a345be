#pragma once

#include <QToolButton>

namespace app {

// A white rounded box around a small grey back arrow; a tap asks to close the page, which the page
// may decline as it declines Escape.
class GoBackButon : public QToolButton {
    Q_OBJECT

public:
    explicit GoBackButon(QWidget* parent = nullptr);
};

}  // namespace app
