/*
 * Plays a recorded lecture's web page once the view limit gate lets it through, with a panel of
 * details or a PDF under it. The constructor prepares the web view and its cookie, then the gate's
 * answer runs showPlayer, which builds the layout and requests the page. From then on, changes of
 * the PDF state redraw the panel, and the destructor asks the page for its position and passes it
 * on to be saved and sent. Whether the page was requested decides how the destructor disposes of
 * the view. Downloads run as a static coroutine that watches the screen through a guarded pointer,
 * since it can close while a choice is pending.
 */
#include "app/screens/embedded_player/vexel_recorded_player.h"

#include <QLabel>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/base/logging_helper.h"
#include "app/blocs/player/content_fields.h"
#include "app/blocs/player/pdf_on_player_bloc.h"
#include "app/blocs/player/recorded_player_bloc.h"
#include "app/blocs/player/video_qualities_choice.h"
#include "app/helpers/bottom_sheet_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/embedded_player/aspect_stack.h"
#include "app/screens/embedded_player/player_attachments.h"
#include "app/screens/embedded_player/player_web_view.h"
#include "app/screens/embedded_player/screen_type.h"
#include "app/screens/embedded_player/view_limit_gate.h"
#include "app/screens/player/player_theme_config.h"
#include "app/screens/player/video_qualities_popup.h"
#include "app/screens/player/watermark.h"
#include "app/storage/default_config.h"
#include "app/storage/download_helper.h"
#include "app/storage/download_list.h"
#include "app/storage/local_repo.h"
#include "app/ui/use_ai_widget.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/downloads_routes.h"

namespace app {
namespace {

using Fields = ContentFields;

QString vexelText(const CourseRecordData::Value& value) {
    return QString::fromStdString(Fields::optText(value).value_or(""));
}

}  // namespace

QString VexelRecordedPlayer::positionScript() {
    // No video element is no answer: nothing is saved over the resume point.
    return u"(function(){var v=document.querySelector('video');return v?v.currentTime:null;})()"_qs;
}

// Does nothing on a page without a video element. The argument is an integer, so the script needs
// no escaping: 90 yields v.currentTime=90.
QString VexelRecordedPlayer::seekScript(std::int64_t seconds) {
    return u"(function(){var v=document.querySelector('video');if(v){v.currentTime="_qs +
           QString::number(seconds) + u";}})()"_qs;
}

QString VexelRecordedPlayer::positionText(const std::optional<QString>& scriptResult) {
    if (!scriptResult) return {};
    bool ok = false;
    const double seconds = scriptResult->toDouble(&ok);
    if (!ok) return *scriptResult;
    // The cast drops the fraction: an answer of 83.7 becomes "83".
    return QString::number(static_cast<std::int64_t>(seconds));
}

std::optional<VexelRecordedPlayer::Closing> VexelRecordedPlayer::closingPosition(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    bool ok = false;
    const QString trimmed = text.trimmed();
    // Whole numbers are tried first, so they keep their digits without a detour through double: "
    // 42 " gives 42 and "42".
    if (const qlonglong whole = trimmed.toLongLong(&ok); ok) return Closing{whole, trimmed};
    // Takes fractional text handed in directly, such as "83.7", which gives 83 and "83". On the
    // closing path positionText has already cut the fraction.
    if (const double real = text.toDouble(&ok); ok) {
        const auto seconds = static_cast<std::int64_t>(real);
        return Closing{seconds, QString::number(seconds)};
    }
    dLog(u"Error parsing time value: "_qs + text);
    return std::nullopt;
}

// Removes each occurrence wherever it stands, not just at the end: "a.m3u8?x=1" becomes "a?x=1".
// The parameter is a copy, so the caller's string is unchanged.
QString VexelRecordedPlayer::withoutPlaylistEnding(QString link) { return link.remove(u".m3u8"_qs); }

// The frame is built from m_params.course, so m_params must stay declared before m_frame in the
// class: members are initialised in declaration order, whatever the order written here.
VexelRecordedPlayer::VexelRecordedPlayer(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)), m_frame(this, m_params.course) {
    setObjectName(u"VexelRecordedPlayer"_qs);

    // The page's view exists from the start so its cookie is in place before the page is asked for.
    m_webView = new PlayerWebView;
    const CourseRecordData& item = m_params.content;
    // An item without a cookie gets none (not one named and valued "null").
    if (item.cookieKey && item.cookieValue && !item.cookieKey->is_null() && !item.cookieValue->is_null())
        m_webView->setCookie(vexelText(item.videoPlayerUrl), vexelText(item.cookieKey),
                             vexelText(item.cookieValue));

    // Has to be read before the gate is made: the gate can call showPlayer straight away, and that
    // draws the attachments only if a configuration is there.
    m_configuration = LocalRepo::getConfiguration();
    ViewLimitGate::Video video{Fields::optText(item.courseId), Fields::optText(item.id).value_or(""),
                               Fields::optText(item.ytFlag), m_params.folderWiseCourse};
    QPointer<VexelRecordedPlayer> self(this);
    // With nothing to check, the gate calls back from inside its own constructor, so showPlayer
    // can run before m_gate is assigned and must not rely on it. The web view and the
    // configuration have to be ready by this point.
    m_gate = std::make_unique<ViewLimitGate>(this, m_frame.bloc, m_configuration, std::move(video),
                                             [self](const QString&) {
                                                 if (self) self->showPlayer();
                                             });
}

