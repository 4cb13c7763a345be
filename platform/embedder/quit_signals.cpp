#include "platform/embedder/quit_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

int pipeEnds[2] = {-1, -1};  // [0] read by the event loop, [1] written by the handler

void onSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a quit that has not been read.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

void setHandlers() {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t quitting;
    sigemptyset(&quitting);
    for (const int number : {SIGTERM, SIGINT}) {
        ::sigaction(number, &action, nullptr);
        sigaddset(&quitting, number);
    }
    // The engine may block them on the thread it started on.
    ::pthread_sigmask(SIG_UNBLOCK, &quitting, nullptr);
}

}  // namespace

void QuitSignals::install() {
    if (installed()) {
        reinstall();
        return;
    }
    auto* application = QCoreApplication::instance();
    if (!application || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeEnds) != 0) return;
    ::fcntl(pipeEnds[1], F_SETFL, ::fcntl(pipeEnds[1], F_GETFL) | O_NONBLOCK);
    auto* notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, application);
    QObject::connect(notifier, &QSocketNotifier::activated, application, [] {
        char bytes[16];
        [[maybe_unused]] const ssize_t read = ::read(pipeEnds[0], bytes, sizeof bytes);
        QCoreApplication::quit();
    });
    setHandlers();
}

void QuitSignals::reinstall() {
    if (installed()) setHandlers();
}

bool QuitSignals::installed() { return pipeEnds[0] >= 0; }

}  // namespace platform
