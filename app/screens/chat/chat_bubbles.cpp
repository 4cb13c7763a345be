/*
 * Turns one chat message into a widget. A static decision first picks the bubble kind from the
 * sender, type, url and image; the constructor then builds the frame and content for that kind.
 * The kind is fixed from then on, so another message can take the widget over only through rebind,
 * which rewrites the labels of a text bubble and accepts a hidden one as it is. Widths are fitted
 * again when the row's width changes, because the bubble's bound comes from the row. Tap handlers
 * carry their own copies of what they open, so they do not depend on the message object.
 */
#include "app/screens/chat/chat_bubbles.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTextDocument>
#include <cmath>
#include <QVBoxLayout>

#include "app/flavors/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/kit_settings.h"
#include "app/helpers/ui_helper.h"
#include "app/models/course_live_data.h"
#include "app/models/download_object.h"
#include "app/screens/chat/chat_text.h"
#include "app/screens/chat/voice_message_player.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/live_views_routes.h"
#include "app/ui/image_builder.h"
#include "app/screens/routes/player_routes.h"
#include "app/screens/routes/video_player_routes.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/responsive.h"
#include "app/screens/routes/pdf_viewer_routes.h"

namespace app {
namespace chat_bubbles {

// A visible bubble is built between these two widths; fitBubble may raise the upper one on a wide
// row but never takes it below 300.
constexpr int kBubbleMinWidth = 50;
constexpr int kBubbleMaxWidth = 300;
constexpr int kBubbleMargin = 15;
constexpr int kBubbleImageSide = 200;
// A bubble may take this share of a wide row's reading column; its text keeps these insets.
constexpr double kBubbleColumnShare = 0.7;
// Subtracted from the bubble's bound to get the text's limit. At a bound of 300 a user text may be
// 200 wide and an admin-side text 250, the same caps the text labels are built with, so these
// numbers belong together.
constexpr int kUserTextInset = 100;
constexpr int kAdminTextInset = 50;

// Lower-cased so that kindOf can compare with plain literals: "PDF" and "pdf" are one kind. A
// missing type matches none of them and ends as a text or image bubble.
QString messageKind(const ChatData& message) {
    return QString::fromStdString(message.type.value_or("")).toLower();
}

// Missing, zero-length and whitespace-only texts all count as empty, so a url of one space does
// not make a pdf bubble and a blank comment adds no caption.
bool isEmptyText(const std::optional<std::string>& text) {
    return !text || QString::fromStdString(*text).trimmed().isEmpty();
}

QString bubbleText(const std::optional<std::string>& text) {
    return QString::fromStdString(text.value_or(""));
}

// A box that runs `onTap` when clicked anywhere inside it.
class TapBox : public QFrame {
public:
    // An empty function makes an inert box without the hand cursor; userBubble relies on this for
    // its text, image and voice bubbles.
    explicit TapBox(std::function<void()> onTap, QWidget* parent = nullptr)
        : QFrame(parent), m_onTap(std::move(onTap)) {
        if (m_onTap) setCursor(Qt::PointingHandCursor);
    }
    void setTap(std::function<void()> onTap) {
        m_onTap = std::move(onTap);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The tap counts on release, and only with the left button let go inside the box, so a press
    // dragged off it is cancelled. Other releases get QFrame's usual handling.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            event->accept();
            m_onTap();
            return;
        }
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onTap;
};

void openChatPdf(QWidget* context, const QString& url) {
    navigate(context, MyPDFViewerRoute{
                          .group = CourseWiseDownloadData::others(), .url = url, .saveFlag = u"false"_qs});
}

void openChatVideo(QWidget* context, const QString& url) {
    navigate(context, GeneralVideoPlayerRoute{.url = url, .showAppBar = true, .autoPlay = false});
}

// The task is started and not awaited, so the click handler does not wait for the viewer to close.
void openChatPicture(QWidget* context, const QString& url) {
    platform::fireAndForget(UIHelper::showFullScreenImage(context, url), u"Showing a chat picture"_qs);
}

QLabel* bubbleTimeLabel(const QString& time, const QString& color, QWidget* parent) {
    auto* label = new QLabel(time, parent);
    label->setObjectName(u"bubbleTime"_qs);
    label->setStyleSheet(u"color: %1; font-size: 12px;"_qs.arg(color));
    return label;
}

QLabel* bubbleIconLabel(const QString& text, int size, const QString& color, const QString& name,
                        QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumSize(size, size);
    // The glyph is four fifths of its box in whole pixels: 50 gives 40px, 15 gives 12px.
    label->setStyleSheet(u"color: %1; font-size: %2px;"_qs.arg(color).arg(size * 4 / 5));
    return label;
}

QLabel* pdfIcon(QWidget* parent) {
    auto* icon = new QLabel(parent);
    icon->setObjectName(u"pdfIcon"_qs);
    const QPixmap picture = AssetHelper::pixmap(AssetHelper::contentPdf(), QSize(55, 55));
    // Without a usable picture the word PDF stands in; the fixed 55 by 55 size keeps the bubble's
    // layout the same either way.
    if (picture.isNull())
        icon->setText(u"PDF"_qs);
    else
        icon->setPixmap(picture);
    icon->setFixedSize(55, 55);
    icon->setAlignment(Qt::AlignCenter);
    return icon;
}

// A 200 by 200 picture with its full-screen button at the top right corner.
QWidget* bubblePicture(const QString& url, QWidget* parent) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(u"bubbleImage"_qs);
    holder->setFixedSize(kBubbleImageSide, kBubbleImageSide);
    ImageBuilder::Params params;
    params.photo = url;
    params.width = kBubbleImageSide;
    params.height = kBubbleImageSide;
    params.fit = BoxFit::cover;
    params.radius = 12;
    auto* missing = new QLabel(u"Image not available "_qs);
    missing->setAlignment(Qt::AlignCenter);
    params.placeholder = missing;
    params.loadingView = nullptr;
    auto* image = new ImageBuilder(params, holder);
    image->setGeometry(0, 0, kBubbleImageSide, kBubbleImageSide);
    // Made after the image, so it lies above it and gets the clicks. Its x is 200 - 30 = 170 and
    // it is 24 wide, ending at 194, which leaves 6 pixels on the right as at the top.
    auto* full = new QToolButton(holder);
    full->setObjectName(u"fullScreenButton"_qs);
    full->setText(u"⛶"_qs);
    full->setStyleSheet(u"background: rgba(128,128,128,0.6); color: white; border-radius: 12px;"_qs);
    full->setGeometry(kBubbleImageSide - 30, 6, 24, 24);
    QObject::connect(full, &QToolButton::clicked, holder, [holder, url] { openChatPicture(holder, url); });
    return holder;
}

void addBubbleCaption(QVBoxLayout* column, const ChatData& message, QWidget* parent) {
    if (isEmptyText(message.userComment)) return;
    column->addWidget(new ChatTextRenderer(bubbleText(message.userComment), parent));
}

}  // namespace chat_bubbles

