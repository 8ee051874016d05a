#pragma once

#include "content/music/pitch_list.h"

#include <QtCore/QObject>

class QWidget;
class TDrill;

// The owner of the on-screen instrument windows (piano, guitar and the others) that a
// drill form offers beside itself for the answer. The question runner hands it to the
// form; the form tells it which drill form shows the question and which drill's question
// decides the instruments on offer.
//
// Controller types are plain ints, the same as the indexes of a level's controller block
// and the activity toolbar's buttons: -1 none, 0 piano, 1 guitar, 2 solfege ladder, 3 the
// student's MIDI device, 4 piano roll.
class TScreenDevices : public QObject
{
    Q_OBJECT

public:
    enum ControllerType {
        NoController = -1,
        Piano = 0,
        Guitar = 1,
        SolfegeLadder = 2,
        MidiDevice = 3,
        PianoRoll = 4
    };

    explicit TScreenDevices(QObject *parent = nullptr);
    ~TScreenDevices() override;

    // The drill form that shows the question; it places the instrument windows.
    virtual void setParentWidget(QWidget *parent) = 0;
    // Takes the instruments the drill's current question allows and chooses the one the
    // student answers with; not owned.
    virtual void setControllerSource(TDrill *drill) = 0;
    // Selects the current instrument type again, showing its window.
    virtual void reselectController() = 0;
    // Hides every instrument window; true when one was shown.
    virtual bool hideAll() = 0;

    // Empties the notes held down on every instrument window.
    virtual void clearAll() = 0;
    // Shows the notes on the current instrument, only the first one following
    // firstEditable; nothing while the answer comes from the MIDI device or from none.
    virtual void setPressedNotes(const TPitchList &pitches, bool firstEditable) = 0;
    // The notes held down on the current instrument; empty for the MIDI device or none.
    virtual void getPressedNotes(TPitchList &pitches) = 0;
    // Holds one note down on the current instrument.
    virtual void pressNote(const TPitch &pitch, bool editable) = 0;
    // True when the answer comes from the student's MIDI device.
    virtual bool currentControllerFlag() const = 0;

public Q_SLOTS:
    // Switches to a controller type; the activity toolbar's buttons call it.
    virtual void selectController(int type) = 0;

Q_SIGNALS:
    // Which controller buttons the activity toolbar offers, and the current type.
    void setControllerButtons(bool piano, bool guitar, bool solfege, bool pianoRoll, int current);
};
