/*
 * Builds a lecture's screen from a loading page and a scrolling page that has the player box above
 * a second box. The constructor makes the player on hold, then the view limit gate, whose callback
 * fills the second box, switches the page and releases playback. That answer is kept in m_allowed,
 * which also decides whether closing stores a resume point and sends a report. A change of quality
 * keeps the host and swaps its source at the current position. PDF state changes redraw the second
 * box.
 */
#include "app/screens/video_player/recorded_video_player.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <memory>
#include <utility>

#include "app/base/logging_helper.h"
#include "app/blocs/player/content_fields.h"
#include "app/blocs/player/pdf_on_player_bloc.h"
#include "app/blocs/player/player_route.h"
#include "app/blocs/player/recorded_player_bloc.h"
#include "app/flavors/flavor_config.h"
#include "app/models/player_action_type.h"
#include "app/screens/embedded_player/player_attachments.h"
#include "app/screens/embedded_player/view_limit_gate.h"
#include "app/screens/player/report_content_button.h"
#include "app/screens/player/watermark.h"
#include "app/screens/video_player/player_error_view.h"
#include "app/storage/default_config.h"
#include "app/storage/local_repo.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/loading.h"
#include "app/ui/use_ai_widget.h"
#include "app/ui/video_player/action_sheet.h"
#include "app/ui/video_player/custom_cupertino_controls.h"
#include "app/ui/video_player/video_player_host.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlays.h"

namespace app {
namespace {
using Fields = ContentFields;

// A sheet of the player's: once it closes, by a choice or without one, the keys go to the
// picture again (Space plays and pauses the lecture rather than pressing what lay below).
QCoro::Task<> showPlayerSheet(platform::Navigator& navigator, QWidget* sheet, QString name,
                              QPointer<VideoPlayerHost> host) {
    co_await platform::showBottomSheet(navigator, sheet, true, name);
    // The player may be gone or its picture hidden by the time the sheet closes, so both are
    // checked before the focus moves.
    if (host && host->playerArea()->isVisible()) host->playerArea()->setFocus(Qt::OtherFocusReason);
}
}  // namespace

RecordedVideoPlayer::RecordedVideoPlayer(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)), m_startTime(TimerSeam::now()) {
    setObjectName(u"RecordedVideoPlayer"_qs);
    m_courseWiseDownloadData = m_params.course ? CourseWiseDownloadData::fromCourse(*m_params.course)
                                               : CourseWiseDownloadData::others();
    m_bloc = platform::BlocProvider::lookup<RecordedPlayerBloc>(this);
    m_pdfBloc = platform::BlocProvider::lookup<PdfOnPlayerBloc>(this);
    // A PDF the last video left open is not this video's.
    m_pdfBloc->add(ClosePdfEvent{});

    auto* body = new QWidget;
    m_body = new QStackedLayout(body);
    // The loading view is page 0 and the scroll area added further down is page 1. showPlayer
    // switches by that index, so the order of the two addWidget calls matters.
    m_body->addWidget(new Loading(body));
    auto* list = new QWidget;
    list->setObjectName(u"recordedPlayerList"_qs);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_playerBox = new QWidget(list);
    m_playerBox->setObjectName(u"playerBox"_qs);
    m_playerBoxLayout = new QVBoxLayout(m_playerBox);
    m_playerBoxLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_playerBox, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    m_secondBox = new QWidget(list);
    m_secondBox->setObjectName(u"secondBox"_qs);
    m_secondBoxLayout = new QVBoxLayout(m_secondBox);
    m_secondBoxLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_secondBox, 0, Qt::AlignHCenter);
    column->addStretch(1);
    auto* scroll = new QScrollArea(body);
    scroll->setObjectName(u"playerScroll"_qs);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The selectors go by the object names set above; renaming either widget without changing this
    // text loses its grey background.
    scroll->setStyleSheet(u"#playerScroll, #recordedPlayerList { background: #f2f2f2; }"_qs);
    scroll->setWidget(list);
    m_body->addWidget(scroll);

    CustomScaffold::Params frame;
    frame.body = body;
    frame.title = QString::fromStdString(m_params.videoModel.title.value_or(""));
    auto* page = new CustomScaffold(std::move(frame), this);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(page);

    // The player is made now and opens paused; it plays once the view limit lets it.
    initMainPlayer(false, std::nullopt);

    // States that arrive before the view limit answers draw nothing, because drawSecondBox returns
    // while m_allowed is false; showPlayer then draws from the bloc's current state.
    m_pdfSubscription = m_pdfBloc->listen([this](const PdfOnPlayerState&) { drawSecondBox(); });

    const ConfigurationHandle configuration = LocalRepo::getConfiguration();
    ViewLimitGate::Video video;
    video.courseId = m_params.videoModel.courseId;
    video.videoId = m_params.videoModel.id.value_or("");
    video.ytFlag = m_params.videoModel.ytFlag;
    video.folderWiseCourse = m_params.folderWiseCourse;
    QPointer<RecordedVideoPlayer> self(this);
    // Comes after the player, the boxes and the page stack, because its callback leads to
    // showPlayer, which uses them all.
    m_gate = std::make_unique<ViewLimitGate>(this, m_bloc, configuration, std::move(video),
                                             [self](const QString& timeLeft) {
                                                 if (self) self->showPlayer(timeLeft);
                                             });
}

