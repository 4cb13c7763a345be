/*
 * Paints a slideshow of pictures behind a panel that covers the lower half and holds the page's
 * texts and two buttons. Showing the widget starts a single-shot timer; onPageTime advances
 * through showPage and starts it again. showPage swaps the texts and pictures and runs m_fade,
 * whose value changes trigger repaints, and paintEvent blends the two pictures by that value. The
 * buttons open the sign-in screen, either plain or with the registration heading and note built
 * here.
 */
#include "app/screens/sign_in/lumcrest_login_onboarding.h"

#include "app/screens/routes/sign_in_routes.h"

#include "app/screens/opening.h"
#include "platform/ui/navigator.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace app {
namespace {

// One value shared by all instances. It is read in the constructor, so a change affects screens
// built afterwards and not one already showing.
std::chrono::milliseconds& pageTimeSlot() {
    static std::chrono::milliseconds time{0};
    return time;
}

const QColor kLumcrestBlue(0x1E, 0x5E, 0xD8);
const QColor kLumcrestPaleBlue(0xE3, 0xEE, 0xFF);

}  // namespace

const std::array<LumcrestLoginOnboarding::_OnboardingData, 3>& LumcrestLoginOnboarding::pages() {
    using Part = ClientWelcomeParts::TextPart;
    // Built at the first call and then shared. The picture names begin with "/" because
    // flavorPicture puts the flavor's folder directly before them.
    static const std::array<_OnboardingData, 3> all{{
        {{Part{u"NEET, JEE & Other Competitive Exams, "_qs}, Part{u"All Covered"_qs}},
         {Part{u"Prepare confidently for"_qs}, Part{u" NEET, JEE, Foundation, Boards, and more"_qs, true},
          Part{u" with proven Mirravel methodologies!"_qs}},
         u"/onboarding_first.png"_qs},
        {{Part{u"Learn Smarter.Practice Better."_qs}, Part{u"Succeed Faster."_qs}},
         {Part{u"Study with India's top Mirravel faculty through concept-driven "_qs},
          Part{u"video lectures, NCERT-focused content, test series, & detailed solutions"_qs, true},
          Part{u" built for exam success."_qs}},
         u"/onboarding_second.png"_qs},
        {{Part{u"Your"_qs}, Part{u" Success Journey"_qs}, Part{u" Starts Here!"_qs}},
         {Part{u"Track your progress, revise effectively, and stay exam-ready with "_qs},
          Part{u"personalized learning paths"_qs, true},
          Part{u"\u2014designed to help you perform your best in"_qs},
          Part{u" every exam that matters."_qs, true}},
         u"/onboarding_third.png"_qs},
    }};
    return all;
}

void LumcrestLoginOnboarding::setPageTime(std::chrono::milliseconds time) { pageTimeSlot() = time; }

LumcrestLoginOnboarding::LumcrestLoginOnboarding(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LumcrestLoginOnboarding"));
    // Single shot, so the chain of pages ends by itself when onPageTime returns without starting
    // it again.
    m_timer.setSingleShot(true);
    m_timer.setInterval(pageTimeSlot().count() > 0 ? pageTimeSlot() : kPageTime);
    connect(&m_timer, &QTimer::timeout, this, &LumcrestLoginOnboarding::onPageTime);
    m_fade.setDuration(static_cast<int>(kFadeTime.count()));
    m_fade.setStartValue(0.0);
    m_fade.setEndValue(1.0);
    // The value itself is not used here; paintEvent reads it from m_fade.
    connect(&m_fade, &QVariantAnimation::valueChanged, this, [this] { update(); });

    m_panel = ClientWelcomeParts::roundedTopPanel(28, this);
    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(20, 20, 20, 0);
    column->setSpacing(12);
    m_title = ClientWelcomeParts::styledText(pages()[0].title, 30, 600, Qt::black, Qt::AlignLeft, m_panel);
    m_text = ClientWelcomeParts::styledText(pages()[0].text, 16, 400, Qt::black, Qt::AlignLeft, m_panel);
    column->addWidget(m_title);
    // The stretch of 1 gives the text the spare height, which keeps the buttons at the bottom
    // whatever the length of a page's text.
    column->addWidget(m_text, 1, Qt::AlignTop);
    column->addSpacing(40);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_login = ClientWelcomeParts::button(
        u"Login"_qs, 48, 10,
        QStringLiteral("background: %1; color: white; border: none; font-size: 16px; font-weight: 600;")
            .arg(kLumcrestBlue.name()),
        [this] { ClientWelcomeParts::openSignIn(this); }, m_panel);
    m_register = ClientWelcomeParts::button(
        u"Register"_qs, 48, 10,
        QStringLiteral(
            "background: %1; color: black; border: 1px solid %2; font-size: 16px; font-weight: 600;")
            .arg(kLumcrestPaleBlue.name(), kLumcrestBlue.name()),
        [this] { openRegistration(); }, m_panel);
    buttons->addWidget(m_login);
    buttons->addWidget(m_register);
    column->addLayout(buttons);
    column->addSpacing(30);
    showPage(0);
    // The first page has no previous picture, so showPage did not start the fade. Jumping to its
    // end sets the value to 1.0; at 0.0 the first picture would be painted fully transparent.
    m_fade.setCurrentTime(m_fade.duration());
}

