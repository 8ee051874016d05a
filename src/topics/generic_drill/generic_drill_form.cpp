// The library drill form: construction, the Designer form and how a question is put on the
// screen (titles, instructions, images, notations, video, the answer page of the question
// type, the buttons, tempo and mixer, and the form's size).

#include "topics/generic_drill/generic_drill_form.h"

#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/files/content_media_type.h"
#include "content/library/content_question.h"
#include "content/music/duration.h"
#include "content/topics/generic_drill_info.h"
#include "forms/lesson_viewer_modal.h"
#include "notation/controls/notation_controller.h"
#include "notation/model/notation_enums.h"
#include "notation/widget/notation_widget.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_unheard_question.h"
#include "topics/drill/extract_video_link.h"
#include "topics/generic_drill/generic_drill_form_p.h"
#include "ui_generic_drill_form.h"
#include "widget/content/scaled_image_size.h"
#include "widget/controls/button_group.h"
#include "widget/drill/phonetic_key_filter.h"
#include "widget/drill/read_only_filter.h"
#include "widget/forms/dpi_scale.h"
#include "widget/helpers/safe_label.h"
#include "widget/sound/midi_mixer_widget.h"
#include "widget/video/web_video_player.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>

#include <cmath>

Q_LOGGING_CATEGORY(lcGenericTopicForm, "kd.generic_topic_d")

namespace {

// x rounded half away from zero.
int R(double x)
{
    return int(std::lround(x));
}

// A style sheet is worked out when a widget is polished, so rules that depend on later property
// changes take effect only after the widget is unpolished and polished again.
void repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

using QuestionType = TDrill::Question::QuestionType;

} // namespace

// Sets up what lasts as long as the form: child widgets, filters, connections, mixer and timer.
// What depends on a question is left to showDrill(), which can run again and again on the same
// form. The drill may be null.
TGenericDrillForm::TGenericDrillForm(TDrill *drill, QWidget *parent, Qt::WindowFlags flags)
    : TDrillForm(drill, parent, flags)
    , ui(new Ui::GenericDrillForm)
    , choiceGroup(new TButtonGroup(this))
{
    replayRestartsQuestion = true;
    phoneticKeyFilter = new TPhoneticKeyFilter(this);
    readOnlyFilter = new TReadOnlyFilter(this);
    if (drill)
        drill->spaceIsAnswerKey = true;

    ui->setupUi(this);
    // Read straight after setupUi(), while the two edits still have the font and placeholder of
    // the Designer form.
    textEditFont = ui->textEdit->font();
    linePlaceholder = ui->lineEdit->placeholderText();
    ui->btnHelp->hide();

    notationController = new TNotationController(ui->notationEnter, this);
    ui->notationEnter->drillContext = drill;
    notationController->setChoProPalettes(ui->chordPalettes);
    notationController->setModeCombo(ui->editMode);
    connect(notationController, &TNotationController::mouseModeChanged, this, &TGenericDrillForm::mouseModeChanged);
    ui->notationEnter->NotePaletteSet(ui->notePalette);
    ui->notePalette->setEnabledButtons(TNotePaletteFlags(0xFFFFFF));

    // The casts give the braced list a single element type; without them the loop could not deduce
    // one from the different widget classes.
    for (QWidget *widget : {static_cast<QWidget *>(ui->instructions), static_cast<QWidget *>(ui->instructions2),
                            static_cast<QWidget *>(ui->btnHelp)})
        repolish(widget);
    // Question texts come from the content library: their links go through the link
    // policy rather than straight to the desktop.
    openLabelLinksSafely(ui->instructions);
    openLabelLinksSafely(ui->instructions2);
    if (QPushButton *submit = ui->drillButtons->button(TDrillButtonBox::Submit))
        submit->installEventFilter(this);
    ui->notationShow->installEventFilter(this);
    connect(choiceGroup, &QButtonGroup::idClicked, this, &TGenericDrillForm::choiceRadioClicked);

    updateSubmitLabel();
    if (QScreen *current = screen())
        screenSize = current->availableGeometry().size();

    // The mixer is created with the form's parent as its parent, not the form, so deleting the
    // form does not take it along. The destructor therefore schedules its deletion itself.
    mixer = new TMidiMixerWidget(parent);
    setMixerWidget(mixer);
    // Without a MIDI player the mixer is still made, only its volume changes are connected to
    // nothing.
    if (TMidiPlay *player = TAudioSystem::instance()->midiPlay())
        connect(mixer.data(), &TMidiMixerWidget::changeVolume, player, &TMidiPlay::setChannelVolume);

    // The timer repeats, calling recordingTimerTick() about once a second from its start until it
    // is stopped.
    recordingTimer.setSingleShot(false);
    recordingTimer.setInterval(1000);
    connect(&recordingTimer, &QTimer::timeout, this, [this] { recordingTimerTick(); });

    // Pixel sizes are given for scale 1 and multiplied: at a scale of 1.5 the minimum width of 400
    // becomes 600.
    const double s = dpiScaleForWidget(this);
    ui->recordGroup->setMinimumSize(R(400 * s), 0);
    updateRecordingDuration();
    updateRecordButtons();
}

