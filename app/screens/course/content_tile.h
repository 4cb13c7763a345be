#pragma once

#include <QFrame>
#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "app/models/all_course_data.h"
#include "app/models/course_record_data.h"

class QLabel;
class QPushButton;

namespace app {

class ImageBuilder;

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

    // Which widgets a tile of `item` is made of: tiles of one shape can take each other's items.
    static QString shapeOf(const CourseRecordData& item, const AllCourseData& course,
                           const std::vector<std::string>& completedIds, bool subFolder);
    // Shows `item` in this tile, made for another item of the same course and level; false (the
    // tile unchanged) when the item's shape differs.
    bool bind(CourseRecordData item, std::vector<std::string> completedIds);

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
    // A line whose text `text` gives from the tile's item, again for each new item.
    QLabel* textLine(std::function<QString()> text, QWidget* parent,
                     std::optional<QColor> colour = std::nullopt, bool bold = false);
    static QString folderCounts(const CourseRecordData& item);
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
    QString m_shape;
    QLabel* m_title = nullptr;
    std::vector<std::pair<QLabel*, std::function<QString()>>> m_texts;
    ImageBuilder* m_picture = nullptr;
    std::function<QString()> m_pictureLink;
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
