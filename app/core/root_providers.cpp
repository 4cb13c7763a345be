#include "app/core/root_providers.h"

#include "platform/bloc/bloc_provider.h"

#include "app/blocs/authentication/authentication_bloc.h"
#include "app/blocs/catalogue/folder_level_courses_bloc.h"
#include "app/blocs/dashboard/dashboard_bloc.h"
#include "app/blocs/catalogue/free_paid_course_bloc.h"
#include "app/blocs/catalogue/sub_folder_courses_bloc.h"
#include "app/blocs/otp_authentication/otp_authentication_bloc.h"
#include "app/blocs/test_run/end_test_attempt_bloc.h"
#include "app/blocs/test_run/is_attempted_bloc.h"
#include "app/blocs/test_run/question_number_bloc.h"
#include "app/blocs/test_run/test_paper_bloc.h"
#include "app/blocs/test_run/translation_question_bloc.h"
#include "app/blocs/tiles/secondary_home_bloc.h"

namespace app {

void RootProviders::registerAll(platform::BlocProvider& provider,
                                const std::shared_ptr<NetworkHelper>& networkHelper) {
    // Each factory keeps the NetworkHelper alive as long as the state machine it makes.
    const std::shared_ptr<NetworkHelper> operations = networkHelper;
    provider.provide<AuthenticationBloc>([operations] {
        auto bloc = std::make_shared<AuthenticationBloc>(*operations);
        // The login check starts with the state machine: its first lookup (the splash) asks.
        bloc->add(IsUserLoggedIn{});
        return bloc;
    });
    provider.provide<OtpAuthenticationBloc>(
        [operations] { return std::make_shared<OtpAuthenticationBloc>(*operations); });
    provider.provide<FolderLevelCoursesBloc>(
        [operations] { return std::make_shared<FolderLevelCoursesBloc>(*operations); });
    provider.provide<SubFolderCoursesBloc>(
        [operations] { return std::make_shared<SubFolderCoursesBloc>(*operations); });
    provider.provide<FreePaidCourseBloc>(
        [operations] { return std::make_shared<FreePaidCourseBloc>(*operations); });
    provider.provide<SecondaryHomeBloc>(
        [operations] { return std::make_shared<SecondaryHomeBloc>(*operations); });
    provider.provide<TestPaperBloc>([operations] { return std::make_shared<TestPaperBloc>(*operations); });
    provider.provide<EndTestAttemptBloc>(
        [operations] { return std::make_shared<EndTestAttemptBloc>(*operations); });
    provider.provide<QuestionNumberBloc>([] { return std::make_shared<QuestionNumberBloc>(); });
    provider.provide<IsAttemptedBloc>([] { return std::make_shared<IsAttemptedBloc>(); });
    provider.provide<TranslationQuestionBloc>([] { return std::make_shared<TranslationQuestionBloc>(); });
    provider.provide<DashboardBloc>([operations] { return std::make_shared<DashboardBloc>(*operations); });
    // The sign-in's later steps find the API operations here.
    provider.provideValue<NetworkHelper>(operations);
}

}  // namespace app
