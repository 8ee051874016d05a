#include "topics/drill/drill_form.h"

#include "content/course/course_enums.h"
#include "content/music/time_sig_data.h"
#include "core/drill_settings.h"
#include "notation/widget/notation_widget.h"
#include "sound/audio/audio_system.h"
#include "sound/instruments/screen_devices.h"
#include "sound/midi/hub/midi_hub.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/smf.h"
#include "topics/drill/answer_clearance.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_topic_access.h"
#include "topics/drill/play_controls.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"
#include "widget/forms/form_placement.h"
#include "widget/forms/form_properties.h"
#include "widget/help/help_system.h"
#include "widget/message/placed_warning_box.h"
#include "widget/sound/midi_mixer_widget.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>

#include <optional>

Q_LOGGING_CATEGORY(lcDrillForm, "kd.app.drill_form")

namespace {

// Free space kept around the form, between the form and its controllers and above the
// bottom of the screen.
constexpr int placementMargin = 20;
// The smallest size of a form that asks to be expanded, where the host has the room.
constexpr int expandedWidth = 1060;
constexpr int expandedHeight = 800;
// The scale-degree topic centres its side controller on the form.
constexpr int scaleDegreeTopicNum = 113;
constexpr int noTimeSig = 42;

TDrillForm::SoundSettingsOpener soundSettingsOpener = nullptr;
TDrillForm::ClassMidiKeyboard classMidiKeyboard = nullptr;

// The first row below the area; QRect::bottom is the last row inside it.
int areaBottom(const QRect &area)
{
    return area.y() + area.height();
}

TMidiPlay *midiPlayer()
{
    return TAudioSystem::instance()->midiPlay();
}

// What the form reads of the drill's topic; a drill without a topic (a single library
// question) has none of it, nor has a form whose drill is set later (a grading editor's).
std::optional<TDrillTopicAccess::TopicFacts> topicFacts(const TDrill *drill)
{
    const TDrillTopicAccess *access = TDrillTopicAccess::instance();
    if (!drill || !drill->topic || !access)
        return std::nullopt;
    return access->topicFacts(*drill->topic);
}

} // namespace

// --- TDrillForm -----------------------------------------------------------------------

TDrillForm::TDrillForm(TDrill *drillToShow, QWidget *parent, Qt::WindowFlags flags)
    : TKoldarShowForm(parent, flags)
{
    formWidget = this;
    drill = drillToShow;
    playDelayTimer.setSingleShot(true);
    playDelayTimer.setInterval(TDrillSettings::current().delayBeforePlayMsecs);
    resetPlaySettings();
    setNoAdjustSize(this);
    connect(&playDelayTimer, &QTimer::timeout, this, &TDrillForm::delayedPlayQuestionSlot);
    placed = false;
    lastQuestionType = -1;
    midiPlayer()->playStop();
    setPlayerTempo(lastTempo, lastTimeSig, QString());
}

TDrillForm::~TDrillForm() = default;

void TDrillForm::setSoundSettingsOpener(SoundSettingsOpener opener)
{
    soundSettingsOpener = opener;
}

void TDrillForm::resetPlaySettings()
{
    rememberTempo = false;
    defaultTempo = 90;
    defaultTimeSig = 8;
    questionTempo = 0;
    questionTimeSig = noTimeSig;
    midiPlayer()->setHandSetTempo(false);
}

void TDrillForm::updatePlayButtons()
{
    setPlayButtons(drill->plays.used == 0, true);
}

bool TDrillForm::nextQuestion(TTaskResult &result, bool dontShow)
{
    const QScopedValueRollback keepPlace(keepingPlace, true);
    resultCode = 0;
    const QString title = drill->isTest ? tr("%1 Test") : tr("%1 Drill");
    setWindowTitle(title.arg(drill->drillTitle()));
    if (!drill->newQuestion(result))
        return false;
    retryMode = 0;

    TMidiPlay *player = midiPlayer();
    player->setInstrument(drill->instrument);
    player->setChannelInstruments(drill->instrument);
    if (TMidiHub *hub = TAudioSystem::instance()->midiHub())
        hub->setMuteScreenInstruments(false);

    auto *playControls = findChild<TPlayControls *>(QStringLiteral("drillPlayControls"));
    if (playControls && drill->options.allowPlayPause)
        playControls->setMaxPlays(0);
    setPlayButtons(!drill->playAutomatically, false);

    if (TScreenDevices *devices = screenDevices.data()) {
        devices->setParentWidget(this);
        devices->setControllerSource(drill);
    }
    showDrill();
    if (resultCode != 0)
        return false;

    if (placed) {
        if (storedSizeHint().isValid()) {
            fitToScreen();
        } else if (drill->autoFitForm) {
            adjustSize();
            fitToScreen();
        }
    }
    if (!dontShow)
        activateForm();
    active = true;
    return true;
}

