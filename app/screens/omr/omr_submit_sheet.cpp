/*
 * Asks for confirmation before an OMR test is submitted, showing values the caller has already
 * formatted. open() builds the sheet and puts it on a navigator; the button runs confirm(), which
 * closes the sheet and then calls the caller's callback. The sheet itself neither changes the
 * attempt nor talks to a bloc.
 */
#include "app/screens/omr/omr_submit_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "app/helpers/asset_helper.h"
#include "app/ui/primary_button.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlays.h"

namespace app {
namespace {

QWidget* sheetRow(const QString& icon, const QString& label, const QString& value, const QString& name,
                  QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    auto* picture = new QLabel(row);
    picture->setPixmap(AssetHelper::pixmap(icon, QSize(28, 28)));
    line->addWidget(picture);
    line->addSpacing(10);
    // The stretch gives the label all spare width, which pushes the value to the right edge.
    line->addWidget(new QLabel(label, row), 1);
    auto* shown = new QLabel(value, row);
    shown->setObjectName(name);
    shown->setStyleSheet(u"font-weight: bold;"_qs);
    line->addWidget(shown);
    return row;
}

}  // namespace

OmrSubmitSheet::OmrSubmitSheet(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"OmrSubmitSheet"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        u"#OmrSubmitSheet { background: white; border-top-left-radius: 16px;"
        u" border-top-right-radius: 16px; }"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);
    auto* title = new QLabel(u"Submit Test"_qs, this);
    title->setStyleSheet(u"font-weight: bold; font-size: 18px;"_qs);
    column->addWidget(title);
    column->addWidget(new QLabel(u"Are you sure you want to end this test?"_qs, this));
    column->addWidget(sheetRow(u"assets/images/time_remaining.png"_qs, u"Time Remaining"_qs,
                               m_params.timeRemaining, u"sheetTimeRemaining"_qs, this));
    column->addWidget(sheetRow(u"assets/images/questions.png"_qs, u"Total Questions"_qs, m_params.questions,
                               u"sheetTotalQuestions"_qs, this));
    column->addWidget(sheetRow(u"assets/images/correct_questions.png"_qs, u"Questions Answered"_qs,
                               m_params.answered, u"sheetQuestionsAnswered"_qs, this));
    // Takes up the spare height, so the button sits at the bottom when the sheet is taller than
    // its content.
    column->addStretch(1);
    auto* button = new PrimaryButton(
        {.onPressed = [this] { confirm(); }, .text = u"Submit Test"_qs, .isFullWidth = true}, this);
    button->setObjectName(u"sheetSubmitTest"_qs);
    column->addWidget(button);
}

void OmrSubmitSheet::confirm() {
    // Copied out first because popping can destroy this sheet and its m_params with it; after the
    // pop no member may be touched.
    std::function<void()> submit = m_params.submit;
    // The sheet goes first, so what the submission shows is not under it.
    if (auto* navigator = platform::Navigator::of(this); navigator && navigator->topRoute() == this)
        navigator->pop();
    if (submit) submit();
}

// Falls back to the global navigator if the context has none. With neither, it returns null, shows
// nothing and never calls the submit callback. The returned pointer is not an owner, so it must
// not be kept past the sheet's closing.
OmrSubmitSheet* OmrSubmitSheet::open(QWidget* context, Params params) {
    platform::Navigator* navigator = platform::Navigator::of(context);
    if (!navigator) navigator = platform::Navigator::global();
    if (!navigator) return nullptr;
    auto* sheet = new OmrSubmitSheet(std::move(params));
    // At least two fifths of the navigator's height, rounded down: 801 gives 320.
    sheet->setMinimumHeight(static_cast<int>(navigator->height() * 0.4));
    platform::fireAndForget(
        platform::showBottomSheet(*navigator, sheet, true, QString::fromLatin1(kRouteName)),
        QString::fromLatin1(kRouteName));
    return sheet;
}

}  // namespace app
