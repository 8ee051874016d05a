#pragma once

#include "widget/controls/group_box.h"

#include <memory>

class QButtonGroup;
class TLevelChord;
class TLevelEditor;
class TLevelEditorChord;
class TLevelStartNoteRange;
class TSelectKeys;

namespace Ui {
class start_note_widget;
}

// Where the chords of a chord topic's level start: on a random note, on a fixed note, or on
// the degrees of the level's keys. The page's keys and the chords' contexts are chosen only
// in that last mode. A fixed note is asked for as soon as it is chosen; a cancel without a
// note falls back to a random start.
class TSelectStartNote : public TGroupBox
{
    Q_OBJECT

public:
    explicit TSelectStartNote(QWidget *parent = nullptr);
    ~TSelectStartNote() override;

    // The page's controls that only the keys mode enables.
    void setKeysControls(TSelectKeys *keys, TLevelEditorChord *chords);
    void showStart(bool useKeys, bool fixedStart);
    bool useKeys() const;
    bool fixedStart() const;
    // Enables the keys and the chords' contexts in the keys mode alone.
    void updateKeysMode();
    // For a fixed start, asks over the editor for the note, within the range the level's
    // chords leave room for; a cancel without a note sets the random start, in the range too.
    void askFixedStart(const TLevelChord &chords, TLevelStartNoteRange &range, TLevelEditor *editor);
    void retranslate();

Q_SIGNALS:
    // The teacher clicked one of the modes.
    void startClicked();

private:
    std::unique_ptr<Ui::start_note_widget> ui;
    QButtonGroup *mModes;
    TSelectKeys *mKeys = nullptr;
    TLevelEditorChord *mChords = nullptr;
};