void TDrillForm::activateForm()
{
    show();
    raise();
    activateWindow();
}

// --- Playing --------------------------------------------------------------------------

void TDrillForm::delayPlayQuestion(bool countPlay)
{
    midiPlayer()->playStop();
    if (retryMode == 2)
        return;
    // A question heard already, or tried again, needs no time to settle.
    if (drill->plays.used > 0 || drill->attempts > 0) {
        playQuestion();
        return;
    }
    qCDebug(lcDrillForm) << "delay Play Question";
    playDelayTimer.start(TDrillSettings::current().delayBeforePlayMsecs);
    if (countPlay) {
        TDrill::consumeUse(drill->plays);
        updatePlayButtons();
    }
}

void TDrillForm::delayPlayAfterStarting()
{
    qCDebug(lcDrillForm) << "delayPlayAfterStartin";
    playDelayTimer.start(TDrill::defaultPlayDelay());
}

void TDrillForm::delayedPlayQuestionSlot()
{
    qCDebug(lcDrillForm) << "delayedPlayQuestionSlot:";
    // The runner may have ended the question while the play was waiting.
    if (resultCode == 0)
        playQuestion();
}

void TDrillForm::setPlayButtons(bool firstPlay, bool countingUse)
{
    if (!replayAllowed)
        return;
    const int remaining = TDrill::remainingCount(drill->plays);
    QString label = firstPlay ? tr("Play") : tr("Replay");
    QString countText;
    if (remaining > 0) {
        countText = tr("(%1)").arg(remaining);
        label += QLatin1Char(' ') + countText;
    }

    auto *playControls = findChild<TPlayControls *>(QStringLiteral("drillPlayControls"));
    auto *replayButton = findChild<QPushButton *>(QStringLiteral("btnDrillReplay"));
    if (playControls && drill->options.allowPlayPause) {
        if (!playControlsConnected) {
            connect(playControls, &TPlayControls::drillPlayClicked, this, &TDrillForm::replay_clicked);
            playControlsConnected = true;
        }
        playControls->show();
        playControls->setPlayText(countText);
        playControls->setPlayToolTip(label);
        // The last play may still be sounding or about to start: the bar stays usable
        // until it is over.
        if (passesUnheard()
            || (countingUse && remaining == 0 && !TAudioSystem::instance()->isPlaying() && !playDelayTimer.isActive()))
            playControls->setEnabled(false);
        if (replayButton)
            replayButton->hide();
        return;
    }
    if (replayButton) {
        replayButton->show();
        replayButton->setText(label);
        replayButton->setEnabled(remaining != 0 && !passesUnheard());
    }
    if (playControls)
        playControls->hide();
}

void TDrillForm::setReplayEnabled(bool allowed)
{
    replayAllowed = allowed;
    if (allowed)
        return;
    if (auto *replayButton = findChild<QWidget *>(QStringLiteral("btnDrillReplay")))
        replayButton->hide();
    if (auto *playControls = findChild<QWidget *>(QStringLiteral("drillPlayControls")))
        playControls->hide();
}

void TDrillForm::replay_clicked()
{
    qCDebug(lcDrillForm) << metaObject()->className() << "replay_clicked";
    if (TDrill::consumeUse(drill->plays)) {
        if (replayRestartsQuestion)
            prepareRetry(3);
        else
            playQuestion();
    }
    updatePlayButtons();
}