VexelRecordedPlayer::~VexelRecordedPlayer() {
    // Puts the orientation back if the screen closes in full screen. It runs first, while the
    // child widgets it touches still exist.
    setFullScreen(false);
    if (!m_webView) return;
    // The view was created without a parent and showPlayer never placed it, so nothing else would
    // delete it. No page was requested either, so there is no position to read.
    if (!m_pageRequested) {
        delete m_webView;
        return;
    }
    // The report is put together now and copied into the callback, because the page's answer may
    // come when this screen is gone. The callback therefore captures no this and calls only static
    // helpers of the class.
    const WatchReport report = m_frame.closing(m_params.content, m_params.course, m_params.folderWiseCourse);
    m_webView->readAndRelease(positionScript(), [report](std::optional<QString> result) {
        const std::optional<Closing> closing = closingPosition(positionText(result));
        if (!closing) return;
        // The resume point is saved before the check below, so an item without a course or kind
        // still keeps its position; only the sending needs both.
        report.saveResumePoint(closing->seconds);
        if (!report.item.courseId || !report.item.ytFlag) {
            dLog(u"Error parsing time value: the item names no course or kind"_qs);
            return;
        }
        report.send(closing->currentPosition.toStdString());
    });
}

void VexelRecordedPlayer::showPlayer() {
    // The column is built once. A second pass would move the same web view into a new stack and
    // request the page again.
    if (m_column) return;
    m_column = new QWidget(this);
    m_column->setObjectName(u"vexelColumn"_qs);
    auto* layout = new QVBoxLayout(m_column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_playerArea = new AspectStack(16.0 / 9.0, m_column);
    m_playerArea->addLayer(m_webView);
    // The page's own top corners (its menus and links out) take no clicks.
    m_shields = new QWidget(m_playerArea);
    m_shields->setObjectName(u"clickShields"_qs);
    auto* shieldRow = new QHBoxLayout(m_shields);
    shieldRow->setContentsMargins(0, 0, 0, 0);
    for (const char* name : {"leftShield", "rightShield"}) {
        auto* shield = new QWidget(m_shields);
        shield->setObjectName(QString::fromLatin1(name));
        // The shield paints no background, so the page stays visible under it. A plain QWidget
        // ignores mouse clicks, and Qt then offers them to its parents, not to the sibling page
        // below.
        shield->setAttribute(Qt::WA_NoSystemBackground);
        shieldRow->addWidget(shield, 0, Qt::AlignTop);
        // The stretch goes in after the left shield only, which pushes the two into opposite
        // corners.
        if (QString::fromLatin1(name) == u"leftShield"_qs) shieldRow->addStretch(1);
    }
    m_playerArea->addLayer(m_shields, Qt::AlignTop);
    auto* fullScreen = new QToolButton(m_playerArea);
    fullScreen->setObjectName(u"fullScreenButton"_qs);
    fullScreen->setIcon(fullScreenIcon(fullScreen, false));
    fullScreen->setStyleSheet(
        u"QToolButton { background: rgba(128,128,128,0.8); border-radius: 14px; color: white; min-width: 28px; min-height: 28px; }"_qs);
    connect(fullScreen, &QToolButton::clicked, this, &VexelRecordedPlayer::onFullScreenButton);
    m_playerArea->addLayer(fullScreen, Qt::AlignTop | Qt::AlignRight);
    m_playerArea->addLayer(new Watermark(false, m_playerArea));
    layout->addWidget(m_playerArea);

    m_attachments = new QWidget(m_column);
    m_attachmentsLayout = new QVBoxLayout(m_attachments);
    m_attachmentsLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_attachments, 1);
    m_playerArea->keepRoomFor(m_attachments);
    m_frame.page.show(m_column);
    // The flag is already false here, so no orientation is requested. The call is for the rest: it
    // sizes the new shields, sets the white background and shows the app bar, and so has to come
    // after those widgets are made.
    setFullScreen(false);

    // drawAttachments dereferences the configuration, so without one the area under the player
    // stays empty. The direct call fills the panel without waiting for a change of the PDF state.
    if (m_configuration) {
        m_pdfSubscription = m_frame.pdfBloc->listen([this](const PdfOnPlayerState&) { drawAttachments(); });
        drawAttachments();
    }
    const CourseRecordData& item = m_params.content;
    // From here on the destructor reads the position out of the page instead of just deleting the
    // view.
    m_pageRequested = true;
    m_webView->load(vexelText(item.videoPlayerUrl) + vexelText(item.videoPlayerToken),
                    DefaultConfig::playerReferer());
}

