/*
 * Builds the grading window and handles its buttons, keys, filters and closing; loading, saving
 * and drawing a question are left to other methods of the same class. The constructor sets up
 * widgets, runners and the two drill forms but loads nothing: the first task is queued by
 * showEvent(). From then on every move between questions follows one path: stop the sound, store
 * the grade on screen, change the position, show the question. Leaving a test goes through
 * leaveTask(), which may save to the database or send the user back. The task list is shared with
 * the opener through a pointer.
 */
#include "forms/admin/pages/admin_grading_editor.h"

#include "application/course_runner/question_grading_runner.h"
#include "application/course_runner/test_grading_runner.h"
#include "application/session/app_session.h"
#include "core/task_result.h"
#include "forms/results/course/single_test_results_form.h"
#include "sound/audio/audio_system.h"
#include "topics/generic_drill/generic_drill_form.h"
#include "widget/forms/dpi_scale.h"
#include "widget/forms/form_placement.h"
#include "widget/help/help_system.h"

#include "ui_admin_grading_editor.h"

#include <QtCore/QMetaObject>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QShortcut>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

namespace {

// A drill form and the label that stands in for a question the form cannot show, on one
// page of the question tabs.
void placeForm(QWidget *tab, TGenericDrillForm *form, QLabel *label)
{
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form);
    layout->addWidget(label);
    label->setAlignment(Qt::AlignCenter);
    form->hide();
    label->hide();
}

} // namespace