void TDrillForm::playSMF(const TSMF &smf, bool withDrumChannel, bool useFileTempo)
{
    TMidiPlay *player = midiPlayer();
    player->playStop();
    player->playSMF(smf, useFileTempo, withDrumChannel, 0);
}

void TDrillForm::setPlayerTempo(int tempo, int timeSig, const QString &beatText)
{
    TMidiPlay *player = midiPlayer();
    player->playStop();
    if (questionTempo > 0) {
        // The user's tempo is a pulse: a dotted beat of a compound metre lasts three of
        // the simple metre's beats of half its length.
        const bool compound = TTimeSigData::timeSig(timeSig).compound;
        const bool chosenCompound = TTimeSigData::timeSig(questionTimeSig).compound;
        if (compound == chosenCompound)
            tempo = questionTempo;
        else if (compound)
            tempo = questionTempo * 2 / 3;
        else
            tempo = questionTempo * 3 / 2;
    }
    player->setTempoTimeSig(tempo, timeSig, beatText);
}

void TDrillForm::setPlayerTempoFromSMF(const TSMF &smf, const QString &beatText)
{
    setPlayerTempo(smf.tempo(), smf.timeSig(), beatText);
}

void TDrillForm::stopTimerAndWavePlay()
{
    playDelayTimer.stop();
    TAudioSystem::instance()->stopWavePlay();
}

bool TDrillForm::tapSettingEnabled() const
{
    if (!TDrillSettings::current().midiInput)
        return false;
    return !drill->schoolClass || !classMidiKeyboard || classMidiKeyboard(*drill->schoolClass);
}

void TDrillForm::setClassMidiKeyboardReader(ClassMidiKeyboard reader)
{
    classMidiKeyboard = reader;
}

void TDrillForm::setQuestionTempo(int tempo)
{
    TDrillServices::setQuestionTempo(tempo);
    activateWindow();
}

// --- Submit and the end of a question -------------------------------------------------

void TDrillForm::setQuestionUnheard(bool unheard)
{
    const bool wasPassing = passesUnheard();
    unheardQuestion = unheard;
    const bool passes = passesUnheard();
    const auto *box = findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"));
    if (QPushButton *submit = box ? box->button(TDrillButtonBox::Submit) : nullptr) {
        const QString nextText = tr("Next Question");
        if (passes) {
            if (submit->text() != nextText)
                submitTextBeforeNext = submit->text();
            submit->setText(nextText);
        } else if (submit->text() == nextText) {
            submit->setText(submitTextBeforeNext);
        }
        submit->setEnabled(!unheard || passes);
    }
    auto *playControls = findChild<TPlayControls *>(QStringLiteral("drillPlayControls"));
    if (passes) {
        if (playControls)
            playControls->setEnabled(false);
        if (auto *replayButton = findChild<QPushButton *>(QStringLiteral("btnDrillReplay")))
            replayButton->setEnabled(false);
    } else if (wasPassing) {
        if (playControls)
            playControls->setEnabled(true);
        updatePlayButtons();
    }
}

bool TDrillForm::passesUnheard() const
{
    return unheardQuestion && drill && drill->passUnheard;
}

void TDrillForm::submit_clicked()
{
    stopPlaying();
    active = false;
    if (passesUnheard()) {
        // Nothing was heard, so nothing is answered: the drill goes on to its next question.
        aboutToSubmit();
        emit questionEnded(TCourseEnumsNS::cdaNotAttempted);
        return;
    }
    const QString reason = isAnswerComplete();
    if (!reason.isEmpty()) {
        // The box leaves the question and what was answered so far in sight.
        placedWarningBox(messageParent(), tr("Answer incomplete"), reason,
                         [this](QWidget &box) { placeClearOfTheAnswer(box, this); });
        // The runner may have ended the question while the box was open.
        if (resultCode != 0)
            close();
        else
            prepareRetry(2);
        return;
    }
    aboutToSubmit();
    // The answer is read without the highlight the pointer gives the note it is over (a
    // key may hand it in while the pointer rests there): that colour marks wrong notes.
    for (TNotation *score : findChildren<TNotation *>())
        score->PromptHighlightRelease();
    scrapeDrill();
    emit questionEnded(resultCode);
}

