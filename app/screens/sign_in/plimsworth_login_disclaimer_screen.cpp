/*
 * Builds the black age question page and ties its outcome to the session. Accepting sets a flag
 * and opens home, while the other button and the loss of the page's place in the navigator stack
 * both lead to one logout function that a second flag lets run only once. The stack is watched
 * from the first show event that finds a navigator. Both flags are set before the call they guard,
 * because navigation and logout can themselves change the stack and bring control back here.
 */
#include "app/screens/sign_in/plimsworth_login_disclaimer_screen.h"

#include "app/screens/routes/sign_in_routes.h"

#include "app/blocs/session/session_lifecycle.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/home_routes.h"
#include "app/screens/sign_in/client_welcome_parts.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace app {
namespace {

// The picture in a 16:9 box.
class WidePicture : public QWidget {
public:
    WidePicture(QPixmap picture, QWidget* parent) : QWidget(parent), m_picture(std::move(picture)) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    bool hasHeightForWidth() const override { return true; }
    // The height follows from the width: a box 480 wide asks for 480 * 9 / 16 = 270. The size hint
    // of 320 by 180 has the same ratio.
    int heightForWidth(int width) const override { return width * 9 / 16; }
    QSize sizeHint() const override { return {320, 180}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The whole picture stays visible. If its own ratio differs from the box, the offsets
        // below halve the space left over, so the bars on both sides are equal.
        const QPixmap scaled = m_picture.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
    }

private:
    QPixmap m_picture;
};

}  // namespace

PlimsworthLoginDisclaimerScreen::PlimsworthLoginDisclaimerScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PlimsworthLoginDisclaimerScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#PlimsworthLoginDisclaimerScreen { background: black; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(30, 30, 30, 30);
    column->setSpacing(0);
    column->addStretch(1);
    column->addWidget(new WidePicture(
        ClientWelcomeParts::picture(u"assets/images/flavors/plimsworth/login_disclaimer_alert.png"_qs,
                                    QSize(320, 180)),
        this));
    column->addSpacing(20);
    using Part = ClientWelcomeParts::TextPart;
    column->addWidget(ClientWelcomeParts::styledText(
        {Part{u"Are you at least "_qs, true, Qt::white}, Part{u"18 years old?"_qs, true, Qt::white},
         Part{u" This app may contain mature content"_qs, false, Qt::gray}},
        21, 400, Qt::gray, Qt::AlignCenter, this));
    column->addSpacing(30);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(20);
    m_no = ClientWelcomeParts::button(
        u"No"_qs, 45, 8, u"background: white; color: black; border: none; font-size: 16px;"_qs,
        [this] { logOutOnce(); }, this);
    m_yes = ClientWelcomeParts::button(
        u"Yes"_qs, 45, 8,
        ClientWelcomeParts::goldGradient() + u" color: black; border: none; font-size: 16px;"_qs,
        [this] { onYes(); }, this);
    buttons->addWidget(m_no);
    buttons->addWidget(m_yes);
    column->addLayout(buttons);
    column->addSpacing(30);
    column->addWidget(ClientWelcomeParts::styledText({Part{u"By clicking Yes you declare that you are "_qs},
                                                      Part{u"\n18 years or above."_qs, true, Qt::white}},
                                                     13, 400, Qt::gray, Qt::AlignCenter, this));
    column->addStretch(1);
}

// The watch is cut while the members are still alive. QObject would drop the connection only in
// its own destructor, after the flags and pointers that onStackChanged() reads are gone.
PlimsworthLoginDisclaimerScreen::~PlimsworthLoginDisclaimerScreen() {
    if (m_stackWatch) disconnect(m_stackWatch);
}

void PlimsworthLoginDisclaimerScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A page can be shown many times, but one connection is enough. If no navigator was found, the
    // connection stays empty and the next show event tries again.
    if (m_stackWatch) return;
    m_navigator = platform::Navigator::of(this);
    if (m_navigator)
        m_stackWatch = connect(m_navigator, &platform::Navigator::stackChanged, this,
                               &PlimsworthLoginDisclaimerScreen::onStackChanged);
}

void PlimsworthLoginDisclaimerScreen::onYes() {
    // Set before navigating, so a stack change signalled during the call already sees the answer.
    m_accepted = true;
    navigate(this, HomeRoute{});
}

void PlimsworthLoginDisclaimerScreen::onStackChanged() {
    // Taken off the stack (back, or replaced) without "Yes".
    if (m_navigator && !m_navigator->contains(this) && !m_accepted) logOutOnce();
}

// Reached from the "No" button and from onStackChanged(), which can both fire for one departure;
// the second call returns at once.
void PlimsworthLoginDisclaimerScreen::logOutOnce() {
    if (m_loggedOut) return;
    m_loggedOut = true;
    // The page may already be off the stack here, so the navigator is the preferred context for a
    // logout that runs on by itself. The page serves only when no navigator is known.
    QWidget* context = m_navigator ? static_cast<QWidget*>(m_navigator.data()) : this;
    platform::fireAndForget(SessionLifecycle::logOut(context), u"PlimsworthLoginDisclaimerScreen.logOut"_qs);
}

QWidget* makeScreen(const PlimsworthLoginDisclaimerRoute&) { return new PlimsworthLoginDisclaimerScreen; }

}  // namespace app
