// How the grading editor shows one question of the attempt and takes the teacher's grade.

#include "forms/admin/pages/admin_grading_editor.h"

#include "application/course_runner/test_grading_runner.h"
#include "application/session/app_session.h"
#include "content/content_settings.h"
#include "content/course/records/course_entry_drill.h"
#include "content/music/duration.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "topics/drill/drill.h"
#include "topics/generic_drill/generic_drill_form.h"
#include "widget/value/table_widget.h"

#include "ui_admin_grading_editor.h"

#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>

namespace {

// A null item is accepted, so callers can pass on directly what the table returned.
void setItemAlignment(QTableWidgetItem *item, Qt::Alignment alignment)
{
    if (item)
        item->setTextAlignment(alignment);
}

} // namespace

// Serves two cases: no question passes the filter, and a task that is not loaded. Everything that
// could start an edit or play a sound is switched off, and showQuestion() has to switch each of
// these on again.
void TAdminGradingEditor::showEmptyState()
{
    // Clearing the boxes fires their change signals; the guard keeps them from counting as the
    // user's edits. The old value comes back when the method returns.
    const QScopedValueRollback<bool> showing(mShowing, true);
    // The message then goes to the position label, or to the entry label where the constructor has
    // hidden the position, as hidden text would tell the user nothing.
    for (QLabel *label : {ui->currentItem, ui->currentEntry, ui->currentQuestion, ui->currentStatus,
                          ui->currentAssessment})
        label->clear();
    (ui->currentItem->isHidden() ? ui->currentEntry : ui->currentItem)
        ->setText(tr("There are no questions matching the filter."));
    ui->btnRegrade->hide();
    ui->newMarks->setEnabled(false);
    ui->marksBound->hide();
    ui->remarks->setReadOnly(true);
    ui->privateRemarks->setReadOnly(true);
    for (QWidget *button : {static_cast<QWidget *>(ui->btnPlayQuestion), static_cast<QWidget *>(ui->btnPlayAnswer),
                            static_cast<QWidget *>(ui->btnPrev), static_cast<QWidget *>(ui->btnNext)})
        button->setEnabled(false);
    ui->qaTab->setCurrentWidget(ui->answerTab);
    ui->qaTab->setEnabled(false);
    // Just the direct children are hidden, the drill form and its label. Hiding the widgets inside
    // the form too would leave them hidden when the form is shown again.
    for (QWidget *child : ui->answerTab->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->hide();
    ui->history->setRowCount(0);
    ui->remarks->clear();
    ui->privateRemarks->clear();
    mModified = false;
}

// Fills the window in a fixed order: the runner is moved to the question, the stored rows and
// details are read, the widgets are filled under the guard, and last the fields are opened or
// locked. Whatever was typed before is overwritten, so callers store it first.
void TAdminGradingEditor::showQuestion()
{
    if (!mTaskLoaded || mCurrent < 0 || mCurrent >= mShownQuestions.size()) {
        showEmptyState();
        return;
    }
    const QScopedValueRollback<bool> showing(mShowing, true);
    const TGradingQuestionRef ref = mShownQuestions.at(mCurrent);
    ui->qaTab->setEnabled(true);
    // This must come before currentRows(), which reads the entry and question from the runner.
    mTestRunner->gotoGradingEntry(ref.entryNum, ref.questionNum);
    ui->labelQuestionInfo->setText(mTestRunner->questionDescription());

    const int marksPerQuestion = this->marksPerQuestion(ref.entryNum);
    const QList<TCourseQuestionGrade> rows = currentRows();
    fillHistory(rows, marksPerQuestion);

    QString hints;
    QString title;
    int assessment = 0;
    int completion = 0;
    // The question index counts from 0 here, while the entry keeps its number from 1.
    mTestRunner->questionInfo(ref.entryNum, ref.questionNum - 1, hints, title, assessment, completion);
    ui->gradingHints->setPlainText(hints);
    // In a student's review the hints page has been removed, the index is -1 and the call does
    // nothing.
    ui->qaTab->setTabEnabled(ui->qaTab->indexOf(ui->gradingHintsTab), !hints.isEmpty());

    // The newest row holds the valid grade; -1 means that no mark has been given.
    const int marks = rows.isEmpty() ? -1 : TGradingAttemptModel::rowMarks(rows.constFirst(), marksPerQuestion);
    ui->marksBound->hide();
    if (mMode != gemStudentReview) {
        // The maximum is set before the value because a spin box cuts a value to its range: coming
        // from a question of 5 marks, a grade of 8 out of 10 would otherwise show as 5.
        ui->newMarks->setMaximum(marksPerQuestion);
        // An unattempted question without a mark counts as 0, not as ungraded.
        ui->newMarks->setValue(marks == -1 && completion == TDrill::ContentInfo::qsNotAttempted ? 0 : marks);
        ui->maxMarks->setText(tr(" / %1").arg(marksPerQuestion));
    } else {
        QString shown;
        if (completion == TDrill::ContentInfo::qsNotAttempted)
            shown = tr("%1 / %2").arg(0).arg(marksPerQuestion);
        else if (marks == -1)
            shown = tr("Not graded");
        else
            shown = tr("%1 / %2").arg(marks).arg(marksPerQuestion);
        ui->maxMarks->setText(shown);
        // The student reads the grade on the tab as well, for example "Your answer (Grade: 3 / 5)"
        // or "Your answer (Not graded)".
        ui->qaTab->setTabText(ui->qaTab->indexOf(ui->answerTab),
                              tr("Your answer (%1)")
                                  .arg(shown == tr("Not graded") ? shown : tr("Grade: %1").arg(shown)));
    }
    ui->remarks->setPlainText(rows.isEmpty() ? QString() : rows.constFirst().remarks);
    // A student's review never holds the teacher's private comments (they are not read).
    ui->privateRemarks->setPlainText(rows.isEmpty() || mMode == gemStudentReview ? QString()
                                                                                 : rows.constFirst().private_remarks);
    mModified = false;

    ui->currentItem->setText(tr("%1 / %2").arg(mCurrent + 1).arg(mShownQuestions.size()));
    const TCourseEntryPtr entry = mTestRunner->entries.at(ref.entryNum - 1)->courseEntry;
    const TCourseEntryDrillPtr drill = entry->drill();
    // The program's setting for rhythm names is the fallback; the syllabus of the drill overrides
    // it when it can be found.
    bool rhythmUS = TContentSettings::instance().americanRhythmNames;
    if (entry->isDrill() && drill && mSession->syllabi()) {
        if (const TSyllabusPtr syllabus = mSession->syllabi()->findSyllabus(drill->SYLLABUS_NUM))
            rhythmUS = syllabus->drillOptions.isRhythmUS();
    }
    ui->currentEntry->setText(tr("%1 / %2 - %3")
                                  .arg(ref.entryNum)
                                  .arg(mTestRunner->entries.size())
                                  .arg(TDuration::expandTags(entry->ENTRY_TITLE.text(), rhythmUS ? 1 : 0)));
    ui->currentQuestion->setText(
        tr("%1 / %2 - %3").arg(ref.questionNum).arg(drill ? drill->QUESTIONS : 0).arg(title));
    ui->currentStatus->setText(completion == TDrill::ContentInfo::qsNotAttempted ? tr("Not attempted")
                               : completion == TDrill::ContentInfo::qsAttempted ? tr("Incomplete")
                                                                                : tr("Completed"));
    ui->currentAssessment->setText(assessment == 1 ? tr("Manual, by instructor") : tr("Automatic"));
    ui->currentStatus->setProperty("incomplete", completion != TDrill::ContentInfo::qsCompleted);
    // A style sheet rule that depends on a property is not applied again when the property
    // changes, so the label is unpolished and polished to take the new look.
    style()->unpolish(ui->currentStatus);
    style()->polish(ui->currentStatus);

    const bool grading = gradingAllowed();
    // An attempted question is either open for its grade or, once it has one, offers the regrade
    // button. An unattempted question gets neither, and modes that do not write lock everything.
    ui->btnRegrade->setVisible(ref.attempted && ref.state != gqsNeedsGrading && grading);
    const bool open = ref.attempted && ref.state == gqsNeedsGrading && grading;
    ui->newMarks->setEnabled(open);
    ui->remarks->setReadOnly(!open);
    ui->privateRemarks->setReadOnly(!open);
    // The keyboard goes where the next step is: to the marks, selected so that typing replaces
    // them, or to the Next button when there is nothing to enter.
    if (ref.state != gqsNeedsGrading || mMode == gemStudentReview) {
        ui->btnNext->setFocus();
    } else {
        ui->newMarks->setFocus();
        ui->newMarks->selectAll();
    }
    ui->btnPlayQuestion->setEnabled(mAnswerForm->canReplay());
    ui->btnPlayAnswer->setEnabled(mAnswerForm->canPlayAnswer());
    ui->btnPrev->setEnabled(mCurrent > 0);
    ui->btnNext->setEnabled(mCurrent < mShownQuestions.size() - 1);
}

void TAdminGradingEditor::fillHistory(const QList<TCourseQuestionGrade> &rows, int marksPerQuestion)
{
    // The rows are cleared before the mode is checked, so a student's review keeps an empty table.
    ui->history->setRowCount(0);
    if (mMode == gemStudentReview)
        return;
    int tableRow = 0;
    // tableRow counts the rows written, not those read, so a skipped grading leaves no gap in the
    // table.
    for (const TCourseQuestionGrade &row : rows) {
        if (TGradingAttemptModel::hiddenInHistory(row, mGrades.gradingNum))
            continue;
        QTableWidgetItem *date = ui->history->setCellGrowing(tableRow, 0, QString(), 0);
        // The date is stored as a date value and not as text, which leaves its format to the view.
        date->setData(Qt::EditRole, row.date);
        setItemAlignment(date, Qt::AlignLeft | Qt::AlignTop);
        QString grader;
        // A grader is named by user number and grading 0 is the automatic one. A row that is
        // neither gets no grader cell.
        if (row.user_num >= 1)
            grader = userName(row.user_num);
        else if (row.grading_num == 0)
            grader = tr("Automatic");
        if (row.user_num >= 1 || row.grading_num == 0)
            setItemAlignment(ui->history->setCellGrowing(tableRow, 1, grader, 0), Qt::AlignLeft | Qt::AlignTop);
        int marks = TGradingAttemptModel::rowMarks(row, marksPerQuestion);
        // In the automatic grading an unanswered question shows 0; any other row without a mark
        // leaves the cell empty.
        if (marks == -1 && row.grading_num == 0 && !row.answered)
            marks = 0;
        setItemAlignment(ui->history->setCellGrowing(tableRow, 2, marks == -1 ? QString() : QString::number(marks), 0),
                         Qt::AlignHCenter | Qt::AlignTop);
        setItemAlignment(ui->history->setCellGrowing(tableRow, 3, row.remarks, 0), Qt::AlignLeft | Qt::AlignTop);
        setItemAlignment(ui->history->setCellGrowing(tableRow, 4, row.private_remarks, 0),
                         Qt::AlignLeft | Qt::AlignTop);
        ++tableRow;
    }
    // Row heights are fitted once all cells are filled, since a long comment may need several
    // lines.
    ui->history->resizeRowsToContents();
}

void TAdminGradingEditor::on_newMarks_valueChanged(int value)
{
    Q_UNUSED(value)
    ui->marksBound->hide();
    // showQuestion() sets the box too, and the guard tells that apart from a grade entered by the
    // user.
    if (!mShowing)
        mModified = true;
}

void TAdminGradingEditor::showMarksBound()
{
    // The maximum is the one showQuestion() set for this question, so the text fits its marks.
    ui->marksBound->setText(tr("A grade goes from 0 to %1 marks.").arg(ui->newMarks->maximum()));
    ui->marksBound->show();
}

void TAdminGradingEditor::on_remarks_modificationChanged(bool changed)
{
    // The signal comes when the document's modified flag flips, not on each key. setPlainText()
    // clears the flag, which is why a change to false is no edit.
    if (changed && !mShowing)
        mModified = true;
}

void TAdminGradingEditor::on_privateRemarks_modificationChanged(bool changed)
{
    if (changed && !mShowing)
        mModified = true;
}

// Unlocks a question that already has a grade. Nothing is marked as changed yet, so pressing the
// button without editing stores nothing; showing the question again locks it.
void TAdminGradingEditor::on_btnRegrade_clicked()
{
    ui->newMarks->setEnabled(true);
    ui->remarks->setReadOnly(false);
    ui->privateRemarks->setReadOnly(false);
    ui->gradingTab->setCurrentWidget(ui->gradeTab);
    ui->newMarks->setFocus();
    ui->newMarks->selectAll();
}