void TDrillForm::closeEvent(QCloseEvent *event)
{
    if (resultCode == 0) {
        resultCode = 3;
        // These forms keep what was entered so far when the window is closed.
        const QByteArray className = metaObject()->className();
        if (className == "TGenericDrillForm" || className == "TChoProDrillForm")
            scrapeDrill();
    }
    stopPlaying();
    active = false;
    aboutToSubmit();
    emit questionEnded(resultCode);
    TKoldarShowForm::closeEvent(event);
}

void TDrillForm::closeLater()
{
    QTimer::singleShot(0, this, [this] { close(); });
}

bool TDrillForm::submitFromRunner(int code)
{
    resultCode = code;
    isAnswerComplete();
    aboutToSubmit();
    scrapeDrill();
    if (active)
        closeLater();
    return active;
}

bool TDrillForm::showMessageBox(const QString &title, const QString &text)
{
    if (!active)
        return false;
    active = false;
    warningTitled(title, text);
    active = true;
    if (resultCode != 0) {
        isAnswerComplete();
        aboutToSubmit();
        scrapeDrill();
        closeLater();
    }
    return true;
}

void TDrillForm::prepareRetry(int mode)
{
    const int savedMode = retryMode;
    resultCode = 0;
    retryMode = mode;
    retry();
    retryMode = savedMode;
    show();
    resumeInput();
}

void TDrillForm::startNextAttempt()
{
    resultCode = 0;
    drill->startAttempt();
    retryMode = 1;
    retry();
    resumeInput();
}

void TDrillForm::resumeInput()
{
    activateWindow();
    active = true;
    if (TScreenDevices *devices = screenDevices.data())
        devices->reselectController();
    // Selecting the controller may raise its window over the form.
    activateWindow();
}

bool TDrillForm::restartForGrading()
{
    resultCode = 0;
    retryMode = 0;
    updatePlayButtons();
    if (TScreenDevices *devices = screenDevices.data()) {
        devices->setParentWidget(this);
        devices->setControllerSource(drill);
    }
    showDrill();
    if (resultCode != 0)
        return false;
    placed = true;
    active = true;
    return true;
}

void TDrillForm::playAnswer_clicked()
{
}

void TDrillForm::clearAnswer_clicked()
{
}

void TDrillForm::checkAnswer_clicked()
{
}

void TDrillForm::aboutToSubmit()
{
    retryMode = 0;
}

void TDrillForm::connectMidiHub()
{
}

void TDrillForm::disconnectMidiHub()
{
}

void TDrillForm::playAnswerShortcut()
{
    playAnswer_clicked();
}

void TDrillForm::replayShortcut()
{
    playQuestion();
}

bool TDrillForm::canPlayAnswer() const
{
    const auto *button = findChild<QPushButton *>(QStringLiteral("btnDrillPlayAnswer"));
    return button && !button->isHidden() && button->isEnabled();
}

bool TDrillForm::canReplay() const
{
    const auto *button = findChild<QPushButton *>(QStringLiteral("btnDrillReplay"));
    return button && !button->isHidden();
}

// --- Buttons, keys and help -----------------------------------------------------------

void TDrillForm::on_drillButtons_clicked(QAbstractButton *button)
{
    auto *box = findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"));
    if (!box)
        return;
    switch (box->drillButton(button)) {
    case TDrillButtonBox::Submit:
        submit_clicked();
        break;
    case TDrillButtonBox::Replay:
        replay_clicked();
        break;
    case TDrillButtonBox::PlayAnswer:
        playAnswer_clicked();
        break;
    case TDrillButtonBox::ClearAnswer:
        clearAnswer_clicked();
        break;
    case TDrillButtonBox::CheckAnswer:
        checkAnswer_clicked();
        break;
    default:
        break;
    }
}

void TDrillForm::on_btnHelp_clicked()
{
    stopTimerAndWavePlay();
    const auto facts = topicFacts(drill);
    THelpSystem::instance()->showDrillHelp(facts ? facts->code : QStringLiteral("generic"));
}

