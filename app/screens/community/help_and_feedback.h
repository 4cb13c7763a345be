#pragma once

#include <QWidget>
#include <memory>

#include "app/blocs/community/help_bloc.h"
#include "platform/bloc/subscription.h"

class QComboBox;
class QPlainTextEdit;

namespace app {

class InputField;
class Loading;

// The help form: name, e-mail, phone, the kind of issue and a description, checked in that
// order of messages before anything is sent.
class HelpAndFeedback : public QWidget {
    Q_OBJECT

public:
    explicit HelpAndFeedback(QWidget* parent = nullptr);

    InputField* nameField() const { return m_name; }
    InputField* emailField() const { return m_email; }
    InputField* phoneField() const { return m_phone; }
    QPlainTextEdit* reasonBox() const { return m_reason; }
    QComboBox* issuePicker() const { return m_issue; }
    bool helpRequested() const { return m_helpRequested; }
    void submit();

    // The first message the form's values earn, none when they may be sent.
    static std::optional<QString> validationMessage(const QString& email, const QString& phone,
                                                    const QString& name, const QString& reason,
                                                    const QString& issue);

private:
    void apply(const HelpState& state);

    std::shared_ptr<HelpBloc> m_bloc;
    platform::Subscription m_subscription;
    InputField* m_name = nullptr;
    InputField* m_email = nullptr;
    InputField* m_phone = nullptr;
    QComboBox* m_issue = nullptr;
    QPlainTextEdit* m_reason = nullptr;
    Loading* m_loader = nullptr;
    bool m_helpRequested = false;
};

}  // namespace app
