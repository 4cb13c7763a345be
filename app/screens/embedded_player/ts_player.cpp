/*
 * Runs the screen of a recorded or downloaded video from opening to closing. The constructor plans
 * the resume seek and starts the view limit gate, whose callback leads to showPlayer(), where the
 * MacTessel is built and put in front of the loader. Resuming runs beside this as a chain of timer
 * shots and coroutine steps that ends with a successful seek or when time is up. The destructor
 * asks the player for its last position and hands it to a WatchReport that no longer depends on
 * the screen.
 */
#include "app/screens/embedded_player/ts_player.h"

#include <QLocale>

#include "app/base/logging_helper.h"
#include "app/blocs/player/content_fields.h"
#include "app/blocs/player/pdf_on_player_bloc.h"
#include "app/blocs/player/recorded_player_bloc.h"
#include "app/screens/embedded_player/mac_tessel.h"
#include "app/screens/embedded_player/player_attachments.h"
#include "app/screens/embedded_player/ts_player_controls.h"
#include "app/screens/embedded_player/ts_player_view.h"
#include "app/screens/embedded_player/view_limit_gate.h"
#include "app/flavors/flavor_config.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {
namespace {

using Fields = ContentFields;

std::string itemId(const CourseRecordData& item) { return Fields::optText(item.id).value_or(""); }

// The shortest text that reads back as the same number: 12.5 gives "12.5", without padding zeros.
QString secondsText(double seconds) { return QString::number(seconds, 'g', QLocale::FloatingPointShortest); }

}  // namespace

TsPlayerConfig TSPLayer::playerConfig(const Params& params, const ConfigurationModel& configuration) {
    TsPlayerConfig config;
    // An explicit link wins over the model's; with neither, the address is empty.
    config.videoUrl =
        params.videoUrl
            ? *params.videoUrl
            : QString::fromStdString(params.videoModel ? params.videoModel->url.value_or("") : "");
    config.isDownloaded = params.isDownloaded;
    if (params.content)
        config.title = QString::fromStdString(Fields::optText(params.content->title).value_or(""));
    // Any other value, or none, leaves the watermark unset, and buildCreationParams() then leaves
    // its key out.
    if (configuration.basic.WATER_MARK_FOR_VIDEOS == std::optional<std::string>("1"))
        config.watermark = QString::fromStdString(LocalRepo::getUserMobile());
    const auto& code = configuration.basic.PLAYER_REFERAL_CODE;
    // A code of blanks only counts as missing and gives way to the flavor's default. Trimming
    // serves this test alone; the code itself is passed on as configured.
    config.referer = code && !QString::fromStdString(*code).trimmed().isEmpty()
                         ? QString::fromStdString(*code)
                         : FlavorConfig::instance().defaultPlayerReferer;
    config.delay = 2.5;
    return config;
}

// m_params has to stay declared before m_frame in the class, because the frame's initialiser reads
// the course from it after the move.
TSPLayer::TSPLayer(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)), m_frame(this, m_params.course) {
    setObjectName(u"TSPLayer"_qs);

    // A saved time of 0 needs no seek. The resume is planned before the gate has let the player
    // open; its retries bridge that wait.
    if (m_params.content && !m_params.isDownloaded) {
        if (const std::optional<std::int64_t> saved = LocalRepo::getVideoWatchTime(itemId(*m_params.content));
            saved && *saved > 0)
            scheduleResume(*saved, kResumeDelay);
    }

    // Without a configuration the loader stays.
    m_configuration = LocalRepo::getConfiguration();
    // No gate is made on this path, so showPlayer() is never reached and m_tessel stays null,
    // which also keeps the destructor from reporting.
    if (!m_configuration) return;
    ViewLimitGate::Video video;
    if (m_params.content) {
        video.courseId = Fields::optText(m_params.content->courseId);
        video.videoId = itemId(*m_params.content);
        video.ytFlag = Fields::optText(m_params.content->ytFlag);
    } else {
        video.videoId = m_params.videoModel ? m_params.videoModel->id.value_or("") : "";
    }
    video.folderWiseCourse = m_params.folderWiseCourse;
    // Only an item is checked: a bare link has nothing to check against.
    const ConfigurationHandle checked = m_params.content ? m_configuration : nullptr;
    // The gate's callback goes through a QPointer, so an answer that comes after the screen is
    // gone does nothing.
    QPointer<TSPLayer> self(this);
    m_gate = std::make_unique<ViewLimitGate>(this, m_frame.bloc, checked, std::move(video),
                                             [self](const QString& left) {
                                                 if (self) self->showPlayer(left);
                                             });
}

