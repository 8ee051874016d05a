#include "topics/chopro/chopro_drill_form.h"

#include "content/music/tonality_data.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/controls/chopro_palettes.h"
#include "notation/controls/note_palette.h"
#include "notation/controls/notation_controller.h"
#include "notation/model/notation_enums.h"
#include "notation/widget/notation_widget.h"
#include "sound/midi/smf.h"
#include "topics/chopro/chopro_drill.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"

#include "ui_chopro_drill_form.h"

#include <cmath>

TChoProDrillForm::TChoProDrillForm(TChoProDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent, windowFlagsOfTopics)
    , ui(std::make_unique<Ui::TChoProDrillForm>())
    , progressionDrill(drill)
    , aural(drill->aural)
{
    ui->setupUi(this);
    const double scale = dpiScaleForWidget(this);
    ui->progression->setMinimumSize(0, int(std::lround(300 * scale)));
    notationController = new TNotationController(ui->progression, this);
    notationController->setChoProPalettes(ui->chordPalettes);
    if (aural)
        ui->progression->NotePaletteSet(ui->notePalette);
    else
        ui->notePalette->hide();
    retranslateUi();
}

TChoProDrillForm::~TChoProDrillForm() = default;

void TChoProDrillForm::showDrill()
{
    TChoProDrill &d = *progressionDrill;
    d.buildNotations(*ui->progression, *d.expectedScore);
    ui->chordButtonsgroup->setVisible(d.chordsEnter);
    if (d.chordsEnter)
        setupChordPalettes();
    ui->notePalette->setVisible(aural && d.voicesEnter > 0);
    const QString tonality = int(d.key.keyTonality) == 1 ? tr("Tonality: Major") : tr("Tonality: Minor");
    ui->instructions->setText(QStringLiteral("<b>%1</b> %2").arg(tonality, d.instructions));
    ui->drillPlayControls->setVisible(aural);
    ui->drillButtons->setDrillButtons(TDrillButtonBox::DrillButtons(
        TDrillButtonBox::Submit | TDrillButtonBox::ClearAnswer | (aural ? TDrillButtonBox::Replay : 0)
        | (d.answerPlayback ? TDrillButtonBox::PlayAnswer : 0)));
    if (d.questionSMF)
        setPlayerTempoFromSMF(*d.questionSMF, QStringLiteral("S"));
    setReplayEnabled(aural);
    ui->progression->Relayout();
    retry();
}

void TChoProDrillForm::setupChordPalettes()
{
    TChoProDrill &d = *progressionDrill;
    const int mode = ui->progression->mouseMode;
    PrepareFiguredParams options;
    const QList<int> chords = d.paletteChords();
    if (TTonalityData::instance().isMinor(int(d.key.keyTonality)))
        options.minorChords = chords;
    else
        options.majorChords = chords;
    options.firstChordGiven = d.displayFirstChord;
    options.symbolsEdit = true;
    options.clearAnswers = true;
    options.assessInversions = d.assessInversions;
    notationController->setOptions(options);
    if (d.voicesEnter > 0)
        ui->progression->MouseModeSet(mode, true);
}

void TChoProDrillForm::playQuestion()
{
    if (aural && progressionDrill->questionSMF)
        playSMF(*progressionDrill->questionSMF, false, true);
}

void TChoProDrillForm::retry()
{
    ui->drillButtons->setFocus();
    if (aural)
        delayPlayQuestion(true);
}

void TChoProDrillForm::scrapeDrill()
{
    progressionDrill->answerScore = QSharedPointer<TNotationScore>(ui->progression->Clone(true, false, true));
}

QString TChoProDrillForm::isAnswerComplete()
{
    if (progressionDrill->chordsEnter) {
        for (const TNotationBarChord *chord : ui->progression->BarChordList(false, -1)) {
            if (chord->editable && chord->ChordNum() == 0)
                return tr("You haven't clicked in enough chords!");
        }
    }
    return QString();
}

void TChoProDrillForm::clearAnswer_clicked()
{
    if (progressionDrill->chordsEnter)
        notationController->clearChords();
    ui->progression->Relayout();
}

void TChoProDrillForm::retranslateUi()
{
    ui->retranslateUi(this);
    ui->btnHelp->setText(tr("Help"));
}
