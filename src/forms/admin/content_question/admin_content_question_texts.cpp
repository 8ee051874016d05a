#include "forms/admin/content_question/admin_content_question.h"

#include "ui_admin_content_question.h"

void TAdminContentQuestion::tabInstruction_currentChanged(int index) { Q_UNUSED(index) }
void TAdminContentQuestion::tabTextSingle_currentChanged(int index) { Q_UNUSED(index) }
void TAdminContentQuestion::tabFeedback_currentChanged(int index) { Q_UNUSED(index) }
void TAdminContentQuestion::showInstructionTab(int index) { Q_UNUSED(index) }
void TAdminContentQuestion::showTextSingleTab(int index) { Q_UNUSED(index) }
void TAdminContentQuestion::showFeedbackTab(int index) { Q_UNUSED(index) }
void TAdminContentQuestion::scrapeInstructionHtml() {}
void TAdminContentQuestion::scrapeTextSingleHtml() {}
void TAdminContentQuestion::scrapeFeedbackHtml() {}
QString TAdminContentQuestion::questionTextValue(const QString &extended, const QString &additional) { return extended + additional; }
void TAdminContentQuestion::splitQuestionText(const QString &stored, QString &extended, QString &additional) { extended = stored; additional.clear(); }
QString TAdminContentQuestion::extendedInstructions() const { return {}; }
QString TAdminContentQuestion::additionalInstructions() const { return {}; }
void TAdminContentQuestion::setInstructionTexts(const QString &extended, const QString &additional) { Q_UNUSED(extended) Q_UNUSED(additional) }
