#pragma once

#include <QTest>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/ui/navigator.h"

namespace testing_support {

// Every way a student asks to go back from a page: the keyboard rule's keys and button, and the
// back arrow of an app bar.
struct BackRequest {
    const char* name;
    std::function<void(QWidget* page)> send;
};

inline std::vector<BackRequest> backRequests() {
    return {
        {"Escape", [](QWidget* page) { QTest::keyClick(page, Qt::Key_Escape); }},
        {"Alt+Left", [](QWidget* page) { QTest::keyClick(page, Qt::Key_Left, Qt::AltModifier); }},
        {"mouse back button",
         [](QWidget* page) { QTest::mouseClick(page, Qt::BackButton, {}, QPoint(5, 5)); }},
        {"back arrow",
         [](QWidget* page) {
             if (auto* navigator = platform::Navigator::of(page)) navigator->maybePop();
         }},
    };
}

}  // namespace testing_support
