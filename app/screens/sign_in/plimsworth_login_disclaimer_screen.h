#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

class QPushButton;

namespace platform {
class Navigator;
}

namespace app {

// The Plimsworth age confirmation after every sign-in. "Yes" opens home above it; "No", or
// leaving it any other way without "Yes", signs the user out, once.
class PlimsworthLoginDisclaimerScreen : public QWidget {
    Q_OBJECT

public:
    explicit PlimsworthLoginDisclaimerScreen(QWidget* parent = nullptr);
    ~PlimsworthLoginDisclaimerScreen() override;

    bool accepted() const { return m_accepted; }
    QPushButton* yesButton() const { return m_yes; }
    QPushButton* noButton() const { return m_no; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onYes();
    void logOutOnce();
    void onStackChanged();

    bool m_accepted = false;
    bool m_loggedOut = false;
    QPointer<platform::Navigator> m_navigator;
    QMetaObject::Connection m_stackWatch;
    QPushButton* m_yes = nullptr;
    QPushButton* m_no = nullptr;
};

}  // namespace app