TSPLayer::~TSPLayer() {
    m_resumeTimer.stop();
    // Without a tessel the player was never shown, and there is no position to save.
    if (!m_tessel || !m_params.content || m_params.isDownloaded) return;
    // Taken by value here, while m_frame still exists. The lambda below keeps its own copy,
    // because the player may answer after this object has been destroyed.
    const WatchReport report = m_frame.closing(*m_params.content, m_params.course, m_params.folderWiseCourse);
    // The window the screen is shown in outlives it (a navigator deletes its pages later); a
    // screen that is its own window has none to lend.
    QWidget* keeper = parentWidget() ? window() : nullptr;
    // Has to run in the destructor's body: the child widgets, the player view among them, are
    // deleted later by the base class.
    m_tessel->playerView()->disposeAndGetTime(keeper, [report](std::optional<double> position) {
        // Without a position neither the resume point nor the watch time goes out.
        if (!position) return;
        // The resume point loses its fraction while the report keeps it: 83.7 is saved as 83 and
        // sent as "83.7".
        report.saveResumePoint(static_cast<std::int64_t>(*position));
        report.send(secondsText(*position).toStdString());
    });
}

void TSPLayer::showPlayer(const QString& timeLeft) {
    // A repeated call keeps the running player. The configuration can be dereferenced below
    // because the gate, which leads here, is made only after the constructor's null check.
    if (m_tessel) return;
    MacTessel::Params tessel;
    tessel.config = playerConfig(m_params, *m_configuration);
    tessel.courseConfig = m_configuration->course;
    tessel.topRowBuilder = [this](const CourseRemoteConfig& courseConfig) {
        return buildTopRow(courseConfig);
    };
    tessel.content = m_params.content;
    tessel.isDownloaded = m_params.isDownloaded;
    tessel.folderWiseCourse = m_params.folderWiseCourse;
    tessel.downloadGroup = m_frame.downloadGroup;
    tessel.course = m_params.course;
    tessel.timeLeft = timeLeft;
    tessel.pdfBloc = m_frame.pdfBloc;
    // Captures nothing: seekTo() is static and works through the player's channel, so a seek under
    // way does not need this screen.
    tessel.onTimestampTap = [](const VideoTimestampModel& mark) {
        platform::fireAndForget(seekTo(PlayerAttachments::realSeconds(mark.fromTime)), u"Timestamp seek"_qs);
    };
    m_tessel = new MacTessel(std::move(tessel), this);
    m_frame.page.show(m_tessel);
}

QWidget* TSPLayer::buildTopRow(const CourseRemoteConfig& courseConfig) {
    std::vector<QWidget*> chips;
    if (m_params.content) {
        chips.push_back(PlayerAttachments::pdfAction(*m_params.content, courseConfig, m_frame.pdfBloc, this));
        chips.push_back(PlayerAttachments::quizAction(*m_params.content, this));
        // Marking as complete needs the course, and a downloaded file does not offer it. Without
        // an item the row is built from no chips at all.
        if (m_params.course && !m_params.isDownloaded)
            chips.push_back(
                PlayerAttachments::markAsCompleteAction(*m_params.content, *m_params.course, courseConfig));
    }
    return PlayerAttachments::actionRow(chips);
}

QCoro::Task<> TSPLayer::seekTo(double seconds) {
    const bool ok = co_await TsPlayerControls::seekToTimestamp(seconds);
    dLog((ok ? u"Successfully seeked to "_qs : u"Failed to seek to "_qs) + secondsText(seconds) + u"s"_qs);
}

void TSPLayer::scheduleResume(std::int64_t seconds, std::chrono::milliseconds delay) {
    // Counts the coming delay too, measured from the opening of the screen: at 29.6 s a retry in
    // 0.5 s would land at 30.1 s, past the 30 s limit, so the chain ends here.
    if (TimerSeam::now() + delay - m_frame.startTime > kResumeGiveUp) {
        dLog(u"Failed to seek to previous watch time: "_qs + QString::number(seconds) + u"s"_qs);
        return;
    }
    QPointer<TSPLayer> self(this);
    // One shot per try; resumeStep() plans the next one itself, so two tries of the chain do not
    // overlap.
    m_resumeTimer.startSingleShot(delay, [self, seconds] {
        if (self) platform::fireAndForget(resumeStep(self, seconds), u"Resume"_qs);
    });
}

// A player that is still opening refuses seeks; the seek goes once it plays, and a refused one is
// tried again for a while, so a slow stream still resumes.
QCoro::Task<> TSPLayer::resumeStep(QPointer<TSPLayer> self, std::int64_t seconds) {
    const std::optional<QString> state = co_await TsPlayerControls::getPlayerState();
    // The screen can be closed during any wait, so self is checked after each co_await before it
    // is used again. This is also why the step is static and takes a QPointer.
    if (!self) co_return;
    // A null state means the player could not be asked; the seek is tried anyway and its own
    // result decides. Any other state, such as "paused", skips the seek and waits for the next
    // try.
    if (!state || *state == u"playing"_qs) {
        const bool ok = co_await TsPlayerControls::seekToTimestamp(static_cast<double>(seconds));
        if (!self) co_return;
        if (ok) {
            dLog(u"Successfully seeked to previous watch time: "_qs + QString::number(seconds) + u"s"_qs);
            co_return;
        }
    }
    // Reached when the player was not playing or refused the seek; scheduleResume() decides
    // whether there is time left.
    self->scheduleResume(seconds, kResumeRetry);
}

}  // namespace app
