/*
 * Draws a live class's chat, either as a panel or as a compact overlay on the player. LiveChats
 * owns a LiveChatBloc: taps and typed text go to it as events, and its states come back to apply,
 * which updates the controls and rebuilds the message cards when the list differs from the one
 * shown. CommentCard draws one message, with links for an admin and folding of long text for
 * others. The constructor builds the widgets first and subscribes last, because apply uses nearly
 * all of them.
 */
#include "app/screens/live_views/live_chats.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <utility>
#include <QTextLayout>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/ui_helper.h"
#include "app/helpers/url_launcher.h"
#include "app/screens/live_views/poll.h"
#include "app/ui/growing_text_input.h"
#include "app/ui/vertical_scroll_area.h"

namespace app {
namespace live_chats_view {

// fromRgba reads alpha first, so FF makes this fill opaque; tileColor lowers the alpha for the
// overlay.
const QColor kAdminFill = QColor::fromRgba(0xFFD5F7D6);
const QColor kGrey900(0x21, 0x21, 0x21);
const QColor kGreen800(0x2E, 0x7D, 0x32);

}  // namespace live_chats_view

// The card.

QColor CommentCard::tileColor(const LiveCommentModel& message, bool overlay) {
    QColor fill = message.isAdmin() ? live_chats_view::kAdminFill
                                    : (overlay ? live_chats_view::kGrey900 : QColor(Qt::white));
    // Half transparent, so the video shows through the card.
    if (overlay) fill.setAlphaF(0.5f);
    return fill;
}

// An admin's own user name is not shown; other names are capitalized word by word.
QString CommentCard::senderName(const LiveCommentModel& message) {
    if (message.isAdmin()) return u"Admin"_qs;
    return UIHelper::capitalizeEachWord(QString::fromStdString(message.userName));
}

// Turns plain text into rich text. Everything taken from the message is HTML-escaped on its way
// out, whether it lies between links or inside one, so the anchors and line breaks added here are
// the only markup.
QString CommentCard::linkedText(const QString& text) {
    // Static, so the pattern is compiled once for all cards. It matches web addresses with a
    // scheme, those starting with www, and mail addresses.
    static const QRegularExpression links(
        uR"((https?://[^\s<>"]+|www\.[^\s<>"]+|[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}))"_qs);
    QString html;
    qsizetype at = 0;
    for (auto found = links.globalMatch(text); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        // `at` marks the first character not yet written, so this copies the plain stretch before
        // the match.
        html += text.mid(at, match.capturedStart() - at).toHtmlEscaped();
        QString shown = match.captured();
        // A sentence's full stop or comma is not part of its link.
        while (!shown.isEmpty() && QStringView(u".,;:!?)").contains(shown.back())) shown.chop(1);
        // The shown text stays as typed while the target may gain a scheme. An @ alone does not
        // make a mail address, since a web link can hold one; hence the test for "://".
        QString target = shown;
        if (shown.contains(u'@') && !shown.contains(u"://"_qs))
            target = u"mailto:"_qs + shown;
        else if (shown.startsWith(u"www."_qs))
            target = u"https://"_qs + shown;
        // Only what the launcher would open is drawn as a link.
        if (!UrlLauncher::isLaunchable(QUrl(target)))
            html += shown.toHtmlEscaped();
        else
            html += u"<a style=\"color:#1E88E5\" href=\"%1\">%2</a>"_qs.arg(target.toHtmlEscaped(),
                                                                            shown.toHtmlEscaped());
        // Continues after the trimmed link, not after the whole match, so the punctuation cut off
        // is not lost. A match at 4 with 10 characters, the last a comma, gives a link of 9 and
        // `at` = 13, and the comma leads the next plain stretch.
        at = match.capturedStart() + shown.size();
    }
    html += text.mid(at).toHtmlEscaped();
    // Done after the escaping, which would otherwise turn the tags into visible text. The pattern
    // excludes white space, so no newline can sit inside an anchor.
    return html.replace(u'\n', u"<br>"_qs);
}

// Counts the lines the text takes when wrapped to `width`, by laying it out without drawing it.
int CommentCard::lineCount(const QString& text, const QFont& font, int width) {
    int lines = 0;
    // A text layout handles one paragraph, so the explicit line breaks are split off first.
    for (const QString& paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, font);
        layout.beginLayout();
        int inParagraph = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Before the label is laid out its width may be zero or less; one pixel is the least
            // used.
            line.setLineWidth(std::max(1, width));
            ++inParagraph;
        }
        layout.endLayout();
        // An empty paragraph still takes a line: "a", a blank line and "b" give 1 + 1 + 1 = 3.
        lines += std::max(1, inParagraph);
    }
    return lines;
}

