/*
 * Lets a tester type a topic and subscribe the push layer to it. The button starts subscribe() as
 * a detached task, which waits for the push layer and then reports the outcome in a dialog. The
 * page may be closed in between, so the task guards its pointer to it.
 */
#include "app/screens/firebase/notification_testing_screen.h"

#include <QPointer>
#include <QVBoxLayout>

#include "app/firebase/cloud_services.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/label_with_input.h"
#include "app/ui/primary_button.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/cloud/database_error.h"
#include "platform/cloud/push_messaging.h"

namespace app {

NotificationTestingScreen::NotificationTestingScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NotificationTestingScreen"));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 20, 20, 20);
    m_input = new LabelWithInput({.icon = AssetHelper::notificationIconImage(),
                                  .label = QStringLiteral("Custom Subscription topic"),
                                  .input = {.hintText = QStringLiteral("Enter subscription topic here .."),
                                            .keyboardType = KeyboardType::text}},
                                 body);
    column->addWidget(m_input);
    m_button = new PrimaryButton(
        {.onPressed =
             [this] { platform::fireAndForget(subscribe(), QStringLiteral("test topic subscription")); },
         .text = QStringLiteral("Subscribe")},
        body);
    column->addWidget(m_button);
    column->addStretch();

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(new CustomScaffold({.body = body, .backgroundColor = Qt::white}, this));
}

QCoro::Task<> NotificationTestingScreen::subscribe() {
    QPointer<NotificationTestingScreen> self = this;
    // Read before the wait, so the message names the topic actually sent even if the field is
    // edited meanwhile.
    const QString topic = m_input->field()->text();
    // Both outcomes are gathered here and shown after the try block, because C++ forbids co_await
    // inside a catch handler.
    QString message;
    try {
        co_await CloudServices::instance().push().subscribeToTopic(topic);
        message = QStringLiteral("Successfully subscribed to ") + topic;
    } catch (const platform::DatabaseError& error) {
        message = QStringLiteral("Error => ") + error.message();
    }
    // A page closed during the request gets no dialog.
    if (self) co_await UIHelper::showDialogMessage(self, message);
}

}  // namespace app
