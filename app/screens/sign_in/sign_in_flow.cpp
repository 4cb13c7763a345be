/*
 * Awaits the post-sign-in steps, then opens the next screen, unless the guarded context pointer
 * shows that its widget was destroyed meanwhile.
 */
#include "app/screens/sign_in/sign_in_flow.h"

#include "app/blocs/session/session_lifecycle.h"
#include "app/helpers/page_route.h"
#include "app/screens/screen_choice.h"

namespace app {

QCoro::Task<> SignInFlow::enterApp(QPointer<QWidget> context) {
    co_await SessionLifecycle::afterSignIn(context.data());
    if (!context) co_return;
    moveTo(context, ScreenChoice::postSignInScreen(), {.clearRoute = true});
}

}  // namespace app
