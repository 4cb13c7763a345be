#pragma once

#include <functional>

#include "app/screens/classic_course/card_frame.h"

namespace app {

// A subject tile: the picture fills the upper three quarters, the name (two lines at most) is
// centred below; a tap anywhere runs the action.
class SubjectCard : public CardFrame {
    Q_OBJECT

public:
    SubjectCard(const QString& picture, const QString& name, std::function<void()> onTap,
                QWidget* parent = nullptr);
    QString name() const { return m_name; }

private:
    QString m_name;
};

// A topic (and a concept, in its list look): a round 50 picture, the bold name and a forward
// arrow; in the grid look an 80 picture above the centred name.
class TopicCard : public CardFrame {
    Q_OBJECT

public:
    TopicCard(const QString& name, const QString& picture, std::function<void()> onTap, bool grid,
              QWidget* parent = nullptr);
    QString name() const { return m_name; }

private:
    QString m_name;
};

}  // namespace app
