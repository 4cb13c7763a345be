#pragma once

#include <QColor>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QValidator;

namespace app {

enum class KeyboardType { text, number, phone, emailAddress, name, streetAddress, multiline, none };

// The text field of the app's forms. Without a keyboard kind it is a password field: its text
// starts hidden and an eye at its end shows and hides it.
class InputField : public QWidget {
    Q_OBJECT

public:
    struct Params {
        QString hintText;
        std::optional<KeyboardType> keyboardType;  // none: a password field
        bool capitalizeCharacters = false;         // coupon codes
        std::optional<int> maxLength;              // no counter is shown
        bool enabled = true;
        std::function<void()> onSubmitted;
        std::function<void(const QString&)> onChanged;
        QValidator* inputFormatter = nullptr;  // applied to every edit; the field owns it
        std::optional<QColor> cursorColor;
        std::optional<QString> errorText;  // empty: the error border without a message
        QString text;
    };

    explicit InputField(Params params, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return m_edit; }
    QString text() const { return m_edit->text(); }
    // Whether the text is hidden now (the field's one piece of state).
    bool enablePassword() const { return m_enablePassword; }
    // The eye at the end of a password field, or null.
    QAction* toggleAction() const { return m_toggle; }
    bool isInErrorState() const { return m_params.errorText.has_value(); }
    void setErrorText(std::optional<QString> errorText);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyPasswordState();
    void applyStyle();

    Params m_params;
    QLineEdit* m_edit = nullptr;
    QLabel* m_error = nullptr;
    QAction* m_toggle = nullptr;
    bool m_enablePassword = false;
};

}  // namespace app