// Rebuilds the whole panel on each call instead of updating it. It must only be called with a
// configuration present, which showPlayer checks before it subscribes.
void VexelRecordedPlayer::drawAttachments() {
    if (m_attachmentsContent) {
        m_attachmentsLayout->removeWidget(m_attachmentsContent);
        // The state change may come from a click on a button inside this very panel, so deletion
        // waits for the event loop; an immediate delete could destroy the button while its signal
        // is still being handled.
        m_attachmentsContent->deleteLater();
    }
    const CourseRecordData& item = m_params.content;
    const auto* open = std::get_if<OpenPdfState>(&m_frame.pdfBloc->state());
    // An open PDF counts only when it belongs to this item. One opened for another video leaves
    // the title, actions and comments in place.
    if (open && open->videoId == Fields::optText(item.id).value_or("")) {
        m_attachmentsContent =
            PlayerAttachments::pdfPanel(*open, item, m_params.course, m_frame.pdfBloc, m_attachments);
        m_attachmentsLayout->addWidget(m_attachmentsContent);
        return;
    }
    m_attachmentsContent = new QWidget(m_attachments);
    auto* column = new QVBoxLayout(m_attachmentsContent);
    auto* title = new QLabel(vexelText(item.title), m_attachmentsContent);
    title->setObjectName(u"vexelTitle"_qs);
    title->setWordWrap(true);
    // Room for two lines of title plus 2 pixels: a line spacing of 20 gives 42.
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
    title->setStyleSheet(u"font-weight: 600; font-size: 16px;"_qs);
    column->addWidget(title);
    column->addWidget(buildActionButtonsRow(m_configuration->course));
    QPointer<VexelRecordedPlayer> self(this);
    column->addWidget(PlayerAttachments::commentsOrTimestamps(
                          item, m_configuration->course, m_params.folderWiseCourse,
                          [self](const VideoTimestampModel& mark) {
                              if (self) self->seekToTimestamp(PlayerAttachments::wholeSeconds(mark.fromTime));
                          },
                          m_attachmentsContent),
                      1);
    auto* summary = new UseAiWidget(Fields::optText(item.lectureSummaryUrl)
                                        ? std::optional<QString>(vexelText(item.lectureSummaryUrl))
                                        : std::nullopt,
                                    AiSummaryType::video, m_attachmentsContent);
    column->addWidget(summary, 0, Qt::AlignRight);
    column->addStretch(1);
    m_attachmentsLayout->addWidget(m_attachmentsContent);
}