// The order of the steps matters: the widgets come first, then the runners, then the drill forms
// with their labels, and the mode is applied last because it touches all of these. The task list
// is read here, so it must not be null.
TAdminGradingEditor::TAdminGradingEditor(TAppSession *session, QList<TCourseGrading::GradingTask> *tasks, int mode,
                                         QWidget *parent)
    : TKoldarForm(parent, Qt::WindowFlags())
    , ui(new Ui::AdminGradingEditor)
    , mSession(session)
    , mTasks(tasks)
    , mMode(mode)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral(" "));
    const double scale = dpiScaleForWidget(this);
    // The minimum size of both comment boxes grows with the screen: at a scale of 1.5, 200 x 100
    // becomes 300 x 150.
    const QSize commentSize(qRound(200 * scale), qRound(100 * scale));
    ui->remarks->setMinimumSize(commentSize);
    ui->privateRemarks->setMinimumSize(commentSize);
    for (QLabel *label : {ui->totalQuestions, ui->currentTest, ui->currentUser, ui->currentAttempt, ui->currentItem,
                          ui->currentEntry, ui->currentQuestion, ui->currentStatus, ui->currentAssessment})
        label->clear();

    const struct
    {
        const char *keys;
        bool vertical;
        bool up;
    } scrollKeys[] = {{"Alt+Up", true, true}, {"Alt+Down", true, false}, {"Alt+Left", false, true},
                      {"Alt+Right", false, false}};
    for (const auto &key : scrollKeys) {
        auto *shortcut = new QShortcut(QKeySequence(QString::fromLatin1(key.keys)), this);
        shortcut->setContext(Qt::WindowShortcut);
        // The lambda needs its own copies, since the table of keys is gone when the constructor
        // returns and the shortcuts live on.
        const bool vertical = key.vertical;
        const bool up = key.up;
        connect(shortcut, &QShortcut::activated, this, [this, vertical, up] { scrollDrillForm(vertical, up); });
    }

    // With one task there is no next test to go to. A student's review of one attempt also drops
    // the position label, and showEmptyState() then writes its message into another label.
    if (mTasks->size() == 1) {
        ui->btnNextTask->hide();
        if (mMode == gemStudentReview) {
            ui->labelQuestionIndex->hide();
            ui->currentItem->hide();
        }
    }
    setupHistoryTable();

    mFilterMenu = new QMenu(ui->btnFilterMenu);
    mFilterMenu->setProperty("style", QStringLiteral("checkable"));
    ui->btnFilterMenu->setMenu(mFilterMenu);
    for (QAction *action : {ui->actionShowNeedingGrading, ui->actionShowGraded, ui->actionShowAutoGraded,
                            ui->actionShowUnattempted}) {
        mFilterMenu->addAction(action);
        // The signal is triggered and not toggled, so the setChecked() calls below do not run the
        // filter before the runners and forms exist.
        connect(action, &QAction::triggered, this, &TAdminGradingEditor::filterTriggered);
    }
    // In a student's review the action is hidden but stays checked, so questions still waiting for
    // a grade are listed there and the student cannot filter them out.
    ui->actionShowNeedingGrading->setVisible(mMode != gemStudentReview);
    ui->actionShowNeedingGrading->setChecked(true);
    ui->actionShowGraded->setChecked(true);
    // The starting filter follows the mode: first grading leaves out the automatically graded
    // questions, and the unattempted ones are listed at the start just in the two modes that do
    // not write.
    ui->actionShowAutoGraded->setChecked(mMode != gemGrade);
    ui->actionShowUnattempted->setChecked(mMode == gemViewOnly || mMode == gemStudentReview);

    mQuestionRunner = new TQuestionGradingRunner(mSession, this, this, this);
    mTestRunner = new TTestGradingRunner(mSession, mQuestionRunner, this);

    mAnswerForm = new TGenericDrillForm(nullptr, ui->answerTab);
    mAnswerLabel = new QLabel(tr("Display of this question type is not currently supported."), ui->answerTab);
    placeForm(ui->answerTab, mAnswerForm, mAnswerLabel);
    mQuestionForm = new TGenericDrillForm(nullptr, ui->questionTab);
    mQuestionLabel = new QLabel(tr("Display of this question type is not currently supported."), ui->questionTab);
    placeForm(ui->questionTab, mQuestionForm, mQuestionLabel);
    // Both play buttons act on the answer form. showQuestion() asks that same form whether they
    // may be enabled, so the two places must change together.
    connect(ui->btnPlayAnswer, &QPushButton::clicked, mAnswerForm, &TDrillForm::playAnswerShortcut);
    connect(ui->btnPlayQuestion, &QPushButton::clicked, mAnswerForm, &TDrillForm::replayShortcut);
    mQuestionRunner->setGradingForms(mAnswerForm, mAnswerLabel, mQuestionForm, mQuestionLabel);
    // The student's answer is shown, never changed.
    mAnswerForm->setGradingMode(1);
    // Alt+Shift with an arrow scrolls the form that has the keys.
    mAnswerForm->installEventFilter(this);
    mQuestionForm->installEventFilter(this);

    ui->gradingTab->setCurrentWidget(ui->gradeTab);
    ui->qaTab->setCurrentWidget(ui->answerTab);
    setSizeHint(10000, 10000);
    // This has to follow the creation of the two labels, because applying the mode retranslates
    // the window and that sets their texts.
    applyModeToWindow();
    ui->labelQuestionInfo->hide();
    ui->frameQuestionInfo->hide();
    // Nothing can be graded until a task has loaded.
    ui->newMarks->setEnabled(false);
    ui->marksBound->hide();
    // The box refuses a key that would take the grade out of its range, which would
    // otherwise leave its first digits without a word.
    if (auto *typed = ui->newMarks->findChild<QLineEdit *>())
        connect(typed, &QLineEdit::inputRejected, this, &TAdminGradingEditor::showMarksBound);
    // showQuestion() brings the button back for an attempted question that already has its grade,
    // in the modes that write.
    ui->btnRegrade->hide();
    ui->btnSummary->setEnabled(false);
    ui->remarks->setReadOnly(true);
    ui->privateRemarks->setReadOnly(true);
}

TAdminGradingEditor::~TAdminGradingEditor()
{
    // This frees the struct of pointers alone; the widgets are children of the window and Qt
    // deletes them with it.
    delete ui;
}

void TAdminGradingEditor::applyModeToWindow()
{
    if (mMode == gemStudentReview) {
        ui->btnSummary->hide();
        // removeTab() takes the page off the tab bar without deleting it, so the history table and
        // the hints box still exist and other methods may go on using them. For a removed page
        // indexOf() gives -1, which the tab widget ignores.
        ui->gradingTab->removeTab(ui->gradingTab->indexOf(ui->historyTab));
        ui->qaTab->removeTab(ui->qaTab->indexOf(ui->gradingHintsTab));
        // The teacher's private comments never reach a student's review, not even hidden.
        ui->labelPrivateRemarks->hide();
        ui->privateRemarks->hide();
        ui->labelCurrentUser->hide();
        ui->currentUser->hide();
        ui->labelNewMarks->setMinimumWidth(150);
        ui->newMarks->hide();
    }
    retranslateUi();
    // isHidden() tells whether a widget was hidden explicitly. isVisible() would be false for both
    // buttons here, as the window itself is not on screen yet.
    if (ui->btnSummary->isHidden() && ui->btnNextTask->isHidden())
        ui->buttonsGroupInfo->hide();
}

