#include "forms/admin/content_question/admin_content_question.h"

#include "ui_admin_content_question.h"

#include <QtGui/QCloseEvent>

bool TAdminContentQuestion::saveQuestion() { return true; }
bool TAdminContentQuestion::hasWritesPending() const { return false; }
bool TAdminContentQuestion::favouritePending() const { return false; }
bool TAdminContentQuestion::validateForClose(QCloseEvent *event) { Q_UNUSED(event) return true; }
void TAdminContentQuestion::showUsageWarning() {}
void TAdminContentQuestion::stopSound() {}
void TAdminContentQuestion::closeEvent(QCloseEvent *event) { TAdminForm::closeEvent(event); }
void TAdminContentQuestion::paintEvent(QPaintEvent *event) { TAdminForm::paintEvent(event); }