QWidget* VexelRecordedPlayer::buildActionButtonsRow(const CourseRemoteConfig& courseConfig) {
    std::vector<QWidget*> chips;
    // Only the exact text "1" takes the download action away; an unset option or any other text
    // keeps it.
    if (courseConfig.REMOVE_VIDEO_DOWNLOAD != std::optional<std::string>("1")) {
        QPointer<VexelRecordedPlayer> self(this);
        chips.push_back(PlayerThemeConfig().buildActionWidget(
            PlayerActionType::downloadVideo,
            [self] {
                if (self) self->onDownloadButtonPressed();
            },
            QString::fromStdString(playerActionLabel(PlayerActionType::downloadVideo))));
    }
    chips.push_back(PlayerAttachments::pdfAction(m_params.content, courseConfig, m_frame.pdfBloc, this));
    chips.push_back(PlayerAttachments::quizAction(m_params.content, this));
    // The action needs the course itself, so an item opened without one has no such chip.
    if (m_params.course)
        chips.push_back(
            PlayerAttachments::markAsCompleteAction(m_params.content, *m_params.course, courseConfig));
    return PlayerAttachments::actionRow(chips);
}

void VexelRecordedPlayer::seekToTimestamp(std::int64_t seconds) {
    if (m_webView) m_webView->evaluate(seekScript(seconds), {});
}

void VexelRecordedPlayer::onFullScreenButton() {
    const ScreenType type = PlayerScreen::type();
    // Leaving works on every screen type, but entering only on a tablet or a phone: on another
    // type the button leaves the player as it is.
    const bool enter = !m_fullScreen && (type == ScreenType::tablet || type == ScreenType::phone);
    setFullScreen(enter);
}

void VexelRecordedPlayer::setFullScreen(bool on) {
    // The system is asked only when the mode really changes. The widget updates below run on each
    // call, so a repeated value still brings the layout in line.
    if (on != m_fullScreen) {
        PlayerScreen::request(u"manual mode, no overlays"_qs);
        PlayerScreen::request(u"no preferred orientation"_qs);
        PlayerScreen::request(on ? u"landscape left, landscape right"_qs : u"portrait down, portrait up"_qs);
    }
    m_fullScreen = on;
    m_frame.page.appBar->setVisible(!on);
    // The attachments, the column and the shields are null until showPlayer has run, and the
    // destructor can call this before that.
    if (m_attachments) m_attachments->setVisible(!on);
    if (m_column)
        m_column->setStyleSheet(on ? u"#vexelColumn { background: black; }"_qs
                                   : u"#vexelColumn { background: white; }"_qs);
    if (m_shields) {
        const QSize window = this->window()->size();
        // Each shield is a quarter of the window wide, so the middle half stays free. In a
        // 1200x800 window it measures 300x80 normally and 300x200 in full screen.
        for (auto* shield : m_shields->findChildren<QWidget*>())
            shield->setFixedSize(window.width() / 4, window.height() / (on ? 4 : 10));
    }
}