CommentCard::CommentCard(LiveCommentModel message, bool pinned, bool overlay, std::function<void()> onRetry,
                         QWidget* parent)
    : QWidget(parent), m_message(std::move(message)) {
    setObjectName(pinned ? u"pinnedCommentCard"_qs : u"commentCard"_qs);
    auto* outer = new QVBoxLayout(this);
    // A pinned card has narrower side margins.
    const int side = pinned ? 8 : 15;
    outer->setContentsMargins(side, 8, side, 8);
    auto* card = new QWidget(this);
    card->setObjectName(u"commentCardBox"_qs);
    card->setAttribute(Qt::WA_StyledBackground);
    // The id selector limits the border and fill to the box, so the labels inside do not take them
    // on. HexArgb keeps the alpha, which the default colour name drops: an admin card in the
    // overlay gets #80d5f7d6.
    card->setStyleSheet(
        u"#commentCardBox { background: %1; border: 1px solid #BDBDBD; border-radius: 10px; }"_qs.arg(
            tileColor(m_message, overlay).name(QColor::HexArgb)));
    outer->addWidget(card);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(8, 8, 8, 8);
    if (pinned) {
        auto* pin = new QLabel(u"📌"_qs, card);
        pin->setObjectName(u"pinIcon"_qs);
        pin->setFixedSize(20, 20);
        row->addWidget(pin, 0, Qt::AlignTop);
    }
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* header = new QHBoxLayout;
    // The radius is half the fixed size set below, which makes the label a circle: 40 by 40 with
    // radius 20 on a tablet, 28 by 28 with 14 otherwise.
    const int radius = UIHelper::isTabletScreen() ? 20 : 14;
    const QString name = senderName(m_message);
    auto* initial =
        new QLabel(UIHelper::getNameFirsrLater(
                       m_message.isAdmin() ? u"Admin"_qs : QString::fromStdString(m_message.userName)),
                   card);
    initial->setObjectName(u"senderInitial"_qs);
    initial->setAlignment(Qt::AlignCenter);
    initial->setFixedSize(2 * radius, 2 * radius);
    initial->setStyleSheet(
        u"background: black; color: white; border-radius: %1px; font-weight: bold;"_qs.arg(radius));
    auto* sender = new QLabel(name, card);
    sender->setObjectName(u"senderName"_qs);
    sender->setStyleSheet(
        u"color: %1; font-weight: bold;"_qs.arg(overlay ? u"white"_qs : live_chats_view::kGreen800.name()));
    header->addWidget(initial);
    header->addWidget(sender, 1);
    column->addLayout(header);

    auto* bodyRow = new QHBoxLayout;
    const QString textColor = overlay ? u"white"_qs : u"black"_qs;
    m_body = new QLabel(card);
    m_body->setObjectName(u"commentText"_qs);
    m_body->setWordWrap(true);
    m_body->setStyleSheet(u"color: %1;"_qs.arg(textColor));
    m_body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QString text = QString::fromStdString(m_message.userComment);
    // Only an admin's text is rich text, with its links opened through UIHelper. Other text is set
    // as PlainText, so tags typed into it appear as characters.
    if (m_message.isAdmin()) {
        m_body->setTextFormat(Qt::RichText);
        m_body->setText(linkedText(text));
        m_body->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        connect(m_body, &QLabel::linkActivated, this,
                [this](const QString& link) { UIHelper::openLinks(this, link); });
    } else {
        m_body->setTextFormat(Qt::PlainText);
        m_body->setText(text);
    }
    auto* time = new QLabel(UIHelper::getFormattedDate(
                                QDateTime::fromMSecsSinceEpoch(m_message.postedAtMillis()), u"hh:mm AP"_qs),
                            card);
    time->setObjectName(u"commentTime"_qs);
    time->setStyleSheet(u"color: %1; font-size: 11px;"_qs.arg(textColor));
    bodyRow->addWidget(m_body, 1);
    bodyRow->addWidget(time, 0, Qt::AlignBottom);
    column->addLayout(bodyRow);

    m_toggle = new QLabel(card);
    m_toggle->setObjectName(u"readMore"_qs);
    m_toggle->setTextFormat(Qt::RichText);
    m_toggle->setCursor(Qt::PointingHandCursor);
    // The link's target "#" is only a placeholder; activating it flips the folding and opens
    // nothing.
    connect(m_toggle, &QLabel::linkActivated, this, [this] { setFolded(!m_folded); });
    // Hidden explicitly, because shownLines reads this flag. Only refold shows it, and for an
    // admin refold returns before that.
    m_toggle->hide();
    column->addWidget(m_toggle);
    // The button needs both a failed message and a callback; pinned cards are given no callback.
    if (m_message.sendFailed == true && onRetry) {
        auto* retry = new QPushButton(u"Not sent. Tap to retry"_qs, card);
        retry->setObjectName(u"retrySend"_qs);
        retry->setFlat(true);
        retry->setStyleSheet(u"color: #D32F2F; text-align: left;"_qs);
        // The callback is moved away here, so it must not be used after this line.
        connect(retry, &QPushButton::clicked, this, std::move(onRetry));
        column->addWidget(retry);
    }
    row->addLayout(column, 1);
    // A first pass, once both labels exist. The card has not been laid out in its parent yet, so
    // resizeEvent repeats it with later widths.
    refold();
}

