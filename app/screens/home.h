#pragma once

#include <QWidget>

namespace app {

// The main screen after sign-in. Until the home feature is built it is an empty page under its
// route name "Home".
class Home : public QWidget {
    Q_OBJECT

public:
    explicit Home(QWidget* parent = nullptr);
};

}  // namespace app
