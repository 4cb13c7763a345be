#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "app/blocs/free_courses/free_course_subject_bloc.h"
#include "app/models/free_course_topic_data.h"
#include "platform/bloc/subscription.h"

namespace app {

class StatePane;

// The classes of one free-class chapter, under an app bar without a title: documents ("PDF") as
// PDF cards, anything else as a video card. Its own state machine loads the whole chapter when
// the screen is made.
class FreeCourseRecorded : public QWidget {
    Q_OBJECT

public:
    FreeCourseRecorded(FreeCourseTopicData topic, QString examId, QString subjectId,
                       QWidget* parent = nullptr);
    ~FreeCourseRecorded() override;

    StatePane* pane() const { return m_pane; }
    const std::vector<QWidget*>& rows() const { return m_rows; }

    // The row of one item: a PDF card for a document, unlocked (free classes need no purchase)
    // and without a course; else a recorded video card.
    static QWidget* rowFor(const FreeCourseRecordedData& item);

private:
    void apply(const FreeCourseSubjectState& state);

    FreeCourseTopicData m_topic;
    QString m_examId;
    QString m_subjectId;
    std::shared_ptr<FreeCourseSubjectBloc> m_bloc;
    platform::Subscription m_subscription;
    StatePane* m_pane = nullptr;
    std::vector<QWidget*> m_rows;
};

}  // namespace app
