/*
 * Lays the native player beside a side panel and runs the floating button that opens it. The
 * button's mouse events go through eventFilter(), which tells a tap from a drag and ends in
 * toggleRightPanel() or dropButtonAt(). Opening the panel, or a new state from the PDF bloc while
 * it is open, makes drawPanel() replace the panel's content with either the lecture's PDF or the
 * column from buildPanelColumn(). A closed panel is not redrawn; it catches up with the bloc's
 * current state on the next opening.
 */
#include "app/screens/embedded_player/mac_tessel.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/blocs/player/content_fields.h"
#include "app/blocs/player/pdf_on_player_bloc.h"
#include "app/screens/embedded_player/player_attachments.h"
#include "app/screens/embedded_player/ts_player_view.h"

namespace app {

MacTessel::MacTessel(Params params, QWidget* parent) : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"MacTessel"_qs);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_playerArea = new QWidget(this);
    auto* playerColumn = new QVBoxLayout(m_playerArea);
    playerColumn->setContentsMargins(0, 0, 0, 0);
    m_player = new TsPlayerView(m_params.config, m_playerArea);
    playerColumn->addWidget(m_player, 1);
    // Stretch 2 against the panel's 1: with the panel open the video gets about two thirds of the
    // width, and all of it while the panel is hidden, since a hidden widget takes no room in the
    // layout.
    row->addWidget(m_playerArea, 2);

    m_panel = new QWidget(this);
    m_panel->setObjectName(u"tesselPanel"_qs);
    auto* panelColumn = new QVBoxLayout(m_panel);
    panelColumn->setContentsMargins(8, 8, 8, 8);
    auto* close = new QToolButton(m_panel);
    close->setObjectName(u"closePanel"_qs);
    close->setText(u"✕"_qs);
    connect(close, &QToolButton::clicked, this, &MacTessel::toggleRightPanel);
    panelColumn->addWidget(close, 0, Qt::AlignRight);
    m_panelBody = new QVBoxLayout;
    panelColumn->addLayout(m_panelBody, 1);
    row->addWidget(m_panel, 1);
    m_panel->hide();

    // Over the whole layout, so it can be dropped anywhere in it.
    m_button = new QToolButton(this);
    m_button->setObjectName(u"panelButton"_qs);
    m_button->setFixedSize(kButtonSize, kButtonSize);
    m_button->setStyleSheet(
        u"QToolButton { border-radius: 20px; background: rgba(0,0,0,0.55); color: white; }"_qs);
    m_button->setText(u"ⓘ"_qs);
    // No clicked signal is connected for this button: taps are recognised in eventFilter(), so
    // without the filter it would do nothing.
    m_button->installEventFilter(this);
    placeButton();

    // The callback captures this, so the subscription is kept as a member of the widget. Without a
    // bloc the panel shows its ordinary column.
    if (m_params.pdfBloc)
        m_pdfSubscription = m_params.pdfBloc->listen([this](const PdfOnPlayerState&) { drawPanel(); });
}

MacTessel::~MacTessel() = default;

// The flag flips before drawPanel(), which returns early while it is false. The content is rebuilt
// on each opening, and closing only hides it.
void MacTessel::toggleRightPanel() {
    m_isPanelOpen = !m_isPanelOpen;
    m_button->setText(m_isPanelOpen ? u"›"_qs : u"ⓘ"_qs);
    if (m_isPanelOpen) drawPanel();
    m_panel->setVisible(m_isPanelOpen);
    m_button->raise();
}

// The largest offset is the layout's size less the button's 40 pixels: in a layout 800 wide, a
// drop at x 790 lands at 760 and one at -15 lands at 0. The inner max keeps the upper bound from
// going below 0 in a layout narrower than the button, which std::clamp does not allow.
void MacTessel::dropButtonAt(QPoint offset) {
    m_buttonOffset = {std::clamp(offset.x(), 0, std::max(0, width() - kButtonSize)),
                      std::clamp(offset.y(), 0, std::max(0, height() - kButtonSize))};
    placeButton();
}

void MacTessel::placeButton() {
    m_button->move(m_buttonOffset);
    m_button->raise();
}

void MacTessel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeButton();
}

