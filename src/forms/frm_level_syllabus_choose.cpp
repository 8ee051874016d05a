/*
 * Lets the user pick a level of a syllabus and prepares the drill to practise it. fillLevels loads
 * the levels into the drill and lists them in the same order, so a list row is also an index into
 * mDrill->levels; the start handler relies on that. Starting reads the topic's levels, selects the
 * chosen one, checks its content and accepts the dialog. Lessons and the custom level form are
 * side paths: the chooser hides while either is open, then shows again after lessons or finishes
 * with the custom form's result.
 */
#include "forms/frm_level_syllabus_choose.h"

#include "ui_frm_level_syllabus_choose.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/topics/level.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/topic.h"
#include "core/async_task.h"
#include "core/task_result.h"
#include "forms/level_custom_form.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_topic_access.h"
#include "widget/forms/dpi_scale.h"
#include "widget/help/help_system.h"
#include "widget/progress/long_running_task.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QShowEvent>
#include <QtSql/QSqlDatabase>

#include <cmath>

Q_LOGGING_CATEGORY(lcLevelSyllabusChoose, "kd.forms.level_syllabus_choose")

namespace {

constexpr Qt::WindowFlags chooserFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                                         | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// Looks the signal up in the meta-object, where a missing one has index -1. The signature must be
// in Qt's normalized form, without spare spaces or argument names. A null object counts as having
// no signal.
bool hasSignal(const QObject *object, const char *normalizedSignature)
{
    return object && object->metaObject()->indexOfSignal(normalizedSignature) >= 0;
}

} // namespace

TfrmLevelSyllabusChoose::TfrmLevelSyllabusChoose(int syllabusNum, TDrill *drill, QObject *lessonRunner,
                                                 TAppSession *appSession, QWidget *parent)
    : TKoldarShowForm(parent, chooserFlags)
    , ui(std::make_unique<Ui::frmLevelSyllabusChoose>())
    , mDrill(drill)
    , mAppSession(appSession)
    , mSyllabusNum(syllabusNum)
    , mLessonRunner(lessonRunner)
{
    // The chooser comes back when the lessons end.
    if (hasSignal(lessonRunner, "taskFinished()"))
        connect(lessonRunner, SIGNAL(taskFinished()), this, SLOT(show()));

    // Numbers below 1 mean no syllabus was given. The fallback has to be settled before fillLevels
    // uses the number.
    if (mSyllabusNum < 1 && mDrill)
        mSyllabusNum = mDrill->classSyllabusNum();

    ui->setupUi(this);
    fillLevels(mSyllabusNum);

    setWindowTitle(QStringLiteral(" "));
    ui->topicName->setText(mDrill ? mDrill->drillTitle() : QString());

    const TTopic *topic = mDrill ? mDrill->topic : nullptr;
    ui->btnLessons->setVisible(topic && topic->lessonsCourse > 0);
    ui->btnCustomLevel->setVisible(topic && !topic->customTopic);
    ui->btnHelp->setVisible(true);

    ui->levelListBox->setFocus();
}

TfrmLevelSyllabusChoose::~TfrmLevelSyllabusChoose()
{
    // The custom form is a child of this window's parent, not of this window, so Qt would not
    // delete it along with the chooser.
    if (mCustomForm)
        mCustomForm->deleteLater();
}

