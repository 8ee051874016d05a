/*
 * Puts a note value question on screen and carries the student's pick back to the drill. The
 * constructor prepares a one-bar treble staff and the answer buttons, showDrill fills both from
 * the drill, isAnswerComplete tests for a selection and scrapeDrill stores it. Button ids double
 * as indices into the drill's choices, which ties these steps together. With a drill of another
 * type valueDrill is null, and no question is loaded or answer stored.
 */
#include "topics/z_rhynot/z_rhynot_drill_form.h"

#include "content/music/clef_type.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_list.h"
#include "topics/z_rhynot/z_rhynot_drill.h"
#include "ui_z_rhynot_drill_form.h"
#include "widget/controls/button_group.h"
#include "widget/forms/dpi_scale.h"

#include <cmath>

namespace {

// The form's score keeps this time signature, drawn nowhere.
constexpr int FormTimeSig = 8;

int scaled(int size, double scale)
{
    return int(std::lround(size * scale));
}

} // namespace

TZRhyNotDrillForm::TZRhyNotDrillForm(TDrill *drill, QWidget *parent)
    : TSilentDrillForm(drill, parent, windowFlagsOfTopics)
    , answerGroup(new TButtonGroup(this))
    , valueDrill(qobject_cast<TZRhyNotDrill *>(drill))
    , ui(std::make_unique<Ui::TZRhyNotDrillForm>())
{
    ui->setupUi(this);
    const double scale = dpiScaleForWidget(this);
    ui->notation->setMinimumSize(scaled(500, scale), scaled(140, scale));

    // The order of this list fixes the ids: answer1 gets 0 and answer6 gets 5, so scrapeDrill can
    // store the checked id as chosenIndex unchanged.
    const QList<QRadioButton *> answers{ui->answer1, ui->answer2, ui->answer3, ui->answer4, ui->answer5, ui->answer6};
    for (int i = 0; i < answers.size(); ++i)
        answerGroup->addButton(answers.at(i), i);

    TNotation *staff = ui->notation;
    staff->timeSigDraw = false;
    staff->defaultMeter = FormTimeSig;
    staff->justified = TNotationJustifyNS::JustifySingleMiddle;
    staff->PartAdd(0)->ClefSet(TClefTypeNS::ctTreble);
    staff->Part(0)->MeasureAdd(0);
    staff->BarAdd(0);
}

TZRhyNotDrillForm::~TZRhyNotDrillForm() = default;

void TZRhyNotDrillForm::retranslateUi()
{
    ui->retranslateUi(this);
    // The shown question keeps its answer names, in the new language.
    if (!valueDrill)
        return;
    for (int i = 0; i < valueDrill->choices.size() && i < TZRhyNotDrill::MaxChoices; ++i)
        answerGroup->button(i)->setText(valueDrill->durationName(i));
}

void TZRhyNotDrillForm::showDrill()
{
    if (!valueDrill)
        return;
    TNotation *staff = ui->notation;
    TMidiPlayList notes;
    notes.append(valueDrill->questionNote);
    staff->Part(0)->PlayNotesLoad(notes, staff, 0, TNotationStemDirectionNS::StemEither, true);
    staff->Relayout();
    const int count = int(valueDrill->choices.size());
    // Visits the hidden buttons too, because the previous question may have had fewer choices.
    // With four choices, buttons 0 to 3 are shown and named, while 4 and 5 are hidden and no name
    // is asked for them.
    for (int i = 0; i < TZRhyNotDrill::MaxChoices; ++i) {
        QAbstractButton *button = answerGroup->button(i);
        button->setVisible(i < count);
        if (i < count)
            button->setText(valueDrill->durationName(i));
    }
    // Drops the pick made for the previous question, so isAnswerComplete reports a missing answer
    // until a new one is made.
    answerGroup->uncheckAll();
}

QString TZRhyNotDrillForm::isAnswerComplete()
{
    if (answerGroup->checkedId() < 0)
        return tr("You have not selected an answer!");
    return {};
}

void TZRhyNotDrillForm::scrapeDrill()
{
    if (valueDrill)
        valueDrill->chosenIndex = answerGroup->checkedId();
}
