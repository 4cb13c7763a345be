/*
 * Fills the root provider with a factory for each app-wide state machine, filed under the
 * machine's type, which is how `Quilo::onSessionExpired` finds the sign-in machine. `Quilo` calls
 * it while it is being built, before it pushes the splash. Factories for machines that call the
 * API go through `callingTheApi`, which ties the shared `NetworkHelper` to the machine's life; the
 * others construct their machine with no arguments. The OMR attempt is the exception, as it also
 * holds on to another machine. The download cubits and the helper itself are added last.
 */
#include "app/core/root_providers.h"

#include "platform/bloc/bloc_provider.h"

#include "app/blocs/app_category/app_category_bloc.h"
#include "app/blocs/community/ask_doubt_bloc.h"
#include "app/blocs/community/blogs_bloc.h"
#include "app/blocs/community/counselling_bloc.h"
#include "app/blocs/community/doubt_bloc.h"
#include "app/blocs/community/feed_bloc.h"
#include "app/blocs/community/help_bloc.h"
#include "app/blocs/community/job_alerts_bloc.h"
#include "app/blocs/community/testimonial_bloc.h"
#include "app/blocs/community/view_answer_bloc.h"
#include "app/blocs/authentication/authentication_bloc.h"
#include "app/blocs/bonus_episodes/bonus_episodes_cubit.h"
#include "app/blocs/catalogue/folder_level_courses_bloc.h"
#include "app/blocs/dashboard/dashboard_bloc.h"
#include "app/blocs/downloads/download_cubits.h"
#include "app/blocs/notification/notification_bloc.h"
#include "app/blocs/catalogue/free_paid_course_bloc.h"
#include "app/blocs/catalogue/sub_folder_courses_bloc.h"
#include "app/blocs/course_list/instructors_bloc.h"
#include "app/blocs/course_list/linked_courses_bloc.h"
#include "app/blocs/course_list/paid_courses_bloc.h"
#include "app/blocs/course/content_folder_bloc.h"
#include "app/blocs/course/course_demo_bloc.h"
#include "app/blocs/current_affairs/current_affairs_bloc.h"
#include "app/blocs/course/folder_course_content_bloc.h"
#include "app/blocs/free_courses/featured_classes_bloc.h"
#include "app/blocs/free_courses/free_courses_bloc.h"
#include "app/blocs/otp_authentication/otp_authentication_bloc.h"
#include "app/blocs/quick_links/quick_links_bloc.h"
#include "app/blocs/pedometer/pedometer_bloc.h"
#include "app/blocs/stocks/stocks_bloc.h"
#include "app/blocs/study_material/audio_bloc.h"
#include "app/blocs/study_material/dynamic_notes_bloc.h"
#include "app/blocs/study_material/notes2_bloc.h"
#include "app/blocs/study_material/notes2_pdfs_bloc.h"
#include "app/blocs/study_material/study_materials_bloc.h"
#include "app/blocs/orvallis/orvallis_dashboard_bloc.h"
#include "app/blocs/profile/update_profile_bloc.h"
#include "app/blocs/player/pdf_on_player_bloc.h"
#include "app/blocs/player/recorded_player_bloc.h"
#include "app/blocs/player/video_timestamp_bloc.h"
#include "app/blocs/shorts/video_shorts_bloc.h"
#include "app/blocs/omr/omr_test_bloc.h"
#include "app/blocs/omr/omr_test_timer_bloc.h"
#include "app/blocs/subjective/subjective_submission_bloc.h"
#include "app/blocs/subjective/subjective_test_attempt_bloc.h"
#include "app/blocs/test_launch/test_terms_bloc.h"
#include "app/blocs/test_run/end_test_attempt_bloc.h"
#include "app/blocs/purchased_course/purchased_course_bloc.h"
#include "app/blocs/purchased_course/timetable_video_bloc.h"
#include "app/blocs/test_maker/test_maker_blocs.h"
#include "app/blocs/test_series/testpass_bloc.h"
#include "app/blocs/test_series/test_series_bloc.h"
#include "app/blocs/test_run/is_attempted_bloc.h"
#include "app/blocs/test_run/question_number_bloc.h"
#include "app/blocs/test_run/test_paper_bloc.h"
#include "app/blocs/test_run/translation_question_bloc.h"
#include "app/blocs/test_run/saved_questions_bloc.h"
#include "app/blocs/quiz/daily_quiz_bloc.h"
#include "app/blocs/tiles/secondary_home_bloc.h"
#include "app/helpers/form_validator.h"
// The test catalogue.
#include "app/blocs/live/hand_raise_bloc.h"
#include "app/blocs/telegram/telegram_bloc.h"
#include "app/blocs/test_series/live_test_titles_bloc.h"
#include "app/blocs/test_series/mock_test_bloc.h"
#include "app/blocs/test_series/test_title_bloc.h"
#include "app/ui/video_player/on_player_controls_bloc.h"