TGenericDrillForm::~TGenericDrillForm()
{
    // The child widgets outlive this part of the form: none of their signals may reach it.
    const QList<QObject *> children = findChildren<QObject *>();
    for (QObject *child : children)
        QObject::disconnect(child, nullptr, this, nullptr);
    if (mixer)
        mixer->deleteLater();
    // This frees only the structure of pointers. The widgets are children of the form and are
    // deleted later, by the base class destructors. The null afterwards is what setDrill() tests.
    delete ui;
    ui = nullptr;
    recordingTimer.stop();
}

// Changes the drill and the context of the entry notation but draws nothing: engine and the page
// stay with the former question until showDrill() is called.
void TGenericDrillForm::setDrill(TDrill *newDrill)
{
    drill = newDrill;
    if (ui)
        ui->notationEnter->drillContext = newDrill;
}

// Any mode other than 0 counts as grading, which showDrill() reads to keep the bottom buttons
// hidden, to leave the answer page enabled and to check a stored part-writing or counterpoint
// answer. The palettes and buttons are hidden here for mode 0 too.
void TGenericDrillForm::setGradingMode(int mode)
{
    gradingMode = mode;
    ui->chordPalettes->hide();
    ui->bottomButtons->hide();
}

void TGenericDrillForm::scrollBy(bool vertical, QAbstractSlider::SliderAction action)
{
    // triggerAction() moves the bar by its own single or page step and keeps it within its range,
    // so no limit needs checking here.
    QScrollBar *bar = vertical ? ui->scrollArea->verticalScrollBar() : ui->scrollArea->horizontalScrollBar();
    bar->triggerAction(action);
}

void TGenericDrillForm::retranslateUi()
{
    ui->retranslateUi(this);
    // The label depends on the state of the question, which the Designer code does not know, so it
    // is chosen again after that code has set its texts.
    updateSubmitLabel();
}

// Chooses between Start and Tap for a question that can be tapped, by whether a try is running,
// and between Continue and Submit for the rest, by whether the drill is under review. Nothing here
// watches these states, so it has to be called again after one of them changes.
void TGenericDrillForm::updateSubmitLabel()
{
    QPushButton *submit = ui->drillButtons->button(TDrillButtonBox::Submit);
    if (!submit)
        return;
    // engine is null before the first showDrill(), and the constructor already calls this method.
    const bool tapQuestion = engine && engine->state.question
        && engine->state.question->questionType == QuestionType::Tap;
    if (tapQuestion && tappingEnabled)
        submit->setText(tapping.started ? tr("Tap") : tr("Start"));
    else
        submit->setText(drill && drill->reviewQuestionNum > 0 ? tr("Continue") : tr("Submit"));
}

