/*
 * Paints two pictures behind a text panel that is anchored to the lower edge of the page. The
 * panel is as high as its content asks, resizeEvent() sets its place, and paintEvent() reads its
 * height back to find the room left for the upper picture. Painting therefore depends on the
 * geometry set by the last resize.
 */
#include "app/screens/sign_in/sorvinek_onboarding_screen.h"

#include "app/screens/routes/sign_in_routes.h"

#include "app/helpers/style_helper.h"
#include "app/helpers/text_style.h"
#include "app/screens/sign_in/client_welcome_parts.h"

#include <QPainter>
#include <QVBoxLayout>

namespace app {

SorvinekOnboardingScreen::SorvinekOnboardingScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SorvinekOnboardingScreen"));
    m_background = ClientWelcomeParts::flavorPicture(u"/login_option_bg.png"_qs, QSize(600, 900));
    m_picture = ClientWelcomeParts::flavorPicture(u"/welcome_image.png"_qs, QSize(500, 500));
    m_panel = ClientWelcomeParts::roundedTopPanel(30, this);
    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(20, 50, 20, 50);
    column->setSpacing(16);
    using Part = ClientWelcomeParts::TextPart;
    column->addWidget(ClientWelcomeParts::styledText(
        {Part{u"India's "_qs}, Part{u"Most Trusted "_qs, false, QColor(0x6A, 0x1B, 0x9A)},
         Part{u"Educational Platform with Top Educators "_qs}},
        30, 700, Qt::black, Qt::AlignLeft, m_panel));
    column->addWidget(ClientWelcomeParts::styledText(
        {Part{u"Prepare for "_qs}, Part{u"IBPS, SBI PO & Clerk exams "_qs, true},
         Part{u"with India's most trusted banking educators & a platform that has helped 1,12,500+ aspirants "
              "achieve their selection through structured learning."_qs}},
        16, 400, Qt::black, Qt::AlignLeft, m_panel));
    // The style is left empty here because the next statement sets the complete style sheet.
    m_start = ClientWelcomeParts::button(
        u"Get Started"_qs, 50, 10, {}, [this] { ClientWelcomeParts::openSignIn(this); }, m_panel);
    // The flavor's login button look, with white text.
    m_start->setStyleSheet(StyleHelper::raisedButtonSheet(
        StyleHelper::loginButtonStyle(), TextStyle{.color = Qt::white, .size = 16, .weight = 600}));
    m_start->setFixedSize(300, 50);
    column->addWidget(m_start, 0, Qt::AlignHCenter);
}

void SorvinekOnboardingScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The panel never grows beyond the page. With a page height of 800 and a hint of 350 it covers
    // 450 to 800; if the hint is larger than the page, it fills the page from the top.
    const int panelHeight = std::min(height(), m_panel->sizeHint().height());
    m_panel->setGeometry(0, height() - panelHeight, width(), panelHeight);
}

void SorvinekOnboardingScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Drawn first, as everything else lies on it. It covers the page without distortion, and the
    // part that sticks out on one axis is cut off evenly at both edges.
    const QPixmap background =
        m_background.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    painter.drawPixmap((width() - background.width()) / 2, (height() - background.height()) / 2, background);
    const int upper = height() - m_panel->height();
    // The picture must fit whole into the space above the panel and stands on the panel's upper
    // edge. On a page of 400 by 800 with a panel of 350, the space is 450 high; a square picture
    // becomes 400 by 400 and is drawn at y = 50.
    const QPixmap picture =
        m_picture.scaled(QSize(width(), upper), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawPixmap((width() - picture.width()) / 2, std::max(0, upper - picture.height()), picture);
}

QWidget* makeScreen(const SorvinekOnboardingRoute&) { return new SorvinekOnboardingScreen; }

}  // namespace app
