/*
 * Connects the form's controls with a working copy of the level. showLevel fills the controls and
 * mWorking from the level, selecting another included pattern first scrapes the controls into
 * mWorking and then shows the new record, and saveLevel copies the included records back.
 * mShownPattern says which record the detail controls belong to, and mUpdating marks changes made
 * by the code itself, so that the slots and scrapePattern ignore them. The level itself is changed
 * only in saveLevel.
 */
#include "topics/z_polrhy/z_polrhy_level_editor.h"

#include "content/music/duration.h"
#include "content/rhythm/poly_rhythm.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "sound/audio/audio_system.h"
#include "topics/drill/drill.h"
#include "topics/z_polrhy/z_polrhy_pattern_view.h"
#include "ui_z_polrhy_level_editor.h"

#include <QtWidgets/QStyle>

#include <cmath>

namespace {

constexpr int PreviewDrumChannel = 10;

} // namespace

TZPolRhyLevelEditor::TZPolRhyLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZPolRhyEditForm>())
{
    ui->setupUi(this);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TZPolRhyEditForm"));
    const double scale = uiScale();
    // The sizes are meant for scale 1 and grow with it: at 1.5 the minimum width is 900 and the
    // minimum height 375.
    ui->selectPatterns->setMinimumWidth(int(std::lround(600 * scale)));
    ui->notation->setMinimumHeight(int(std::lround(250 * scale)));
    // The button's style class is read when it is polished.
    ui->btnTempoDefault->style()->unpolish(ui->btnTempoDefault);
    ui->btnTempoDefault->style()->polish(ui->btnTempoDefault);
    // No pattern is shown yet; showPattern enables the details once there is one.
    ui->patternDetails->setEnabled(false);
}

TZPolRhyLevelEditor::~TZPolRhyLevelEditor() = default;

void TZPolRhyLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

TZPolRhyLevel *TZPolRhyLevelEditor::polyrhythmLevel() const
{
    // Gives null when there is no level or it is of another type, so callers must test the result.
    return qobject_cast<TZPolRhyLevel *>(level());
}

void TZPolRhyLevelEditor::showLevel()
{
    const TZPolRhyLevel *current = polyrhythmLevel();
    if (!current)
        return;
    // Both settings keep scrapePattern from storing the previous level's control values in the new
    // working copy. The flag also silences the selection slots while the lists are cleared and
    // filled.
    mShownPattern = 0;
    mUpdating = true;
    ui->qtypeTapSingle->setChecked(current->hasQuestionType(TZPolRhyLevel::QuestionSingle));
    ui->qtypeTapBoth->setChecked(current->hasQuestionType(TZPolRhyLevel::QuestionBoth));
    ui->selectPatterns->clear();
    const int terminology = drill() && drill()->options.isRhythmUS() ? TDuration::American : TDuration::British;
    for (const QSharedPointer<TPolyRhythmPattern> &pattern : TPolyRhythmData::instance()) {
        if (pattern)
            ui->selectPatterns->addItem(pattern->number, TDuration::expandTags(pattern->name.text(), terminology),
                                        false);
    }
    const QList<int> included = mWorking.loadAllPatterns(*current);
    ui->selectPatterns->setSelectedValues(included);
    mUpdating = false;
    // The shown pattern is read only after the selection has been filled. showPattern runs last so
    // that the score ends on this pattern, even if moving the available row draws another one.
    mShownPattern = ui->selectPatterns->includedValue(0);
    ui->selectPatterns->setAvailableCurrentRow(0);
    showPattern();
}

void TZPolRhyLevelEditor::showPattern()
{
    TAudioSystem::instance()->stopAll();
    ui->patternDetails->setEnabled(mShownPattern != 0);
    // The earlier flag value is restored at the end, so a call made during a larger update does
    // not switch its guard off too early.
    const bool wasUpdating = mUpdating;
    mUpdating = true;
    const TZPolRhyLevel::Pattern *record = mWorking.findPattern(mShownPattern);
    const TZPolRhyLevel::Pattern defaults;
    // Without a record the controls show the struct's defaults. The defaults object is a named
    // local so that the reference stays valid for the whole method.
    const TZPolRhyLevel::Pattern &shown = record ? *record : defaults;
    ui->repetitions->setValue(shown.repetitions);
    ui->tempo_min->setValue(shown.tempoMin);
    ui->tempo_max->setValue(shown.tempoMax);
    ui->selectRhythmAccuracy->setAccuracy(shown.accuracy);
    loadNotation(TZPolRhyLevel::referencePattern(mShownPattern));
    mUpdating = wasUpdating;
}

