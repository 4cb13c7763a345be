/*
 * Lays out the overview of a scored OMR attempt: one card with the score, time, accuracy and
 * counts and, if the model allows it, buttons for its documents. The constructor does this from
 * counts worked out by the caller and from the model's fields. The question PDF and the video open
 * straight from their buttons, while a solution PDF goes through chooseSolutionPdf(), whose dialog
 * closes and then hands the chosen link to the caller's callback.
 */
#include "app/screens/test_result/omr_result_overview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QVBoxLayout>

#include "app/helpers/asset_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/test_result/result_card.h"
#include "app/screens/test_result/result_openers.h"
#include "app/screens/test_result/result_rules.h"
#include "app/ui/primary_button.h"
#include "app/ui/vertical_scroll_area.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlays.h"

namespace app {

namespace {

// An absent text and an empty one both become an empty string, so callers need only isEmpty() to
// decide whether a document exists.
QString omrText(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(""));
}

// The label doubles as part of the row's object name, as in "detail_Correct Answers", and the
// figure inside is named "value", so each count can be found by name.
QWidget* omrDetailRow(const QString& picture, const QString& label, const QString& value, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(u"detail_"_qs + label);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    auto* icon = new QLabel(row);
    icon->setPixmap(AssetHelper::pixmap(AssetHelper::fixedPath(picture), {24, 24}));
    layout->addWidget(icon);
    layout->addWidget(ResultCard::text(label, row, 15), 1);
    auto* number = ResultCard::text(value, row, 15, true);
    number->setObjectName(u"value"_qs);
    layout->addWidget(number);
    return row;
}

// The caption is also the object name, so changing the wording changes the name the button is
// found by.
PrimaryButton* omrButton(const QString& caption, std::function<void()> action, QWidget* parent) {
    auto* button = new PrimaryButton({.onPressed = std::move(action), .text = caption}, parent);
    button->setObjectName(caption);
    return button;
}

}  // namespace

OmrResultOverview::OmrResultOverview(std::int64_t correct, std::int64_t incorrect, std::int64_t unattempted,
                                     const TestOmrModel& model,
                                     std::function<void(const QString&)> openSolution, QWidget* parent)
    : QWidget(parent), m_model(model), m_openSolution(std::move(openSolution)) {
    setObjectName(u"OmrResultOverview"_qs);
    m_score = result_rules::omrScoreText(model.positiveMarks, model.negativeMarks, correct, incorrect);
    m_time = u"Time Taken "_qs + UIHelper::formatDuration(result_rules::omrSecondsTaken(model), true);
    m_accuracy = result_rules::omrAccuracyText(correct, incorrect);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    auto* card = new ResultCard(content);
    auto* heading = ResultCard::heading(u"Your Score"_qs, card);
    heading->setAlignment(Qt::AlignCenter);
    card->column()->addWidget(heading);
    auto* score = ResultCard::text(m_score, card, 34, true, QColor(0x16, 0x6B, 0xF5));
    score->setObjectName(u"omrScore"_qs);
    score->setAlignment(Qt::AlignCenter);
    card->column()->addWidget(score);
    for (const QString& line : {u"Out of "_qs + QString::fromStdString(model.marks), m_time, m_accuracy}) {
        auto* label = ResultCard::text(line, card, 14);
        label->setAlignment(Qt::AlignCenter);
        card->column()->addWidget(label);
    }
    card->column()->addWidget(omrDetailRow(u"questions.png"_qs, u"Total Questions"_qs,
                                           QString::fromStdString(model.questions), card));
    card->column()->addWidget(
        omrDetailRow(u"correct_questions.png"_qs, u"Correct Answers"_qs, QString::number(correct), card));
    card->column()->addWidget(
        omrDetailRow(u"time_remaining.png"_qs, u"Incorrect Answers"_qs, QString::number(incorrect), card));
    card->column()->addWidget(
        omrDetailRow(u"info.png"_qs, u"Unattempted Answers"_qs, QString::number(unattempted), card));

    // An absent showSolutions does not equal "1", so it hides all the document buttons, the
    // question PDF included.
    if (model.showSolutions == std::optional<std::string>("1")) {
        auto* documents = new QHBoxLayout;
        if (!model.pdfUrl.empty())
            documents->addWidget(omrButton(
                u"Question PDF"_qs,
                [this] {
                    // The handler runs after the constructor has returned, so it reads m_model,
                    // the widget's own copy, and not the `model` reference.
                    result_openers::openPdf(
                        this, QString::fromStdString(m_model.pdfUrl), QString::fromStdString(m_model.title),
                        QString::fromStdString(m_model.id), QString::fromStdString(m_model.saveFlag));
                },
                card));
        // One link is enough for the button to appear; the dialog sorts out which of the two
        // exist.
        if (!omrText(model.solutionPdf).isEmpty() || !omrText(model.solutionPdf2).isEmpty())
            documents->addWidget(omrButton(
                u"Solution PDF"_qs, [this] { chooseSolutionPdf(); }, card));
        card->column()->addLayout(documents);
        if (!omrText(model.solutionsVideo).isEmpty())
            card->column()->addWidget(omrButton(
                u"Solution Video"_qs,
                [this] { result_openers::openVideo(this, omrText(m_model.solutionsVideo)); }, card));
    }
    column->addWidget(card);
    column->addStretch();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VerticalScrollArea(content, this));
}

// Asks which solution to open, with one button for each link that is present, even when there is
// only one. Without a navigator for this widget nothing is shown.
void OmrResultOverview::chooseSolutionPdf() {
    platform::Navigator* navigator = platform::Navigator::of(this);
    if (!navigator) return;
    auto* dialog = new QWidget;
    dialog->setObjectName(u"openPdfDialog"_qs);
    dialog->setStyleSheet(u"#openPdfDialog { background: white; border-radius: 12px; }"_qs);
    dialog->setMinimumWidth(280);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(20, 20, 20, 20);
    column->addWidget(ResultCard::heading(u"Open PDF"_qs, dialog));
    // These pointers turn null if the overview or the navigator is destroyed while the dialog is
    // open, and the handlers test them before use.
    QPointer<OmrResultOverview> self(this);
    QPointer<platform::Navigator> nav(navigator);
    // Makes the click handler for one link. The link is held by value, since the temporary string
    // passed in is gone by the time of the click.
    const auto choice = [self, nav, dialog](QString link) {
        return [self, nav, dialog, link] {
            // The dialog is popped before the callback runs, so that a page the callback pushes is
            // not the one removed. The topRoute() test keeps pop() from taking away another route
            // when the dialog is no longer on top.
            if (nav && nav->topRoute() == dialog) nav->pop();
            if (self && self->m_openSolution) self->m_openSolution(link);
        };
    };
    if (!omrText(m_model.solutionPdf).isEmpty())
        column->addWidget(omrButton(u"View Solution"_qs, choice(omrText(m_model.solutionPdf)), dialog));
    if (!omrText(m_model.solutionPdf2).isEmpty())
        column->addWidget(omrButton(u"View Solution 2"_qs, choice(omrText(m_model.solutionPdf2)), dialog));
    // Nothing here waits for the dialog's result, as the button handlers do all the work.
    platform::fireAndForget(platform::showDialog(*navigator, dialog, true, u"OpenPdfDialog"_qs),
                            u"OpenPdfDialog"_qs);
}

}  // namespace app