using namespace chat_bubbles;

// The braces fill Context in the order its fields are declared, so reordering those fields must be
// matched here. Review mode and the welcome text are read at the call; a Context kept for later
// does not follow a change.
ChatBubbleSelector::Context ChatBubbleSelector::context(bool groupChat, std::optional<std::string> userId) {
    return {groupChat, std::move(userId), KitSettings::current().inReviewMode,
            FlavorConfig::instance().customHelpChatMessage};
}

QString ChatBubbleSelector::timeText(std::int64_t postedAt) {
    return QDateTime::fromMSecsSinceEpoch(postedAt).toString(u"HH:mm"_qs);
}

// Only the user side is listed, so a new kind counts as admin side until it is named here. hidden
// answers false as well, which is why callers deal with it before they ask.
bool ChatBubbleSelector::isAdminSide(ChatBubbleKind kind) {
    switch (kind) {
        case ChatBubbleKind::hidden:
        case ChatBubbleKind::userText:
        case ChatBubbleKind::userImage:
        case ChatBubbleKind::userPdf:
        case ChatBubbleKind::userVideo:
        case ChatBubbleKind::userVoice:
            return false;
        default:
            return true;
    }
}

ChatBubbleKind ChatBubbleSelector::kindOf(const ChatData& message, const Context& context) {
    // The admin marker is only what the admins write; the database's rules must keep students
    // from writing it.
    const bool fromAdmin = message.userId == "-1";
    bool adminSide = fromAdmin;
    // In a group chat with a known student, other authors move to the left too: with userId "7", a
    // message from "9" is admin side and one from "7" is not. Without a known student only "-1"
    // is.
    if (context.groupChat && context.userId) adminSide = fromAdmin || message.userId != context.userId;
    const QString kind = messageKind(message);
    const bool hasUrl = !isEmptyText(message.url);
    // A type counts only with its url: a "pdf" with a blank url becomes userImage if it has an
    // image, else userText. Polls and live classes are not looked for on this side, so they also
    // end as text or image.
    if (!adminSide) {
        if (kind == u"video"_qs && hasUrl) return ChatBubbleKind::userVideo;
        if (kind == u"audio"_qs && hasUrl) return ChatBubbleKind::userVoice;
        if (kind == u"pdf"_qs && hasUrl) return ChatBubbleKind::userPdf;
        return isEmptyText(message.image) ? ChatBubbleKind::userText : ChatBubbleKind::userImage;
    }
    // A group chat with a known student is exempt, so review mode hides nothing there. Elsewhere
    // the match is exact: a comment with one extra space is hidden. This must come before the type
    // tests, or an admin's poll or video would still show.
    if ((!context.groupChat || !context.userId) && fromAdmin && context.reviewMode &&
        bubbleText(message.userComment) != context.welcomeText)
        return ChatBubbleKind::hidden;
    if (kind == u"poll"_qs) return ChatBubbleKind::adminPoll;
    if (kind == u"live_video"_qs) return ChatBubbleKind::adminLiveClass;
    if (kind == u"video"_qs && hasUrl) return ChatBubbleKind::adminVideo;
    if (kind == u"audio"_qs && hasUrl) return ChatBubbleKind::adminVoice;
    if (kind == u"pdf"_qs && hasUrl) return ChatBubbleKind::adminPdf;
    return isEmptyText(message.image) ? ChatBubbleKind::adminText : ChatBubbleKind::adminImage;
}