void TZPolRhyLevelEditor::loadNotation(const TPolyRhythmPattern *pattern)
{
    TNotation *score = ui->notation;
    // load empties the score even when it fails, so the layout below is needed in either case.
    // Without a drill the pattern is still drawn, but gets no play mode and no drums.
    if (TZPolRhyPatternView::load(*score, pattern, this) && drill()) {
        TZPolRhyPatternView::setPlayable(*score);
        // The order matters: part 0 takes the right-hand drum and part 1 the left-hand one. load
        // has already made sure that both parts exist.
        const int drums[2] = {drill()->options.drumNumberTapRight, drill()->options.drumNumberTapLeft};
        for (int p = 0; p < 2; ++p) {
            score->Part(p)->playChannel = PreviewDrumChannel;
            score->Part(p)->playInstrument = drums[p];
        }
    }
    score->Relayout();
}

void TZPolRhyLevelEditor::on_selectPatterns_availableRowChanged(int row)
{
    // Browsing the available list changes only the drawing; the shown pattern and its detail
    // controls stay as they are.
    if (mUpdating || row < 0)
        return;
    loadNotation(TZPolRhyLevel::referencePattern(ui->selectPatterns->availableValue(row)));
}

void TZPolRhyLevelEditor::on_selectPatterns_selectedRowChanged(int row)
{
    if (mUpdating)
        return;
    // The controls must be scraped before mShownPattern changes. When moving from pattern 4 to 9
    // they still hold the values of 4, which would otherwise be stored under 9.
    scrapePattern();
    mShownPattern = row < 0 ? 0 : ui->selectPatterns->includedValue(row);
    ui->selectPatterns->setAvailableCurrentRow(row);
    showPattern();
}

void TZPolRhyLevelEditor::scrapePattern()
{
    if (mUpdating || mShownPattern == 0)
        return;
    TZPolRhyLevel::Pattern pattern;
    if (const TZPolRhyLevel::Pattern *record = mWorking.findPattern(mShownPattern))
        pattern = *record;
    pattern.patternNum = mShownPattern;
    pattern.accuracy = ui->selectRhythmAccuracy->accuracy();
    pattern.repetitions = ui->repetitions->value();
    pattern.tempoMin = ui->tempo_min->value();
    pattern.tempoMax = ui->tempo_max->value();
    mWorking.storePattern(pattern);
}

void TZPolRhyLevelEditor::on_btnTempoDefault_clicked()
{
    if (const TPolyRhythmPattern *pattern = TZPolRhyLevel::referencePattern(mShownPattern)) {
        // Only the controls change here; the working record follows at the next scrapePattern, on
        // a change of selection or on saving.
        ui->tempo_min->setValue(pattern->defaultTempoMin);
        ui->tempo_max->setValue(pattern->defaultTempoMax);
    }
}

void TZPolRhyLevelEditor::saveLevel()
{
    TZPolRhyLevel *current = polyrhythmLevel();
    if (!current)
        return;
    // The latest edits to the shown pattern exist only in the controls, so they must reach
    // mWorking before setPatterns reads it.
    scrapePattern();
    current->setQuestionType(TZPolRhyLevel::QuestionSingle, ui->qtypeTapSingle->isChecked());
    current->setQuestionType(TZPolRhyLevel::QuestionBoth, ui->qtypeTapBoth->isChecked());
    const QList<TZPolRhyLevel::Pattern> before = current->patterns;
    current->setPatterns(ui->selectPatterns->selectedValues(), mWorking);
    current->valuesModified = true;
    // The comparison covers every field and also the order, so the same patterns in another order
    // count as a change.
    if (current->patterns != before)
        current->childrenModified = true;
}
