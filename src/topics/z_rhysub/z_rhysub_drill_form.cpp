/*
 * Shows a subdivision question and returns the chosen count as an index. The constructor builds
 * the staff and gives the ten buttons their ids, retranslateUi labels them from
 * SUBDIVISION_COUNTS, and showDrill loads the notes and the instruction. scrapeDrill then writes
 * the checked id to the drill, where it is compared with correctIndex. Unlike the staff, the
 * answers stay the same from question to question.
 */
#include "topics/z_rhysub/z_rhysub_drill_form.h"

#include "content/music/clef_type.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "topics/z_rhysub/z_rhysub_drill.h"
#include "ui_z_rhysub_drill_form.h"
#include "widget/controls/button_group.h"
#include "widget/forms/dpi_scale.h"

#include <cmath>

namespace {

constexpr int FormTimeSig = 8;

int scaled(int size, double scale)
{
    return int(std::lround(size * scale));
}

} // namespace

TZRhySubDrillForm::TZRhySubDrillForm(TDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent, windowFlagsOfTopics)
    , answerGroup(new TButtonGroup(this))
    , subDrill(qobject_cast<TZRhySubDrill *>(drill))
    , ui(std::make_unique<Ui::TZRhySubDrillForm>())
{
    ui->setupUi(this);
    const double scale = dpiScaleForWidget(this);
    ui->NotationPiece->setMinimumSize(scaled(500, scale), scaled(140, scale));

    // There must be as many buttons as entries in SUBDIVISION_COUNTS, in the same order, because
    // retranslateUi looks up a button for each index. Id 4 is answers5 and carries the count 6.
    const QList<QRadioButton *> answers{ui->answers1, ui->answers2, ui->answers3, ui->answers4, ui->answers5,
                                        ui->answers6, ui->answers7, ui->answers8, ui->answers9, ui->answers10};
    for (int i = 0; i < answers.size(); ++i)
        answerGroup->addButton(answers.at(i), i);

    TNotation *staff = ui->NotationPiece;
    staff->timeSigDraw = false;
    staff->defaultMeter = FormTimeSig;
    staff->justified = TNotationJustifyNS::JustifySingleMiddle;
    TNotationPart *part = staff->PartAdd(0);
    part->ClefSet(TClefTypeNS::ctTreble);
    part->MeasureAdd(0);
    staff->BarAdd(0);
}

TZRhySubDrillForm::~TZRhySubDrillForm() = default;

void TZRhySubDrillForm::retranslateUi()
{
    // The form's own texts are set first; the loop then puts the counts on the buttons, and in the
    // reverse order they could be overwritten.
    ui->retranslateUi(this);
    for (int i = 0; i < int(SUBDIVISION_COUNTS.size()); ++i)
        answerGroup->button(i)->setText(QString::number(SUBDIVISION_COUNTS[std::size_t(i)]));
}

void TZRhySubDrillForm::showDrill()
{
    // Done even without a drill, so no old pick survives.
    answerGroup->uncheckAll();
    if (!subDrill)
        return;
    TNotation *staff = ui->NotationPiece;
    // The last argument of the range is an inclusive index, 0 for the single note of a question.
    staff->Part(0)->PlayNotesLoadRange(subDrill->displayNotes, 0, int(subDrill->displayNotes.size()) - 1, staff,
                                       TNotationPart::PlayMeterNone, 0, TNotationStemDirectionNS::StemEither, true,
                                       QString(), QString(), false);
    staff->Relayout();
    ui->instructions->setText(subDrill->instructionText);
}

QString TZRhySubDrillForm::isAnswerComplete()
{
    return answerGroup->checkedId() < 0 ? tr("You have not selected an answer!") : QString();
}

void TZRhySubDrillForm::scrapeDrill()
{
    // Stores a negative id when nothing is checked, which isAnswerCorrect reports as not selected.
    if (subDrill)
        subDrill->chosenIndex = answerGroup->checkedId();
}
