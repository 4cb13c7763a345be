#pragma once

#include <QWidget>

namespace app {

// The institute's doubt-help web page as a course tab: the configured page, or the loader while
// no configuration is stored.
class DedizEzove : public QWidget {
    Q_OBJECT

public:
    explicit DedizEzove(QWidget* parent = nullptr);
};

}  // namespace app
