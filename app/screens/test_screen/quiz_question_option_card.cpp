/*
 * Draws one answer option in a look fixed at construction and reports left clicks through a
 * callback. The card never changes its own state: to show the result of a tap, its owner builds
 * new cards with another status. look() turns status and isCorrectOption into one of three looks,
 * and the constructor takes colours, mark and text colour from it.
 */
#include "app/screens/test_screen/quiz_question_option_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include "app/helpers/asset_helper.h"
#include "app/ui/image_builder.h"
#include "app/ui/question/test_html_widget_selector.h"

namespace app {

QuizQuestionOptionCard::QuizQuestionOptionCard(Params params, QWidget* parent)
    : QFrame(parent), m_params(std::move(params)) {
    setObjectName(u"QuizQuestionOptionCard"_qs);
    setMinimumHeight(60);
    setCursor(Qt::PointingHandCursor);
    const QString kind = look();
    const bool chosen = m_params.status != u"0"_qs;
    QString fill = u"#F1F1F1"_qs, border = u"#E0E0E0"_qs, textColour = u"#757575"_qs;
    if (kind == u"correct"_qs) {
        fill = u"#E8F5E9"_qs;
        border = u"#2E7D32"_qs;
        // The correct option turns green even when it was not tapped, but its text does so just
        // for a tapped one, which sets a right choice apart from a revealed answer.
        textColour = chosen ? u"#2E7D32"_qs : u"#757575"_qs;
    } else if (kind == u"wrong"_qs) {
        fill = u"#FFEBEE"_qs;
        border = u"#C62828"_qs;
        textColour = u"#C62828"_qs;
    }
    setStyleSheet(
        u"#QuizQuestionOptionCard { background: %1; border: 1px solid %2; border-radius: 8px; }"_qs.arg(
            fill, border));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    auto* mark = new QLabel(this);
    mark->setObjectName(u"optionMark"_qs);
    if (kind == u"wrong"_qs) {
        mark->setPixmap(AssetHelper::pixmap(AssetHelper::close(), {20, 20}));
    } else {
        mark->setText(kind == u"correct"_qs ? u"\u2714"_qs : u"\u25CB"_qs);
        mark->setStyleSheet(kind == u"correct"_qs ? u"color: #2E7D32; font-size: 18px;"_qs
                                                  : u"color: #9E9E9E; font-size: 18px;"_qs);
    }
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(mark, 0, Qt::AlignTop);
    QWidget* content = nullptr;
    if (m_params.text.isEmpty()) {
        ImageBuilder::Params picture;
        picture.photo = m_params.image;
        picture.fit = BoxFit::contain;
        picture.height = 80;
        content = new ImageBuilder(picture, this);
    } else {
        TestHtmlWidgetSelector::Params html;
        html.html = m_params.text;
        html.textColor = QColor(textColour);
        content = new TestHtmlWidgetSelector(std::move(html), this);
    }
    // Mouse events pass through the content, so a click on the text or picture reaches the card's
    // own mouseReleaseEvent.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget* child : content->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(content, 1);
}

// Correct is tested first and wins over the status. If option 2 is right and 3 was tapped, card 2
// has status "0" but is "correct", card 3 has status "2" and is "wrong", and the rest are "plain".
QString QuizQuestionOptionCard::look() const {
    if (m_params.isCorrectOption || m_params.status == u"1"_qs) return u"correct"_qs;
    if (m_params.status == u"2"_qs) return u"wrong"_qs;
    return u"plain"_qs;
}

void QuizQuestionOptionCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_params.onTap) m_params.onTap();
}

}  // namespace app
