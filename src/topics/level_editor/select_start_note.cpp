/*
 * Offers three exclusive start modes and applies their consequences on request. A click only emits
 * startClicked; the host then calls updateKeysMode to enable the dependent controls or
 * askFixedStart to obtain a note. Both read the mode from the buttons, which are its only store.
 */
#include "topics/level_editor/select_start_note.h"

#include "topics/level_chord/level_chord.h"
#include "topics/level_editor/level_editor_chord.h"
#include "topics/level_editor/select_keys.h"
#include "topics/level_start_note/frm_input_start_note.h"
#include "topics/level_start_note/level_start_note_range.h"

#include "ui_select_start_note.h"

#include <QtWidgets/QButtonGroup>

TSelectStartNote::TSelectStartNote(QWidget *parent)
    : TGroupBox(parent)
    , ui(std::make_unique<Ui::start_note_widget>())
    , mModes(new QButtonGroup(this))
{
    ui->setupUi(this);
    mModes->addButton(ui->startRandom);
    mModes->addButton(ui->startFixed);
    mModes->addButton(ui->startKeys);
    connect(mModes, &QButtonGroup::idClicked, this, &TSelectStartNote::startClicked);
}

TSelectStartNote::~TSelectStartNote() = default;

void TSelectStartNote::setKeysControls(TSelectKeys *keys, TLevelEditorChord *chords)
{
    mKeys = keys;
    mChords = chords;
}

// The keys mode wins when both flags are set. Checking a button from code emits no startClicked
// and leaves the dependent controls as they were until updateKeysMode runs.
void TSelectStartNote::showStart(bool useKeys, bool fixedStart)
{
    if (useKeys)
        ui->startKeys->setChecked(true);
    else if (fixedStart)
        ui->startFixed->setChecked(true);
    else
        ui->startRandom->setChecked(true);
}

bool TSelectStartNote::useKeys() const
{
    return ui->startKeys->isChecked();
}

bool TSelectStartNote::fixedStart() const
{
    return ui->startFixed->isChecked();
}

// Either control may be null, as both are until setKeysControls has run.
void TSelectStartNote::updateKeysMode()
{
    const bool keysMode = useKeys();
    if (mKeys)
        mKeys->setEnabled(keysMode);
    if (mChords)
        mChords->setContextsEnabled(keysMode);
}

void TSelectStartNote::askFixedStart(const TLevelChord &chords, TLevelStartNoteRange &range, TLevelEditor *editor)
{
    if (!fixedStart())
        return;
    // The range has to be filled from the chords before the note is asked for, since the dialog
    // works on it.
    chords.fillStartNoteRange(range, true);
    if (!getStartNote(range, editor)) {
        // Button and range change together, so that the page and the level agree on the random
        // start.
        ui->startRandom->setChecked(true);
        range.fixedStart = false;
    }
}

void TSelectStartNote::retranslate()
{
    ui->retranslateUi(this);
}
