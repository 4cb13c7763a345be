#include "app/core/root_providers.h"

#include "platform/bloc/bloc_provider.h"

#include "app/blocs/authentication/authentication_bloc.h"
#include "app/blocs/catalogue/folder_level_courses_bloc.h"
#include "app/blocs/dashboard/dashboard_bloc.h"
#include "app/blocs/catalogue/free_paid_course_bloc.h"
#include "app/blocs/catalogue/sub_folder_courses_bloc.h"
#include "app/blocs/otp_authentication/otp_authentication_bloc.h"
#include "app/blocs/player/pdf_on_player_bloc.h"
#include "app/blocs/player/recorded_player_bloc.h"
#include "app/blocs/player/video_timestamp_bloc.h"
#include "app/blocs/test_run/end_test_attempt_bloc.h"
#include "app/blocs/test_run/is_attempted_bloc.h"
#include "app/blocs/test_run/question_number_bloc.h"
#include "app/blocs/test_run/test_paper_bloc.h"
#include "app/blocs/test_run/translation_question_bloc.h"
#include "app/blocs/tiles/secondary_home_bloc.h"

namespace app {
namespace {

// A state machine that calls the API, holding the NetworkHelper until the machine itself goes: a
// handler still running when the root is torn down keeps the machine, and so its helper, alive.
template <class Machine>
std::shared_ptr<Machine> callingTheApi(const std::shared_ptr<NetworkHelper>& operations) {
    return std::shared_ptr<Machine>(new Machine(*operations),
                                    [operations](Machine* machine) { delete machine; });
}

}  // namespace

void RootProviders::registerAll(platform::BlocProvider& provider,
                                const std::shared_ptr<NetworkHelper>& networkHelper) {
    // Each machine keeps the NetworkHelper alive as long as it lives.
    const std::shared_ptr<NetworkHelper> operations = networkHelper;
    provider.provide<AuthenticationBloc>([operations] {
        auto bloc = callingTheApi<AuthenticationBloc>(operations);
        // The login check starts with the state machine: its first lookup (the splash) asks.
        bloc->add(IsUserLoggedIn{});
        return bloc;
    });
    provider.provide<OtpAuthenticationBloc>(
        [operations] { return callingTheApi<OtpAuthenticationBloc>(operations); });
    provider.provide<FolderLevelCoursesBloc>(
        [operations] { return callingTheApi<FolderLevelCoursesBloc>(operations); });
    provider.provide<SubFolderCoursesBloc>(
        [operations] { return callingTheApi<SubFolderCoursesBloc>(operations); });
    provider.provide<FreePaidCourseBloc>(
        [operations] { return callingTheApi<FreePaidCourseBloc>(operations); });
    provider.provide<SecondaryHomeBloc>(
        [operations] { return callingTheApi<SecondaryHomeBloc>(operations); });
    provider.provide<RecordedPlayerBloc>(
        [operations] { return callingTheApi<RecordedPlayerBloc>(operations); });
    provider.provide<PdfOnPlayerBloc>([] { return std::make_shared<PdfOnPlayerBloc>(); });
    provider.provide<VideoTimestampBloc>(
        [operations] { return callingTheApi<VideoTimestampBloc>(operations); });
    provider.provide<TestPaperBloc>([operations] { return callingTheApi<TestPaperBloc>(operations); });
    provider.provide<EndTestAttemptBloc>(
        [operations] { return callingTheApi<EndTestAttemptBloc>(operations); });
    provider.provide<QuestionNumberBloc>([] { return std::make_shared<QuestionNumberBloc>(); });
    provider.provide<IsAttemptedBloc>([] { return std::make_shared<IsAttemptedBloc>(); });
    provider.provide<TranslationQuestionBloc>([] { return std::make_shared<TranslationQuestionBloc>(); });
    provider.provide<DashboardBloc>([operations] { return callingTheApi<DashboardBloc>(operations); });
    // The sign-in's later steps find the API operations here.
    provider.provideValue<NetworkHelper>(operations);
}

}  // namespace app