// The name follows the pattern by which Qt's setupUi() connects slots to signals, so it has to
// change together with the button's object name. Playing stops even when there is no page to show.
void TGenericDrillForm::on_btnHelp_clicked()
{
    stopTimerAndWavePlay();
    if (engine && !engine->state.instructionsPopup.isEmpty())
        TLessonViewerModal::showPage(engine->state.instructionsPopup, tr("Instructions"), this);
}

// Takes the larger value, in each dimension, of the base class hint, the content's size and a
// scaled 400 by 300. The content's size comes from the totals that showDrill() gathers, with the
// margins counted twice: a preferred width of 640 and margins of 9 on each side give 2 * 18 + 640
// + 40 = 716.
QSize TGenericDrillForm::sizeHint() const
{
    const QSize inherited = TDrillForm::sizeHint();
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    QSize size = inherited.expandedTo(
        QSize(2 * (margins.left() + margins.right()) + preferredWidth + 40,
              2 * (margins.top() + margins.bottom()) + preferredHeight + 40));
    const double s = dpiScaleForWidget(this);
    size = size.expandedTo(QSize(R(400 * s), R(300 * s)));
    qCDebug(lcGenericTopicForm) << "sizeHint: inherited" << inherited << "preferred" << preferredWidth
                                << preferredHeight;
    return size;
}

// Can run while engine is null, so it must not read any state of the question. showDrill() returns
// right after it, without working out a new size.
void TGenericDrillForm::showNoQuestion()
{
    ui->instructions->setText(tr("Non library question cannot be displayed."));
    ui->instructions->show();
    for (QWidget *widget :
         {static_cast<QWidget *>(ui->instructions2), static_cast<QWidget *>(ui->drillImage),
          static_cast<QWidget *>(ui->drillImage2), static_cast<QWidget *>(ui->notationShow),
          static_cast<QWidget *>(ui->notationShow2), static_cast<QWidget *>(ui->btnHelp),
          static_cast<QWidget *>(ui->input), static_cast<QWidget *>(ui->chordPalettes),
          static_cast<QWidget *>(ui->notePalette), static_cast<QWidget *>(ui->creativeButtonGroup),
          static_cast<QWidget *>(ui->tappingCompletedLabel), static_cast<QWidget *>(ui->bottomButtons),
          static_cast<QWidget *>(ui->drillPlayControls), static_cast<QWidget *>(ui->drillWarningLabel)})
        widget->hide();
    if (mixer)
        mixer->hide();
}

// Returns whether the label shows text. A shown label adds its height to preferredHeight, so this
// may run only once per label after showDrill() has reset the totals. The width is left to the
// caller, which has to add the Help button's for the first label.
bool TGenericDrillForm::showInstructions(QLabel *label, const QString &text)
{
    if (text.isEmpty()) {
        label->clear();
        label->hide();
        return false;
    }
    label->setText(safeLabelText(text));
    label->show();
    preferredHeight += label->sizeHint().height();
    return true;
}

bool TGenericDrillForm::showImage(TLabelWidget *label, const QByteArray &data,
                                  const TContentImageProperties &properties)
{
    // Only a null array means that there is no image; an empty one that is not null goes on and
    // depends on whether scaledImageSize() finds a valid size.
    if (data.isNull()) {
        label->clear();
        label->hide();
        return false;
    }
    const QSize size = scaledImageSize(label, data, properties);
    if (!size.isValid()) {
        // Bytes that are no image show nothing rather than an empty frame.
        label->clear();
        label->hide();
        return false;
    }
    // The question can reserve more height than the image takes: an image 120 high with a minimum
    // of 200 counts as 200.
    const int height = std::max(size.height(), engine->state.question->minImageHeight);
    label->show();
    // Stretch factors in this layout are heights in pixels, so its items share the room in
    // proportion to their content: an image of 300 and a notation of 100 are weighted 3 to 1.
    ui->scrollLayout->setStretchFactor(label, height);
    preferredHeight += height;
    preferredWidth = std::max(preferredWidth, size.width());
    return true;
}

