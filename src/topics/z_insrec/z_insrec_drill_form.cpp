/*
 * Offers the drill's choices as radio buttons, plays the question's recording and writes the
 * answer back. Button id i stands for choices[i], so the button order, the choices and answerIndex
 * must stay in step. showDrill prepares the buttons and asks for playback only where a recording
 * can be heard. playQuestion and scrapeDrill load their sound bytes into the drill, where the
 * result page finds them.
 */
#include "topics/z_insrec/z_insrec_drill_form.h"

#include "sound/audio/audio_system.h"
#include "topics/drill/drill_unheard_question.h"
#include "topics/z_insrec/z_insrec_drill.h"
#include "ui_z_insrec_drill_form.h"
#include "widget/controls/button_group.h"
#include "widget/forms/dpi_scale.h"
#include "widget/message/message_routines.h"

#include <QtCore/QDebug>
#include <QtWidgets/QRadioButton>

#include <cmath>

TZInsRecDrillForm::TZInsRecDrillForm(TZInsRecDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent)
    , recognitionDrill(drill)
    , mButtons(new TButtonGroup(this))
    , ui(std::make_unique<Ui::TZInsRecDrillForm>())
{
    ui->setupUi(this);
    // The position in this list becomes the button id, 0 to 5. There must be MaxChoices entries,
    // because showDrill uses the button of every id below that without a null test.
    const QList<QRadioButton *> buttons{ui->answer1, ui->answer2, ui->answer3, ui->answer4, ui->answer5, ui->answer6};
    for (int i = 0; i < int(buttons.size()); ++i)
        mButtons->addButton(buttons.at(i), i);
    const double scale = dpiScaleForWidget(this);
    setMinimumSize(int(std::lround(500 * scale)), int(std::lround(300 * scale)));
    ui->soundNotice->hide();
}

TZInsRecDrillForm::~TZInsRecDrillForm()
{
    // The instance is tested because the audio system may be absent when the window is destroyed.
    if (TAudioSystem *audio = TAudioSystem::instance())
        audio->stopAll();
}

void TZInsRecDrillForm::retranslateUi()
{
    ui->retranslateUi(this);
}

QRadioButton *TZInsRecDrillForm::answerButton(int id) const
{
    return qobject_cast<QRadioButton *>(mButtons->button(id));
}

QString TZInsRecDrillForm::isAnswerComplete()
{
    // This test comes first: the answer box is disabled for an unheard question, so asking for a
    // selection would leave the student stuck.
    if (questionUnheard())
        return TDrillUnheardQuestion::text();
    if (mButtons->checkedId() < 0)
        return tr("You have not selected an answer!");
    return {};
}

void TZInsRecDrillForm::showDrill()
{
    // Without this the previous question's button would stay checked and count as an answer to the
    // new one.
    mButtons->uncheckAll();
    // A null drill counts as no choices, so all buttons are hidden and the choices are never read.
    // With four choices, ids 0 to 3 are shown and 4 and 5 hidden.
    const qsizetype count = recognitionDrill ? recognitionDrill->choices.size() : 0;
    for (int id = 0; id < TZInsRecDrill::MaxChoices; ++id) {
        QAbstractButton *button = mButtons->button(id);
        const bool shown = id < count;
        button->setVisible(shown);
        if (shown)
            button->setText(recognitionDrill->choices.at(id)->name.text());
    }
    // The recording is all the question has: where it cannot be heard, the question says so
    // and takes no answer.
    const bool unheard = !TDrillUnheardQuestion::heard(TDrillUnheardQuestion::Sound::Recording);
    ui->soundNotice->setText(unheard ? TDrillUnheardQuestion::text() : QString());
    ui->soundNotice->setVisible(unheard);
    ui->answerBox->setEnabled(!unheard);
    setQuestionUnheard(unheard);
    if (!unheard)
        delayPlayQuestion(true);
}

void TZInsRecDrillForm::playQuestion()
{
    if (!recognitionDrill || recognitionDrill->correctIndex < 0 || !recognitionDrill->questionInstrument)
        return;
    const auto &instrument = recognitionDrill->questionInstrument;
    qDebug() << "Playing " << instrument->name.text() << "wave" << recognitionDrill->questionRecordingNum;
    // The bytes go into the drill and not into a local variable, because the result page plays
    // questionSound again after this call.
    if (instrument->soundData(recognitionDrill->questionRecordingNum, recognitionDrill->questionSound))
        TAudioSystem::instance()->playBlob(recognitionDrill->questionSound, nullptr, false, 1.0f);
    else
        IMessageRoutines::errorBox(this, windowTitle(), tr("Unable to load question instrument sound."));
}

void TZInsRecDrillForm::scrapeDrill()
{
    if (!recognitionDrill)
        return;
    // checkedId is -1 when no button is checked; that value is stored too, and the method ends
    // before the choices are read.
    recognitionDrill->answerIndex = mButtons->checkedId();
    if (recognitionDrill->answerIndex < 0)
        return;
    const auto instrument = recognitionDrill->choices.value(recognitionDrill->answerIndex);
    recognitionDrill->answerInstrument = instrument;
    if (!instrument)
        return;
    // The question's instrument is one of the shared pointers in choices, so comparing pointers
    // finds a right answer. It then reuses the number already heard, and the answer plays the same
    // recording; another instrument gets a random one.
    const int number = instrument == recognitionDrill->questionInstrument ? recognitionDrill->questionRecordingNum
                                                                          : instrument->randomSoundNumber();
    qDebug() << "Answer " << instrument->name.text() << "wave" << number;
    if (!instrument->soundData(number, recognitionDrill->answerSound))
        IMessageRoutines::errorBox(this, windowTitle(), tr("Unable to load answer instrument sound."));
}