// Press, move and release are all consumed by returning true, so the tool button itself does not
// act on them. A move or release without a recorded press is swallowed with no effect.
bool MacTessel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_button) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            m_pressAt = mouse->globalPosition().toPoint();
            m_grabOffset = mouse->position().toPoint();
            m_dragging = false;
            return true;
        }
        case QEvent::MouseMove: {
            if (!m_pressAt) return true;
            const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            // Small jitter still counts as a tap: a shift of (2, 2) adds up to 4 and stays a tap,
            // (3, 2) makes 5 and starts a drag. Once started, the drag lasts until the release,
            // even if the pointer comes back.
            if ((global - *m_pressAt).manhattanLength() > 4) m_dragging = true;
            // Taking off the grab offset keeps the same point of the button under the pointer:
            // held at (10, 10) and moved to (310, 210) in the layout, its corner goes to (300,
            // 200). The button may leave the layout here; the release clamps it.
            if (m_dragging) m_button->move(mapFromGlobal(global) - m_grabOffset);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (!m_pressAt) return true;
            const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            m_pressAt.reset();
            if (m_dragging)
                dropButtonAt(mapFromGlobal(global) - m_grabOffset);
            else
                toggleRightPanel();
            m_dragging = false;
            return true;
        }
        default:
            return QWidget::eventFilter(watched, event);
    }
}

void MacTessel::drawPanel() {
    if (!m_isPanelOpen) return;
    if (m_panelContent) {
        m_panelBody->removeWidget(m_panelContent);
        // Deleted later and not at once, because the redraw may have been set off by a control
        // inside this content, such as the PDF's back arrow.
        m_panelContent->deleteLater();
        m_panelContent = nullptr;
    }
    const auto* open = m_params.pdfBloc ? std::get_if<OpenPdfState>(&m_params.pdfBloc->state()) : nullptr;
    const std::string itemId =
        m_params.content ? ContentFields::optText(m_params.content->id).value_or("") : "";
    // The bloc may hold a PDF opened for another video; only one whose video id matches this item
    // replaces the column.
    if (open && m_params.content && open->videoId == itemId) {
        m_panelContent =
            PlayerAttachments::pdfPanel(*open, *m_params.content, m_params.course, m_params.pdfBloc, m_panel);
    } else {
        m_panelContent = buildPanelColumn();
    }
    m_panelBody->addWidget(m_panelContent, 1);
}

QWidget* MacTessel::buildPanelColumn() {
    auto* scroll = new QScrollArea(m_panel);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Made without a parent: the scroll area takes ownership in setWidget() below, after the
    // layout is filled.
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString title =
        m_params.content
            ? QString::fromStdString(ContentFields::optText(m_params.content->title).value_or(""))
            : QString();
    auto* titleLabel = new QLabel(title, column);
    titleLabel->setObjectName(u"tesselTitle"_qs);
    titleLabel->setWordWrap(true);
    // Room for three lines of the wrapped title; a longer one is cut off.
    titleLabel->setMaximumHeight(titleLabel->fontMetrics().lineSpacing() * 3 + 2);
    titleLabel->setStyleSheet(u"font-weight: 600; font-size: 16px;"_qs);
    layout->addWidget(titleLabel);
    if (!m_params.isDownloaded && !m_params.timeLeft.trimmed().isEmpty()) {
        auto* timeLeft = new QLabel(u"🕒 Time Left : "_qs + m_params.timeLeft, column);
        timeLeft->setObjectName(u"timeLeft"_qs);
        layout->addWidget(timeLeft);
    }
    if (m_params.topRowBuilder) layout->addWidget(m_params.topRowBuilder(m_params.courseConfig));
    if (m_params.content) {
        QWidget* below = PlayerAttachments::commentsOrTimestamps(*m_params.content, m_params.courseConfig,
                                                                 m_params.folderWiseCourse,
                                                                 m_params.onTimestampTap, column);
        // A fixed height, since the column sits in a scroll area and scrolls as a whole.
        below->setFixedHeight(400);
        layout->addWidget(below);
    }
    layout->addStretch(1);
    scroll->setWidget(column);
    return scroll;
}

}  // namespace app