bool TGenericDrillForm::showNotation(TNotation *widget, const QSharedPointer<TNotationScore> &score)
{
    if (!score || score->PartCount() < 1) {
        // The widget is reused from question to question, so the former score is cleared as well
        // as hidden.
        widget->Reset();
        widget->hide();
        return false;
    }
    widget->show();
    widget->SizeToContentsSet(true);
    widget->Assign(*score, true, false, true);

    // The room is measured on the host widget, else on the parent, and is taken as 400 by 300 when
    // the form has neither.
    QRect available(0, 0, 400, 300);
    if (hostWidget)
        available = hostWidget->contentsRect();
    else if (parentWidget())
        available = parentWidget()->contentsRect();
    const int preferred = widget->PreferredWidth(false) + 50;
    int width = preferred;
    int height = widget->minimumSizeHint().height();
    // A score with this justification that is too wide takes the room less 100 each way instead of
    // its preferred size. With 800 by 600 available and 900 preferred, 700 is less than 900, so it
    // counts as 700 wide and 500 high.
    if (widget->justified == TNotationJustifyNS::JustifyMulti && available.width() - 100 < preferred) {
        height = available.height() - 100;
        width = available.width() - 100;
    }
    ui->scrollLayout->setStretchFactor(widget, height);
    preferredHeight += height;
    preferredWidth = std::max(preferredWidth, width);
    return true;
}

// Creates the player for the first question that has a video and reuses it afterwards. It has to
// run after the first instructions are shown, because the small size is placed beside them and
// reads their size and that of the Help button.
void TGenericDrillForm::placeVideo()
{
    const auto &video = engine->state.videoExtract;
    if (!video) {
        if (videoPlayer)
            videoPlayer->hide();
        return;
    }
    if (!videoPlayer) {
        videoPlayer = new TWebVideoPlayer(this);
        videoPlayer->setObjectName(QStringLiteral("genericTopicVideo"));
        connect(videoPlayer.data(), &TWebVideoPlayer::playFinished, this, &TGenericDrillForm::videoPlayStopped);
        connect(videoPlayer.data(), &TWebVideoPlayer::ready, this, &TGenericDrillForm::videoReady);
        // A click on the video acts as Replay only while the Replay button could be pressed
        // itself.
        connect(videoPlayer.data(), &TWebVideoPlayer::clicked, this, [this] {
            QPushButton *replay = ui->drillButtons->button(TDrillButtonBox::Replay);
            if (replay && replay->isEnabled() && replay->isVisible())
                replay_clicked();
        });
        ui->drillPlayControls->setVideoPlayer(videoPlayer);
    }

    const int sizeClass = engine->state.videoSize;
    // The player may sit in either layout, and removing it from the one that does not hold it does
    // nothing. With an unchanged size class it keeps its place.
    if (sizeClass != videoPlacedSize) {
        ui->instructionsLayout->removeWidget(videoPlayer);
        ui->scrollLayout->removeWidget(videoPlayer);
    }
    const double s = dpiScaleForWidget(this);
    if (sizeClass == 0) {
        // The height is 9/16 of the width plus 20: at scale 1, 240 gives 135 + 20 = 155, and the
        // larger class below gives 360 + 20 = 380 for 640.
        const int w = R(240 * s);
        const int h = R(w * 0.5625) + 20;
        if (sizeClass != videoPlacedSize)
            ui->instructionsLayout->insertWidget(ui->instructionsLayout->indexOf(ui->instructions) + 1, videoPlayer, 0,
                                                 Qt::AlignRight);
        videoPlayer->setFixedSize(w, h);
        // isVisibleTo() tells whether the widget would show together with the form; isVisible()
        // would be false for all of them while the form itself is not yet on the screen.
        const int instructionsWidth = ui->instructions->isVisibleTo(this) ? ui->instructions->sizeHint().width() : 0;
        const int helpWidth = ui->btnHelp->isVisibleTo(this) ? ui->btnHelp->sizeHint().width() : 0;
        preferredWidth = std::max(preferredWidth, w + instructionsWidth + helpWidth);
        const int instructionsHeight =
            ui->instructions->isVisibleTo(this) ? ui->instructions->sizeHint().height() : 0;
        // The instructions beside the player are already in the total, so only what the player
        // exceeds them by is added: 155 against a text 60 high adds 95.
        if (h - instructionsHeight > 0)
            preferredHeight += h - instructionsHeight;
    } else if (sizeClass == 1) {
        const int w = R(640 * s);
        const int h = R(w * 0.5625) + 20;
        if (sizeClass != videoPlacedSize)
            ui->scrollLayout->insertWidget(ui->scrollLayout->indexOf(ui->notationShow) + 1, videoPlayer, h,
                                           Qt::AlignLeft);
        videoPlayer->setFixedSize(w, h);
        ui->scrollLayout->setStretchFactor(videoPlayer, h);
        preferredHeight += h;
        preferredWidth = std::max(preferredWidth, w);
    } else {
        // A size class without a place: the player stays out of the layouts and unseen.
        videoPlacedSize = sizeClass;
        videoPlayer->hide();
        return;
    }
    videoPlacedSize = sizeClass;
    videoPlayer->show();
    if (const auto extract = videoLink(*video))
        videoPlayer->loadVideo(*extract, false);
}

