#include "forms/level_edit/level_edit_form.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/topics/level.h"
#include "content/topics/topic.h"
#include "content/topics/topic_level.h"
#include "content/topics/topic_manager.h"
#include "core/clock.h"
#include "core/task_result.h"
#include "forms/level_edit/deferred_call.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/player/midi_play.h"
#include "topics/drill/drill.h"
#include "topics/level_editor/level_editor.h"
#include "widget/help/help_system.h"
#include "widget/helpers/widget_helpers.h"

#include "ui_level_edit_form.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QCloseEvent>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QTabBar>

Q_LOGGING_CATEGORY(lcLevelEdit, "kd.forms.level_edit")

namespace {

constexpr int DeferMsecs = 10;
constexpr qint64 RecentreMsecs = 1000;

const Qt::WindowFlags FormFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
    | Qt::WindowCloseButtonHint;

} // namespace

TLevelEditForm::TLevelEditForm(TAppSession *session, TDrill *drill, bool editable, QWidget *parent)
    : TAdminForm(FormId, session, parent, FormFlags)
    , ui(std::make_unique<Ui::LevelEditForm>())
    , mDrill(drill)
    , mEditable(editable)
    , mCreated(TClock::now())
    , mReselectCall(new TDeferredCall(DeferMsecs, [this] { reselectRow(); }, this))
    , mMoveCall(new TDeferredCall(DeferMsecs, [this] { moveToNewPos(); }, this))
{
    mReselectCall->setObjectName(QStringLiteral("reselectRowCall"));
    mMoveCall->setObjectName(QStringLiteral("moveToNewPosCall"));
    ui->setupUi(this);
    setCaption();

    const QSharedPointer<TTopicManager> manager = session ? session->topicManager() : nullptr;
    if (manager && mDrill && mDrill->topic)
        mEditor = manager->createLevelEditor(mDrill->topic->topicNum, this);
    if (mEditor) {
        mEditor->setObjectName(QStringLiteral("editor"));
        mEditor->setCurrentIndex(0);
        mEditor->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        ui->editorWidgetLayout->addWidget(mEditor);
    } else {
        qCWarning(lcLevelEdit) << "TLevelEditForm: no level editor for the topic";
    }

    // The stylesheet styles the editor by these names.
    if (auto *tabBar = findChild<QTabBar *>(); tabBar && mEditor) {
        mEditor->setObjectName(QStringLiteral("editorTabs"));
        tabBar->setObjectName(QStringLiteral("editorTabBar"));
        if (tabBar->count() == 1) {
            tabBar->hide();
            mEditor->setObjectName(QStringLiteral("editorNoTabs"));
        }
    }

    ui->customLevelCombo->clear();
    if (mDrill) {
        for (const QSharedPointer<TLevel> &level : std::as_const(mDrill->levels))
            ui->customLevelCombo->addItem(level ? level->name.text() : QString());
        ui->customLevelCombo->setCurrentIndex(mDrill->currentLevelIndex());
    }

    if (mEditor) {
        if (mEditor->count() == 1)
            mEditor->setFocusPolicy(Qt::NoFocus);
        ::focusNextChild(mEditor);
    }

    mFilling = false;
    if (mDrill)
        showLevelAt(mDrill->currentLevelIndex());
}

TLevelEditForm::~TLevelEditForm() = default;

bool TLevelEditForm::checkAndSave()
{
    stopPlayback();
    if (!mEditable)
        return true;
    TTopicLevel *level = mDrill ? mDrill->currentLevel() : nullptr;
    // Without a level there is nothing to keep the window on.
    if (!level)
        return true;
    if (mEditor)
        mEditor->saveLevel();
    level->valuesModified = true;
    level->childrenModified = true;

    const QString problem = level->checkContentQuestions(false);
    if (!problem.isEmpty()) {
        warning(problem);
        return false;
    }

    TTaskResult generation;
    const QString appName = TProgramSettings::instance()->appName();
    if (!mDrill->checkLevelGenerates(generation, appName)) {
        const bool ignore = questionBox(this, windowTitle(), QString(), generation, tr("Ignore and save anyway"),
                                        tr("Go back to the level"), QMessageBox::No, QString(), QString(), nullptr);
        if (!ignore)
            return false;
    }

    TTaskResult result;
    if (mDrill->saveLevel(result, mDrill->database))
        return true;
    errorResult(tr("Unable to save changes."), result);
    return false;
}

void TLevelEditForm::closeEvent(QCloseEvent *event)
{
    if (checkAndSave()) {
        TAdminForm::closeEvent(event);
        return;
    }
    event->ignore();
}

bool TLevelEditForm::event(QEvent *event)
{
    if (event->type() == QEvent::Resize && mCreated.msecsTo(TClock::now()) < RecentreMsecs) {
        if (const std::optional<QPoint> kept = centreKeepingPosition(static_cast<QResizeEvent *>(event))) {
            mPendingPos = *kept;
            mMoveCall->start();
        }
    }
    return TAdminForm::event(event);
}

void TLevelEditForm::moveToNewPos()
{
    move(mPendingPos);
}

void TLevelEditForm::on_btnHelp_clicked()
{
    stopPlayback();
    if (mDrill && mDrill->topic)
        THelpSystem::instance()->showTopicHelp(mDrill->topic->code);
}

void TLevelEditForm::on_customLevelCombo_currentIndexChanged(int index)
{
    if (mFilling || !mDrill || index < 0 || index >= mDrill->levels.size())
        return;
    if (mDrill->currentLevelIndex() < 0 || checkAndSave())
        showLevelAt(index);
    else
        mReselectCall->start();
}

void TLevelEditForm::reselectRow()
{
    const int index = mDrill ? mDrill->currentLevelIndex() : -1;
    qCDebug(lcLevelEdit) << "reselectRow: row" << index;
    if (index < 0)
        return;
    mFilling = true;
    ui->customLevelCombo->setCurrentIndex(index);
    mFilling = false;
    if (mEditor)
        mEditor->setFocus();
}

void TLevelEditForm::retranslateUi()
{
    ui->retranslateUi(this);
    setCaption();
    if (mEditor) {
        mEditor->retranslateUi();
        // The editor's own texts name its first page "Custom Level".
        titleFirstTab();
    }
}

void TLevelEditForm::setCaption()
{
    const QString topicName = mDrill && mDrill->topic ? mDrill->topic->name.text() : QString();
    ui->windowCaption->setText(mEditable ? tr("%1 - Level Editing").arg(topicName)
                                         : tr("%1 - Level Viewing").arg(topicName));
    setWindowTitle(QStringLiteral(" "));
}

void TLevelEditForm::showLevelAt(int index)
{
    if (!mDrill || index < 0 || index >= mDrill->levels.size())
        return;
    if (const QSharedPointer<TLevel> &level = mDrill->levels.at(index))
        mDrill->selectLevel(level->levelNum);
    if (mEditor) {
        mEditor->init(mDrill);
        mEditor->showLevel();
    }
    titleFirstTab();
}

void TLevelEditForm::stopPlayback()
{
    if (TMidiPlay *player = TAudioSystem::instance()->midiPlay())
        player->playStop();
}

void TLevelEditForm::titleFirstTab()
{
    if (!mEditor || !mDrill || mEditor->count() == 0)
        return;
    const QSharedPointer<TLevel> level = mDrill->levels.value(mDrill->currentLevelIndex());
    const QString name = level ? level->name.text() : QString();
    mEditor->setTabText(0, mEditor->count() == 1 ? name : name + tr(" General"));
}
