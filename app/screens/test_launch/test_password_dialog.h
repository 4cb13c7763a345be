#pragma once

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace app {

class InputField;

// Asks for a test's password. "Submit" closes it with true when the typed text, trimmed, is the
// deciphered password; otherwise it says "Invalid Password" and stays for another try. A tap
// outside closes it, which counts as false. Neither password is ever logged.
class TestPasswordDialog : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kInvalid = "Invalid Password";

    explicit TestPasswordDialog(QString encipheredPassword, QWidget* parent = nullptr);

    InputField* field() const { return m_field; }
    void submit();

    // Shows the dialog over the navigator of `context`; false when it was closed or there is none.
    static QCoro::Task<bool> show(QWidget* context, QString encipheredPassword);

private:
    QString m_enciphered;
    InputField* m_field = nullptr;
};

}  // namespace app
