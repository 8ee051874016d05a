#include "forms/results/course/single_test_results_form.h"

#include "ui_single_test_results_form.h"

#include "application/course_runner/course_runner_state.h"
#include "content/course/course_enums.h"
#include "content/course/course_grading.h"
#include "content/course/score_display.h"
#include "content/course/status_texts.h"
#include "content/reports/report_enums.h"
#include "content/reports/report_params.h"
#include "content/topics/class.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "forms/results/course/test_entry_grid.h"
#include "widget/forms/dpi_scale.h"
#include "widget/message/scripted_answers.h"

#include <cmath>

namespace {

const QString MainConnectionName = QStringLiteral("koldar5");

int scaled(int size, double scale)
{
    return int(std::lround(size * scale));
}

} // namespace

TSingleTestResultsForm::TSingleTestResultsForm(const QString &testName, QWidget *parent)
    : TKoldarForm(parent, Qt::WindowFlags())
    , testName(testName)
    , mCaptionName(testName)
    , ui(std::make_unique<Ui::SingleTestResultsForm>())
{
    ui->setupUi(this);
    setCaption();

    const double s = dpiScaleForWidget(this);
    setMinimumWidth(scaled(900, s));
    ui->labelTestStatus->setMinimumHeight(scaled(100, s));
    ui->testEntries->setMinimumHeight(scaled(300, s));
}

TSingleTestResultsForm::~TSingleTestResultsForm() = default;

void TSingleTestResultsForm::setCaption()
{
    // The heading is inside the form.
    setWindowTitle(QStringLiteral(" "));
    ui->windowCaption->setText((mCourseCaption ? tr("Course Results - %1") : tr("Test Results - %1")).arg(mCaptionName));
}

void TSingleTestResultsForm::setTestEntryParams()
{
    if (!reportParams)
        return;
    TReportParams &params = *reportParams;
    params.resetDefaults();
    params.type = int(Reports::Type::TestDetailed);
    if (student) {
        params.userNum = student->userNum;
        params.userCaption = student->loginName;
    }
    if (studentClass) {
        params.classNum = studentClass->classNum;
        params.classCaption = studentClass->name.text();
    }
    params.testNum = testNum;
    params.testCaption = testName;
    params.courseNum = courseNum;
    params.courseEntryNum = courseEntryNum;
    params.courseCaption = courseName;
    if (courseNum <= 0)
        params.testResultsRegular = true;
    else
        params.testResultsCourse = true;
    params.testAttemptSingle = true;
    params.testAttemptNumber = attemptNum;
    params.testEntriesHideDisplays = false;
    if (translatable)
        params.translatedCourseNums.append(testNum);
}

void TSingleTestResultsForm::on_btnViewReport_clicked()
{
    if (!reportParams)
        return;
    setTestEntryParams();
    TTaskResult result;
    if (!reportParams->preview(result, this))
        errorResult(tr("Report Error"), result);
}

QString TSingleTestResultsForm::percentLabel(const QString &percentText) const
{
    const qsizetype stop = percentText.indexOf(QLatin1Char('.'));
    return tr("%1%").arg(stop < 0 ? percentText : percentText.left(stop));
}

void TSingleTestResultsForm::showScores(bool hideProvisional)
{
    mScoresShown = true;
    mHideProvisional = hideProvisional;
    const TTestEntryGrid *grid = ui->testEntries;
    const int status = grid->gradingStatus;

    const bool questionScore = scoreDisplay == TScoreDisplayNS::sdQuestionDetailedFull && status == TCourseEnumsNS::cgsAuto;
    ui->frameQuestion->setVisible(questionScore);
    ui->lblDetailedTitle->setVisible(questionScore);
    if (questionScore) {
        ui->lblQuestionTitle->setText(tr("Question Score"));
        ui->lblPercQuestions->setText(percentLabel(grid->questionsPercentText));
        ui->lblDetailedTitle->setText(tr("Detailed Score"));
    }

    const bool gradingOpen = status == TCourseEnumsNS::cgsPending || status == TCourseEnumsNS::cgsIgnore
                             || status == TCourseEnumsNS::cgsAppealed;
    if (gradingOpen && hideProvisional) {
        ui->frameDetailed->hide();
        ui->labelTestStatus->setText(
            tr("Grading ") + gradingStatusText(TCourseEnumsNS::TCourseGradingStatus(status), true));
        ui->labelTestStatus->show();
        return;
    }
    ui->frameDetailed->show();
    ui->lblPercDetailed->setText(percentLabel(grid->detailedPercentText));
    ui->lblPercDetailed->show();
    ui->labelTestStatus->hide();
    ui->lblDetailedProvisional->setVisible(!hideProvisional && gradingOpen);
}

