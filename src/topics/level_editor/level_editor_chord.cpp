/*
 * Shows the chords of a level and the contexts of the one chord that is current, all on the copy
 * in mWorking. A row change first stores the ticked contexts into mCurrent, then makes the new
 * row's chord current and refills both context lists. mFilling mutes the row slot while code fills
 * the widgets, so half-filled lists are not read back as the user's choice.
 */
#include "topics/level_editor/level_editor_chord.h"

#include "content/theory_reference/chord.h"
#include "content/theory_reference/chord_data.h"
#include "widget/forms/dpi_scale.h"

#include "ui_level_editor_chord.h"

#include <QtCore/QScopedValueRollback>

namespace {

// Topics that name chords by their jazz names (the others by their classical names).
bool namesJazz(int topicNum)
{
    return topicNum == 127 || topicNum == 134 || topicNum == 215 || topicNum == 216 || topicNum == 240;
}

bool offers(const TChord &chord, int topicNum)
{
    if (topicNum == 134)
        return chord.hasSymbols();
    if (topicNum == 211)
        return chord.chordRecognition;
    return true;
}

} // namespace

TLevelEditorChord::TLevelEditorChord(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::LevelEditorChord>())
{
    {
        const QScopedValueRollback guard(mFilling, true);
        ui->setupUi(this);
        ui->chords->setTableMaxWidth(int(300 * dpiScaleForDevice(this)));
    }
    ui->chords->updateButtons();
}

TLevelEditorChord::~TLevelEditorChord() = default;

void TLevelEditorChord::on_chords_selectedRowChanged(int row)
{
    if (mFilling)
        return;
    // The order matters: showContexts replaces mCurrent and clears the lists that hold the old
    // chord's ticks.
    scrapeContexts();
    showContexts(row);
}

void TLevelEditorChord::scrapeChords(TLevelChord &level)
{
    // The current chord's ticks are otherwise stored only on a row change, so they are fetched
    // before the merge.
    scrapeContexts();
    mWorking.mergeChords(ui->chords->selectedValues());
    level.setChords(mWorking.chords);
}

void TLevelEditorChord::scrapeContexts()
{
    if (!mCurrent)
        return;
    QList<QSharedPointer<TChordContext>> contexts;
    TChordData::instance()->contextsByNumbers(ui->major->checkedValues() + ui->minor->checkedValues(), contexts);
    mCurrent->setSelectedContexts(contexts);
}

void TLevelEditorChord::setContextsEnabled(bool enabled)
{
    ui->contextGroup->setEnabled(enabled);
    if (enabled)
        return;
    mWorking.resetContexts();
    // showContexts is called directly, not through the row slot, which would first scrape the old
    // ticks back over the reset.
    if (mCurrent) {
        const int row = ui->chords->includedRow(mCurrent->chordNum);
        if (row >= 0)
            showContexts(row);
    }
}

void TLevelEditorChord::showChords(const TLevelChord &level, int topicNum)
{
    {
        const QScopedValueRollback guard(mFilling, true);
        // With no current chord, the row change below scrapes nothing, so the emptied lists cannot
        // overwrite a chord's contexts. That row change must come after the guard ends, or the
        // slot would ignore it.
        mCurrent.reset();
        mWorking.setChords(level.chords);
        ui->chords->clear();
        ui->major->clear();
        ui->minor->clear();
        const int style = namesJazz(topicNum) ? 2 : 1;
        for (const QSharedPointer<TChord> &chord : std::as_const(TChordData::instance()->chords)) {
            if (offers(*chord, topicNum))
                ui->chords->addItem(chord->chordNum, chord->displayName(style), false);
        }
        ui->chords->setAvailableCurrentRow(0);
    }
    // Making the first included chord current shows its contexts.
    ui->chords->setSelectedValues(mWorking.chordNumbers());
}

void TLevelEditorChord::showContexts(int row)
{
    const QScopedValueRollback guard(mFilling, true);
    ui->major->clear();
    ui->minor->clear();
    // A negative row leaves both lists empty and no chord to scrape into.
    if (row < 0) {
        mCurrent.reset();
        return;
    }
    mCurrent = mWorking.chordByNumber(ui->chords->includedValue(row));
    if (!mCurrent)
        return;
    mCurrent->ensureSelectedContexts();
    QList<int> ticked;
    for (const QSharedPointer<TChordContext> &context : std::as_const(mCurrent->selectedContexts)) {
        if (context)
            ticked.append(context->contextNum);
    }
    for (const TChordContextEntry &entry : std::as_const(mCurrent->contexts)) {
        if (!entry.context)
            continue;
        QString text = entry.context->degreeText();
        if (entry.nonStandard)
            text += tr(" (Non standard)");
        // Tonality 1 goes to the major list, every other value to the minor one.
        TCheckBoxList *list = entry.context->tonality == 1 ? ui->major : ui->minor;
        list->addValue(text, entry.context->contextNum, ticked.contains(entry.context->contextNum));
    }
    ui->major->selectFirstChecked();
    ui->minor->selectFirstChecked();
}