void TAdminGradingEditor::retranslateUi()
{
    // This puts back the texts of the form, so every text set in code has to be set again after
    // it. The constructor also comes through here, with no task loaded and the index at -1, and
    // then the task parts below are skipped.
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
    mAnswerLabel->setText(tr("Display of this question type is not currently supported."));
    mQuestionLabel->setText(tr("Display of this question type is not currently supported."));
    setupHistoryTable();
    if (mMode == gemStudentReview) {
        ui->labelRemarks->setText(tr("Comments:"));
        ui->windowCaption->setText(tr("Test Review"));
        ui->qaTab->setTabText(ui->qaTab->indexOf(ui->answerTab), tr("Your answer"));
    }
    ui->labelQuestionInfo->hide();
    // The texts that follow the task and the question come back in the new language.
    if (mTaskLoaded) {
        // The grade being typed is stored first, because showQuestion() refills the marks and
        // comments from the stored rows.
        storeCurrentGrade();
        showTaskHeader();
        showQuestion();
    }
    // The test is wider than the one above: a task that failed to load still has a Next button
    // whose text needs translating.
    if (mTaskIndex >= 0)
        updateNextTaskButton();
}

void TAdminGradingEditor::setupHistoryTable()
{
    ui->history->setColumnCount(5);
    ui->history->setHorizontalHeaderLabels(
        {tr("Date"), tr("Grader"), tr("Mark"), tr("Comments for student"), tr("Private comment")});
    QHeaderView *header = ui->history->horizontalHeader();
    // Date, grader and mark take the width of their contents, and the two comment columns share
    // what is left.
    for (int column = 0; column < 3; ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(3, QHeaderView::Stretch);
    header->setSectionResizeMode(4, QHeaderView::Stretch);
}

bool TAdminGradingEditor::execEditor(TTaskResult &result, TAppSession *session, QWidget *parent,
                                     QList<TCourseGrading::GradingTask> &tasks, int mode)
{
    // Errors of loading and saving are told to the user by the editor itself and do not come back
    // through result.
    Q_UNUSED(result)
    TAdminGradingEditor editor(session, &tasks, mode, parent);
    TAudioSystem::instance()->waitForSoundFont(parent);
    editor.exec();
    return true;
}

bool TAdminGradingEditor::execEditorForAttempts(TTaskResult &result, TAppSession *session, QWidget *parent,
                                                const QList<TLtiLaunch::GradeExam> &attempts, int mode)
{
    TCourseGrading::GradingTaskFilter filter;
    for (const TLtiLaunch::GradeExam &attempt : attempts)
        filter.attempts.insert({attempt.courseUserNum, attempt.courseAttemptNum});
    // The list lives as long as this call. The editor runs modally inside it, so its pointer stays
    // valid, and the statuses written into the list are dropped on return.
    QList<TCourseGrading::GradingTask> tasks;
    if (!TCourseGrading::getGradingTaskList(result, session->database(), TCourseGrading::GradingStatus::Any, {},
                                            filter, tasks))
        return false;
    // The editor starts on the first task: without one there is nothing to open.
    if (tasks.isEmpty()) {
        result.setError(tr("None of the attempts to grade was found."), TErrorTypeNS::etEndOfData);
        return false;
    }
    return execEditor(result, session, parent, tasks, mode);
}

void TAdminGradingEditor::showEvent(QShowEvent *event)
{
    TKoldarForm::showEvent(event);
    // The call is queued so that loading, with its progress display and a possible error box,
    // starts from the event loop after this handler has finished.
    QMetaObject::invokeMethod(this, &TAdminGradingEditor::setupNextTask, Qt::QueuedConnection);
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    fitToMainWindow(this, parentWidget() ? parentWidget()->window() : nullptr, storedSizeHint(), 6);
}

void TAdminGradingEditor::on_btnPrev_clicked()
{
    TAudioSystem::instance()->stopAll();
    // The grade goes to the question the test runner stands on, and showQuestion() moves the
    // runner, so storing comes first. At the first question the position stays 0; with an empty
    // list it stays -1 and the empty state is shown.
    storeCurrentGrade();
    if (mCurrent > 0)
        --mCurrent;
    showQuestion();
}

void TAdminGradingEditor::on_btnNext_clicked()
{
    TAudioSystem::instance()->stopAll();
    storeCurrentGrade();
    // On the last question the position stays: with 3 shown questions and position 2, 3 < 3 is
    // false.
    if (mCurrent + 1 < mShownQuestions.size())
        ++mCurrent;
    showQuestion();
}

void TAdminGradingEditor::filterTriggered()
{
    TAudioSystem::instance()->stopAll();
    // Storing must come before the filter runs: if no question passes, the position becomes -1 and
    // storeCurrentGrade() would drop the typed grade.
    storeCurrentGrade();
    applyFilter();
    showQuestion();
}

bool TAdminGradingEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers both = Qt::AltModifier | Qt::ShiftModifier;
        // Both keys must be down, while further modifiers are let through, such as the keypad flag
        // that some arrow keys carry.
        if ((key->modifiers() & both) == both) {
            switch (key->key()) {
            case Qt::Key_Left:
                scrollDrillForm(false, true);
                // Returning true consumes the key, so the drill form does not act on it as well.
                return true;
            case Qt::Key_Up:
                scrollDrillForm(true, true);
                return true;
            case Qt::Key_Right:
                scrollDrillForm(false, false);
                return true;
            case Qt::Key_Down:
                scrollDrillForm(true, false);
                return true;
            default:
                break;
            }
        }
    }
    return TKoldarForm::eventFilter(watched, event);
}

