/*
 * Lays out the page a recorded player draws in and, at closing, works out what was watched. The
 * frame's constructor notes the opening time, looks up both blocs from the screen and builds the
 * page; show() later puts the player in front of the loader. closing() turns the elapsed time into
 * a WatchReport, which writes the resume point to local storage and sends the watch time through
 * the bloc.
 */
#include "app/screens/embedded_player/recorded_player_frame.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/base/timer_seam.h"
#include "app/blocs/player/content_fields.h"
#include "app/blocs/player/pdf_on_player_bloc.h"
#include "app/blocs/player/recorded_player_bloc.h"
#include "app/helpers/asset_helper.h"
#include "app/storage/local_repo.h"
#include "app/ui/loading.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

PlayerPage PlayerPage::build(QWidget* screen) {
    PlayerPage page;
    auto* column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    page.appBar = AssetHelper::commonAppBar(nullptr, {}, screen);
    column->addWidget(page.appBar);
    auto* body = new QWidget(screen);
    page.body = new QStackedLayout(body);
    page.body->addWidget(new Loading(body));
    column->addWidget(body, 1);
    return page;
}

void PlayerPage::show(QWidget* content) const {
    // The widget must be in the stack before it can be made current, so the order matters. The
    // loader stays in the stack behind it.
    body->addWidget(content);
    body->setCurrentWidget(content);
}

void WatchReport::saveResumePoint(std::int64_t seconds) const {
    LocalRepo::setVideoWatchTime(ContentFields::optText(item.id).value_or(""), seconds);
}

void WatchReport::send(const std::string& position) const {
    using Fields = ContentFields;
    // Numbers and flags travel as text: 90 watched seconds go as "90", a folder-wise course as
    // "1".
    bloc->add(UpdateVideoWatchTime{Fields::text(item.courseId), Fields::optText(item.id).value_or(""),
                                   Fields::text(item.ytFlag), std::to_string(watchSeconds), position,
                                   folderWiseCourse ? "1" : "0", item, course});
}

RecordedPlayerFrame::RecordedPlayerFrame(QWidget* screen, const std::optional<AllCourseData>& course)
    : startTime(TimerSeam::now()),
      bloc(platform::BlocProvider::lookup<RecordedPlayerBloc>(screen)),
      pdfBloc(platform::BlocProvider::lookup<PdfOnPlayerBloc>(screen)),
      downloadGroup(course ? CourseWiseDownloadData::fromCourse(*course) : CourseWiseDownloadData::others()) {
    // A PDF the last video left open is not this video's.
    pdfBloc->add(ClosePdfEvent{});
    page = PlayerPage::build(screen);
}

WatchReport RecordedPlayerFrame::closing(const CourseRecordData& item,
                                         const std::optional<AllCourseData>& course,
                                         bool folderWiseCourse) const {
    // Time since the screen opened, cut to whole seconds: 61.9 s counts as 61. Paused time is
    // included, since only the opening time is subtracted.
    const auto watched = std::chrono::duration_cast<std::chrono::seconds>(TimerSeam::now() - startTime);
    return WatchReport{item, course, folderWiseCourse, watched.count(), bloc};
}

}  // namespace app
