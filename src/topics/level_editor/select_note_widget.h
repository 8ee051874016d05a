#pragma once

#include "content/music/note_name.h"
#include "content/music/pitch.h"
#include "content/music/start_note_range.h"

#include <QtGui/QColor>
#include <QtWidgets/QGroupBox>

#include <memory>

class TButtonGroup;
class TNotation;
class TNotationPart;
class TNotationVoice;

namespace Ui {
class selectNoteWidget;
}

// One note picked by clicking a one-bar staff, with buttons for the accidental of the note
// to enter (flat, natural, sharp) and for switching between treble and bass clef. It holds
// a start-note range; with automatic colouring the note turns red when the range's start
// check refuses it.
class TSelectNoteWidget : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(bool autoColor READ autoColor WRITE setAutoColor)
    Q_PROPERTY(bool allowClefChange READ allowClefChange WRITE setAllowClefChange)
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(bool allowChords READ allowChords WRITE setAllowChords)
    Q_PROPERTY(bool mobileStyle READ mobileStyle WRITE setMobileStyle)

public:
    // Accidental codes of the entry prompt.
    enum AccidentalCode {
        AccNone = 0,
        AccDoubleFlat = 1,
        AccFlat = 2,
        AccSharp = 4,
        AccDoubleSharp = 5
    };

    explicit TSelectNoteWidget(QWidget *parent = nullptr);
    ~TSelectNoteWidget() override;

    // Puts the range's start note on the staff; ctNone chooses the clef from the range.
    void setNote(const TStartNoteRange &range, int clef);
    // The note on the staff (no note when there is none); also becomes the range's start.
    TPitch currentPitch();
    // The range's start-note check of the note on the staff; empty when acceptable.
    QString startNoteText();
    void setNoteColor(const QColor &colour);
    void setRangeBottom(const TPitch &pitch);
    void setRangeTop(const TPitch &pitch);
    void refreshNote();

    bool autoColor() const { return mAutoColor; }
    void setAutoColor(bool on);
    bool allowClefChange() const { return mAllowClefChange; }
    void setAllowClefChange(bool allow);
    bool allowChords() const;
    void setAllowChords(bool on);
    bool mobileStyle() const { return mMobileStyle; }
    void setMobileStyle(bool on);

    const TStartNoteRange &range() const { return mRange; }
    // The accidental code the next entered note takes.
    int accidentalCode() const;
    // The staff's clef, a TClefTypeNS::TClefType.
    int clef() const;
    // The colour of the note on the staff; invalid while there is no voice.
    QColor noteColor() const;
    TNotation *notation() const;
    TButtonGroup *accidentalGroup() const { return mAccidentals; }

public Q_SLOTS:
    void acc_clicked(int acc);

Q_SIGNALS:
    void noteClicked(TNoteNameNS::TNoteName noteName, int octave);

private Q_SLOTS:
    void on_note_Clicked();
    void on_btnClef_clicked();

private:
    void newPart();
    void setStaffClef(int clef);
    void setPromptAccidental(int code);
    TNotationVoice *firstVoice() const;

    std::unique_ptr<Ui::selectNoteWidget> ui;
    TButtonGroup *mAccidentals = nullptr;
    bool mAllowClefChange = true;
    bool mAutoColor = false;
    bool mMobileStyle = false;
    TStartNoteRange mRange;
    TNotationPart *mPart = nullptr;
};