// The page must be a valid index into pages(), 0 to 2, as it is not checked here.
void LumcrestLoginOnboarding::showPage(int page) {
    m_page = page;
    const _OnboardingData& data = pages()[page];
    m_title->setText(ClientWelcomeParts::html(data.title));
    m_text->setText(ClientWelcomeParts::html(data.text));
    // The picture cross-fades; the texts change at once.
    m_previous = m_picture;
    m_picture = ClientWelcomeParts::flavorPicture(data.picture, QSize(600, 600));
    if (!m_previous.isNull()) {
        // Starting a running animation does nothing in Qt, so it is stopped first. This matters
        // when the page time is shorter than the 400 ms fade.
        m_fade.stop();
        m_fade.start();
    }
    update();
}

// A timer still running is left alone, so a short hide and show does not delay the next page. If
// it ran out while the screen was hidden, a full page time starts anew.
void LumcrestLoginOnboarding::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown (again): the next page change is scheduled.
    if (!m_timer.isActive()) m_timer.start();
}

void LumcrestLoginOnboarding::onPageTime() {
    // Covered by another screen, or on its way out: the pages rest, and go on once shown again.
    if (!isVisible()) return;
    // Wraps around: page 0 gives 1, and page 2 gives 3 % 3 = 0.
    showPage((m_page + 1) % static_cast<int>(pages().size()));
    m_timer.start();
}

// Heading and note are built without a parent and handed to openSignIn. The link in the heading
// has to find its own screen at click time, since that screen does not exist yet here.
void LumcrestLoginOnboarding::openRegistration() {
    auto* heading = new QWidget;
    auto* headingColumn = new QVBoxLayout(heading);
    headingColumn->setContentsMargins(0, 0, 0, 0);
    auto* signUp = new QLabel(u"Sign Up"_qs, heading);
    signUp->setStyleSheet(QStringLiteral("font-size: 25px; font-weight: 600; color: black;"));
    headingColumn->addWidget(signUp);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(new QLabel(u"Already have an account?"_qs, heading));
    auto* login = new QPushButton(u" Login"_qs, heading);
    // The name has the same leading space as the text, so a lookup by object name must include it.
    login->setObjectName(u" Login"_qs);
    login->setFlat(true);
    login->setCursor(Qt::PointingHandCursor);
    login->setStyleSheet(QStringLiteral("QPushButton { border: none; font-weight: 700; color: black; }"));
    row->addWidget(login);
    row->addStretch();
    headingColumn->addLayout(row);
    connect(login, &QPushButton::clicked, heading, [heading] {
        // The registration heading's screen goes, a plain sign-in takes its place.
        QWidget* screen = heading;
        while (screen && !qobject_cast<Opening*>(screen)) screen = screen->parentWidget();
        platform::Navigator* navigator = platform::Navigator::of(screen ? screen : heading);
        // pop takes the topmost route, so it may run only while that is the heading's own screen.
        // A further click after the pop finds another route on top and does nothing.
        if (!navigator || !screen || navigator->topRoute() != screen) return;
        navigator->pop();
        // Uses the route now on top as the starting point; the popped screen and its heading are
        // not touched any more.
        ClientWelcomeParts::openSignIn(navigator->topRoute());
    });

    auto* note = new QLabel(u"*We'll send you a secure OTP to verify your identity."_qs);
    note->setObjectName(u"otpNote"_qs);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("background: %1; color: black; padding: 10px; border-radius: 8px;")
                            .arg(kLumcrestPaleBlue.name()));
    ClientWelcomeParts::openSignIn(this, heading, note);
}

void LumcrestLoginOnboarding::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kLumcrestPaleBlue);
    // Scales the picture to cover the whole widget and centres it sideways, keeping its top edge.
    // For a 400 x 800 widget a square picture becomes 800 x 800 and is drawn at x = (400 - 800) /
    // 2 = -200, so 200 pixels are cut on either side.
    auto draw = [&](const QPixmap& picture, double opacity) {
        if (picture.isNull()) return;
        const QPixmap scaled =
            picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        painter.setOpacity(opacity);
        painter.drawPixmap((width() - scaled.width()) / 2, 0, scaled);
    };
    const double progress = m_fade.currentValue().toDouble();
    // The opacities add up to 1: at progress 0.25 the old picture has 0.75 and the new one 0.25.
    // When the fade is over the old one is invisible.
    draw(m_previous, 1.0 - progress);
    draw(m_picture, progress);
}

void LumcrestLoginOnboarding::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The panel is in no layout, so it is placed here. Subtracting the halved height leaves no gap
    // at odd sizes: 801 gives a top of 400 and a height of 401.
    m_panel->setGeometry(0, height() / 2, width(), height() - height() / 2);
}

QWidget* makeScreen(const LumcrestLoginOnboardingRoute&) { return new LumcrestLoginOnboarding; }

}  // namespace app