RecordedVideoPlayer::~RecordedVideoPlayer() {
    // The timer and the subscription end first, so neither calls into the screen while it is being
    // taken apart.
    m_fullScreenTimer.stop();
    m_pdfSubscription.reset();
    // Time since the constructor ran, cut to whole seconds: 90,900 ms gives 90. Pauses and loading
    // count too, as nothing subtracts them.
    const auto watchTime =
        std::chrono::duration_cast<std::chrono::seconds>(TimerSeam::now() - m_startTime).count();
    // Must be read before the controller is disposed, since getCurrentPosition has no answer
    // afterwards.
    const std::optional<QString> position = getCurrentPosition();
    delete m_host;
    m_host = nullptr;
    if (m_controller) m_controller->dispose();
    // A video the view limit refused was never watched: its resume point and count stay.
    if (!position || !m_allowed) return;
    const std::string videoId = m_params.videoModel.id.value_or("");
    // Stored in whole seconds, the unit initMainPlayer reads back: closing at 83,700 ms stores 83,
    // and the next opening starts at 83,000 ms.
    LocalRepo::setVideoWatchTime(videoId, position->toLongLong());
    UpdateVideoWatchTime report;
    report.courseId = m_params.videoModel.courseId.value_or("");
    report.videoId = videoId;
    report.ytFlag = m_params.videoModel.ytFlag.value_or("");
    report.watchTime = std::to_string(watchTime);
    report.currentPosition = position->toStdString();
    report.folderWiseCourse = m_params.folderWiseCourse ? "1" : "0";
    report.content = m_params.content;
    report.course = m_params.course;
    m_bloc->add(std::move(report));
}

std::optional<QString> RecordedVideoPlayer::getCurrentPosition() const {
    // No position is different from position zero: a video closed before it initialized returns
    // nothing, so the destructor leaves the earlier resume point alone instead of overwriting it
    // with 0.
    if (!m_controller || m_controller->isDisposed() || !m_controller->value().initialized)
        return std::nullopt;
    return QString::number(
        std::chrono::duration_cast<std::chrono::seconds>(m_controller->value().position).count());
}

// The model's own url is the first quality. Header and link stay in members because a later
// quality change builds its source from them again.
void RecordedVideoPlayer::initializeVideoController() {
    m_refererHeader = {{u"Referer"_qs, DefaultConfig::playerReferer()}};
    m_selectedQuality = QString::fromStdString(m_params.videoModel.url.value_or(""));
    m_controller = std::make_shared<VideoPlayerController>(
        VideoPlayerController::network(m_selectedQuality, m_refererHeader));
}