// Puts the second text before or after the second image and notation. It relies on both having
// been shown or hidden for this question already, and does nothing when neither shows, as there is
// then nothing to be ordered against.
void TGenericDrillForm::placeInstructions2()
{
    if (!ui->drillImage2->isVisibleTo(this) && !ui->notationShow2->isVisibleTo(this))
        return;
    const int position = engine->state.question->promptShow2Position;
    if (position == instructions2Position)
        return;
    const auto show2Position = TDrill::Question::Show2Position(position);
    if (show2Position == TDrill::Question::Show2Position::afterInstructions2) {
        // The label is taken out before the index is looked up, so the index fits the layout into
        // which it is inserted again.
        ui->scrollLayout->removeWidget(ui->instructions2);
        ui->scrollLayout->insertWidget(ui->scrollLayout->indexOf(ui->drillImage2), ui->instructions2);
    } else if (show2Position == TDrill::Question::Show2Position::beforeInstructions2) {
        ui->scrollLayout->removeWidget(ui->instructions2);
        ui->scrollLayout->insertWidget(ui->scrollLayout->indexOf(ui->input), ui->instructions2);
    }
    // Remembered for any value, also one that moves nothing, so that the next question with the
    // same position leaves the layout alone.
    instructions2Position = position;
}

// Brings the answer area to a common starting point, with choices, palettes, results and word
// counts gone, so that the set-up of each question type only has to show what it needs. It must
// therefore run before that set-up.
void TGenericDrillForm::clearAnswerWidgets()
{
    choiceNotations.clear();
    choiceGroup->removeAllButtons();
    if (choiceContainer) {
        if (QLayout *layout = ui->pageChoices->layout())
            layout->removeWidget(choiceContainer);
        // Hiding takes effect at once, while the deletion waits for the event loop, so a choice
        // whose signal is still being handled stays alive until then.
        choiceContainer->hide();
        choiceContainer->deleteLater();
        choiceContainer = nullptr;
    }
    ui->notePalette->hide();
    ui->creativeButtonGroup->hide();
    if (QPushButton *check = ui->drillButtons->button(TDrillButtonBox::CheckAnswer))
        check->hide();
    showCounterpointResults(false);
    showPartWritingResults(false);
    ui->counterpointRuleResults->hide();
    ui->parwriRuleResults->hide();
    ui->lineWordCount->hide();
    ui->textWordCount->hide();
    // The value that remains for a type that sets no height of its own, such as Presentation.
    // showDrill() uses it as stretch factor and adds it to the total.
    inputHeight = 1;
}