// The share counts only once it exceeds the fixed width: a reading column of 1000 gives 700, while
// one of 400 gives 280 and the bound stays 300.
int ChatBubbleSelector::bubbleBound(int rowWidth) {
    const int column = platform::Responsive::instance().readingWidth(rowWidth);
    return std::max(kBubbleMaxWidth, static_cast<int>(column * kBubbleColumnShare));
}

// The first resize comes with an invalid old size, so it counts as a new width and a fresh bubble
// is fitted too.
void ChatBubbleSelector::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only a new width moves the bubble (a new height is its own text wrapping).
    if (event->size().width() != event->oldSize().width()) fitBubble(event->size().width());
}

void ChatBubbleSelector::fitBubble(int rowWidth) {
    // A hidden row has no bubble to fit and must keep the zero margins the constructor gave it.
    if (m_kind == ChatBubbleKind::hidden) return;
    // The space beyond the reading width is split between both sides: a row of 1200 with a reading
    // width of 1000 gets an inset of 100, hence side margins of 115. The max rules out a negative
    // inset.
    const int inset = std::max(0, (rowWidth - platform::Responsive::instance().readingWidth(rowWidth)) / 2);
    layout()->setContentsMargins(kBubbleMargin + inset, 4, kBubbleMargin + inset, 4);
    const int bound = bubbleBound(rowWidth);
    // The stretch beside the bubble is a layout item without a widget, so it is skipped.
    for (int i = 0; i < layout()->count(); ++i)
        if (QWidget* bubble = layout()->itemAt(i)->widget()) bubble->setMaximumWidth(bound);
    if (!m_text) return;
    // A text bubble's text keeps its inset from the bubble's edge, and a long one wraps at the
    // bound, not at the width a label guesses for itself.
    const int limit = bound - (isAdminSide(m_kind) ? kAdminTextInset : kUserTextInset);
    // Brings the style sheet's font into force before it is measured; a label not yet shown could
    // otherwise report another font and give a wrong width.
    m_text->ensurePolished();
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(m_text->font());
    document.setHtml(m_text->text());
    // The minimum lets a short text take its natural width, and the ceil with one extra pixel
    // keeps rounding from wrapping its last word. Capping it at the limit keeps it from passing
    // the maximum set next: at a bound of 700, that is 650 for an admin-side text and 600 for a
    // user text.
    m_text->setMinimumWidth(std::min(limit, static_cast<int>(std::ceil(document.idealWidth())) + 1));
    m_text->setMaximumWidth(limit);
}

