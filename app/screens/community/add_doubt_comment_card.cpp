/*
 * Lays out one comment under a doubt: the author row, the text and, when an address is given, the
 * picture. A removal goes to the DoubtBloc as a DeleteComment event; the card does not take itself
 * off the screen.
 */
#include "app/screens/community/add_doubt_comment_card.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/blocs/community/doubt_bloc.h"
#include "app/screens/community/doubt_parts.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

AddDoubtCommentCard::AddDoubtCommentCard(AddDoubtCommentData comment, QString signedInUserId, QWidget* parent)
    : QWidget(parent), m_comment(std::move(comment)) {
    setObjectName(u"AddDoubtCommentCard"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    // Stays empty for another user's comment, and authorRow then adds no delete button. The bloc
    // is looked up at the click, not while the card is being built.
    std::function<void()> remove;
    if (QString::fromStdString(m_comment.userId) == signedInUserId) {
        const QString id = QString::fromStdString(m_comment.id);
        remove = [this, id] { platform::BlocProvider::lookup<DoubtBloc>(this)->add(DeleteComment{id}); };
    }
    column->addWidget(
        DoubtParts::authorRow(QString::fromStdString(m_comment.userName), m_comment.datetime, remove));
    auto* text = new QLabel(QString::fromStdString(m_comment.comment));
    text->setObjectName(u"commentText"_qs);
    text->setWordWrap(true);
    // By default QLabel guesses the format and could render HTML found in a comment.
    text->setTextFormat(Qt::PlainText);
    text->setStyleSheet(u"color:#555;border-left:2px solid #ccc;padding-left:8px;"_qs);
    column->addWidget(text);
    if (!m_comment.image.empty())
        column->addWidget(DoubtParts::picture(QString::fromStdString(m_comment.image)));
}

}  // namespace app
