/*
 * Splits the page between a painted picture and a child panel that holds the texts and the button.
 * The panel is in no layout of the page, so resizeEvent() places it by hand, while paintEvent()
 * draws the picture behind it. Both work out the picture's height as 6/10 of the page and have to
 * keep the same fraction, or a gap or a wrong overlap appears between them.
 */
#include "app/screens/sign_in/rastwell_login_onboarding.h"

#include "app/screens/routes/sign_in_routes.h"

#include "app/screens/sign_in/client_welcome_parts.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace app {
namespace {

const QColor kRastwellBlue(0x1A, 0x56, 0xDB);

}  // namespace

RastwellLoginOnboarding::RastwellLoginOnboarding(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RastwellLoginOnboarding"));
    m_picture = ClientWelcomeParts::flavorPicture(u"/onboarding_image.png"_qs, QSize(600, 600));
    m_panel = ClientWelcomeParts::roundedTopPanel(28, this);
    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(20, 20, 20, 0);
    column->setSpacing(12);
    using Part = ClientWelcomeParts::TextPart;
    column->addWidget(ClientWelcomeParts::styledText(
        {Part{u"Join thousands of students learning "_qs}, Part{u"with Rastwell"_qs, false, kRastwellBlue}},
        30, 600, Qt::black, Qt::AlignCenter, m_panel));
    column->addWidget(ClientWelcomeParts::styledText(
                          {Part{u"Learn from "_qs}, Part{u"experienced Kota faculty, "_qs, true},
                           Part{u"with structured courses, daily practice, and proven results \u2014 all "
                                "in one app."_qs}},
                          16, 400, Qt::black, Qt::AlignCenter, m_panel),
                      1, Qt::AlignTop);
    column->addSpacing(40);
    m_start = ClientWelcomeParts::button(
        u"Get Started"_qs, 48, 10,
        QStringLiteral("background: %1; color: white; border: none; font-size: 16px; font-weight: 700;")
            .arg(kRastwellBlue.name()),
        [this] { ClientWelcomeParts::openSignIn(this); }, m_panel);
    m_start->setMaximumWidth(kButtonMaxWidth);
    m_start->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(m_start, 0, Qt::AlignHCenter);
    column->addSpacing(30);
}

void RastwellLoginOnboarding::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int pictureBottom = height() * 6 / 10;
    // The panel starts 30 above the picture's lower edge, so its rounded corners of 28 lie over
    // the picture. At a height of 800 the picture ends at 480 and the panel covers 450 to 800. On
    // a very low page the start is held at 0.
    const int top = std::max(0, pictureBottom - 30);
    m_panel->setGeometry(0, top, width(), height() - top);
    // As wide as the screen, within its margins, but never above 500.
    m_start->setFixedWidth(std::min(kButtonMaxWidth, std::max(0, width() - 40)));
}

void RastwellLoginOnboarding::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QRect box(0, 0, width(), height() * 6 / 10);
    // The picture fills the box without distortion and may stick out on one axis. For a box of 400
    // by 480, a square picture becomes 480 by 480 and is drawn at x = -40, losing 40 on each side.
    const QPixmap scaled =
        m_picture.scaled(box.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // Without the clip, a picture taller than the box would run on below it.
    painter.setClipRect(box);
    painter.drawPixmap((width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2, scaled);
}

QWidget* makeScreen(const RastwellLoginOnboardingRoute&) { return new RastwellLoginOnboarding; }

}  // namespace app
