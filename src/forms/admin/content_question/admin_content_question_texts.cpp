/*
 * Moves rich text between three tabbed editors and the places that keep it. When a tab changes,
 * its handler scrapes the editor for the tab being left, fills it for the new tab and then records
 * the new index. Instruction texts are written straight into mQuestion, while the pre, post and
 * feedback texts wait in members of the form. The scrape methods take no text while mShowing is
 * set or mShownQuestionNum is 0, so text that is still being loaded is not mistaken for an edit.
 */
#include "forms/admin/content_question/admin_content_question.h"

#include "forms/admin/content_question/content_question_logging_p.h"
#include "forms/admin/content_question/content_question_styles.h"
#include "widget/html/html_editor.h"

#include "ui_admin_content_question.h"

#include <QtCore/QMetaEnum>

namespace {

// E has to be registered with Qt's meta-object system, for example by Q_ENUM, or fromType() does
// not compile.
template <typename E>
const char *textsTabKey(E index)
{
    const char *key = QMetaEnum::fromType<E>().valueToKey(int(index));
    // valueToKey() returns null for a number that no enumerator has; the "?" keeps the null
    // pointer out of the log stream.
    return key ? key : "?";
}

} // namespace

void TAdminContentQuestion::tabInstruction_currentChanged(int index)
{
    // The scrape picks the field to write from mTabInstruction, which still names the tab being
    // left. If the new index were stored first, text typed under instructions would end up in
    // instructions2.
    scrapeInstructionHtml();
    showInstructionTab(index);
    mTabInstruction = TabInstructionIndexes(index);
    ui->htmlEditor->setFocus();
}

void TAdminContentQuestion::tabTextSingle_currentChanged(int index)
{
    scrapeTextSingleHtml();
    showTextSingleTab(index);
    // Stored last, so that the scrape above still sees the old tab and edited pre text reaches
    // mTextSinglePre.
    mTabTextSingle = TabTextSingleIndexes(index);
    ui->textSingleEdit->setFocus();
}

void TAdminContentQuestion::tabFeedback_currentChanged(int index)
{
    scrapeFeedbackHtml();
    showFeedbackTab(index);
    mTabFeedback = TabFeedbackIndexes(index);
    ui->editorFeedback->setFocus();
}

// Without a question the editor is filled with an empty text. The method leaves mTabInstruction
// alone, so a caller that switches tabs has to update it afterwards.
void TAdminContentQuestion::showInstructionTab(int index)
{
    switch (TabInstructionIndexes(index)) {
    case TabInstructionIndexes::instructions:
        ui->htmlEditor->setHtml(mQuestion ? mQuestion->instructions.text() : QString(), topicInstructionsStyle);
        ui->instructionsSpacing->show();
        ui->instructionsSpacingBelow->setValue(mSpacingInstruct);
        break;
    case TabInstructionIndexes::instructions2:
        ui->htmlEditor->setHtml(mQuestion ? mQuestion->instructions2.text() : QString(), topicInstructionsStyle);
        ui->instructionsSpacing->show();
        ui->instructionsSpacingBelow->setValue(mSpacingInstruct2);
        break;
    case TabInstructionIndexes::extended:
        ui->htmlEditor->setHtml(mQuestion ? mQuestion->questionText.text() : QString(), topicInstructionsStyle);
        // The extended text has no spacing of its own. The box is hidden and set to 0, and
        // scrapeInstructionHtml() does not read it on this tab.
        ui->instructionsSpacing->hide();
        ui->instructionsSpacingBelow->setValue(0);
        break;
    default:
        ui->htmlEditor->setHtml(QString(), topicInstructionsStyle);
        break;
    }
}

void TAdminContentQuestion::showTextSingleTab(int index)
{
    switch (TabTextSingleIndexes(index)) {
    case TabTextSingleIndexes::pre:
        ui->textSingleEdit->setHtml(mTextSinglePre, QString());
        break;
    case TabTextSingleIndexes::post:
        ui->textSingleEdit->setHtml(mTextSinglePost, QString());
        break;
    default:
        ui->textSingleEdit->setHtml(QString(), QString());
        break;
    }
}

