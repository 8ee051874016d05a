/*
 * Fills one score with the current drill's question and takes the student's answer back out of it.
 * showDrill clears the score and rebuilds it part by part, question first, so part 0 is the
 * question and the parts from 1 on are answers. scrapeDrill relies on that numbering to find the
 * part to store. The choice itself lives in the drill's answerIndex, which chosenAnswerStaff lends
 * out by address and which isAnswerComplete and scrapeDrill then read.
 */
#include "topics/z_instra/z_instra_drill_form.h"

#include "notation/controls/note_palette.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_prompt.h"
#include "topics/z_instra/z_instra_drill.h"
#include "ui_z_instra_drill_form.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"
#include "widget/skin/skinning.h"

#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// Voice 1, the five accidentals and one note value (a single note).
constexpr int PaletteSingleNote = 24328;
// Rest, voice 1, tuplet, the five accidentals and six note values (a melody).
constexpr int PaletteMelody = 524105;
// Only the five accidentals are shown.
constexpr int PaletteShown = 7936;
constexpr int QuestionNoteColourRole = 48;
// Matches the order of the addPart calls in showDrill: for a writing question the entry part is
// added second, right after the question.
constexpr int AnswerPart = 1;
constexpr int FewBars = 3;

// Rounds to the nearest pixel instead of cutting off, so 550 at a scale of 1.25 gives 688, not
// 687.
int scaled(double size, double scale)
{
    return int(std::lround(size * scale));
}

// A null keySignature leaves the part without a signature; showDrill uses this to hide the key
// when the drill's flags ask for it. The returned part belongs to the score, and the order of
// calls decides its index.
TNotationPart *addPart(TNotation &score, int clef, const TMidiPlayList &notes, const QString &name,
                       const TKeySignature *keySignature)
{
    TNotationPart *part = score.PartAdd(-1);
    part->ClefSet(clef);
    part->PlayNotesLoad(notes, &score, 0, TNotationStemDirectionNS::StemEither, true);
    if (keySignature)
        part->KeySigApply(*keySignature, -1);
    part->partName = name;
    part->partNameFont = TNotationFontRoleNS::FontPartLabel;
    return part;
}

} // namespace

TZInsTraDrillForm::TZInsTraDrillForm(TZInsTraDrill *drill, QWidget *parent)
    : TAnswerStaffsDrillForm(drill, TZInsTraDrill::OptionCount, parent)
    , insTraDrill(drill)
    , ui(new Ui::TZInsTraDrillForm)
{
    ui->setupUi(this);
    // Has to follow setupUi, which creates the notation widget that is handed over here.
    setAnswerScore(ui->notation);
    const double scale = dpiScaleForWidget(this);
    setMinimumSize(0, scaled(540, scale));
    ui->notation->setMinimumSize(scaled(550, scale), scaled(180, scale));
    ui->notePalette->setEnabledAndVoice(TNotePaletteFlags(PaletteSingleNote));
    ui->notation->NotePaletteSet(ui->notePalette);
}

// Defined here, where the generated Ui class is complete, because the unique_ptr in the header
// sees just a forward declaration and could not delete it.
TZInsTraDrillForm::~TZInsTraDrillForm() = default;

void TZInsTraDrillForm::retranslateUi()
{
    ui->btnHelp->setText(tr("Help"));
}