namespace app {
namespace {

// A state machine that calls the API, holding the NetworkHelper until the machine itself goes: a
// handler still running when the root is torn down keeps the machine, and so its helper, alive.
template <class Machine, class... Args>
std::shared_ptr<Machine> callingTheApi(const std::shared_ptr<NetworkHelper>& operations, Args&&... args) {
    // The machine receives a plain reference, which keeps nothing alive, so the deleter carries a
    // shared copy of the helper. A deleter's captures are destroyed after its body has run, so the
    // helper is still there while the machine's destructor runs. `make_shared` cannot take a
    // deleter, hence the explicit `new`. Example: the root is gone, and with it its own copies,
    // but one handler still holds its machine; the deleter's copy is then an owner that remains,
    // and the helper goes when that machine does. Extra arguments follow the helper in the
    // constructor call.
    return std::shared_ptr<Machine>(new Machine(*operations, std::forward<Args>(args)...),
                                    [operations](Machine* machine) { delete machine; });
}

}  // namespace

// `networkHelper` must not be null: the factories dereference it when they run, so a null would
// show up at the first machine built rather than here. `Quilo` makes a helper of its own when it
// is given none.
void RootProviders::registerAll(platform::BlocProvider& provider,
                                const std::shared_ptr<NetworkHelper>& networkHelper) {
    // Each machine keeps the NetworkHelper alive as long as it lives.
    const std::shared_ptr<NetworkHelper> operations = networkHelper;
    // The capture is by value, so the factory owns a share of the helper and can run long after
    // this function has returned. Capturing by reference would leave it with a dangling local.
    provider.provide<AuthenticationBloc>([operations] {
        // The event is added before the machine is handed out, so whoever looks it up does not
        // have to ask for the check, and events they add come after it.
        auto bloc = callingTheApi<AuthenticationBloc>(operations);
        // The login check starts with the state machine: its first lookup (the splash) asks.
        bloc->add(IsUserLoggedIn{});
        return bloc;
    });
    // The shape used for machines that need nothing but the helper. The type given to `provide` is
    // the one a lookup must name, and the type given to `callingTheApi` is the one built, so the
    // two have to be changed together.
    provider.provide<OtpAuthenticationBloc>(
        [operations] { return callingTheApi<OtpAuthenticationBloc>(operations); });
    // This machine takes a second constructor argument, the phone check, which `callingTheApi`
    // forwards behind the helper. The lambda captures nothing, so it adds no lifetime to look
    // after.
    provider.provide<UpdateProfileBloc>([operations] {
        return callingTheApi<UpdateProfileBloc>(
            operations, [](const QString& phone) { return FormValidator::isPhoneValid(phone); });
    });
    // This machine and the next have separate types and so separate entries: each keeps its own
    // state, and a lookup of one does not give the other.
    provider.provide<FolderLevelCoursesBloc>(
        [operations] { return callingTheApi<FolderLevelCoursesBloc>(operations); });
    provider.provide<SubFolderCoursesBloc>(
        [operations] { return callingTheApi<SubFolderCoursesBloc>(operations); });
    provider.provide<FreePaidCourseBloc>(
        [operations] { return callingTheApi<FreePaidCourseBloc>(operations); });
    // The helper handed on here is the same object on whose client `Quilo` sets its session-expiry
    // hook. Building a machine on a helper made on the spot would break that link to the root's
    // own helper.
    provider.provide<PaidCoursesBloc>([operations] { return callingTheApi<PaidCoursesBloc>(operations); });
    provider.provide<LinkedCoursesBloc>(
        [operations] { return callingTheApi<LinkedCoursesBloc>(operations); });
    provider.provide<InstructorsBloc>([operations] { return callingTheApi<InstructorsBloc>(operations); });
    provider.provide<FolderCourseContentBloc>(
        [operations] { return callingTheApi<FolderCourseContentBloc>(operations); });
    provider.provide<CourseDemoBloc>([operations] { return callingTheApi<CourseDemoBloc>(operations); });
    // The content screens make their own folder machines; the root keeps one of each all the same.
    provider.provide<FolderInitialContentBloc>(
        [operations] { return callingTheApi<FolderInitialContentBloc>(operations); });
    provider.provide<SubFolderContentBloc>(
        [operations] { return callingTheApi<SubFolderContentBloc>(operations); });
    provider.provide<SecondaryHomeBloc>(
        [operations] { return callingTheApi<SecondaryHomeBloc>(operations); });
    provider.provide<RecordedPlayerBloc>(
        [operations] { return callingTheApi<RecordedPlayerBloc>(operations); });
    // No helper goes in, so there is nothing for a deleter to keep alive and `make_shared` is
    // enough. If such a machine comes to need the API, switch it to `callingTheApi`: passing
    // `*operations` to `make_shared` would leave it with a reference that can outlive the helper.
    provider.provide<PdfOnPlayerBloc>([] { return std::make_shared<PdfOnPlayerBloc>(); });
    provider.provide<OnPlayerControlsBloc>([] { return std::make_shared<OnPlayerControlsBloc>(); });
    provider.provide<VideoTimestampBloc>(
        [operations] { return callingTheApi<VideoTimestampBloc>(operations); });
    provider.provide<VideoShortsBloc>([operations] { return callingTheApi<VideoShortsBloc>(operations); });
    provider.provide<TestPaperBloc>([operations] { return callingTheApi<TestPaperBloc>(operations); });
    provider.provide<EndTestAttemptBloc>(
        [operations] { return callingTheApi<EndTestAttemptBloc>(operations); });
    provider.provide<QuestionNumberBloc>([] { return std::make_shared<QuestionNumberBloc>(); });
    // Registered ahead of the OMR attempt, whose factory looks this machine up. Without this entry
    // that lookup would have no timer to find.
    provider.provide<OmrTestTimerBloc>([] { return std::make_shared<OmrTestTimerBloc>(); });
    // `root` is a bare pointer to the provider that receives this factory. Do not hand the factory
    // to anything that may outlive that provider.
    provider.provide<OmrTestBloc>([operations, root = &provider] {
        // The attempt reads the countdown's per-question seconds: the timer lives as long.
        auto timer = root->get<OmrTestTimerBloc>();
        // `callingTheApi` would keep just the helper, and this constructor takes references to two
        // objects, so the deleter is written out with both captured. If the root lets go of its
        // timer while a handler still holds the attempt, the timer stays until the attempt has
        // been deleted. A further dependency passed by reference needs a place in this capture
        // list too.
        return std::shared_ptr<OmrTestBloc>(new OmrTestBloc(*operations, *timer),
                                            [operations, timer](OmrTestBloc* machine) { delete machine; });
    });
    provider.provide<SubjectiveTestAttemptBloc>(
        [operations] { return callingTheApi<SubjectiveTestAttemptBloc>(operations); });
    provider.provide<TestTermsBloc>([operations] { return callingTheApi<TestTermsBloc>(operations); });
    provider.provide<SubjectiveSubmissionBloc>(
        [operations] { return callingTheApi<SubjectiveSubmissionBloc>(operations); });
    // This machine and the two after it are built without the helper, unlike the test paper
    // machine above, so they add no owner to it and may outlive it.
    provider.provide<IsAttemptedBloc>([] { return std::make_shared<IsAttemptedBloc>(); });
    provider.provide<TranslationQuestionBloc>([] { return std::make_shared<TranslationQuestionBloc>(); });
    provider.provide<SavedQuestionsBloc>([] { return std::make_shared<SavedQuestionsBloc>(); });
    provider.provide<DailyQuizBloc>([operations] { return callingTheApi<DailyQuizBloc>(operations); });
    provider.provide<CurrentAffairsBloc>(
        [operations] { return callingTheApi<CurrentAffairsBloc>(operations); });
    provider.provide<DashboardBloc>([operations] { return callingTheApi<DashboardBloc>(operations); });
    provider.provide<AppCategoryBloc>([operations] { return callingTheApi<AppCategoryBloc>(operations); });
    provider.provide<TestSeriesBloc>([operations] { return callingTheApi<TestSeriesBloc>(operations); });
    provider.provide<TestpassBloc>([operations] { return callingTheApi<TestpassBloc>(operations); });
    // The two test maker machines come from one header but are registered one by one, since an
    // entry covers a single type.
    provider.provide<TestMakerHomeBloc>(
        [operations] { return callingTheApi<TestMakerHomeBloc>(operations); });
    provider.provide<TestMakerSectionsBloc>(
        [operations] { return callingTheApi<TestMakerSectionsBloc>(operations); });
    provider.provide<PurchasedCourseBloc>(
        [operations] { return callingTheApi<PurchasedCourseBloc>(operations); });
    provider.provide<TimetableVideoBloc>(
        [operations] { return callingTheApi<TimetableVideoBloc>(operations); });
    provider.provide<FeaturedClassesBloc>(
        [operations] { return callingTheApi<FeaturedClassesBloc>(operations); });
    provider.provide<FreeCoursesBloc>([operations] { return callingTheApi<FreeCoursesBloc>(operations); });
    provider.provide<QuickLinksBloc>([operations] { return callingTheApi<QuickLinksBloc>(operations); });
    provider.provide<PedometerBloc>([operations] { return callingTheApi<PedometerBloc>(operations); });
    provider.provide<StocksBloc>([operations] { return callingTheApi<StocksBloc>(operations); });
    provider.provide<OrvallisDashboardBloc>(
        [operations] { return callingTheApi<OrvallisDashboardBloc>(operations); });
    // Takes no helper, so creating this machine does not by itself give it a way to the API.
    provider.provide<NotificationBloc>([] { return std::make_shared<NotificationBloc>(); });
    provider.provide<StudyMaterialsBloc>(
        [operations] { return callingTheApi<StudyMaterialsBloc>(operations); });
    provider.provide<Notes2Bloc>([operations] { return callingTheApi<Notes2Bloc>(operations); });
    provider.provide<Notes2PdfsBloc>([operations] { return callingTheApi<Notes2PdfsBloc>(operations); });
    provider.provide<DynamicNotesBloc>([operations] { return callingTheApi<DynamicNotesBloc>(operations); });
    provider.provide<AudioBloc>([operations] { return callingTheApi<AudioBloc>(operations); });
    provider.provide<BonusEpisodesCubit>(
        [operations] { return callingTheApi<BonusEpisodesCubit>(operations); });
    // The test catalogue: the tests of a series, messenger groups, and two machines kept for
    // screens that do not load through them yet.
    provider.provide<TestTitleBloc>([operations] { return callingTheApi<TestTitleBloc>(operations); });
    provider.provide<TelegramBloc>([operations] { return callingTheApi<TelegramBloc>(operations); });
    provider.provide<MockTestBloc>([operations] { return callingTheApi<MockTestBloc>(operations); });
    provider.provide<LiveTestTitlesBloc>(
        [operations] { return callingTheApi<LiveTestTitlesBloc>(operations); });
    // The raised hand of a live class: its request control and its call bar share one machine.
    provider.provide<HandRaiseBloc>([] { return std::make_shared<HandRaiseBloc>(); });
    // The community: doubts, help, photo doubts, feed, blogs, reviews, counselling, job alerts.
    provider.provide<DoubtBloc>([operations] { return callingTheApi<DoubtBloc>(operations); });
    provider.provide<HelpBloc>([operations] { return callingTheApi<HelpBloc>(operations); });
    provider.provide<AskDoubtBloc>([operations] { return callingTheApi<AskDoubtBloc>(operations); });
    provider.provide<ViewAnswerBloc>([operations] { return callingTheApi<ViewAnswerBloc>(operations); });
    provider.provide<FeedBloc>([operations] { return callingTheApi<FeedBloc>(operations); });
    provider.provide<BlogsBloc>([operations] { return callingTheApi<BlogsBloc>(operations); });
    provider.provide<TestimonialBloc>([operations] { return callingTheApi<TestimonialBloc>(operations); });
    provider.provide<CounsellingBloc>([operations] { return callingTheApi<CounsellingBloc>(operations); });
    provider.provide<JobAlertsBloc>([operations] { return callingTheApi<JobAlertsBloc>(operations); });
    // The download machines are registered by their own class, which gets the provider but not the
    // helper. Look there, not in this list, when one of them is missing from a lookup.
    DownloadCubits::provideInto(provider);
    // The sign-in's later steps find the API operations here.
    provider.provideValue<NetworkHelper>(operations);
}

}  // namespace app