// Looks only at the sound, so the caller has to rule out that something is there to be read. An
// extract to play decides alone: an audio file needs recordings to be heard, anything else, a
// missing file included, needs MIDI. Without an extract the question's own MIDI counts if it has
// events, and a question without sound gives false.
bool TGenericDrillForm::onlyHeardSoundUnheard(int questionType) const
{
    switch (questionType) {
    case QuestionType::Tap:          // the tapping shows its beats
    case QuestionType::Record:       // the recording page tells what it lacks
    case QuestionType::Presentation: // nothing is answered
        return false;
    default:
        break;
    }
    using Sound = TDrillUnheardQuestion::Sound;
    const auto &state = engine->state;
    if (state.promptPlayExtract) {
        const QSharedPointer<TContentFile> file = state.promptPlayExtract->contentFile();
        const bool recording = file && file->mediaType == cmtAudio;
        return !TDrillUnheardQuestion::heard(recording ? Sound::Recording : Sound::Midi);
    }
    if (GenericDrillForm::hasEvents(engine->playSMF))
        return !TDrillUnheardQuestion::heard(Sound::Midi);
    return false;
}

// The branches are in order of precedence, and the question's count-in tempo is used only when
// neither the main nor the preceding MIDI has events. A Creative question reads the entry
// notation, so this must follow the preparation of the answer page.
void TGenericDrillForm::setupTempo(int questionType)
{
    const auto &state = engine->state;
    if (!state.hasTempo)
        return;
    auto hasEvents = [](const QSharedPointer<TSMF> &smf) { return smf && smf->eventCount() > 0; };
    if (questionType == QuestionType::Tap) {
        if (hasEvents(engine->tapSMF))
            setPlayerTempoFromSMF(*engine->tapSMF, QString());
    } else if (questionType == QuestionType::Creative) {
        // The score names no beat unit of its own: the metre's beat counts.
        TNotation *score = ui->notationEnter;
        setPlayerTempo(score->playTempo, score->defaultMeter, QString());
    } else if (hasEvents(engine->playSMF)) {
        setPlayerTempoFromSMF(*engine->playSMF, QString());
    } else if (hasEvents(engine->prePlaySMF)) {
        setPlayerTempoFromSMF(*engine->prePlaySMF, QString());
    } else {
        setPlayerTempo(state.question->countinTempo, state.question->countinTimeSig, QString());
    }
}