void TfrmLevelSyllabusChoose::fillLevels(int syllabusNum)
{
    const QSharedPointer<TSyllabusList> syllabi = mAppSession ? mAppSession->syllabi() : nullptr;
    const TSyllabusPtr syllabus = (syllabusNum >= 1 && syllabi) ? syllabi->findSyllabus(syllabusNum) : nullptr;
    int row = 0;
    ui->levelListBox->clear();
    if (!syllabus || !mDrill) {
        // -1 is what on_btnStart_clicked tests to refuse a start. The drill's levels are emptied
        // too, so they match the empty list.
        mSyllabusNum = -1;
        if (mDrill)
            mDrill->levels.clear();
    } else {
        mSyllabusNum = syllabusNum;
        mDrill->setSyllabus(syllabus);
        // The drill is given its syllabus first, then loads the levels and returns the row to
        // preselect.
        row = mDrill->loadSyllabusLevels(syllabus);
        // One item is added per level, with none skipped or sorted, which keeps list rows and
        // indexes of mDrill->levels equal.
        for (const QSharedPointer<TLevel> &level : std::as_const(mDrill->levels)) {
            auto *item = new QListWidgetItem(level->name.text(), ui->levelListBox);
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        }
    }

    if (ui->levelListBox->count() == 0) {
        // With no items there is no row to select, so the handler is called directly to reset the
        // description and the double-click mark.
        on_levelListBox_currentRowChanged(-1);
        return;
    }
    // Brings the suggested row into the list: with 5 levels, 7 becomes 4 and -1 becomes 0.
    row = qBound(0, row, ui->levelListBox->count() - 1);
    // setCurrentRow emits nothing when the row is already current, so in that case the handler is
    // called by hand to refresh the description.
    if (ui->levelListBox->currentRow() == row)
        on_levelListBox_currentRowChanged(row);
    else
        ui->levelListBox->setCurrentRow(row);
}

void TfrmLevelSyllabusChoose::on_btnHelp_clicked()
{
    const TTopic *topic = mDrill ? mDrill->topic : nullptr;
    if (!topic)
        return;
    if (topic->customTopic)
        THelpSystem::instance()->showHelp(QStringLiteral("general/level_selection.html"), QString());
    else
        THelpSystem::instance()->showTopicHelp(topic->code);
}

void TfrmLevelSyllabusChoose::on_btnLessons_clicked()
{
    // mLessonRunner is a QPointer and turns null if the runner is destroyed while the chooser is
    // open.
    if (!mLessonRunner || !mDrill)
        return;
    const int topicNum = mDrill->topic ? mDrill->topic->topicNum : 0;
    bool loaded = false;
    // A direct connection runs loadLessons before invokeMethod returns, which is needed to get its
    // bool back. invokeMethod itself returns false when the runner has no matching method.
    if (!QMetaObject::invokeMethod(mLessonRunner.data(), "loadLessons", Qt::DirectConnection,
                                   Q_RETURN_ARG(bool, loaded), Q_ARG(int, topicNum), Q_ARG(int, mDrill->userNum()),
                                   Q_ARG(QSqlDatabase, mDrill->database))) {
        qCWarning(lcLevelSyllabusChoose) << "TfrmLevelSyllabusChoose: the lesson runner cannot load lessons";
        loaded = false;
    }
    if (loaded) {
        // Hidden rather than closed, so the runner's taskFinished signal can show the chooser
        // again.
        hide();
        return;
    }
    // Details of the failure are available only if the runner is a TTask; otherwise an empty
    // result is shown with the message.
    const auto *task = qobject_cast<TTask *>(mLessonRunner.data());
    errorResultTitled(tr("Start lesson"), tr("Problem in start lesson."), task ? task->taskResult : TTaskResult());
}

void TfrmLevelSyllabusChoose::on_btnStart_clicked()
{
    if (mSyllabusNum < 0 || !mDrill) {
        warning(tr("You must pick a syllabus before you can start practising!"));
        return;
    }
    if (mDrill->levels.isEmpty()) {
        warning(tr("There are no levels defined for this syllabus and topic to practise with!"));
        return;
    }
    const int row = ui->levelListBox->currentRow();
    if (row < 0 || row >= mDrill->levels.size()) {
        warning(tr("You must pick a level before you can start practising!"));
        return;
    }

    TTaskResult result;
    // Declared outside the block so that the progress task ends with the block, before any message
    // box opens.
    bool read = false;
    {
        const TProgramSettings *settings = TProgramSettings::instance();
        const bool cloud = settings && settings->isCloud();
        TLongRunningTask task(this, tr("Loading levels"), true, cloud ? 500 : -1);
        read = mDrill->readTopicLevel(result, mAppSession ? mAppSession->database() : mDrill->database);
    }
    if (!read) {
        errorResult(tr("There was a problem loading the level information for this topic.\n"
                       "You may be able to use other topics though."),
                    result);
        // A failed read ends the chooser, unlike the content check below, which leaves it open for
        // another choice.
        reject();
        return;
    }

    // The row is only a position; the drill finds levels by levelNum. If row 2 holds levelNum 17,
    // then 17 is what gets selected.
    const int levelDefNum = mDrill->levels.at(row)->levelNum;
    QString problem;
    // The level was listed from the syllabus but may be absent from the levels just read, so it is
    // looked up before being selected.
    if (mDrill->hasLevel(levelDefNum)) {
        mDrill->selectLevel(levelDefNum);
        const TDrillTopicAccess *access = TDrillTopicAccess::instance();
        // The problem text stays empty, and the level is accepted, when the check finds nothing
        // wrong or there is no access object to ask.
        if (access && mDrill->currentLevel())
            problem = access->levelProblem(*mDrill->currentLevel());
    } else {
        problem = tr("Start level number %1 no longer on file.").arg(levelDefNum);
    }
    if (!problem.isEmpty()) {
        error(tr("The level you have chosen has been created, but does not contain enough content.\n\n"
                 "It is most likely that the level hasn't yet had its content added.  It is also possible "
                 "that customisable content (such as chords and scales) that has been added to this level, "
                 "might have been deleted using one of the editors.")
              + QStringLiteral("\n\n") + problem);
        return;
    }
    accept();
}

