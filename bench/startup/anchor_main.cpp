// The anchor of the start-up benchmark: an empty Qt Widgets program that opens one window and
// says "first-frame" once that window has been painted, then ends.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {
class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        if (m_painted) return;
        m_painted = true;
        std::fputs("first-frame\n", stdout);
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }

private:
    bool m_painted = false;
};
}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    Window window;
    window.resize(1280, 800);
    window.show();
    return application.exec();
}
