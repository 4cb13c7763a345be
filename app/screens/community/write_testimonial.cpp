/*
 * Collects a star rating and a text and hands them to TestimonialBloc. post() only checks the text
 * and sends the event; the outcome comes back as a state in apply(), which clears the form after
 * success and leaves it alone after a failure. The chosen rating lives in m_rating, which the star
 * bar keeps up to date through its callback.
 */
#include "app/screens/community/write_testimonial.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/helpers/ui_helper.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/primary_button.h"
#include "app/ui/rating_bar.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {

WriteTestimonial::WriteTestimonial(QWidget* parent) : QWidget(parent) {
    setObjectName(u"WriteTestimonial"_qs);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(15, 30, 15, 15);
    column->setSpacing(30);
    // The bar starts at 0, the same as m_rating, so the two agree before the first tap.
    m_stars = new RatingBar({.rating = 0,
                             .starSize = 40,
                             .spacing = 4,
                             .readOnly = false,
                             .onRatingUpdate = [this](double rating) { m_rating = rating; }});
    column->addWidget(m_stars, 0, Qt::AlignHCenter);
    m_review = new QPlainTextEdit;
    m_review->setObjectName(u"reviewBox"_qs);
    m_review->setPlaceholderText(u"Write your review"_qs);
    // Tab moves on to the Post button instead of typing a tab into the review.
    m_review->setTabChangesFocus(true);
    // Room for five lines of the current font plus 12 px: a line spacing of 20 gives 112.
    m_review->setFixedHeight(m_review->fontMetrics().lineSpacing() * 5 + 12);
    m_review->setStyleSheet(u"background:#f0f0f0;border:1px solid #ddd;"_qs);
    column->addWidget(m_review);
    auto* postButton =
        new PrimaryButton({.onPressed = [this] { post(); }, .text = u"Post"_qs, .isFullWidth = true});
    postButton->setObjectName(u"postButton"_qs);
    column->addWidget(postButton);
    column->addStretch(1);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new CustomScaffold(
        {.body = body, .title = u"Testimonials"_qs, .backgroundColor = QColor(0xF5, 0xF5, 0xF5)}, this));
    m_bloc = platform::BlocProvider::lookup<TestimonialBloc>(this);
    m_subscription = m_bloc->listen([this](const TestimonialState& state) { apply(state); });
}

void WriteTestimonial::post() {
    const QString text = m_review->toPlainText();
    // Trimming is only for this test, so a review of spaces or line breaks is refused, while an
    // accepted one is sent just as typed.
    if (text.trimmed().isEmpty()) {
        UIHelper::showMessage(this, u"Review cannot be empty"_qs);
        return;
    }
    UIHelper::hideKeyboard();
    m_bloc->add(AddTestimonialEvent{text, m_rating});
}

void WriteTestimonial::apply(const TestimonialState& state) {
    if (const auto* failed = std::get_if<TestimonialFailedState>(&state)) {
        UIHelper::showMessage(this, failed->message);
    } else if (std::holds_alternative<TestimonialSubmittedState>(state)) {
        // The number and the drawn stars are separate copies, so both are reset; otherwise the
        // next post could send a rating the bar no longer shows.
        m_rating = 0;
        m_stars->setRating(0);
        m_review->clear();
        // The form is already empty when the dialog is started, and nothing here waits for it to
        // close.
        platform::fireAndForget(UIHelper::showSuccessDialog(this, u"Successfully submitted!"_qs),
                                u"WriteTestimonial.success"_qs);
    }
}

}  // namespace app
