#pragma once

#include <QToolButton>

namespace app {

// A white rounded box around a small grey back arrow; a tap closes the page.
class GoBackButon : public QToolButton {
    Q_OBJECT

public:
    explicit GoBackButon(QWidget* parent = nullptr);
};

}  // namespace app