ChatBubbleSelector::ChatBubbleSelector(const ChatData& message, const Context& context, QWidget* parent)
    : QWidget(parent), m_kind(kindOf(message, context)) {
    setObjectName(u"ChatBubbleSelector"_qs);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kBubbleMargin, 4, kBubbleMargin, 4);
    // Comes before the side test, since isAdminSide is false for hidden and a user bubble would be
    // built. The text, time and header pointers stay null here, so the other methods must return
    // early for this kind.
    if (m_kind == ChatBubbleKind::hidden) {
        setFixedHeight(0);
        row->setContentsMargins(0, 0, 0, 0);
        return;
    }
    const QString time = timeText(message.postedAt);
    if (!isAdminSide(m_kind)) {
        // The stretch goes in before the bubble to push it right; the admin side adds it after the
        // bubble instead.
        row->addStretch(1);
        row->addWidget(userBubble(message, time));
        return;
    }
    auto* bubble = new QFrame(this);
    bubble->setObjectName(u"AdminChatBubbleSelector"_qs);
    bubble->setAttribute(Qt::WA_StyledBackground);
    bubble->setStyleSheet(
        u"#AdminChatBubbleSelector { background: white; border: 1px solid #E0E0E0; border-top-left-radius: "
        u"12px;"
        " border-top-right-radius: 12px; border-bottom-right-radius: 12px; }"_qs);
    bubble->setMinimumWidth(kBubbleMinWidth);
    bubble->setMaximumWidth(kBubbleMaxWidth);
    auto* column = new QVBoxLayout(bubble);
    column->setContentsMargins(10, 8, 10, 6);
    m_header = new AdminChatHeader(message, bubble);
    column->addWidget(m_header);
    column->addWidget(adminContent(message));
    m_time = bubbleTimeLabel(time, u"#616161"_qs, bubble);
    column->addWidget(m_time, 0, Qt::AlignRight);
    row->addWidget(bubble);
    row->addStretch(1);
}

bool ChatBubbleSelector::rebind(const ChatData& message, const Context& context) {
    // Only texts: the other bubbles hold players, pictures and polls of their own message.
    const ChatBubbleKind kind = kindOf(message, context);
    if (kind != m_kind) return false;
    // Nothing is shown, so any other hidden message fits this row as it is.
    if (kind == ChatBubbleKind::hidden) return true;
    if (kind != ChatBubbleKind::userText && kind != ChatBubbleKind::adminText) return false;
    // The last test that can refuse, placed before the text and time change, so that a refusal
    // leaves the old message intact. User bubbles have no header and skip it.
    if (m_header && !m_header->rebind(message)) return false;
    m_text->setMessageText(bubbleText(message.userComment));
    // The text's minimum width was measured from the old message, and a new text need not change
    // the row's width, so the fit is repeated by hand.
    fitBubble(width());
    const QString time = timeText(message.postedAt);
    // The two leading spaces match what userBubble puts before the time.
    m_time->setText(isAdminSide(kind) ? time : u"  "_qs + time);
    return true;
}

QWidget* ChatBubbleSelector::userBubble(const ChatData& message, const QString& time) {
    const QString url = bubbleText(message.url);
    std::function<void()> onTap;
    // The handlers copy the url because the message is only a reference passed to this call. They
    // may use this, since the bubble is its child.
    if (m_kind == ChatBubbleKind::userPdf) onTap = [this, url] { openChatPdf(this, url); };
    if (m_kind == ChatBubbleKind::userVideo) onTap = [this, url] { openChatVideo(this, url); };
    auto* bubble = new TapBox(onTap, this);
    bubble->setAttribute(Qt::WA_StyledBackground);
    bubble->setMinimumWidth(kBubbleMinWidth);
    bubble->setMaximumWidth(kBubbleMaxWidth);
    auto* column = new QVBoxLayout(bubble);
    column->setContentsMargins(10, 8, 10, 6);
    switch (m_kind) {
        case ChatBubbleKind::userVideo:
            bubble->setObjectName(u"UserVideoChatBubble"_qs);
            column->addWidget(bubbleIconLabel(u"▶"_qs, 50, u"white"_qs, u"playIcon"_qs, bubble));
            break;
        case ChatBubbleKind::userVoice:
            bubble->setObjectName(u"UserVoiceChatBubble"_qs);
            m_voice = new VoiceMessagePlayer(url, VoiceMessagePlayer::kUserFallback, bubble);
            m_voice->setStyleSheet(u"color: white;"_qs);
            column->addWidget(m_voice);
            break;
        case ChatBubbleKind::userPdf:
            bubble->setObjectName(u"UserPdfChatBubble"_qs);
            column->addWidget(pdfIcon(bubble));
            break;
        case ChatBubbleKind::userImage:
            bubble->setObjectName(u"UserChatImageBubble"_qs);
            column->addWidget(bubblePicture(bubbleText(message.image), bubble));
            break;
        default: {
            bubble->setObjectName(u"UserChatBubble"_qs);
            auto* text = new UserChatTextRenderer(bubbleText(message.userComment), bubble);
            text->setMaximumWidth(200);
            column->addWidget(text);
            m_text = text;
            break;
        }
    }
    // Set after the switch because the selector needs the object name that each case gives. Naming
    // the frame also keeps the background and corners off the labels inside it.
    bubble->setStyleSheet(
        u"#%1 { background: black; border-top-left-radius: 12px; border-top-right-radius: 12px;"
        " border-bottom-left-radius: 12px; }"_qs.arg(bubble->objectName()));
    m_time = bubbleTimeLabel(u"  "_qs + time, u"white"_qs, bubble);
    column->addWidget(m_time, 0, Qt::AlignRight);
    return bubble;
}

