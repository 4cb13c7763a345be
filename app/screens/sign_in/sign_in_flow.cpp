#include "app/screens/sign_in/sign_in_flow.h"

#include "app/api/network_helper.h"
#include "app/core/quilo.h"
#include "app/helpers/page_route.h"
#include "app/helpers/style_helper.h"
#include "platform/bloc/bloc_provider.h"

#include <stdexcept>

namespace app {

std::shared_ptr<NetworkHelper> SignInFlow::network(const QWidget* context) {
    try {
        return platform::BlocProvider::lookup<NetworkHelper>(context);
    } catch (const std::logic_error&) {
    }
    for (const QObject* object = context; object; object = object->parent()) {
        if (const auto* root = qobject_cast<const Quilo*>(object)) return root->networkHelper();
    }
    throw std::logic_error("no API operations for the sign-in screens");
}

QCoro::Task<> SignInFlow::enterApp(QPointer<QWidget> context) {
    const std::shared_ptr<NetworkHelper> operations = network(context);
    QWidget* next = co_await StyleHelper::handlePostAuthenticationFlow(*operations);
    if (!context) {
        delete next;
        co_return;
    }
    moveTo(context, next, {.clearRoute = true});
}

}  // namespace app
