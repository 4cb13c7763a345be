/*
 * Puts a question over a page that is about to be popped. ask() opens the dialog on the page's
 * navigator and refuses the pop at once; the answer comes later through the button handlers, which
 * pop the dialog and, for leaving, the page beneath it. ask() and shown() share one static
 * pointer, which keeps a second dialog from opening while the first still counts.
 */
#include "app/ui/leave_test_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "app/ui/primary_button.h"
#include "app/ui/secondary_button.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlays.h"

namespace app {

namespace {

// The QPointer turns null by itself when the dialog is destroyed, so nothing has to clear the
// slot.
QPointer<LeaveTestDialog>& shownSlot() {
    static QPointer<LeaveTestDialog> dialog;
    return dialog;
}

}  // namespace

// A dialog answered a moment ago lives on until its deferred delete: it no longer counts.
LeaveTestDialog* LeaveTestDialog::shown() {
    LeaveTestDialog* dialog = shownSlot().data();
    const platform::Navigator* navigator = platform::Navigator::of(dialog);
    return navigator && navigator->contains(dialog) ? dialog : nullptr;
}

bool LeaveTestDialog::ask(QWidget* page) {
    if (!page || shown()) return false;
    platform::Navigator* navigator = platform::Navigator::of(page);
    if (!navigator) return false;
    auto* dialog = new LeaveTestDialog(page);
    // An earlier dialog that is answered but not yet deleted may still be in the slot; shown() did
    // not count it, so it is simply overwritten.
    shownSlot() = dialog;
    // The result is not awaited: the button handlers act on the answer, so ask() returns while the
    // question is still open.
    platform::fireAndForget(platform::showDialog(*navigator, dialog, true, u"LeaveTestDialog"_qs),
                            u"LeaveTestDialog"_qs);
    return false;
}

LeaveTestDialog::LeaveTestDialog(QWidget* page) {
    setObjectName(u"LeaveTestDialog"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#LeaveTestDialog { background: white; border-radius: 12px; }"_qs);
    setMinimumWidth(340);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(20);
    auto* question = new QLabel(QString::fromUtf8(kQuestion), this);
    question->setObjectName(u"leaveQuestion"_qs);
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignCenter);
    column->addWidget(question);
    auto* row = new QHBoxLayout;
    auto* stay = new SecondaryButton({.onPressed =
                                          [this] {
                                              // Popping only while this dialog is on top keeps a
                                              // repeated click from taking away another route.
                                              if (auto* navigator = platform::Navigator::of(this);
                                                  navigator && navigator->topRoute() == this)
                                                  navigator->pop();
                                          },
                                      .text = QString::fromUtf8(kStay),
                                      .isFullWidth = true},
                                     this);
    stay->setObjectName(QString::fromUtf8(kStay));
    // The page can be destroyed while the question is open, so the handler holds it by a guarded
    // pointer and checks it before use.
    QPointer<QWidget> leaving(page);
    auto* leave = new PrimaryButton({.onPressed =
                                         [this, leaving] {
                                             // Kept in a local because it is needed again after
                                             // the dialog has been popped.
                                             platform::Navigator* navigator = platform::Navigator::of(this);
                                             if (navigator && navigator->topRoute() == this) navigator->pop();
                                             // Past the question: the page goes without asking again.
                                             if (!leaving || !navigator) return;
                                             // With the dialog gone the page is normally on top
                                             // and is popped. If another route is there, a pop
                                             // would remove that one instead, so the page itself
                                             // is deleted.
                                             if (navigator->topRoute() == leaving)
                                                 navigator->pop();
                                             else
                                                 leaving->deleteLater();
                                         },
                                     .text = QString::fromUtf8(kLeave),
                                     .isFullWidth = true},
                                    this);
    leave->setObjectName(QString::fromUtf8(kLeave));
    row->addWidget(stay, 1);
    row->addWidget(leave, 1);
    column->addLayout(row);
}

}  // namespace app
