#pragma once

#include <QWidget>

namespace app {

// The red "Live" badge, 50 by 20, set 10 below what stands above it.
class LiveTag : public QWidget {
    Q_OBJECT

public:
    explicit LiveTag(QWidget* parent = nullptr);
};

}  // namespace app