// The boxes and texts made here have no parent; the bubble becomes their owner when the
// constructor adds the result to its layout.
QWidget* ChatBubbleSelector::adminContent(const ChatData& message) {
    const QString url = bubbleText(message.url);
    switch (m_kind) {
        case ChatBubbleKind::adminPoll: {
            QWidget* poll = screenFor(CommunityPollRoute{message});
            poll->setObjectName(u"CommunityPoll"_qs);
            return poll;
        }
        case ChatBubbleKind::adminLiveClass: {
            CourseLiveData::ChatFields fields;
            // A missing field stays missing, while a present one becomes a JSON string even when
            // it is blank.
            auto value = [](const std::optional<std::string>& text) -> CourseLiveData::Value {
                if (!text) return std::nullopt;
                return nlohmann::ordered_json(*text);
            };
            fields.videoId = value(message.videoId);
            fields.image = value(message.image);
            fields.courseId = value(message.courseId);
            fields.readStatus = value(message.readStatus);
            fields.ytFlag = message.ytFlag;
            fields.folderWiseCourse = message.folderWiseCourse;
            const CourseLiveData live = CourseLiveData::fromChat(fields);
            const std::optional<bool> folder = message.folderWiseCourse;
            auto* box = new QWidget;
            box->setObjectName(u"AdminLiveClassChatBubble"_qs);
            auto* column = new QVBoxLayout(box);
            column->setContentsMargins(0, 0, 0, 0);
            auto tap = [box, live, folder] {
                // A message without the course-kind flag names no class to open.
                if (!folder) return;
                navigate(box, LiveVideoClickRoute{.card = QString::fromStdString(live.toJson().dump()),
                                                  .folderWiseCourse = *folder});
            };
            auto* thumb = new TapBox(tap, box);
            thumb->setObjectName(u"liveClassThumbnail"_qs);
            auto* stack = new QVBoxLayout(thumb);
            stack->setContentsMargins(0, 0, 0, 0);
            if (isEmptyText(message.image)) {
                stack->addWidget(bubbleIconLabel(u"LIVE"_qs, 50, u"#D32F2F"_qs, u"liveTvIcon"_qs, thumb));
            } else {
                ImageBuilder::Params params;
                params.photo = bubbleText(message.image);
                params.width = kBubbleImageSide;
                // In whole pixels 200 * 9 / 16 gives 112, dropping the half. The multiplication
                // must come first, as 9 / 16 alone would be 0.
                params.height = kBubbleImageSide * 9 / 16;
                auto* image = new ImageBuilder(params, thumb);
                // The layout sits on the image itself, so the play sign is drawn over the picture
                // and not below it.
                auto* over = new QVBoxLayout(image);
                over->addWidget(bubbleIconLabel(u"▶"_qs, 50, u"white"_qs, u"playIcon"_qs, image), 0,
                                Qt::AlignCenter);
                stack->addWidget(image);
            }
            column->addWidget(thumb);
            addBubbleCaption(column, message, box);
            return box;
        }
        case ChatBubbleKind::adminVideo: {
            auto* box = new TapBox([this, url] { openChatVideo(this, url); });
            box->setObjectName(u"AdminVideoChatBubble"_qs);
            auto* column = new QVBoxLayout(box);
            column->setContentsMargins(0, 0, 0, 0);
            column->addWidget(bubbleIconLabel(u"▶"_qs, 50, u"black"_qs, u"playIcon"_qs, box));
            addBubbleCaption(column, message, box);
            column->addSpacing(20);
            return box;
        }
        case ChatBubbleKind::adminVoice: {
            auto* box = new QWidget;
            box->setObjectName(u"AdminVoiceChatBubble"_qs);
            auto* column = new QVBoxLayout(box);
            column->setContentsMargins(0, 0, 0, 0);
            m_voice = new VoiceMessagePlayer(url, VoiceMessagePlayer::kAdminFallback, box);
            column->addWidget(m_voice);
            return box;
        }
        case ChatBubbleKind::adminPdf: {
            auto* box = new QWidget;
            box->setObjectName(u"AdminPdfChatBubble"_qs);
            auto* column = new QVBoxLayout(box);
            column->setContentsMargins(0, 0, 0, 0);
            // Only the icon is a tap box; the caption goes into the outer box and takes no part in
            // the tap.
            auto* icon = new TapBox([box, url] { openChatPdf(box, url); }, box);
            icon->setObjectName(u"pdfTap"_qs);
            auto* iconRow = new QVBoxLayout(icon);
            iconRow->setContentsMargins(0, 0, 0, 0);
            iconRow->addWidget(pdfIcon(icon));
            column->addWidget(icon, 0, Qt::AlignLeft);
            addBubbleCaption(column, message, box);
            column->addSpacing(20);
            return box;
        }
        case ChatBubbleKind::adminImage: {
            const QString image = bubbleText(message.image);
            // Built without a handler and given one afterwards, because the handler needs the
            // box's own pointer as its context.
            auto* box = new TapBox(nullptr);
            box->setObjectName(u"AdminChatImageBubble"_qs);
            // The whole bubble opens the picture, as its button does.
            box->setTap([box, image] { openChatPicture(box, image); });
            auto* column = new QVBoxLayout(box);
            column->setContentsMargins(0, 0, 0, 0);
            column->addWidget(bubblePicture(image, box));
            addBubbleCaption(column, message, box);
            column->addSpacing(20);
            return box;
        }
        default: {
            auto* text = new ChatTextRenderer(bubbleText(message.userComment));
            text->setObjectName(u"AdminChatBubble"_qs);
            text->setMaximumWidth(250);
            text->setMinimumHeight(50);
            // Both text branches must set this, since rebind writes through it without a null
            // test.
            m_text = text;
            return text;
        }
    }
}

