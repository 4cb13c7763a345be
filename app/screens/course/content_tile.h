#pragma once

#include <QFrame>
#include <QString>
#include <string>
#include <vector>

#include "app/models/all_course_data.h"
#include "app/models/course_record_data.h"

class QPushButton;

namespace app {

// One row of a course's content lists: the item's picture, its title and a line made for its
// kind. Whether the item is released and locked is decided once, when the tile is made; a tap on
// a released, open item goes to the content dispatcher, on a locked one shows the purchase
// message. An enciphered video id is deciphered once per tile and kept in memory only.
class ContentTile : public QFrame {
    Q_OBJECT

public:
    bool released() const { return m_released; }
    bool locked() const { return m_locked; }
    // The texts the tile shows, in order, for tests and pictures.
    QStringList shownTexts() const;
    // The tile's buttons by caption ("Watch   ", "Attempt test", ...), else null.
    QPushButton* button(const QString& caption) const;
    // Whether a mark is shown: "lock", "play", "watched", "studyMaterial", "pdf".
    bool showsMark(const QString& mark) const;

    // What a tap on the whole row does.
    void tap();
    // Opens the item's first (1) or second (2) PDF in the viewer.
    void openPdf(int which);

protected:
    ContentTile(CourseRecordData item, AllCourseData course, std::vector<std::string> completedIds,
                bool subFolder, QWidget* parent);

    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makeThumbnail();
    QWidget* makeSubTitle();
    QWidget* makeVideoSubTitle();
    void addMark(QWidget* row, const QString& mark);
    bool guardLock();
    void watch();
    void attemptTest();
    void attemptQuiz();
    void openStudyMaterial();
    void openPdfOptions();

    CourseRecordData m_item;
    AllCourseData m_course;
    std::vector<std::string> m_completedIds;
    bool m_subFolder;
    bool m_released;
    bool m_locked;
    QString m_kind;
    QStringList m_marks;
};

// A row of a course's first level (and of its demo list).
class FolderCourseContentTile : public ContentTile {
    Q_OBJECT

public:
    FolderCourseContentTile(CourseRecordData item, AllCourseData course,
                            std::vector<std::string> completedIds = {}, QWidget* parent = nullptr);
};

// A row of a sub-folder; adds "Attempted" under an attempted subjective test.
class SubFolderContentTile : public ContentTile {
    Q_OBJECT

public:
    SubFolderContentTile(CourseRecordData item, AllCourseData course,
                         std::vector<std::string> completedIds = {}, QWidget* parent = nullptr);
};

}  // namespace app