void TZInsTraDrillForm::showDrill()
{
    if (!insTraDrill)
        return;
    TZInsTraDrill &d = *insTraDrill;
    const QString caption = d.caption();
    TNotation *score = ui->notation;
    // Taken before Reset so that the end of the method can tell whether the new question has a
    // different number of bars.
    const int barsBefore = score->BarCount();

    score->Reset();
    score->defaultClefValue = d.clef;
    score->snapToEvents = true;
    score->defaultMeter = d.timeSig;
    score->defaultBeatGrouping = d.grouping;
    score->defaultBeamGrouping = d.groupingLabel;
    score->justified = d.melody ? TNotationJustifyNS::JustifyMulti : TNotationJustifyNS::JustifySingleMiddle;

    // True when the question part is the written one, which is then labelled with the instrument's
    // caption instead of concert pitch.
    const bool writtenShown = d.questionType == TZInsTraDrill::ChooseConcert
        || d.questionType == TZInsTraDrill::NotateConcert;
    const TKeySignature questionKey = d.questionKey().keySignature;
    const TKeySignature answerKey = d.answerKey().keySignature;
    TNotationPart *question = addPart(*score, d.clef, d.questionPart(), writtenShown ? caption : tr("Concert Pitch"),
                                      d.showQuestionKeySig ? &questionKey : nullptr);
    question->EventColorSet(0, TSkinning::color(QuestionNoteColourRole));
    QPushButton *clear = ui->drillButtons->button(TDrillButtonBox::ClearAnswer);
    // The name goes into a rich text instruction, so characters such as < or & in a caption must
    // be escaped; the part labels above use the plain caption.
    const QString name = caption.toHtmlEscaped();

    if (d.isChoiceType()) {
        score->minimumAboveDefault = 30;
        score->minimumBelowDefault = 30;
        score->measureMarginTop = 0;
        // Option i becomes part i + 1, as the question already holds index 0. The label counts
        // from 1 too, so option 0 reads as Answer 1.
        for (int i = 0; i < TZInsTraDrill::OptionCount; ++i)
            addPart(*score, d.clef, d.optionParts[std::size_t(i)], tr("Answer %1").arg(i + 1),
                    d.revealKey ? &answerKey : nullptr);
        ui->instructions->setText(d.questionType == TZInsTraDrill::ChooseConcert
                                      ? tr("Which of these answers shows the %1 part in concert pitch?").arg(name)
                                      : tr("Which of these answers is correctly transposed for %1?").arg(name));
        if (score->prompt)
            score->prompt->active = false;
        score->MouseModeSet(TNotationMouseModeNS::Nothing, true);
        score->partLayoutFlag = false;
        ui->notePalette->hide();
        if (clear)
            clear->setEnabled(false);
    } else {
        score->minimumAboveDefault = 50;
        score->minimumBelowDefault = 50;
        score->measureMarginTop = 10;
        // A copy of the question part gives the entry part its durations; passing the question
        // itself would show the student its pitches.
        TMidiPlayList rhythm = d.questionPart();
        rhythm.setNoteNum(0, true);
        TNotationPart *entry = addPart(*score, d.clef, rhythm,
                                       d.questionType == TZInsTraDrill::NotateWritten ? caption : tr("Concert Pitch"),
                                       d.answerKeySig ? &answerKey : nullptr);
        entry->editable = true;
        entry->EditableSet(true);
        ui->instructions->setText(d.questionType == TZInsTraDrill::NotateWritten
                                      ? tr("Transpose the concert pitch part for the %1.").arg(name)
                                      : tr("Rewrite the %1 part in concert pitch.").arg(name));
        if (score->prompt)
            score->prompt->active = true;
        score->MouseModeSet(TNotationMouseModeNS::EditingNotes, true);
        // For a single note the palette holds one note value, so the prompt has no durations to
        // follow; a melody has several.
        score->promptFollowsDurations = d.melody;
        ui->notePalette->setEnabledAndVoice(TNotePaletteFlags(d.melody ? PaletteMelody : PaletteSingleNote));
        ui->notePalette->setButtons(TNotePaletteFlags(PaletteShown));
        ui->notePalette->show();
        ui->notePalette->resetSelection(1);
        if (clear)
            clear->setEnabled(true);
    }

    score->Relayout();
    // The size hint changes just when the bar count does, so going from one question to another of
    // equal length keeps the window's size. In a window 2000 pixels wide at scale 1, two bars ask
    // for max(700, 800) = 800 and four bars for max(700, 1600) = 1600.
    if (score->BarCount() != barsBefore) {
        const double scale = dpiScaleForWidget(this);
        const double share = score->BarCount() < FewBars ? 0.4 : 0.8;
        setSizeHint(std::max(scaled(700, scale), scaled(share * window()->width(), 1.0)), 0);
    }
    retry();
}

// An empty string means complete. A writing question passes whatever its answer part holds; a
// choosing question needs an answerIndex of 0 or more.
QString TZInsTraDrillForm::isAnswerComplete()
{
    if (insTraDrill && insTraDrill->isChoiceType() && insTraDrill->answerIndex < 0)
        return tr("You have not selected an answer!");
    return {};
}

void TZInsTraDrillForm::scrapeDrill()
{
    if (!insTraDrill)
        return;
    TNotation *score = ui->notation;
    // With answerIndex 2 the chosen part is 3, the last of the four parts. The bounds test below
    // keeps an index outside the score from being read.
    const int part = insTraDrill->isChoiceType() ? insTraDrill->answerIndex + 1 : AnswerPart;
    if (insTraDrill->isChoiceType() && insTraDrill->answerIndex < 0)
        return;
    if (part >= 1 && part < score->PartCount())
        insTraDrill->answerPart.Assign(*score->Part(part), true, true, true);
}

// Hands out the address of the drill's own field, so a choice stored through it is at once what
// the other methods read. Null tells the caller that this question has no staff to choose.
int *TZInsTraDrillForm::chosenAnswerStaff()
{
    if (!insTraDrill || !insTraDrill->isChoiceType())
        return nullptr;
    return &insTraDrill->answerIndex;
}