// Builds the page for the drill's current question, and the order matters: the totals are reset,
// each shown part adds its size, and the form's size is worked out from the sums at the end. The
// buttons, tempo and warnings come after the answer page because they read what its set-up leaves
// behind.
void TGenericDrillForm::showDrill()
{
    // The cast gives null for a drill whose info is of another kind, which then ends in the
    // message of showNoQuestion().
    engine = drill ? drill->genericInfo.dynamicCast<TGenericDrillInfo>() : QSharedPointer<TGenericDrillInfo>();
    if (!engine || !engine->state.question) {
        showNoQuestion();
        return;
    }
    const auto &state = engine->state;
    const TContentQuestion &question = *state.question;
    const int questionType = question.questionType;
    const double s = dpiScaleForWidget(this);

    priorAnswer = ignoreStoredAnswers ? QSharedPointer<TDrill::UserAnswer>() : drill->reviewAnswer;

    // Reset.
    ui->notationEnter->EditorsDelete();
    notationController->clearChordList();
    // Starting values of the totals, 52 and 400 at scale 1. From here on heights are added up,
    // while the width is that of the widest part.
    preferredHeight = R(52 * s);
    preferredWidth = R(400 * s);
    answerPlayable = false;
    replayPermitted = false;
    tappingEnabled = false;
    tapIgnore = true;
    questionTempoSet = false;
    savedRowCount = -1;
    if (QPushButton *submit = ui->drillButtons->button(TDrillButtonBox::Submit))
        submit->setEnabled(true);
    // tappingEnabled is already false here, so even a tap question reads Submit or Continue at
    // this point and a Start or Tap of the former question does not stay.
    updateSubmitLabel();
    ui->tappingCompletedLabel->hide();

    // Title.
    const QString title = question.drillTitle.text();
    setWindowTitle(title.isEmpty() ? QStringLiteral(" ")
                                   : TDuration::expandTags(title, state.rhythmTerminologyUS));

    // The question texts, images, notations and video.
    ui->btnHelp->setVisible(!state.instructionsPopup.isEmpty());
    if (showInstructions(ui->instructions, state.instructions)) {
        const int helpWidth = ui->btnHelp->isVisibleTo(this) ? ui->btnHelp->sizeHint().width() : 0;
        preferredWidth = std::max(preferredWidth, ui->instructions->sizeHint().width() + helpWidth);
    }
    // Whether the question shows something to be read (or watched) besides what it plays.
    bool shownToRead = showImage(ui->drillImage, state.imageData, state.imageProperties);
    // The call stands to the left of the || so that it runs in any case. The other way round, an
    // image shown before would skip it and leave the former question's score in the widget.
    shownToRead = showNotation(ui->notationShow, engine->displayNotation) || shownToRead;
    placeVideo();
    if (showInstructions(ui->instructions2, state.instructions2))
        preferredWidth = std::max(preferredWidth, ui->instructions2->sizeHint().width());
    shownToRead = showImage(ui->drillImage2, state.image2Data, state.image2Properties) || shownToRead;
    shownToRead = showNotation(ui->notationShow2, engine->display2Notation) || shownToRead;
    placeInstructions2();
    // Only a student answering for the first time is held up: not when grading, not with a stored
    // answer, and not when an image, a notation or a video gives something to work from.
    // Instruction texts do not count as such.
    const bool unheard = gradingMode == 0 && !priorAnswer && !shownToRead && !state.videoExtract
        && onlyHeardSoundUnheard(questionType);
    // Set in both directions, as the page may still be disabled from the question before.
    ui->input->setEnabled(!unheard);

    // The answer page.
    clearAnswerWidgets();
    switch (questionType) {
    case QuestionType::MultipleChoice:
        ui->input->show();
        ui->input->setCurrentWidget(ui->pageChoices);
        ui->chordPalettes->hide();
        ui->phoneticPalette->hide();
        buildChoices();
        break;
    case QuestionType::EnterText:
        ui->input->show();
        ui->chordPalettes->hide();
        ui->phoneticPalette->setVisible(state.textOptions.textPhonetic && gradingMode == 0);
        prepareTextPage();
        break;
    case QuestionType::EnterNotenames:
    case QuestionType::EnterRhythmCounting:
        break;
    case QuestionType::Tap:
        ui->input->hide();
        ui->chordPalettes->hide();
        ui->phoneticPalette->hide();
        if (QPushButton *submit = ui->drillButtons->button(TDrillButtonBox::Submit))
            submit->setFocus();
        setupTapping();
        break;
    case QuestionType::Record:
        ui->input->show();
        ui->input->setCurrentWidget(ui->pageRecord);
        ui->chordPalettes->hide();
        ui->phoneticPalette->hide();
        setupRecording();
        break;
    case QuestionType::ExtendedChoices:
        ui->input->show();
        ui->input->setCurrentWidget(ui->pageChoices);
        ui->chordPalettes->hide();
        ui->phoneticPalette->hide();
        buildExtendedChoices();
        break;
    case QuestionType::Presentation:
        ui->input->hide();
        ui->chordPalettes->hide();
        ui->phoneticPalette->hide();
        break;
    // Types without a case of their own are answered in the notation editor, among them Creative,
    // FourPartWriting and Counterpoint.
    default:
        ui->input->show();
        ui->input->setCurrentWidget(ui->pageNotationEnter);
        ui->phoneticPalette->hide();
        prepareNotationPage();
        break;
    }
    ui->scrollLayout->setStretchFactor(ui->input, inputHeight);
    preferredHeight += inputHeight;
    // Stacked pages are sized for the largest of them. Ignored takes the hidden pages out of that,
    // so a large page of another question type does not blow up this one.
    for (int i = 0; i < ui->input->count(); ++i) {
        QWidget *page = ui->input->widget(i);
        const QSizePolicy::Policy policy =
            page == ui->input->currentWidget() ? QSizePolicy::MinimumExpanding : QSizePolicy::Ignored;
        page->setSizePolicy(policy, policy);
    }
    // Layouts cache their size hints, so this one has to drop its hint after the policies have
    // changed.
    ui->input->layout()->invalidate();

    // Buttons.
    if (QPushButton *clear = ui->drillButtons->button(TDrillButtonBox::ClearAnswer))
        clear->setVisible(state.offerClear);
    // A tap question needs tapping to be enabled and a drill type other than drillDuringPlay on
    // top of the general permission; a recording goes by its own setting and disregards the
    // general one.
    bool replay = state.replayEnabled;
    if (questionType == QuestionType::Tap)
        replay = tappingEnabled && question.tapDrillType != Tapping::drillDuringPlay && state.replayEnabled;
    else if (questionType == QuestionType::Record)
        replay = state.recordParams.allowPlayBeforeRecording;
    replayPermitted = replay;
    setReplayEnabled(replay);
    // answerPlayable was reset above, so the button shows only if the set-up of this question has
    // turned it on.
    if (QPushButton *playAnswer = ui->drillButtons->button(TDrillButtonBox::PlayAnswer))
        playAnswer->setVisible(answerPlayable);

    setupTempo(questionType);

    // With no mixer on show, channel volumes left from an earlier question are cleared, since they
    // would go on shaping this one's sound.
    if (drill->mixerShown) {
        if (mixer)
            mixer->setParams(state.mixerParams);
    } else if (TMidiPlay *player = TAudioSystem::instance()->midiPlay()) {
        player->clearChannelVolumes();
    }

    // A question only heard whose sound cannot be heard here says so and takes no answer.
    QStringList warnings;
    // The question's own warning comes first and each warning gets its own line; both can apply at
    // once.
    if (!state.warning.isEmpty())
        warnings.append(state.warning);
    if (unheard)
        warnings.append(TDrillUnheardQuestion::text());
    if (warnings.isEmpty()) {
        ui->drillWarningLabel->hide();
    } else {
        ui->drillWarningLabel->setText(warnings.join(QLatin1Char('\n')));
        ui->drillWarningLabel->show();
    }

    setQuestionUnheard(unheard);
    retry();

    // Makes the layout take in the shown and hidden widgets now. Otherwise sizeHint() below could
    // still start from the hint of the former content.
    if (QLayout *formLayout = layout()) {
        formLayout->invalidate();
        formLayout->activate();
    }
    clearSizeHint();
    setSizeHint(sizeHint());

    if (gradingMode) {
        ui->bottomButtons->hide();
        // A stored answer is checked right away, so its rule results are there without a press of
        // a button.
        if (priorAnswer && questionType == QuestionType::FourPartWriting)
            checkPartWriting();
        else if (priorAnswer && questionType == QuestionType::Counterpoint)
            checkCounterpoint();
    } else if (questionType == QuestionType::Creative && state.entryOptions.creative
               && state.entryOptions.creative->forceSetupAtStart && ui->btnSettings->isVisibleTo(this) && !priorAnswer) {
        // Reached outside grading, for a Creative question that demands its settings first and has
        // no stored answer. The form is sized, shown and activated beforehand, so that it is
        // already on the screen when the settings are opened.
        fitWidgetToScreen(this);
        show();
        activateWindow();
        // Qt keeps override cursors on a stack: the arrow covers a busy cursor that may be set
        // while the settings are open, and the restore below has to match it one for one.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        on_btnSettings_clicked();
        QApplication::restoreOverrideCursor();
    }

    // The scroll area is reused, so without this a new question could open at the place to which
    // the former one was scrolled.
    ui->scrollArea->horizontalScrollBar()->setValue(ui->scrollArea->horizontalScrollBar()->minimum());
    ui->scrollArea->verticalScrollBar()->setValue(ui->scrollArea->verticalScrollBar()->minimum());
}
