#include "app/screens/test_run/view_result_dialog_box.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/models/json_read.h"
#include "app/screens/screen_registry.h"
#include "app/ui/primary_button.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlays.h"

namespace app {

namespace {

bool resultDeclared(const nlohmann::ordered_json& test) {
    const nlohmann::ordered_json* value = json::member(test, "show_result");
    return !(value && !value->is_null() && json::textForm(*value) == "0");
}

}  // namespace

ViewResultDialogBox::ViewResultDialogBox(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"ViewResultDialogBox"_qs);
    setStyleSheet(u"ViewResultDialogBox { background: white; border-radius: 12px; }"_qs);
    setMinimumWidth(320);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(16);
    const bool declared = resultDeclared(m_params.testTitleData);
    auto* text = new QLabel(QString::fromUtf8(declared ? kEnded : kNotDeclared), this);
    text->setObjectName(u"resultGatewayText"_qs);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    const QString caption = declared ? u"VIEW RESULT"_qs : u"Dismiss"_qs;
    auto* button = new PrimaryButton({.onPressed =
                                          [this, declared] {
                                              if (declared)
                                                  viewResult();
                                              else
                                                  closeWithTest();
                                          },
                                      .text = caption,
                                      .isFullWidth = true},
                                     this);
    button->setObjectName(caption);
    column->addWidget(button);
}

void ViewResultDialogBox::viewResult() {
    platform::Navigator* navigator = platform::Navigator::of(this);
    if (!navigator) return;
    QVariantMap args{{u"testId"_qs, QString::fromStdString(m_params.testId)},
                     {u"testSeriesId"_qs, QString::fromStdString(m_params.testSeriesId)},
                     {u"testSubjectId"_qs, QString::fromStdString(m_params.testSubjectId)}};
    closeWithTest();
    ScreenRegistry::open(navigator, u"TestResult"_qs, args);
}

void ViewResultDialogBox::closeWithTest() {
    platform::Navigator* navigator = platform::Navigator::of(this);
    if (!navigator) return;
    const QPointer<QWidget> test = m_params.testScreen;
    if (navigator->topRoute() == this) navigator->pop();
    // The paper is submitted: nothing is left to do on it.
    if (!test || !navigator->contains(test)) return;
    if (navigator->topRoute() == test)
        navigator->pop();
    else
        test->deleteLater();
}

void ViewResultDialogBox::open(QWidget* context, Params params) {
    platform::Navigator* navigator = platform::Navigator::of(context);
    if (!navigator) navigator = platform::Navigator::global();
    if (!navigator) return;
    auto* dialog = new ViewResultDialogBox(std::move(params));
    platform::fireAndForget(platform::showDialog(*navigator, dialog, false, u"ViewResultDialogBox"_qs),
                            u"ViewResultDialogBox"_qs);
}

}  // namespace app
