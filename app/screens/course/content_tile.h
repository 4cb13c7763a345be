#pragma once

#include <QFrame>
#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "app/models/all_course_data.h"
#include "app/models/course_record_data.h"

class QBoxLayout;

namespace app {

class RoundedPicture;

// One row of a course's content lists: the item's picture, its title and a line made for its
// kind. Whether the item is released and locked is decided once, when the tile is made; a tap on
// a released, open item goes to the content dispatcher, on a locked one shows the purchase
// message. An enciphered video id is deciphered once per tile and kept in memory only.
//
// The tile is one widget that paints its picture, texts, marks and buttons itself (a list paints
// every row it shows at each frame of a scroll): its layout places them where widgets of the same
// size hints would be, and the tile runs the presses, the hover and the keyboard focus of its
// buttons. Tab goes from the tile through its buttons, Return and Space press the one in focus.
class ContentTile : public QFrame {
    Q_OBJECT

public:
    ~ContentTile() override;

    bool released() const { return m_released; }
    bool locked() const { return m_locked; }
    // The texts the tile shows, in order, for tests and pictures.
    QStringList shownTexts() const;
    // Where the button of `caption` ("Watch   ", "Attempt test", ...; "studyMaterial" and "pdf"
    // for the two small ones) is painted, in the tile's coordinates; a null rectangle when the
    // tile has none.
    QRect buttonRect(const QString& caption) const;
    // Whether a mark is shown: "lock", "play", "watched", "studyMaterial", "pdf".
    bool showsMark(const QString& mark) const;
    // The caption of the button that has the keyboard focus within the tile, else empty.
    QString focusedButton() const;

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

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Part;

    Part* addPart(QBoxLayout* into, std::unique_ptr<Part> part, Qt::Alignment align = {});
    void makeThumbnail(QBoxLayout* row);
    // A line whose text `text` gives from the tile's item, again for each new item.
    void textLine(QBoxLayout* into, std::function<QString()> text,
                  std::optional<QColor> colour = std::nullopt, bool bold = false);
    static QString folderCounts(const CourseRecordData& item);
    void makeSubTitle(QBoxLayout* column);
    void makeVideoSubTitle(QBoxLayout* column);
    void addButton(QBoxLayout* into, const QString& caption, std::function<void()> action);
    void addToolButton(QBoxLayout* into, const QString& name, const QString& icon,
                       std::function<void()> action);
    // Measures the text parts for their texts again.
    void measureTexts();
    Part* buttonAt(const QPoint& point) const;
    std::vector<Part*> focusStops() const;
    void setFocusStop(int stop);
    void activate();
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
    std::vector<Part*> m_parts;  // in the order they were made; the layout owns them
    std::unique_ptr<RoundedPicture> m_picture;
    std::function<QString()> m_pictureLink;
    Part* m_hovered = nullptr;
    Part* m_pressed = nullptr;
    bool m_pressedInside = false;
    int m_focusStop = -1;  // the button with the focus within the tile; -1: the tile itself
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
