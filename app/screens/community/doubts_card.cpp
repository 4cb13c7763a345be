/*
 * Lays out one doubt as a column: author row, optional teacher name, text, optional picture and a
 * divider. Both the `Pressable` callback and the left-button release end in `openComments()`,
 * which hands the stored doubt to a new comments screen.
 */
#include "app/screens/community/doubts_card.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/blocs/community/doubt_bloc.h"
#include "app/helpers/page_route.h"
#include "app/screens/community/add_comments.h"
#include "app/screens/community/doubt_parts.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/pressable.h"

namespace app {

DoubtsCard::DoubtsCard(DoubtData doubt, QString signedInUserId, QWidget* parent)
    : QWidget(parent), m_doubt(std::move(doubt)) {
    setObjectName(u"DoubtsCard"_qs);
    setCursor(Qt::PointingHandCursor);
    platform::Pressable::attach(this, [this] { openComments(); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 0);
    std::function<void()> remove;
    // For another student's doubt `remove` stays an empty function, and the author row then shows
    // no delete icon.
    if (QString::fromStdString(m_doubt.userId) == signedInUserId) {
        const QString id = QString::fromStdString(m_doubt.id);
        // The bloc is looked up at the click, not here: during construction the card may not have
        // a parent yet.
        remove = [this, id] { platform::BlocProvider::lookup<DoubtBloc>(this)->add(DeleteDoubt{id}); };
    }
    column->addWidget(
        DoubtParts::authorRow(QString::fromStdString(m_doubt.userName), m_doubt.datetime, remove));
    const QString teacher = QString::fromStdString(m_doubt.teacherName);
    // A name of spaces alone counts as absent and leaves no empty line.
    if (!teacher.trimmed().isEmpty()) {
        auto* label = new QLabel(teacher);
        label->setObjectName(u"teacherName"_qs);
        label->setStyleSheet(u"color:grey;font-size:12px;"_qs);
        column->addWidget(label);
    }
    auto* text = new QLabel(QString::fromStdString(m_doubt.doubt));
    text->setObjectName(u"doubtText"_qs);
    text->setWordWrap(true);
    // A `QLabel` otherwise guesses the format, and a doubt that contains tags would be rendered as
    // markup.
    text->setTextFormat(Qt::PlainText);
    text->setStyleSheet(u"font-weight:bold;"_qs);
    column->addWidget(text);
    if (!m_doubt.image.empty()) column->addWidget(DoubtParts::picture(QString::fromStdString(m_doubt.image)));
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(u"color:#e0e0e0;"_qs);
    column->addWidget(divider);
}

void DoubtsCard::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the card, after dragging away, cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) openComments();
    QWidget::mouseReleaseEvent(event);
}

void DoubtsCard::openComments() { moveTo(this, new AddComments(m_doubt)); }

}  // namespace app