void TfrmLevelSyllabusChoose::on_btnCustomLevel_clicked()
{
    if (!mDrill)
        return;
    // The drill is switched to its custom level before the form that works on it is created.
    mDrill->resetToCustomLevel();
    mCustomForm = new TLevelCustomForm(mDrill, mLessonRunner.data(),
                                       mAppSession ? mAppSession->topicManager() : nullptr, parentWidget());
    // The form's finished signal leads to customFormFinished, which closes this hidden chooser
    // with the same result.
    connect(mCustomForm, &TKoldarShowForm::finished, this, &TfrmLevelSyllabusChoose::customFormFinished);
    mCustomForm->show();
    mCustomForm->activateWindow();
    hide();
}

void TfrmLevelSyllabusChoose::on_levelListBox_clicked(const QModelIndex &index)
{
    Q_UNUSED(index);
    // Qt sends itemDoubleClicked on the second press and clicked on the release after it, so the
    // start waits for that release. The short timer lets the list finish handling the mouse event
    // before on_btnStart_clicked opens any dialog.
    if (mDoubleClickedRow >= 0 && mDoubleClickedRow == ui->levelListBox->currentRow())
        QTimer::singleShot(10, this, &TfrmLevelSyllabusChoose::on_btnStart_clicked);
}

void TfrmLevelSyllabusChoose::on_levelListBox_currentRowChanged(int row)
{
    ui->memoLevelInfo->setPlainText(mDrill ? mDrill->levelDescription(row) : QString());
    // Moving to another row drops a remembered double click, so it can't start a different level.
    mDoubleClickedRow = -1;
}

void TfrmLevelSyllabusChoose::on_levelListBox_itemDoubleClicked(QListWidgetItem *item)
{
    Q_UNUSED(item);
    mDoubleClickedRow = ui->levelListBox->currentRow();
}

void TfrmLevelSyllabusChoose::customFormFinished(int result)
{
    if (mCustomForm)
        mCustomForm->deleteLater();
    mCustomForm = nullptr;
    done(result);
}

void TfrmLevelSyllabusChoose::topicLessonFinished()
{
    show();
}

void TfrmLevelSyllabusChoose::keyPressEvent(QKeyEvent *event)
{
    // Only a plain Escape is taken; with a modifier such as Shift the key goes to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    TKoldarShowForm::keyPressEvent(event);
}

void TfrmLevelSyllabusChoose::showEvent(QShowEvent *event)
{
    const double scale = dpiScaleForWidget(this);
    // The side is worked out at every show, so it follows the scale of the moment: at 1.25, 250
    // becomes 312.5 and rounds to 313.
    const int side = int(std::lround(250 * scale));
    ui->levelListBox->setMinimumSize(side, side);
    ui->memoLevelInfo->setMinimumSize(side, side);
    TKoldarShowForm::showEvent(event);
}

void TfrmLevelSyllabusChoose::retranslateUi()
{
    ui->retranslateUi(this);
    // The generated retranslateUi puts the form's own texts back, so the blank title and the
    // drill's title have to be set again after it.
    setWindowTitle(QStringLiteral(" "));
    ui->topicName->setText(mDrill ? mDrill->drillTitle() : QString());
}
