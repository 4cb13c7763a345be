#pragma once

#include <QWidget>

#include "app/models/feed_data.h"

namespace app {

// One post of a feed; a tap opens what its "item_type" names.
class FeedCard : public QWidget {
    Q_OBJECT

public:
    FeedCard(FeedData post, bool sharing, QWidget* parent = nullptr);

    const FeedData& post() const { return m_post; }
    // Opens the post's target from `context`, as a tap on its card does.
    static void open(QWidget* context, const FeedData& post);
    // What the share icon copies.
    static QString shareText();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    FeedData m_post;
};

}  // namespace app
