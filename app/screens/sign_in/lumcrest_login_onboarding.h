#pragma once

#include <QPixmap>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>
#include <array>
#include <chrono>
#include <vector>

#include "app/screens/sign_in/client_welcome_parts.h"

class QLabel;
class QPushButton;

namespace app {

// The Lumcrest welcome: three pages of picture, title and text, one after the other every 3
// seconds while the screen is shown, over a panel with "Login" and "Register".
class LumcrestLoginOnboarding : public QWidget {
    Q_OBJECT

public:
    struct _OnboardingData {
        std::vector<ClientWelcomeParts::TextPart> title;
        std::vector<ClientWelcomeParts::TextPart> text;
        QString picture;
    };
    static const std::array<_OnboardingData, 3>& pages();

    static constexpr std::chrono::milliseconds kPageTime{3000};
    static constexpr std::chrono::milliseconds kFadeTime{400};
    // The time between pages for tests, instead of 3 seconds; zero puts the default back.
    static void setPageTime(std::chrono::milliseconds time);

    explicit LumcrestLoginOnboarding(QWidget* parent = nullptr);

    int currentPage() const { return m_page; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* textLabel() const { return m_text; }
    QPushButton* loginButton() const { return m_login; }
    QPushButton* registerButton() const { return m_register; }
    const QTimer& pageTimer() const { return m_timer; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showPage(int page);
    void onPageTime();
    void openRegistration();

    int m_page = 0;
    QTimer m_timer;
    QVariantAnimation m_fade;
    QPixmap m_picture;
    QPixmap m_previous;
    QWidget* m_panel = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_text = nullptr;
    QPushButton* m_login = nullptr;
    QPushButton* m_register = nullptr;
};

}  // namespace app