AdminChatHeader::AdminChatHeader(const ChatData& message, QWidget* parent)
    : QWidget(parent), m_admin(fromAdmin(message)) {
    setObjectName(u"AdminChatHeader"_qs);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    if (!m_admin) {
        m_name = new QLabel(bubbleText(message.userName), this);
        m_name->setStyleSheet(u"color: #D32F2F; font-weight: bold;"_qs);
        row->addWidget(m_name);
        row->addWidget(bubbleIconLabel(u"•"_qs, 10, u"#D32F2F"_qs, u"senderDot"_qs, this));
    } else {
        m_name = new QLabel(u"Admin "_qs, this);
        m_name->setStyleSheet(u"color: grey; font-size: 10px;"_qs);
        row->addWidget(m_name);
        row->addWidget(bubbleIconLabel(u"✔"_qs, 15, u"#1E88E5"_qs, u"adminCheck"_qs, this));
    }
    row->addStretch(1);
}

QString AdminChatHeader::senderText() const { return m_name->text(); }

// The name can be rewritten, but its style and the dot or check beside it are set once in the
// constructor. So a change from student to admin is refused, while student to student only changes
// the name.
bool AdminChatHeader::rebind(const ChatData& message) {
    if (fromAdmin(message) != m_admin) return false;
    if (!m_admin) m_name->setText(bubbleText(message.userName));
    return true;
}

ChatFieldButton::ChatFieldButton(const QString& iconText, const QColor& iconColor,
                                 std::function<void()> onTap, QWidget* parent)
    : QToolButton(parent) {
    setObjectName(u"ChatFieldButton"_qs);
    setText(iconText);
    // The style's radius of 20 is half this side, which makes the button round; change them
    // together. The colour's name() leaves out alpha, so a translucent icon colour is drawn
    // opaque.
    setFixedSize(40, 40);
    setStyleSheet(
        u"QToolButton { background: black; color: %1; border-radius: 20px; font-size: 22px; }"_qs.arg(
            iconColor.name()));
    // Calling an empty std::function throws, so without a handler nothing is connected.
    if (onTap) connect(this, &QToolButton::clicked, this, [tap = std::move(onTap)] { tap(); });
}

}  // namespace app