// The constructor calls this with qualityUpdate false to make the controller and the host;
// changeVideoQuality calls it with true, which keeps the controller made earlier and, through the
// host check below, ends in a source swap.
void RecordedVideoPlayer::initMainPlayer(bool qualityUpdate,
                                         std::optional<std::chrono::milliseconds> startFrom) {
    if (!qualityUpdate) initializeVideoController();
    std::chrono::milliseconds start{0};
    // An explicit start wins, then the saved watch time, then zero. A saved 125 starts at 125,000
    // ms. A quality change made before the player initialized passes no position, so it also falls
    // back to the saved time.
    if (startFrom)
        start = *startFrom;
    else if (const std::optional<std::int64_t> saved =
                 LocalRepo::getVideoWatchTime(m_params.videoModel.id.value_or("")))
        start = std::chrono::seconds(*saved);

    if (m_host) {
        // A quality change: the same host, its controls and watermark as they are, and the same
        // surface open the new link in the old one's place.
        m_host->replaceSource(VideoPlayerController::network(m_selectedQuality, m_refererHeader), start);
        return;
    }
    VideoPlayerSettings settings;
    settings.autoPlay = true;
    settings.autoInitialize = true;
    // A refused video must never be heard: it opens paused until the view limit answers.
    settings.holdPlayback = !m_allowed;
    settings.startAt = start;
    settings.aspectRatio = m_params.isPortrait ? 9.0 / 16.0 : 16.0 / 9.0;
    settings.progressIndicatorDelay = std::chrono::seconds(1);
    settings.allowPlaybackSpeedChanging = true;
    settings.errorBuilder = &PlayerErrorView::build;
    settings.overlays = [](VideoPlayerHost& host) {
        return std::vector<QWidget*>{new Watermark(false),
                                     new CustomCupertinoControls(QColor(Qt::gray), &host)};
    };
    // The callbacks below are handed over to the host's settings, so they hold a guarded pointer
    // and do nothing once the screen is gone.
    QPointer<RecordedVideoPlayer> self(this);
    settings.additionalOptions = [self](QWidget*) {
        std::vector<OptionItem> options;
        // An empty list leaves the quality choice out of the options when the flavor does not
        // offer it.
        if (!self || !FlavorConfig::instance().inPlayerQualityUpdate) return options;
        options.push_back({u"view_list"_qs, u"Playback quality"_qs, [self](QWidget* sheet) {
                               if (self) self->showVideoQualitySwitchDialog(sheet);
                           }});
        return options;
    };
    settings.optionsBuilder = [self](QWidget* context, std::vector<OptionItem> options) {
        if (self) self->customOptionsBuilder(context, std::move(options));
    };
    m_host = new VideoPlayerHost(m_controller, std::move(settings), m_playerBox);
    m_playerBoxLayout->addWidget(m_host);
    sizeBoxes();
}

void RecordedVideoPlayer::showPlayer(const QString& timeLeft) {
    // A repeated answer from the gate is ignored: the first time left stands and the second box is
    // not built again.
    if (m_allowed) return;
    // This flag and the time left must be set before drawSecondBox, which returns at once while
    // the flag is false and reads the time through buildInfo.
    m_allowed = true;
    m_timeLeft = timeLeft;
    drawSecondBox();
    m_body->setCurrentIndex(1);
    // Comes last, so the page is already switched from the loading view when playback is let go.
    if (m_host) m_host->releasePlayback();
}

void RecordedVideoPlayer::customOptionsBuilder(QWidget* context, std::vector<OptionItem> options) {
    // While a host exists it alone names the navigator; the context serves only without one. A
    // null navigator means no sheet is opened.
    platform::Navigator* navigator = m_host ? m_host->sheetNavigator() : platform::Navigator::of(context);
    if (!navigator) return;
    std::vector<ActionSheet::Action> actions;
    QPointer<platform::Navigator> nav(navigator);
    for (OptionItem& option : options) {
        ActionSheet::Action action;
        action.label = option.title;
        action.iconName = option.iconName;
        // The sheet stays open: the option decides.
        action.onTap = [tap = option.onTap, nav] {
            // The option gets the route that is on top at the moment of the tap as its context.
            // For the quality option that widget is passed on to showVideoQualitySwitchDialog.
            if (tap && nav) tap(nav->topRoute());
        };
        actions.push_back(std::move(action));
    }
    auto* sheet = new ActionSheet(std::nullopt, std::move(actions), true);
    platform::fireAndForget(showPlayerSheet(*navigator, sheet, u"playerOptions"_qs, m_host),
                            u"RecordedVideoPlayer.options"_qs);
}