// The folded limit counts only while the toggle is offered. isHidden is asked rather than
// isVisible, which would be false as long as a parent is not shown.
int CommentCard::shownLines() const {
    const int all = lineCount(m_body->text(), m_body->font(), m_body->width());
    return !m_toggle->isHidden() && m_folded ? std::min(all, kFoldedLines) : all;
}

void CommentCard::setFolded(bool folded) {
    m_folded = folded;
    refold();
}

// A new width wraps the text differently, so the line count and the need for the toggle are worked
// out again.
void CommentCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refold();
}

// Folding limits only the label's height and leaves its text whole, so lineCount keeps measuring
// the full message. Calling this repeatedly is harmless, as it derives everything from the width
// and m_folded.
void CommentCard::refold() {
    if (m_message.isAdmin()) return;
    const int lines = lineCount(m_body->text(), m_body->font(), m_body->width());
    const bool long_ = lines > kFoldedLines;
    m_toggle->setVisible(long_);
    if (!long_) {
        // Lifts a limit left from a narrower width. m_folded is kept, so the reader's choice
        // applies again if the text grows long once more.
        m_body->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    m_body->setMaximumHeight(m_folded ? m_body->fontMetrics().lineSpacing() * kFoldedLines : QWIDGETSIZE_MAX);
    m_toggle->setText(m_folded ? u"… <a style=\"color:#1E88E5\" href=\"#\">read more</a>"_qs
                               : u"<a style=\"color:#1E88E5\" href=\"#\">show less</a>"_qs);
}

// The chat.

LiveChats::LiveChats(Params params, FirebaseHelper database, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"liveChats"_qs);
    // An empty key counts as none and falls back to the class's recordingSchedule; if that is
    // absent too, the key is an empty string.
    m_chatKey = m_params.chatKey && !m_params.chatKey->isEmpty()
                    ? *m_params.chatKey
                    : QString::fromStdString(m_params.liveModel.recordingSchedule.value_or(""));
    // Made before the widgets, since their handlers add events to it and the poll widgets below
    // use the same key.
    m_bloc = std::make_shared<LiveChatBloc>(
        LiveChatBloc::Options{m_chatKey,
                              QString::fromStdString(m_params.liveModel.chatStatus.value_or("")),
                              m_params.overlay,
                              {}},
        database);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (m_params.overlay) {
        m_toggle = new QPushButton(u"Chat"_qs, this);
        m_toggle->setObjectName(u"chatToggle"_qs);
        m_toggle->setCheckable(true);
        m_toggle->setStyleSheet(
            u"background: rgba(0,0,0,140); color: white; border-radius: 14px; padding: 6px 14px;"_qs);
        connect(m_toggle, &QPushButton::toggled, this, [this](bool on) { setOpen(on); });
        outer->addWidget(m_toggle, 0, m_params.alignment);
    }
    // Holds all but the toggle, so opening and closing the overlay is a single change of
    // visibility.
    m_content = new QWidget(this);
    m_content->setObjectName(u"liveChatsContent"_qs);
    m_content->setAttribute(Qt::WA_StyledBackground);
    if (!m_params.overlay) m_content->setStyleSheet(u"#liveChatsContent { background: #F5F5F5; }"_qs);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 4, 0, 4);

    const auto divider = [this] {
        auto* line = new QFrame(m_content);
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(u"color: #E0E0E0;"_qs);
        return line;
    };
    m_mode = new QComboBox(m_content);
    m_mode->setObjectName(u"chatMode"_qs);
    m_mode->addItems({QString::fromUtf8(kSelfChats), QString::fromUtf8(kAllChats)});
    // `activated` fires only for the user's own choice. With a signal for any index change,
    // setCurrentText in apply would send the machine's selection back to it as a new event.
    connect(m_mode, &QComboBox::activated, this,
            [this](int index) { m_bloc->add(ChangeChatMode{m_mode->itemText(index)}); });
    if (m_params.overlay) {
        // Over the player: the compact menu, the messages and the input; no poll, no leaderboard
        // link and no information line.
        m_mode->setStyleSheet(u"QComboBox { background: #EEEEEE; border: none; font-size: 11px; }"_qs);
        // Only the horizontal part of the alignment is used; the menu keeps its place at the top
        // of the column.
        column->addWidget(m_mode, 0, m_params.alignment & Qt::AlignHorizontal_Mask);
    } else {
        column->addWidget(divider());
        auto* header = new QHBoxLayout;
        header->setContentsMargins(10, 0, 10, 0);
        m_title = new QLabel(u"Live Chat"_qs, m_content);
        m_title->setObjectName(u"liveChatTitle"_qs);
        m_title->setStyleSheet(u"font-weight: bold; font-size: 15px;"_qs);
        header->addWidget(m_title);
        header->addWidget(new PollLeaderBoard(m_chatKey, database, m_content));
        header->addStretch(1);
        header->addWidget(m_mode);
        column->addLayout(header);
        column->addWidget(divider());
        column->addWidget(new Poll(m_chatKey, false, database, m_content));
        // The information icon, then the line.
        m_selfNote = new QWidget(m_content);
        m_selfNote->setObjectName(u"selfChatsNote"_qs);
        auto* noteRow = new QHBoxLayout(m_selfNote);
        noteRow->setContentsMargins(10, 2, 10, 2);
        noteRow->setSpacing(0);
        auto* icon = new QLabel(m_selfNote);
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(14, 14));
        auto* note = new QLabel(QString::fromUtf8(kSelfChatsNote), m_selfNote);
        note->setStyleSheet(u"color: #616161;"_qs);
        noteRow->addWidget(icon);
        noteRow->addWidget(note, 1);
        column->addWidget(m_selfNote);
    }

    m_pinned = new QWidget(m_content);
    m_pinned->setObjectName(u"pinnedMessage"_qs);
    // A layout constructed with a widget installs itself there; apply puts the pinned card into
    // it.
    new QVBoxLayout(m_pinned);
    m_pinned->layout()->setContentsMargins(0, 0, 0, 0);
    m_pinned->hide();
    column->addWidget(m_pinned);

    m_list = new QWidget;
    m_list->setObjectName(u"chatMessages"_qs);
    m_list->setAttribute(Qt::WA_StyledBackground);
    m_list->setStyleSheet(u"#chatMessages { background: transparent; }"_qs);
    m_listColumn = new QVBoxLayout(m_list);
    m_listColumn->setContentsMargins(0, 0, 0, 0);
    m_listColumn->setSpacing(0);
    // The stretch comes before the cards, so a few messages sit at the bottom of the list. apply
    // deletes only cards, which leaves it in place.
    m_listColumn->addStretch(1);
    auto* messages = new QWidget(m_content);
    // The list and the round button share one grid cell, so the button floats over the messages
    // instead of taking room beside them.
    auto* stack = new QGridLayout(messages);
    stack->setContentsMargins(0, 0, 0, 0);
    m_scroll = new VerticalScrollArea(m_list, messages);
    m_scroll->setObjectName(u"chatScroll"_qs);
    m_scroll->setStyleSheet(u"background: transparent;"_qs);
    stack->addWidget(m_scroll, 0, 0);
    // The small round button at the list's lower right: to the newest message.
    m_toEnd = new QToolButton(messages);
    m_toEnd->setObjectName(u"chatScrollToEnd"_qs);
    m_toEnd->setText(u"↓"_qs);
    m_toEnd->setAccessibleName(u"Go to the newest message"_qs);
    m_toEnd->setFixedSize(30, 30);
    m_toEnd->setStyleSheet(
        u"QToolButton { background: white; border: 1px solid #BDBDBD; border-radius: 15px; }"_qs);
    connect(m_toEnd, &QToolButton::clicked, this, [this] { scrollToEnd(); });
    // The bar's maximum grows only when the new cards are laid out. The flag set by apply is used
    // up by the first such change, so a later one, from a resize for instance, does not pull a
    // reader back to the end.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        if (std::exchange(m_toEndPending, false)) scrollToEnd();
    });
    stack->addWidget(m_toEnd, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    column->addWidget(messages, 1);

    m_disabled = new QLabel(u"Chat is disabled"_qs, m_content);
    m_disabled->setObjectName(u"chatDisabled"_qs);
    m_disabled->setAlignment(Qt::AlignCenter);
    m_disabled->setStyleSheet(m_params.overlay ? u"color: white;"_qs : u"color: #616161;"_qs);
    column->addWidget(m_disabled);

    // One widget around input and button, so apply can hide both together.
    m_sendRow = new QWidget(m_content);
    auto* sendRow = new QHBoxLayout(m_sendRow);
    sendRow->setContentsMargins(10, 0, 10, 0);
    m_input = new GrowingTextInput(kInputMaxHeight, m_sendRow);
    m_input->setObjectName(u"chatInput"_qs);
    m_input->setPlaceholderText(u"Type your doubts here"_qs);
    // The compact form over the player sends with an icon.
    m_send = new QPushButton(m_params.overlay ? u"➤"_qs : u"Send"_qs, m_sendRow);
    m_send->setObjectName(u"chatSend"_qs);
    if (m_params.overlay) m_send->setAccessibleName(u"Send"_qs);
    connect(m_send, &QPushButton::clicked, this, [this] { send(); });
    connect(m_input, &GrowingTextInput::submitted, this, [this] { send(); });
    sendRow->addWidget(m_input, 1);
    sendRow->addWidget(m_send, 0, Qt::AlignBottom);
    column->addWidget(m_sendRow);
    outer->addWidget(m_content, 1);
    // The overlay starts closed, in step with the toggle, which starts unchecked.
    if (m_params.overlay) {
        m_content->setMinimumWidth(320);
        m_content->setMaximumWidth(420);
        m_content->hide();
    }

    m_subscription = m_bloc->listen([this](const LiveChatState& state) { apply(state); });
    // Draws the state present at the start; until then the widgets show no chat data.
    apply(m_bloc->state());
}