bool TDrillForm::event(QEvent *event)
{
    if (event->type() == QEvent::Polish) {
        if (auto *submit = findChild<QPushButton *>(QStringLiteral("btnDrillSubmit")))
            submit->setDefault(true);
        if (auto *help = findChild<QAbstractButton *>(QStringLiteral("btnHelp"))) {
            help->setFocusPolicy(Qt::TabFocus);
            // A new text replaces the shortcut with its mnemonic: the text goes first.
            help->setText(QString());
            help->setShortcut(QKeySequence(QKeySequence::HelpContents));
            help->setProperty("style", QStringLiteral("btnTool"));
            help->setToolTip(tr("Help"));
            const auto facts = topicFacts(drill);
            if (facts && !facts->customTopic)
                help->setVisible(TDrillSettings::current().showHelp);
        }
        addButtonImages(this);
    }
    return TKoldarShowForm::event(event);
}

void TDrillForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F12 && event->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier)) {
        event->accept();
        if (TDrillSettings::askDrillInfoPassword(this))
            drill->showDrillInformation(this);
        return;
    }
    TKoldarShowForm::keyPressEvent(event);
}

// --- Sound windows and the MIDI hub ---------------------------------------------------

void TDrillForm::setMidiHubConnected(bool connected)
{
    if (connected == midiHubConnected)
        return;
    qCDebug(lcDrillForm) << metaObject()->className() << "setMidiHubConnected:" << connected << "previous"
                         << midiHubConnected;
    if (midiHubConnected)
        disconnectMidiHub();
    else
        connectMidiHub();
    midiHubConnected = connected;
}

void TDrillForm::setMixerWidget(QWidget *mixer)
{
    if (mixerWidget)
        mixerWidget->hide();
    mixerWidget = mixer;
}

void TDrillForm::showMixer(bool show)
{
    TMidiPlay *player = midiPlayer();
    if (!mixerWidget) {
        player->clearChannelVolumes();
        return;
    }
    mixerWidget->setVisible(show);
    if (show)
        mixerWidget->activateWindow();
    else
        activateWindow();
    auto *mixer = qobject_cast<TMidiMixerWidget *>(mixerWidget);
    if (show && mixer)
        player->setChannelVolumes(mixer->channelVolumes());
    else
        player->clearChannelVolumes();
}

void TDrillForm::openSoundSettings()
{
    active = false;
    if (soundSettingsOpener)
        soundSettingsOpener(hostWidget);
    activateForm();
    active = true;
    if (resultCode != 0)
        close();
}

// --- Host, devices and controller windows ---------------------------------------------

void TDrillForm::setHostWidget(QWidget *host)
{
    hostWidget = host;
    placed = false;
}

void TDrillForm::setScreenDevices(TScreenDevices *devices)
{
    screenDevices = devices;
}

void TDrillForm::setScreenController(QWidget *controller)
{
    const bool changed = bottomController || controller != sideController;
    bottomController = nullptr;
    sideController = controller;
    if (placed && changed)
        fitToScreen();
}

void TDrillForm::showScreenController(QWidget *controller, bool dropSide)
{
    const bool changed = dropSide ? bool(sideController) || controller != bottomController
                                  : controller != bottomController;
    if (dropSide)
        sideController = nullptr;
    bottomController = controller;
    if (placed && changed)
        fitToScreen();
}

void TDrillForm::clearScreenController()
{
    const bool wereShown = sideController || bottomController;
    sideController = nullptr;
    bottomController = nullptr;
    if (placed && wereShown)
        fitToScreen();
}

bool TDrillForm::hideScreenControllers()
{
    TScreenDevices *devices = screenDevices.data();
    return devices ? devices->hideAll() : false;
}

// --- Sizing and placement -------------------------------------------------------------

void TDrillForm::setVisible(bool visible)
{
    // Once its window exists, a form is placed by its inside, its frame not known until the
    // window manager has drawn it: the title bar would stand above the place chosen for the
    // frame, and the next question would move the form down by the frame to put it right.
    // Placed before its window is made, the form asks for its frame's place instead.
    const bool early = visible && !placed && hostWidget && isWindow() && !testAttribute(Qt::WA_WState_Created);
    if (early) {
        ensurePolished();
        placeFirstTime();
    }
    TKoldarShowForm::setVisible(visible);
    // Sized while hidden, a scroll area inside (a staff) may keep the scroll bars of the size
    // it had before: shown now, each fits its bars to its contents again.
    if (early && isVisible()) {
        for (QAbstractScrollArea *area : findChildren<QAbstractScrollArea *>()) {
            QEvent request(QEvent::LayoutRequest);
            QCoreApplication::sendEvent(area, &request);
        }
    }
}