// The arguments are taken by value because the coroutine may be suspended while the sheet is open,
// when references to the caller's objects could dangle.
QCoro::Task<std::optional<QString>> VexelRecordedPlayer::getDownloadUrl(CourseRecordData content,
                                                                        std::optional<AllCourseData> course,
                                                                        QPointer<QWidget> context) {
    const std::string type = Fields::text(content.recordingType);
    if ((type == "3" || type == "4") && !content.encryptedLinks.empty()) {
        // A single link leaves nothing to choose, so no sheet opens.
        if (content.encryptedLinks.size() == 1)
            co_return Fields::decipher(nlohmann::ordered_json(content.encryptedLinks.front().path));
        VideoQualitiesChoice choice;
        choice.encryptedLinks = content.encryptedLinks;
        choice.content = content;
        choice.course = course;
        BottomSheetHelper sheets;
        const QPointer<QWidget> owner = context;
        const BottomSheetHelper::Builder builder = [choice, owner](QWidget* sheet) {
            return new VideoQualitiesPopup(choice, owner, sheet);
        };
        const QVariant picked = co_await sheets.showCustomBottomSheet(context, true, builder);
        // Closing the sheet without a choice gives no value, which the caller treats as cancelled.
        // A picked link is returned as the popup gave it, while the other two paths decipher
        // theirs here.
        if (!picked.isValid() || picked.isNull()) co_return std::nullopt;
        co_return picked.toString();
    }
    // The fallback link is enciphered like every other link of the item.
    co_return Fields::decipher(content.downloadLink);
}

void VexelRecordedPlayer::onDownloadButtonPressed() {
    platform::fireAndForget(download(QPointer<VexelRecordedPlayer>(this), m_params.content, m_params.course),
                            u"Download Video"_qs);
}

QCoro::Task<> VexelRecordedPlayer::download(QPointer<VexelRecordedPlayer> self, CourseRecordData content,
                                            std::optional<AllCourseData> course) {
    const QPointer<QWidget> context = self.data();
    const std::optional<QString> picked = co_await getDownloadUrl(content, course, context);
    // The wait above is the only suspension point, so this one check covers both a screen closed
    // in the meantime and a cancelled choice.
    if (!self || !picked) co_return;
    QString link = *picked;
    if (link.contains(u".m3u8"_qs)) link = withoutPlaylistEnding(link);
    const std::string id = Fields::optText(content.id).value_or("");
    // A video already in the list is not added twice; the message is shown and the flow still goes
    // on to the downloads screen.
    if (DownloadList::notAlreadyDownloaded(id, DownloadList::kVideo)) {
        try {
            const QString path = DownloadHelper::downloadVideo(vexelText(content.title), link);
            if (!path.isEmpty()) {
                DownloadObject entry;
                entry.id = id;
                entry.name = Fields::optText(content.title).value_or("");
                entry.imageLink = Fields::optText(content.thumbnail).value_or("");
                entry.downloadLink = link.toStdString();
                entry.savedPath = path.toStdString();
                entry.type = DownloadList::kVideo;
                entry.progress = 0;
                // A download without a course is filed under the shared "others" entry.
                entry.courseWiseDownloadData =
                    course ? CourseWiseDownloadData::fromCourse(*course) : CourseWiseDownloadData::others();
                (void)DownloadList::downloadVideo(entry);
            }
        } catch (const std::exception& error) {
            // Nothing was stored, so the downloads would show nothing of it: the student stays on
            // the video and reads why.
            UIHelper::showMessage(context,
                                  u"Could not start the download. "_qs + QString::fromUtf8(error.what()));
            co_return;
        }
    } else {
        UIHelper::showMessage(context, u"Already in downloads"_qs);
    }
    auto* navigator = platform::Navigator::of(context);
    if (!navigator) co_return;
    // The pop takes this screen away, so the downloads screen is opened from the route that is now
    // on top. The navigator was looked up beforehand because the context may not outlive the pop.
    // With no route left, nothing more is opened.
    navigator->pop();
    if (QWidget* below = navigator->topRoute()) navigate(below, DownloadsScreenRoute{.initialIndex = 0});
}

}  // namespace app
