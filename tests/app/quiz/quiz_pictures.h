#pragma once

#include <QDir>
#include <QSize>
#include <QString>
#include <chrono>
#include <gtest/gtest.h>

#include "platform/ui/navigator.h"
#include "platform/ui/responsive.h"
#include "tests/support/test_helpers.h"

namespace quiz_pictures {

// Saves what `nav` shows at the phone and the tablet size into the artefacts' "quizzes" folder,
// for people to look at; the navigator goes back to the phone size.
inline void take(platform::Navigator& nav, const QString& name) {
    const QString folder = testing_support::artefactDir(QStringLiteral("quizzes"));
    QDir().mkpath(folder);
    for (const QSize size : {QSize(390, 844), QSize(834, 1194)}) {
        platform::Responsive::instance().setOverrideSize(size);
        nav.resize(size);
        testing_support::spin(std::chrono::milliseconds(600));  // past the page's slide-in
        const QString file = folder + u'/' + name + u'-' + QString::number(size.width()) + u'x' +
                             QString::number(size.height()) + QStringLiteral(".png");
        EXPECT_TRUE(nav.grab().save(file)) << file.toStdString();
    }
    platform::Responsive::instance().clearOverrideSize();
    nav.resize(390, 844);
}

}  // namespace quiz_pictures
