#pragma once

#include <QWidget>

#include "app/models/add_doubt_comment_data.h"

namespace app {

// One comment of a doubt; only the student's own comment offers removal.
class AddDoubtCommentCard : public QWidget {
    Q_OBJECT

public:
    AddDoubtCommentCard(AddDoubtCommentData comment, QString signedInUserId, QWidget* parent = nullptr);

    const AddDoubtCommentData& comment() const { return m_comment; }

private:
    AddDoubtCommentData m_comment;
};

}  // namespace app