LiveChats::~LiveChats() {
    // The listener goes before the machine is closed, so no state sent while closing reaches a
    // widget being destroyed.
    m_subscription.reset();
    m_bloc->close();
}

// Without an overlay this does nothing. m_open is set before the toggle because setChecked calls
// back in here: setOpen(true) checks the button, whose signal calls setOpen(true) again, and that
// call returns at the first line. The machine so gets one event per change.
void LiveChats::setOpen(bool open) {
    if (!m_params.overlay || open == m_open) return;
    m_open = open;
    if (m_toggle && m_toggle->isChecked() != open) m_toggle->setChecked(open);
    m_content->setVisible(open);
    if (open)
        m_bloc->add(ChatOverlayOpened{});
    else
        m_bloc->add(ChatOverlayClosed{});
}

// Cards are direct children of m_list. The result is a copy, so a caller may delete cards while
// looping over it.
std::vector<CommentCard*> LiveChats::cards() const {
    const QList<CommentCard*> found = m_list->findChildren<CommentCard*>(Qt::FindDirectChildrenOnly);
    return {found.begin(), found.end()};
}

void LiveChats::scrollToEnd() {
    m_scroll->verticalScrollBar()->setValue(m_scroll->verticalScrollBar()->maximum());
}

// Reached from the button and from the input's own submit, so the disabled state is checked here
// for both.
void LiveChats::send() {
    if (m_bloc->state().chatDisabled) return;
    // The text goes out as typed, blank or not, and before the field is cleared. The field is
    // emptied only if it held more than white space.
    m_bloc->add(SendLiveComment{m_input->text()});
    if (!m_input->text().trimmed().isEmpty()) m_input->clear();
}