// For horizontal scrolling up means left. On the hints tab neither form is in front and nothing
// happens.
void TAdminGradingEditor::scrollDrillForm(bool vertical, bool up)
{
    TGenericDrillForm *form = nullptr;
    if (ui->qaTab->currentWidget() == ui->questionTab)
        form = mQuestionForm;
    else if (ui->qaTab->currentWidget() == ui->answerTab)
        form = mAnswerForm;
    if (form)
        form->scrollBy(vertical, up ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
}

void TAdminGradingEditor::on_btnSummary_clicked()
{
    if (!mTaskLoaded)
        return;
    // The summary is built from mGrades, so the grade still on screen has to be in there first.
    storeCurrentGrade();
    TSingleTestResultsForm::showSingleTestResults(mSession->topicManager(), *mTestRunner, mGrades,
                                                  mMode == gemStudentReview, this);
}

void TAdminGradingEditor::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("/admin/grading_editor.html"), QString());
}

bool TAdminGradingEditor::leaveTask()
{
    TAudioSystem::instance()->stopAll();
    // Stored before the check below, so that a grade just typed counts as given when allGraded()
    // looks for gaps.
    storeCurrentGrade();
    // Until a task has loaded there is nothing of it to save.
    if (!gradingAllowed() || !mTaskLoaded)
        return true;
    // Yes returns to the test with nothing written and the grades kept in memory. No goes on and
    // saves the unfinished grading.
    if (!mGrades.allGraded()
        && askYesNo(tr("You have not graded all of the questions. Do you wish to return to this test?"),
                    QMessageBox::Yes))
        return false;
    TTaskResult result;
    if (!saveGrades(result))
        errorResultTitled(tr("Error saving grades"), tr("An error occurred saving the grades."), result, false);
    return true;
}

void TAdminGradingEditor::on_btnNextTask_clicked()
{
    // setupNextTask() reads the next attempt into mGrades, so the current one must be saved before
    // it runs.
    if (!leaveTask())
        return;
    setupNextTask();
}

void TAdminGradingEditor::closeEvent(QCloseEvent *event)
{
    if (!leaveTask()) {
        // An ignored close event keeps the window open, which is how the user returns to the
        // unfinished test.
        event->ignore();
        return;
    }
    TKoldarForm::closeEvent(event);
}