void RecordedVideoPlayer::showVideoQualitySwitchDialog(QWidget* context) {
    platform::Navigator* navigator = m_host ? m_host->sheetNavigator() : platform::Navigator::of(context);
    if (!navigator) return;
    QPointer<RecordedVideoPlayer> self(this);
    QPointer<platform::Navigator> nav(navigator);
    std::vector<ActionSheet::Action> actions;
    for (const RecordedVideoQualityModel& quality : m_params.qualities) {
        ActionSheet::Action action;
        action.label = quality.quality;
        // The check mark goes by link, not by label, so no entry is marked when the link now
        // playing is not among the listed qualities.
        action.checked = quality.link == m_selectedQuality;
        action.onTap = [self, nav, link = quality.link] {
            // The quality sheet is popped before the change, so that changeVideoQuality can find
            // the options sheet on top and close it by its route name.
            if (nav) nav->pop();
            if (self) self->changeVideoQuality(link);
        };
        actions.push_back(std::move(action));
    }
    auto* sheet = new ActionSheet(u"Select playback quality"_qs, std::move(actions), true);
    sheet->setObjectName(u"qualitySheet"_qs);
    platform::fireAndForget(showPlayerSheet(*navigator, sheet, u"playbackQuality"_qs, m_host),
                            u"RecordedVideoPlayer.quality"_qs);
}

void RecordedVideoPlayer::changeVideoQuality(const QString& link) {
    try {
        // The position shown as the student chose, to the millisecond: the new quality goes on
        // from there, not from the whole second before it.
        std::optional<std::chrono::milliseconds> position;
        // Read before the source is swapped. Without an initialized controller the position stays
        // empty and initMainPlayer chooses the start itself.
        if (m_controller && !m_controller->isDisposed() && m_controller->value().initialized)
            position = m_controller->value().position;
        // Must be set before initMainPlayer, which builds the new source from this member.
        m_selectedQuality = link;
        if (m_host && m_host->isFullScreen()) {
            // The options sheet sits in the full-screen window; it goes with it.
            m_host->exitFullScreen();
            m_wasFullScreen = true;
        }
        initMainPlayer(true, position);
        // The options sheet is still open over the player.
        if (auto* navigator = platform::Navigator::of(this);
            navigator && navigator->topRouteName() == u"playerOptions"_qs)
            navigator->pop();
        // Tests the flag rather than the host, which has left full screen by now. A second change
        // within the 500 ms wait finds the host in its normal window, yet the flag still asks for
        // the return to full screen.
        if (m_wasFullScreen) {
            QPointer<RecordedVideoPlayer> self(this);
            m_fullScreenTimer.startSingleShot(kFullScreenReturn, [self] {
                // Screen and host are checked again because the callback runs later. The flag is
                // cleared only after the return, so the next change starts afresh.
                if (!self || !self->m_host) return;
                self->m_host->enterFullScreen();
                self->m_wasFullScreen = false;
            });
        }
    } catch (const std::exception& error) {
        dLog(u"Error changing video quality: "_qs + QString::fromUtf8(error.what()));
    }
}

void RecordedVideoPlayer::drawSecondBox() {
    if (!m_allowed) return;
    // Deletion is put off to the event loop because the PDF event that leads here can come from a
    // button inside the content being replaced.
    if (m_secondContent) m_secondContent->deleteLater();
    m_secondContent = nullptr;
    const PdfOnPlayerState& state = m_pdfBloc->state();
    // The PDF panel needs the lecture's content as well as an open PDF; without content the info
    // view is shown even in the open state.
    if (const auto* open = std::get_if<OpenPdfState>(&state); open && m_params.content) {
        m_secondContent = PlayerAttachments::pdfPanel(*open, *m_params.content, m_params.course, m_pdfBloc);
    } else {
        m_secondContent = buildInfo();
    }
    m_secondBoxLayout->addWidget(m_secondContent);
}

