#pragma once

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

namespace app {

// What the sign-in screens share once a sign-in has succeeded.
class SignInFlow {
public:
    SignInFlow() = delete;

    // Runs the post-sign-in steps and puts the screen they end on in place of every route. A
    // screen that is gone by then opens nothing. Failures reach the caller.
    static QCoro::Task<> enterApp(QPointer<QWidget> context);
};

}  // namespace app
