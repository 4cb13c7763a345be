#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace app {

// The pieces the client flavors' welcome screens share: their pictures, their texts of several
// styled parts, their buttons, and the way into the sign-in flow.
class ClientWelcomeParts {
public:
    ClientWelcomeParts() = delete;

    // One part of a styled text: plain, bold or in a colour of its own.
    struct TextPart {
        QString text;
        bool bold = false;
        std::optional<QColor> color;
    };

    // The client's picture: "assets/images/flavors/" + the flavor's alias + `file` (which begins
    // with "/"), or a fixed path; the UI kit's stand-in where the artwork is not shipped.
    static QPixmap flavorPicture(const QString& file, const QSize& size = {});
    static QPixmap picture(const QString& path, const QSize& size = {});

    // `parts` as rich text.
    static QString html(const std::vector<TextPart>& parts);
    // A word-wrapped label of `parts` in `pixelSize`, `weight` and `color`, aligned as asked.
    static QLabel* styledText(const std::vector<TextPart>& parts, int pixelSize, int weight,
                              const QColor& color, Qt::Alignment alignment, QWidget* parent);

    // A flat button of `height` with rounded `radius` corners in the look of `css` (background,
    // colour and border declarations), running `onPressed`.
    static QPushButton* button(const QString& text, int height, int radius, const QString& css,
                               std::function<void()> onPressed, QWidget* parent);
    // A white panel with top corners rounded at `radius`, for the lower part of a welcome screen.
    static QWidget* roundedTopPanel(int radius, QWidget* parent);
    // The gold gradient of the Plimsworth buttons, left to right.
    static QString goldGradient();

    // Pushes a plain sign-in screen above `from` (which stays below it), or one with the given
    // heading and note.
    static void openSignIn(QWidget* from, QWidget* heading = nullptr, QWidget* note = nullptr);
};

}  // namespace app
