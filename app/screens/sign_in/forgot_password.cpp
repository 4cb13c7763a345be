/*
 * Lays a caption and a flat red button in one row; a click hands moveTo a factory that builds the
 * password reset screen.
 */
#include "app/screens/sign_in/forgot_password.h"

#include "app/helpers/page_route.h"
#include "app/screens/sign_in/reset_password.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace app {

ForgotPassword::ForgotPassword(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    // No margins of its own, so the form that holds the row decides the spacing around it.
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(u"Forgot Password?"_qs, this));
    m_reset = new QPushButton(u"Reset"_qs, this);
    m_reset->setFlat(true);
    m_reset->setCursor(Qt::PointingHandCursor);
    m_reset->setStyleSheet(QStringLiteral("QPushButton { color: red; border: none; font-weight: 600; }"));
    connect(m_reset, &QPushButton::clicked, this, [this] {
        moveTo(
            this, [] { return new ResetPassword(); }, u"ResetPassword"_qs);
    });
    row->addWidget(m_reset);
}

}  // namespace app
