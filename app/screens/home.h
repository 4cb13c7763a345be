#pragma once

#include <QWidget>

namespace app {

class DefaultHomeScreen;

// The main screen after sign-in, under the route name "Home": this flavor's home frame,
// DefaultHomeScreen. It re-reads the guest and test modes of the stored session first.
class Home : public QWidget {
    Q_OBJECT

public:
    explicit Home(QWidget* parent = nullptr);

    DefaultHomeScreen* screen() const { return m_screen; }

private:
    DefaultHomeScreen* m_screen = nullptr;
};

}  // namespace app
