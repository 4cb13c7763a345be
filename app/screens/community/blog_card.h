#pragma once

#include <QWidget>

#include "app/models/blog_data.h"

namespace app {

// One blog post; a tap opens its page inside the app, when it has one.
class BlogCard : public QWidget {
    Q_OBJECT

public:
    explicit BlogCard(BlogData blog, QWidget* parent = nullptr);

    const BlogData& blog() const { return m_blog; }
    void open();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    BlogData m_blog;
};

}  // namespace app