void TDrillForm::showEvent(QShowEvent *event)
{
    if (!placed)
        placeFirstTime();
    TKoldarShowForm::showEvent(event);
}

void TDrillForm::placeFirstTime()
{
    placed = true;
    // The first question shows the form: a form never placed has no place to keep. It is
    // centred across its host at the host's top, so that the taller question of another kind
    // that may follow has room below it and the form need not move up for it.
    const QScopedValueRollback firstPlace(keepingPlace, false);
    const QScopedValueRollback atTop(placingFirst, true);
    if (!storedSizeHint().isValid())
        adjustSize();
    fitToScreen();
}

void TDrillForm::fitToScreen()
{
    QSize size = storedSizeHint();
    if (!size.isValid()) {
        if (layout())
            layout()->activate();
        // The client size: placing sets the client geometry, and a frame size here would
        // grow the form by its frame at every refit.
        size = geometry().size();
        if (drill && drill->expandForm)
            size = size.expandedTo(QSize(expandedWidth, expandedHeight));
    }
    placeInHost(size.width(), size.height());
}

void TDrillForm::placeInHost(int width, int height)
{
    if (!hostWidget)
        return;
    if (layout())
        layout()->activate();
    const QRect client = geometry();
    const QRect frame = frameGeometry();
    qCDebug(lcDrillForm) << objectName() << "orig geometry" << client << "frame" << frame;
    const int left = client.x() - frame.x();
    const int right = frame.right() - client.right();
    const int top = client.y() - frame.y();
    const int bottom = frame.bottom() - client.bottom();

    const QScreen *hostScreen = hostWidget->screen();
    const QRect screen = hostScreen ? hostScreen->geometry() : QRect();
    qCDebug(lcDrillForm) << "screen geometry" << screen;

    QRect area(hostWidget->mapToGlobal(QPoint(0, 0)), hostWidget->size());
    area.adjust(placementMargin, placementMargin, -placementMargin, -placementMargin);

    int limit = 0;
    if (bottomController && !bottomController->isHidden()) {
        QWidget *controllerParent = bottomController->parentWidget();
        const QScreen *controllerScreen = controllerParent ? controllerParent->screen() : bottomController->screen();
        const QRect avail = controllerScreen ? controllerScreen->availableGeometry() : screen;
        const QSize controllerFrame = bottomController->frameGeometry().size();
        const int controllerY = avail.y() + avail.height() - controllerFrame.height() - placementMargin;
        bottomController->move(avail.x() + (avail.width() - controllerFrame.width()) / 2, controllerY);
        limit = controllerY - placementMargin;
        if (limit < areaBottom(area))
            area.setHeight(limit - area.y());
    }

    int reserve = 0;
    if (sideController && !sideController->isHidden())
        reserve = sideController->frameGeometry().width() + placementMargin;

    // The frame, not only the client area, has to stay inside the area.
    width = qMax(qMin(width, area.width() - reserve - left - right), minimumWidth());
    height = qMax(qMin(height, area.height() - top - bottom), minimumHeight());

    // x and y place the client area: the frame around it is centred, and its bottom edge
    // stays above the limit.
    int x = area.x() + reserve + left + (area.width() - reserve - left - right - width) / 2;
    int y = area.y() + top + (area.height() - top - bottom - height) / 2;
    if (limit > 0)
        y = qMin(y, limit - bottom - height);
    if (placingFirst)
        y = area.y() + top;
    // A form larger than the area (its minimum size) starts at the area's edge rather than
    // across it, where a new question would hold it too.
    x = qMax(x, area.x() + reserve + left);
    y = qMax(y, area.y() + top);
    x = qMax(x, screen.left() + left);
    y = qMax(y, screen.top() + top);
    // At a new question a form placed before keeps its place, or moves only as far as its new
    // frame needs to stay in the area, so that its controls stay under the student's
    // pointer from one question to the next.
    if (keepingPlace && placed) {
        QRect room = area.adjusted(reserve, 0, 0, 0);
        if (limit > 0)
            room.setBottom(qMin(room.bottom(), limit - 1));
        // A frame larger than the room is held at the room's top left corner.
        x = left + qMax(room.left(), qMin(client.x() - left, room.right() + 1 - (width + left + right)));
        y = top + qMax(room.top(), qMin(client.y() - top, room.bottom() + 1 - (height + top + bottom)));
    }

    if (testAttribute(Qt::WA_WState_Created)) {
        setGeometry(x, y, width, height);
    } else {
        // No window yet, so no frame: the position given is the frame's, which the window
        // system keeps when it puts the frame around the form.
        resize(width, height);
        move(x - left, y - top);
    }
    qCDebug(lcDrillForm) << "new geometry" << geometry() << "frame" << frameGeometry();

    if (reserve > 0) {
        const int sideHeight = sideController->frameGeometry().height();
        int sideY = y;
        const auto facts = topicFacts(drill);
        if (facts && facts->topicNum == scaleDegreeTopicNum)
            sideY += (height - sideHeight) / 2;
        if (sideY >= areaBottom(area) - sideHeight)
            sideY = areaBottom(area) - sideHeight;
        sideY = qMax(sideY, screen.top());
        sideController->move(x - reserve - left, sideY);
    }
}