void TAdminContentQuestion::showFeedbackTab(int index)
{
    switch (TabFeedbackIndexes(index)) {
    case TabFeedbackIndexes::correct:
        ui->editorFeedback->setHtml(mFeedbackCorrect, QString());
        break;
    case TabFeedbackIndexes::incorrect:
        ui->editorFeedback->setHtml(mFeedbackIncorrect, QString());
        break;
    default:
        ui->editorFeedback->setHtml(QString(), QString());
        break;
    }
}

void TAdminContentQuestion::scrapeInstructionHtml()
{
    qCDebug(lcAdminContentQuestion) << "scrapeInstructionHtml:"
                                    << "showing" << mShowing << "shown" << mShownQuestionNum << "tab"
                                    << textsTabKey(mTabInstruction);
    if (mShownQuestionNum == 0) {
        qCDebug(lcAdminContentQuestion) << "scrapeInstructionHtml: ignored - called with mShownQuestionNum = 0";
        return;
    }
    if (mShowing || !mQuestion)
        return;
    // The spacing is read before the tests for editing, so it is kept even when the text is
    // unmodified or read-only. It goes into form members and does not mark the question modified.
    if (mTabInstruction == TabInstructionIndexes::instructions)
        mSpacingInstruct = ui->instructionsSpacingBelow->value();
    else if (mTabInstruction == TabInstructionIndexes::instructions2)
        mSpacingInstruct2 = ui->instructionsSpacingBelow->value();
    // The instruction texts are the question's own fields, changed only while it may be changed.
    if (!mEditable || ui->htmlEditor->isReadonly() || !ui->htmlEditor->isModified())
        return;
    TTranslatedStringBase *field = nullptr;
    switch (mTabInstruction) {
    case TabInstructionIndexes::instructions:
        field = &mQuestion->instructions;
        break;
    case TabInstructionIndexes::instructions2:
        field = &mQuestion->instructions2;
        break;
    case TabInstructionIndexes::extended:
        field = &mQuestion->questionText;
        break;
    default:
        return;
    }
    const QString html = ui->htmlEditor->bodyHtml();
    // An editor can count as modified and still hold the stored text, for example after a letter
    // is typed and deleted. Comparing first keeps such a question from being marked modified.
    if (field->text() != html) {
        field->setText(html);
        mQuestion->setModified();
    }
}

void TAdminContentQuestion::scrapeTextSingleHtml()
{
    qCDebug(lcAdminContentQuestion) << "scrapeTextSingleHtml:"
                                    << "showing" << mShowing << "shown" << mShownQuestionNum << "tab"
                                    << textsTabKey(mTabTextSingle);
    if (mShownQuestionNum == 0) {
        qCDebug(lcAdminContentQuestion) << "scrapeTextSingleHtml: ignored - called with mShownQuestionNum = 0";
        return;
    }
    // Only form members are written below, so mEditable is not tested and mQuestion is not marked
    // modified here.
    if (mShowing || ui->textSingleEdit->isReadonly() || !ui->textSingleEdit->isModified())
        return;
    if (mTabTextSingle == TabTextSingleIndexes::pre)
        mTextSinglePre = ui->textSingleEdit->bodyHtml();
    else if (mTabTextSingle == TabTextSingleIndexes::post)
        mTextSinglePost = ui->textSingleEdit->bodyHtml();
}

void TAdminContentQuestion::scrapeFeedbackHtml()
{
    qCDebug(lcAdminContentQuestion) << "scrapeFeedbackHtml:"
                                    << "showing" << mShowing << "shown" << mShownQuestionNum << "tab"
                                    << textsTabKey(mTabFeedback);
    if (mShownQuestionNum == 0) {
        qCDebug(lcAdminContentQuestion) << "scrapeFeedbackHtml: ignored - called with mShownQuestionNum = 0";
        return;
    }
    if (mShowing || ui->editorFeedback->isReadonly() || !ui->editorFeedback->isModified())
        return;
    // Both members are also emptied by updateFeedbackVisibility() when the question type offers no
    // feedback.
    if (mTabFeedback == TabFeedbackIndexes::correct)
        mFeedbackCorrect = ui->editorFeedback->bodyHtml();
    else if (mTabFeedback == TabFeedbackIndexes::incorrect)
        mFeedbackIncorrect = ui->editorFeedback->bodyHtml();
}