void TSingleTestResultsForm::run()
{
    TScriptedAnswers::runDialog({QStringLiteral("TSingleTestResultsForm"), QString(), ui->windowCaption->text(),
                                 QString()},
                                [this] { return exec(); });
    deleteLater();
}

void TSingleTestResultsForm::showTestEntryResults(TClass *studentClass, TUser *student, int dbVersion,
                                                  const QSharedPointer<TSyllabusList> &syllabusList,
                                                  const QString &countryCode, int testNum, const QString &testName,
                                                  bool translatable, int courseNum, int courseEntryNum,
                                                  const QString &courseName, int scoreDisplay, int attemptNum,
                                                  bool showEntryNumbers, QWidget *parent)
{
    auto *form = new TSingleTestResultsForm(testName, parent);
    form->studentClass = studentClass;
    form->student = student;
    form->reportParams = new TReportParams(syllabusList, countryCode, dbVersion, form);
    form->database = QSqlDatabase::database(MainConnectionName, true);
    form->testNum = testNum;
    form->translatable = translatable;
    form->courseNum = courseNum;
    form->courseEntryNum = courseEntryNum;
    form->courseName = courseName;
    form->scoreDisplay = scoreDisplay;
    form->attemptNum = attemptNum;
    form->showEntryNumbers = showEntryNumbers;

    form->setTestEntryParams();
    TTestEntryGrid *grid = form->ui->testEntries;
    grid->translatedCourseNums = form->reportParams->translatedCourseNums;
    TTaskResult result;
    if (grid->setReport(form->reportParams, result, form->database)) {
        grid->fillEntryResults(showEntryNumbers);
        form->showScores(true);
    } else {
        form->errorResult(tr("Error running test entries"), result);
    }
    form->run();
}

void TSingleTestResultsForm::showCourseResults(const TCoursePtr &course, int attemptNum, QWidget *parent)
{
    const QString name = course->COURSE_NAME.text();
    auto *form = new TSingleTestResultsForm(name, parent);
    form->scoreDisplay = TScoreDisplayNS::sdQuestionQtyDetailedFull;
    form->showEntryNumbers = course->SHOW_ENTRY_NUMBER;
    form->mCourseCaption = true;
    form->setCaption();
    form->ui->btnViewReport->hide();
    form->ui->testEntries->fillTestEntries(course, attemptNum);
    form->showScores(false);
    form->run();
}

void TSingleTestResultsForm::showSingleTestResults(const QSharedPointer<TTopicManager> &topics,
                                                   const TCourseRunnerState &run, const TCourseGrading::Grades &grades,
                                                   bool hideProvisional, QWidget *parent)
{
    auto *form = new TSingleTestResultsForm(run.course->COURSE_NAME.text(), parent);
    form->scoreDisplay = TScoreDisplayNS::sdQuestionQtyDetailedFull;
    form->showEntryNumbers = run.course->SHOW_ENTRY_NUMBER;
    form->ui->btnViewReport->hide();
    form->ui->testEntries->fillGradedAttempt(topics, run, grades, hideProvisional);
    form->showScores(hideProvisional);
    form->run();
}

void TSingleTestResultsForm::retranslateUi()
{
    ui->retranslateUi(this);
    setCaption();
    if (mScoresShown)
        showScores(mHideProvisional);
}

void TSingleTestResultsForm::showEvent(QShowEvent *event)
{
    TKoldarForm::showEvent(event);
    ui->testEntries->resizeRows();
}
