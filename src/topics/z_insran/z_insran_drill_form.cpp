/*
 * Draws the choices of a range question as bars of one score and turns a click on a bar into the
 * drill's answer. showDrill rebuilds the score from the drill, so the question must be generated
 * before it runs. on_notation_Clicked then moves the highlight and writes answerIndex, which
 * isAnswerComplete reads. Bar i of the score stands for choices[i], so the ranges must be added in
 * the order of the choices.
 */
#include "topics/z_insran/z_insran_drill_form.h"

#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_colors.h"
#include "notation/widget/notation_widget.h"
#include "topics/z_insran/z_insran_drill.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"

#include "ui_z_insran_drill_form.h"

#include <algorithm>
#include <cmath>

namespace {

int scaled(double size, double scale)
{
    return int(std::lround(size * scale));
}

} // namespace

TZInsRanDrillForm::TZInsRanDrillForm(TZInsRanDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent)
    , ui(std::make_unique<Ui::TZInsRanDrillForm>())
    , rangeDrill(drill)
{
    ui->setupUi(this);
    const double scale = dpiScaleForWidget(this);
    ui->notation->setMinimumSize(scaled(550, scale), scaled(350, scale));
}

TZInsRanDrillForm::~TZInsRanDrillForm() = default;

TNotation *TZInsRanDrillForm::notation() const
{
    return ui->notation;
}

void TZInsRanDrillForm::retranslateUi()
{
    ui->answerBox->setTitle(tr("Answers"));
    ui->contectPitchText->setText(tr("  All notes are written in concert pitch."));
    ui->btnHelp->setText(tr("Help"));
    ui->question->setText(tr("question"));
}

void TZInsRanDrillForm::showDrill()
{
    if (!rangeDrill)
        return;
    ui->question->setText(rangeDrill->questionText);
    TNotation *score = ui->notation;
    score->Clear();
    TZInsRanDrill::setUpRangeScore(*score);
    for (const TPitchRange &range : rangeDrill->choices)
        TZInsRanDrill::addRange(*score, range);
    // The hint is set only while no valid one is stored, so later questions keep it. The window
    // height is already in pixels and takes scale 1.0, while the floor of 400 is scaled: a height
    // of 700 at scale 1.5 gives max(560, 600) = 600.
    if (!storedSizeHint().isValid()) {
        const double scale = dpiScaleForWidget(this);
        setSizeHint(0, std::max(scaled(0.8 * window()->height(), 1.0), scaled(400, scale)));
    }
    score->Relayout();
}

void TZInsRanDrillForm::colourBar(int barIndex, bool highlighted)
{
    TNotation *score = ui->notation;
    // An answerIndex of -1 comes through here when nothing is chosen, and must change nothing.
    if (barIndex < 0 || barIndex >= score->BarCount())
        return;
    const QColor colour = highlighted ? notationHighlightColor() : QColor(Qt::transparent);
    for (int p = 0; p < score->PartCount(); ++p) {
        TNotationPart *part = score->Part(p);
        // Each part is checked on its own, since BarCount speaks for the score and not for the
        // measures of one part.
        if (barIndex < part->MeasureCount()) {
            TNotationMeasure *measure = part->MeasureAt(barIndex);
            measure->highlighted = highlighted;
            measure->backgroundColor = colour;
        }
    }
}

void TZInsRanDrillForm::on_notation_Clicked()
{
    if (!rangeDrill)
        return;
    TNotation *score = ui->notation;
    // A click beside the bars chooses none.
    int chosen = score->cursor.bar ? score->cursor.barIndex : -1;
    // A bar behind the last choice counts as no choice, so answerIndex stays between -1 and
    // ChoiceCount - 1.
    if (chosen >= TZInsRanDrill::ChoiceCount)
        chosen = -1;
    if (chosen == rangeDrill->answerIndex)
        return;
    // The old bar must be cleared while answerIndex still names it. Going from bar 1 to bar 3
    // clears 1 and colours 3; a click beside the bars clears 1, and the second call does nothing.
    // One Relayout then serves both changes.
    colourBar(rangeDrill->answerIndex, false);
    rangeDrill->answerIndex = chosen;
    colourBar(chosen, true);
    score->Relayout();
}

QString TZInsRanDrillForm::isAnswerComplete()
{
    if (!rangeDrill || rangeDrill->answerIndex < 0)
        return tr("You have not selected an answer!");
    return QString();
}