QWidget* RecordedVideoPlayer::buildInfo() {
    auto* info = new QWidget;
    info->setObjectName(u"playerInfo"_qs);
    auto* column = new QVBoxLayout(info);
    column->setContentsMargins(10, 0, 10, 0);
    auto* titleRow = new QHBoxLayout;
    auto* title = new QLabel(QString::fromStdString(m_params.videoModel.title.value_or("")), info);
    title->setObjectName(u"videoTitle"_qs);
    title->setWordWrap(true);
    // Limits the title to two lines and 4 spare pixels: a line spacing of 20 gives a maximum
    // height of 44.
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 4);
    title->setStyleSheet(u"font-size: 16px; font-weight: 600;"_qs);
    titleRow->addWidget(title, 1);
    titleRow->addWidget(new ReportContentButton(info));
    column->addLayout(titleRow);
    if (!m_timeLeft.trimmed().isEmpty()) {
        auto* left = new QLabel(u"\u23f1 Time Left : "_qs + m_timeLeft, info);
        left->setObjectName(u"timeLeft"_qs);
        column->addWidget(left);
    }
    const ConfigurationHandle configuration = LocalRepo::getConfiguration();
    // A missing configuration becomes a default-built one, so the code below can read the course
    // settings without a null check.
    const CourseRemoteConfig courseConfig = configuration ? configuration->course : CourseRemoteConfig{};
    if (m_params.content) {
        std::vector<QWidget*> chips;
        chips.push_back(PlayerAttachments::pdfAction(*m_params.content, courseConfig, m_pdfBloc, this));
        // The quiz action may be null, and then neither its chip nor the pause hook is added.
        if (QWidget* quiz = PlayerAttachments::quizAction(*m_params.content, this)) {
            // The quiz opens over a paused video.
            QPointer<RecordedVideoPlayer> self(this);
            // findChildren looks only beneath the widget, so the quiz widget is added by hand when
            // it is a button itself.
            auto buttons = quiz->findChildren<QAbstractButton*>();
            if (auto* own = qobject_cast<QAbstractButton*>(quiz)) buttons.prepend(own);
            for (QAbstractButton* button : buttons)
                connect(button, &QAbstractButton::pressed, this, [self] {
                    // Qt emits pressed before clicked, so the pause comes ahead of whatever the
                    // button does on a click. The controller is looked up at the press, not when
                    // the view is built.
                    if (self && self->m_controller) self->m_controller->pause();
                });
            chips.push_back(quiz);
        }
        // Marking as complete is offered only for a video that belongs to a course; audio lectures
        // and videos without a course go without it.
        if (!m_params.isAudio && m_params.course)
            chips.push_back(
                PlayerAttachments::markAsCompleteAction(*m_params.content, *m_params.course, courseConfig));
        column->addWidget(PlayerAttachments::actionRow(chips, info));
        QPointer<RecordedVideoPlayer> self(this);
        column->addWidget(PlayerAttachments::commentsOrTimestamps(
                              *m_params.content, courseConfig, m_params.folderWiseCourse,
                              [self](const VideoTimestampModel& mark) {
                                  bool whole = false;
                                  const qlonglong seconds =
                                      QString::fromStdString(mark.fromTime).trimmed().toLongLong(&whole);
                                  // The whole trimmed text must be an integer for a seek: "90"
                                  // goes to 90 seconds, while "1:30" or an empty text leaves
                                  // playback where it is.
                                  if (self && whole && self->m_controller)
                                      self->m_controller->seekTo(std::chrono::seconds(seconds));
                              },
                              info),
                          1);
        std::optional<QString> summary;
        if (const auto link = Fields::optText(m_params.content->lectureSummaryUrl))
            summary = QString::fromStdString(*link);
        column->addWidget(new UseAiWidget(summary, AiSummaryType::video, info));
    }
    return info;
}

// Each box gets three quarters of the top-level window, not of this widget: a 1200 by 800 window
// gives 900 by 600. Multiplying before dividing loses less to integer division: a width of 1003
// gives 752, where dividing first would give 750.
void RecordedVideoPlayer::sizeBoxes() {
    const QSize window = this->window()->size();
    const QSize box(window.width() * 3 / 4, window.height() * 3 / 4);
    m_playerBox->setFixedSize(box);
    m_secondBox->setFixedSize(box);
}

void RecordedVideoPlayer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    sizeBoxes();
}

}  // namespace app
