#include "forms/level_custom_form.h"

#include "application/settings/program_settings.h"
#include "content/topics/topic.h"
#include "content/topics/topic_level.h"
#include "content/topics/topic_manager.h"
#include "content/users/user.h"
#include "core/async_task.h"
#include "core/clock.h"
#include "core/task_result.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/player/midi_play.h"
#include "topics/drill/drill.h"
#include "topics/level_editor/level_editor.h"
#include "widget/help/help_system.h"
#include "widget/helpers/widget_helpers.h"

#include "ui_level_custom_form.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QMetaObject>
#include <QtCore/QTimer>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTabBar>

Q_LOGGING_CATEGORY(lcLevelCustomForm, "kd.forms.level_custom")

namespace {

constexpr int MoveDelayMsecs = 10;
// Resizes this soon after construction come from the editor growing the form.
constexpr qint64 KeepCentreMsecs = 1000;
constexpr int LeftMost = 20;
constexpr int TopMost = 50;

const Qt::WindowFlags FormFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
    | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

} // namespace

TLevelCustomForm::TLevelCustomForm(QObject *drillObject, QObject *runner,
                                   const QSharedPointer<TTopicManager> &topicManager, QWidget *parent)
    : TKoldarShowForm(parent, FormFlags)
    , ui(std::make_unique<Ui::LevelCustomForm>())
    , drill(qobject_cast<TDrill *>(drillObject))
    , lessonRunner(runner)
    , sinceCreated(TClock::now())
{
    if (auto *task = qobject_cast<TAsyncTask *>(runner))
        connect(task, &TAsyncTask::taskFinished, this, &TLevelCustomForm::show);

    const TTopic *topic = drill ? drill->topic : nullptr;
    topicNum = topic ? topic->topicNum : 0;
    ui->setupUi(this);

    ui->btnHelp->setVisible(true);
    ui->btnLessons->setVisible(topic && topic->lessonsCourse > 0);
    setHeading();
    setWindowTitle(QStringLiteral(" "));

    if (topicManager && topicNum > 0)
        levelEditor = topicManager->createLevelEditor(topicNum, this);
    if (!levelEditor) {
        // The shipped topics all have an editor; without one the form offers Start on the
        // level as it is.
        qCWarning(lcLevelCustomForm) << "TLevelCustomForm: no level editor for topic" << topicNum;
        return;
    }
    levelEditor->init(drill);
    levelEditor->showLevel();
    levelEditor->setCurrentIndex(0);

    // The skin styles the editor with and without tabs by these names.
    if (auto *tabBar = findChild<QTabBar *>()) {
        tabBar->setObjectName(QStringLiteral("editorTabBar"));
        if (tabBar->count() == 1) {
            tabBar->hide();
            levelEditor->setObjectName(QStringLiteral("editorNoTabs"));
        } else {
            levelEditor->setObjectName(QStringLiteral("editorTabs"));
        }
    }

    levelEditor->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    levelEditor->updateGeometry();
    ui->verticalLayout->insertWidget(1, levelEditor);
    if (levelEditor->count() == 1)
        levelEditor->setFocusPolicy(Qt::NoFocus);
    ::focusNextChild(levelEditor);
}

TLevelCustomForm::~TLevelCustomForm() = default;

void TLevelCustomForm::on_btnLessons_clicked()
{
    if (!lessonRunner)
        return;
    stopPlayback();
    bool loaded = false;
    const int userNum = drill ? drill->userNum() : 0;
    const QSqlDatabase database = drill ? drill->database : QSqlDatabase();
    auto *task = qobject_cast<TTask *>(lessonRunner.data());
    if (!QMetaObject::invokeMethod(lessonRunner.data(), "loadLessons", Qt::DirectConnection, Q_RETURN_ARG(bool, loaded),
                                   Q_ARG(int, topicNum), Q_ARG(int, userNum), Q_ARG(QSqlDatabase, database))) {
        qCWarning(lcLevelCustomForm) << "TLevelCustomForm: the lesson runner cannot load lessons";
        loaded = false;
    }
    if (loaded) {
        hide();
        return;
    }
    errorResultTitled(tr("Start lesson"), tr("Problem in start lesson."), task ? task->taskResult : TTaskResult());
    show();
}

void TLevelCustomForm::on_btnHelp_clicked()
{
    stopPlayback();
    if (drill && drill->topic)
        THelpSystem::instance()->showTopicHelp(drill->topic->code);
}

void TLevelCustomForm::on_btnStart_clicked()
{
    stopPlayback();
    TTopicLevel *level = drill ? drill->currentLevel() : nullptr;
    if (!level) {
        qCWarning(lcLevelCustomForm) << "TLevelCustomForm: the drill has no custom level";
        return;
    }
    if (levelEditor)
        levelEditor->saveLevel();
    // Without a signed-in user the level keeps the range it has.
    if (drill->user)
        level->setVocalRange(drill->user->vocalRange());

    const QString problem = level->checkContentQuestions(true);
    if (!problem.isEmpty()) {
        warning(problem);
        return;
    }

    TTaskResult generation;
    const bool generates = drill->checkLevelGenerates(generation, TProgramSettings::instance()->appName());
    // The check's sample questions are never asked: the run starts as if they had not been drawn.
    level->restartQuestions();
    if (generates) {
        accept();
        return;
    }
    if (questionBox(this, windowTitle(), QString(), generation, tr("Start anyway"), tr("Change custom settings"),
                    QMessageBox::No, QString(), QString(), nullptr))
        accept();
}

void TLevelCustomForm::topicLessonFinished()
{
    show();
}

void TLevelCustomForm::moveToNewPos()
{
    move(newPos);
}

bool TLevelCustomForm::event(QEvent *event)
{
    if (event->type() == QEvent::Resize && sinceCreated.msecsTo(TClock::now()) < KeepCentreMsecs) {
        if (const std::optional<QPoint> kept = centreKeepingPosition(static_cast<QResizeEvent *>(event))) {
            newPos = QPoint(qMax(kept->x(), LeftMost), qMax(kept->y(), TopMost));
            QTimer::singleShot(MoveDelayMsecs, this, &TLevelCustomForm::moveToNewPos);
        }
    }
    return TKoldarShowForm::event(event);
}

void TLevelCustomForm::retranslateUi()
{
    ui->retranslateUi(this);
    setHeading();
    if (levelEditor)
        levelEditor->retranslateUi();
}

void TLevelCustomForm::setHeading()
{
    ui->topicName->setText(tr("%1 Custom Level").arg(drill ? drill->drillTitle() : QString()));
}

void TLevelCustomForm::stopPlayback()
{
    if (TMidiPlay *player = TAudioSystem::instance()->midiPlay())
        player->playStop();
}
