/*
 * Lays out the test-pass offer and reports the student's choice by popping the route with true or
 * false.
 */
#include "app/screens/payment/testpass_payment_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/ui/image_builder.h"
#include "app/ui/primary_button.h"
#include "app/ui/secondary_button.h"
#include "platform/ui/navigator.h"

namespace app {

TestpassPaymentDialog::TestpassPaymentDialog(const TestPassRemoteConfig& config, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"TestpassPaymentDialog"_qs);
    // An unset value is read as "null", so just the exact text "1" makes the pass compulsory; "0",
    // "true" or nothing at all keeps the Skip button.
    const bool mandatory = config.TEST_PASS_MANDATORY.value_or("null") == "1";
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    ImageBuilder::Params picture;
    // An unset picture is handed on as nullopt rather than as an empty text.
    picture.photo = config.TEST_PASS_IMAGE
                        ? std::optional<QString>(QString::fromStdString(*config.TEST_PASS_IMAGE))
                        : std::nullopt;
    picture.aspectRatio = 1.0;
    auto* image = new ImageBuilder(std::move(picture), this);
    image->setObjectName(u"testPassImage"_qs);
    column->addWidget(image);
    auto* row = new QHBoxLayout;
    if (!mandatory) {
        SecondaryButton::Params skip;
        skip.text = u"Skip"_qs;
        skip.onPressed = [this] { close(false); };
        auto* skipButton = new SecondaryButton(std::move(skip), this);
        skipButton->setObjectName(u"skipTestPass"_qs);
        row->addWidget(skipButton);
    }
    // The stretch pushes the add button to the right edge, whether or not Skip stands on the left.
    row->addStretch(1);
    PrimaryButton::Params add;
    add.text = mandatory ? u"Continue"_qs : u"Add"_qs;
    add.onPressed = [this] { close(true); };
    auto* addButton = new PrimaryButton(std::move(add), this);
    addButton->setObjectName(u"addTestPass"_qs);
    row->addWidget(addButton);
    column->addLayout(row);
}

// The name hides QWidget::close(), so a call without an argument does not compile on this class.
// Outside a navigator nothing happens and the widget stays.
void TestpassPaymentDialog::close(bool add) {
    if (auto* navigator = platform::Navigator::of(this)) navigator->pop(add);
}

}  // namespace app
