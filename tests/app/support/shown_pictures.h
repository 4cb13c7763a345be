#pragma once

#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>
#include <QVariant>
#include <vector>

namespace testing_support {

// The sizes of the pictures a rich-text document holds for its images, as the document itself
// answers for them (a name it could not load answers nothing and is left out).
inline std::vector<QSize> shownPictureSizes(QTextDocument* document) {
    std::vector<QSize> sizes;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat()) continue;
            const QVariant resource =
                document->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()));
            QImage picture;
            if (resource.userType() == QMetaType::QImage)
                picture = resource.value<QImage>();
            else if (resource.userType() == QMetaType::QPixmap)
                picture = resource.value<QPixmap>().toImage();
            else if (resource.userType() == QMetaType::QByteArray)
                picture = QImage::fromData(resource.toByteArray());
            if (!picture.isNull()) sizes.push_back(picture.size());
        }
    }
    return sizes;
}

}  // namespace testing_support
