#pragma once

#include "content/music/pitch.h"
#include "widget/forms/koldar_form.h"

#include <memory>

class TLevelEditor;
class TStartNoteRange;

namespace Ui {
class frmInputStartNote;
}

// Where a teacher picks the note on which every question of a level starts: a one-note
// staff checked against the level's range and content. The window has no OK or Cancel
// button; closing it accepts the note, and a note the check refuses keeps it open.
class TfrmInputStartNote : public TKoldarForm
{
    Q_OBJECT

public:
    TfrmInputStartNote(const TStartNoteRange &range, QWidget *parent);
    ~TfrmInputStartNote() override;

    // The note on the staff; no note while the staff is empty.
    TPitch currentPitch() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnHelp_clicked();

private:
    std::unique_ptr<Ui::frmInputStartNote> ui;
};

// Shows the dialog over the editor and waits for it. True when the teacher closed it on a
// valid note, which is then the range's start note. Otherwise the range is unchanged, and
// the answer is whether it already starts on a fixed note; a false answer sends the caller
// back to a random starting note.
bool getStartNote(TStartNoteRange &range, TLevelEditor *editor);
