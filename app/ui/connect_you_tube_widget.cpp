/*
 * Shows a membership card that mirrors the state of a ConnectYouTubeCubit and passes taps back to
 * it. A tap to connect goes straight to the cubit, while one to disconnect first asks in a dialog
 * on the navigator. The cubit answers with new states, and draw() alone turns these into visible
 * panels, messages and the closing of the dialog after a disconnect. Failures and the like arrive
 * as counters, which draw() compares with the state drawn before, so a repeated state repeats no
 * message.
 */
#include "app/ui/connect_you_tube_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/api/network_helper.h"
#include "app/blocs/bonus_episodes/bonus_episodes_cubit.h"
#include "app/blocs/bonus_episodes/connect_you_tube_cubit.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/helpers/url_launcher.h"
#include "app/ui/loading.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlays.h"
#include "platform/ui/pressable.h"

namespace app {
namespace {

constexpr int kPanelRadius = 12;

// A rounded panel the student taps, drawn on a picture when one is shipped, else on its colour.
class MembershipPanel : public QFrame {
public:
    MembershipPanel(QColor color, QString picture, std::function<void()> onTap)
        : m_color(color), m_picture(std::move(picture)), m_onTap(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        platform::Pressable::attach(this, [this] {
            if (m_onTap) m_onTap();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), kPanelRadius, kPanelRadius);
        // The clip rounds the corners of the picture too, since the pixmap is drawn over the whole
        // rectangle.
        painter.setClipPath(shape);
        if (!m_picture.isEmpty() && AssetHelper::isShipped(m_picture)) {
            painter.drawPixmap(rect(), AssetHelper::pixmap(m_picture, size()));
        } else {
            QLinearGradient fill(rect().topLeft(), rect().bottomRight());
            fill.setColorAt(0, m_color);
            // A factor of 100 leaves the colour as it is, so a panel without a picture name gets a
            // flat fill. A named picture that is not shipped gives a gradient down to the colour's
            // brightness divided by 1.6: a red of 196 ends at about 122.
            fill.setColorAt(1, m_color.darker(m_picture.isEmpty() ? 100 : 160));
            painter.fillPath(shape, fill);
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QFrame::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    QColor m_color;
    QString m_picture;
    std::function<void()> m_onTap;
};

// Heading and text of a panel, with its end mark.
QWidget* panelWith(MembershipPanel* panel, const QString& heading, const QString& breaks, const QString& text,
                   const QString& mark) {
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(12);
    // Heading and text are escaped, so characters such as an ampersand show as themselves.
    // `breaks` goes in as raw markup and must be valid rich text: one break puts the text on the
    // next line, two leave an empty line between.
    auto* words = new QLabel(u"<b style='font-size:16px'>"_qs + heading.toHtmlEscaped() + u"</b>"_qs +
                                 breaks + u"<span style='color:#DDDDDD; font-size:12px'>"_qs +
                                 text.toHtmlEscaped() + u"</span>"_qs,
                             panel);
    words->setTextFormat(Qt::RichText);
    words->setWordWrap(true);
    // Transparent, so that what the panel paints stays visible behind the words.
    words->setStyleSheet(u"color: white; background: transparent;"_qs);
    row->addWidget(words, 1);
    auto* end = new QLabel(mark, panel);
    end->setStyleSheet(u"color: white; font-size: 20px; background: transparent;"_qs);
    row->addWidget(end, 0, Qt::AlignVCenter);
    return panel;
}

QPushButton* dialogButton(const QString& text, const char* colour, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    // The object name is the visible text, so a change of wording also changes the name the button
    // is found by.
    button->setObjectName(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                                         "border-radius: 0px; padding: 8px 24px; font-weight: bold; }")
                              .arg(QString::fromLatin1(colour)));
    return button;
}

// Closes `dialog` while it is the top route; nothing otherwise.
void closeDialog(QWidget* dialog) {
    // Accepts null, which is what a QPointer gives once its dialog is destroyed. The check for the
    // top route is needed because pop() takes no target: with another route above the dialog, it
    // would close that one instead.
    platform::Navigator* navigator = dialog ? platform::Navigator::of(dialog) : nullptr;
    if (navigator && navigator->topRoute() == dialog) navigator->pop();
}

// Builds the cubit from what the providers above `from` hold. The NetworkHelper is required, and
// an exception from its lookup reaches the caller; a missing BonusEpisodesCubit is caught and
// passed on as null. The cubit is given the helper itself and not the shared pointer, so the
// deleter's captured copy of `network` is what ties the helper's life to the cubit's.
std::shared_ptr<ConnectYouTubeCubit> makeCubit(const QObject* from) {
    const std::shared_ptr<NetworkHelper> network = platform::BlocProvider::lookup<NetworkHelper>(from);
    std::shared_ptr<BonusEpisodesCubit> bonus;
    try {
        bonus = platform::BlocProvider::lookup<BonusEpisodesCubit>(from);
    } catch (const std::logic_error&) {
        // No app-wide holder here: nothing to reload.
    }
    // The cubit keeps the API helper while work it started still runs.
    return std::shared_ptr<ConnectYouTubeCubit>(
        new ConnectYouTubeCubit(*network, std::move(bonus),
                                [](const QUrl& page) { return UrlLauncher::launch(page); }),
        [network](ConnectYouTubeCubit* cubit) { delete cubit; });
}

}  // namespace

ConnectYouTubeWidget::ConnectYouTubeWidget(QWidget* parent) : QWidget(parent), m_cubit(makeCubit(parent)) {
    setObjectName(u"ConnectYouTubeWidget"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(15, 8, 15, 8);
    column->setSpacing(10);

    m_error = new QLabel(u"Error loading data"_qs, this);
    m_error->setAlignment(Qt::AlignCenter);
    column->addWidget(m_error);

    // The panel is made without a parent; adding it to the column makes it a child of this card.
    // Its empty picture name selects the flat fill.
    m_disconnectPanel = panelWith(
        new MembershipPanel(QColor(0x21, 0x21, 0x21), {}, [this] { disconnectYouTube(); }),
        u"Disconnect YouTube"_qs, u"<br><br>"_qs,
        u"Disclaimer: It may take upto 24 hours for your YouTube membership to sync with the app."_qs,
        u"✕"_qs);
    m_disconnectPanel->setObjectName(u"disconnectPanel"_qs);
    column->addWidget(m_disconnectPanel);

    m_liveView = new QWidget(this);
    m_liveView->setObjectName(u"connectingView"_qs);
    auto* live = new QVBoxLayout(m_liveView);
    live->setContentsMargins(0, 8, 0, 8);
    live->addWidget(new Loading(m_liveView), 0, Qt::AlignHCenter);
    auto* waiting = new QLabel(u"Hang in there, connecting your YouTube membership!"_qs, m_liveView);
    waiting->setAlignment(Qt::AlignCenter);
    waiting->setWordWrap(true);
    live->addWidget(waiting);
    column->addWidget(m_liveView);

    // The picture is looked up by the flavor's alias. A flavor that ships none gets the red
    // gradient of MembershipPanel.
    const QString background =
        u"assets/images/flavors/"_qs + FlavorConfig::instance().alias + u"/connect_yt_bg.png"_qs;
    m_connectPanel = panelWith(
        new MembershipPanel(QColor(0xC4, 0x1E, 0x1E), background, [this] { startYoutubeConnection(); }),
        u"Already a YouTube Member?"_qs, u"<br>"_qs,
        u"Connect your YouTube account and get Plimsworth+ membership on the app"_qs, u"➜"_qs);
    m_connectPanel->setObjectName(u"connectPanel"_qs);
    column->addWidget(m_connectPanel);

    // The draw that follows sets the starting visibility from the present state, so the card does
    // not depend on a first change to hide the parts that don't apply.
    m_subscription = m_cubit->listen([this](const ConnectYouTubeState& state) { draw(state); });
    draw(m_cubit->state());
}

// The subscription ends first, so that a state emitted while the cubit closes cannot reach draw()
// on a card that is being destroyed.
ConnectYouTubeWidget::~ConnectYouTubeWidget() {
    m_subscription = {};
    m_cubit->close();
    // The dialog belongs to this card's decision: it goes with the card.
    closeDialog(m_dialog);
}

void ConnectYouTubeWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown (first or again): the one time, besides an outcome, the status is asked.
    if (!event->spontaneous()) m_cubit->askStatus();
}

void ConnectYouTubeWidget::startYoutubeConnection() { m_cubit->startYoutubeConnection(); }

void ConnectYouTubeWidget::disconnectYouTube() {
    platform::Navigator* navigator = platform::Navigator::of(this);
    // One dialog at a time: a second tap does nothing while the first dialog exists. The QPointer
    // empties by itself when the dialog is destroyed, which allows the next one.
    if (!navigator || m_dialog) return;
    auto* dialog = new QWidget;
    dialog->setObjectName(u"disconnectDialog"_qs);
    dialog->setAttribute(Qt::WA_StyledBackground);
    dialog->setStyleSheet(u"#disconnectDialog { background: white; border-radius: 0px; }"_qs);
    dialog->setMinimumWidth(280);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(20, 20, 20, 16);
    column->setSpacing(16);
    auto* question = new QLabel(u"Are you sure you want to disconnect the membership?"_qs, dialog);
    question->setWordWrap(true);
    column->addWidget(question);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    QPushButton* yes = dialogButton(u"Yes"_qs, "#D32F2F", dialog);
    QPushButton* no = dialogButton(u"No"_qs, "#388E3C", dialog);
    row->addWidget(yes, 1);
    row->addWidget(no, 1);
    column->addLayout(row);
    // Yes leaves the dialog open: draw() closes it when the count of disconnects rises, so after a
    // failure it is still there to try again. With the card as context, the connection ends with
    // the card.
    connect(yes, &QPushButton::clicked, this, [this] { m_cubit->disconnectYouTube(); });
    QPointer<QWidget> guard = dialog;
    connect(no, &QPushButton::clicked, dialog, [guard] { closeDialog(guard); });
    m_dialog = dialog;
    platform::fireAndForget(platform::showDialog(*navigator, dialog, true, u"disconnectDialog"_qs),
                            u"disconnectDialog"_qs);
}

void ConnectYouTubeWidget::draw(const ConnectYouTubeState& state) {
    // Kept for the counter checks below. With failures going from 1 to 2 a message shows; a later
    // state that still says 2 shows none.
    const ConnectYouTubeState before = m_drawn;
    // Stored before any message or dialog is touched, so a draw that happens during those calls
    // compares with this state and does not report the same event twice.
    m_drawn = state;
    const bool failed = state.status == ConnectYouTubeState::Status::failed;
    m_error->setVisible(failed);
    // A failed status hides all three views and leaves the error text alone, even if the state
    // still says connected or connecting.
    m_disconnectPanel->setVisible(!failed && state.connected());
    m_liveView->setVisible(!failed && state.connecting);
    m_connectPanel->setVisible(!failed && !state.connected() && !state.connecting);
    if (state.failures > before.failures)
        UIHelper::showMessage(this, u"Encountered an unexpected error, Please retry ! "_qs);
    // The page holds a one-time token: its address is shown nowhere.
    if (state.unopened > before.unopened)
        UIHelper::showMessage(this, u"Could not open the membership page"_qs);
    // Closes the dialog only on a newly counted disconnect; with no dialog open this does nothing.
    if (state.disconnects > before.disconnects) closeDialog(m_dialog);
}

// Defined here rather than beside the other styles: only the folder-course lists need the card and
// its state machines, and the style helper's other users (the question and message views) do not.
QWidget* StyleHelper::getLeadingCustomWidgetForFolderCourses() {
    // The new card has no parent, so the caller must place it in a layout or own it. Other flavors
    // get null, which callers must expect.
    if (FlavorConfig::instance().flavor == Flavors::plimsworth) return new ConnectYouTubeWidget;
    return nullptr;
}

}  // namespace app