void TDrillForm::adjustSizeForQuestionType(int type, bool small, int height)
{
    if (type == lastQuestionType)
        return;
    qCDebug(lcDrillForm) << "question type has changed from" << lastQuestionType << "to" << type << "priorSize"
                         << priorSize;
    if (small) {
        if (lastQuestionType >= 0)
            priorSize = size();
        drill->expandForm = false;
        adjustSize();
        placeInHost(this->width(), height);
        qCDebug(lcDrillForm) << "resized to small, height =" << height;
    } else {
        drill->expandForm = true;
        if (priorSize.isEmpty()) {
            adjustSize();
            fitToScreen();
            qCDebug(lcDrillForm) << "resized to large, height =" << this->height();
        } else {
            placeInHost(priorSize.width(), priorSize.height());
            qCDebug(lcDrillForm) << "resized to prior, height =" << priorSize.height();
        }
    }
    lastQuestionType = type;
}

void TDrillForm::fitWidgetToScreen(QWidget *window)
{
    if (!hostWidget || !drill->expandResultForm || !window)
        return;
    if (window->layout())
        window->layout()->activate();
    const double scale = dpiScaleForDevice(window);
    const QRect client = window->geometry();
    const QRect frame = window->frameGeometry();
    const QScreen *hostScreen = hostWidget->screen();
    const QRect screen = hostScreen ? hostScreen->geometry() : QRect();
    qCDebug(lcDrillForm) << "screen geometry" << screen;

    const int margin = int(placementMargin * scale);
    QRect area(hostWidget->mapToGlobal(QPoint(0, 0)), hostWidget->size());
    area.adjust(margin, margin, -margin, -margin);

    const int frameWidth = qMin(area.width(), expandedWidth);
    const int frameHeight = qMin(area.height(), expandedHeight);
    window->resize(frameWidth - (frame.width() - client.width()), frameHeight - (frame.height() - client.height()));
    const int x = qMax(area.x() + (area.width() - frameWidth) / 2, screen.left());
    const int y = qMax(area.y() + (area.height() - frameHeight) / 2, screen.top());
    window->move(x, y);
}

void TDrillForm::fitResultWindowSize(QWidget *window, QSize &size)
{
    fitToMainWindow(window, hostWidget, size, placementMargin);
}

void fitToScreenWidth(QWidget *toolWindow)
{
    if (!toolWindow)
        return;
    QWidget *parent = toolWindow->parentWidget();
    const QScreen *screen = parent ? parent->screen() : toolWindow->screen();
    if (!screen)
        return;
    const QRect avail = screen->availableGeometry();
    const QSize frame = toolWindow->frameGeometry().size();
    toolWindow->move(avail.x() + (avail.width() - frame.width()) / 2,
                     avail.y() + avail.height() - frame.height() - placementMargin);
}
