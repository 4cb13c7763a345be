#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

namespace app {

class NetworkHelper;

// What the sign-in screens share once a sign-in has succeeded, and how they find the API.
class SignInFlow {
public:
    SignInFlow() = delete;

    // The app's API operations for `context`'s screen: a NetworkHelper provided above it (tests
    // provide one), else the root component's. Throws std::logic_error when there is none.
    static std::shared_ptr<NetworkHelper> network(const QWidget* context);

    // Runs the post-sign-in steps and puts the screen they give in place of every route. A
    // screen that is gone by then opens nothing. Failures reach the caller.
    static QCoro::Task<> enterApp(QPointer<QWidget> context);
};

}  // namespace app