void LiveChats::apply(const LiveChatState& state) {
    // The menu: offered unless the class hides it; locked to "Self Chats" while private.
    m_mode->setVisible(state.showDropdown);
    m_mode->setEnabled(!state.privacyOn);
    // Brings the menu in line with the machine's choice, also when the change did not come from
    // the menu.
    m_mode->setCurrentText(state.selectedOption);
    if (m_selfNote) m_selfNote->setVisible(state.selectedOption == QString::fromUtf8(kSelfChats));
    // Disabled, the input row gives way to the sentence.
    m_disabled->setVisible(state.chatDisabled);
    m_sendRow->setVisible(!state.chatDisabled);
    // The input gives up the keyboard focus when its row is hidden.
    if (state.chatDisabled) m_input->clearFocus();

    // Compared with what is shown, so states that change something else leave the pinned card
    // alone.
    if (state.pinned != m_shownPinned) {
        m_shownPinned = state.pinned;
        // Only direct children are listed: deleting a card deletes its inner widgets too, and a
        // recursive list would then hold dangling pointers.
        for (QWidget* old : m_pinned->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete old;
        if (state.pinned)
            m_pinned->layout()->addWidget(
                new CommentCard(*state.pinned, true, m_params.overlay, {}, m_pinned));
        m_pinned->setVisible(state.pinned.has_value());
    }

    // Any difference rebuilds the whole list, and the new cards start with their default folding.
    // An equal list keeps the cards, their folding and the scroll position.
    if (state.messages != m_shown) {
        m_shown = state.messages;
        for (CommentCard* old : cards()) delete old;
        for (const LiveCommentModel& message : state.messages) {
            std::function<void()> retry;
            // The callback keeps its own copy of the message, because the state passed in may be
            // gone by the time of the tap.
            if (message.sendFailed == true)
                retry = [this, message] { m_bloc->add(ResendLiveComment{message}); };
            m_listColumn->addWidget(
                new CommentCard(message, false, m_params.overlay, std::move(retry), m_list));
        }
        // The newest message comes into view, once the list has grown to hold it.
        m_toEndPending = true;
        // Runs once control is back in the event loop. It covers a new list that leaves the scroll
        // range as it was, where rangeChanged would not fire; the flag covers a layout that comes
        // later.
        QTimer::singleShot(0, this, [this] { scrollToEnd(); });
    }

    // The serial, not the text, tells whether a notice is new: the same sentence with a new number
    // is shown again, while further states with the old number stay silent.
    if (state.noticeSerial != m_noticeSerial) {
        m_noticeSerial = state.noticeSerial;
        UIHelper::showMessage(this, state.notice);
    }
}

}  // namespace app
