#pragma once

#include "content/music/note_name.h"
#include "content/music/pitch_list.h"
#include "content/music/spelling_map.h"
#include "sound/instruments/controller_options.h"
#include "sound/instruments/pressed_key.h"
#include "sound/midi/hub/screen_instrument.h"
#include "widget/sound/tool_window.h"

#include <QtCore/QList>
#include <QtGui/QFont>
#include <QtGui/QImage>

// The on-screen piano keyboard drawn from four key pictures: the keyboard model, the
// drawing, the hit test and the mouse handling. The variants load and scale the pictures.
class TPianoWidget : public TToolWindow, public TScreenInstrument
{
    Q_OBJECT
    Q_PROPERTY(bool treatAsSharp READ treatAsSharp WRITE setTreatAsSharp)
    Q_PROPERTY(bool sticky READ sticky WRITE setSticky)

public:
    TPianoWidget(QWidget *parent, Qt::WindowFlags flags);

    bool treatAsSharp() const { return mTreatAsSharp; }
    void setTreatAsSharp(bool on) override;
    bool sticky() const { return mSticky; }
    void setSticky(bool on) { mSticky = on; }
    int octaveAdjustDisplay() const { return mOctaveAdjustDisplay; }
    void setOctaveAdjustDisplay(int adjust) { mOctaveAdjustDisplay = adjust; }
    ControllerOptions::NamesOnKeys keyboardNamesOnWhite() const { return mKeyboardNamesOnWhite; }
    void setKeyboardNamesOnWhite(ControllerOptions::NamesOnKeys mode);
    int lowNote() const { return mLowNote; }
    int highNote() const { return mHighNote; }
    int whitePitch() const { return mWhitePitch; }
    int whiteKeyHeight() const { return mWhiteHeight; }
    int blackKeyWidth() const { return mBlackWidth; }
    int blackKeyHeight() const { return mBlackHeight; }
    int gap() const { return mGap; }
    QFont labelFont() const { return mLabelFont; }

    void setExpectedSpellings(const TSpellingMap &spellings) override;
    void pressNote(const TPitch &pitch, bool editable) override;
    void releaseNote(const TPitch &pitch) override;
    QMetaObject::Connection connectNotesTo(TMidiHub *hub) override;
    void setPressedNotes(const TPitchList &pitches, bool firstEditable);
    void getPressedNotes(TPitchList &pitches) const;
    void clearPressedKeys();
    void addPressedKey(const TPressedKey &key);
    void removePressedKey(const TPressedKey &key);
    const QList<TPressedKey> &pressedKeys() const { return mPressedKeys; }

    // The key under a point in widget pixels.
    TPressedKey keyAt(int x, int y) const;
    // The left edge at which a key of the range is drawn; 0 outside the range.
    int keyX(int midi) const;
    // The text on a white key in the current mode, empty for none.
    QString keyLabel(int midi) const;

Q_SIGNALS:
    // A key went down (velocity 50..126 from the mouse) or up (velocity 0).
    void pianoEvent(TNoteName noteName, int octave, int velocity);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    int indexOfKey(int midi) const;
    void setRange(int low, int high);
    int whiteKeyCount() const;

    int mHighNote = TPressedKey::kHighestMidi;
    int mLowNote = TPressedKey::kLowestMidi;
    TSpellingMap mExpectedSpellings;
    bool mOneOctave = false;
    bool mSticky = false;
    bool mTreatAsSharp = false;
    int mOctaveAdjustDisplay = -1;
    ControllerOptions::NamesOnKeys mKeyboardNamesOnWhite = ControllerOptions::NamesOnKeys::Hide;
    QImage mBlackPressed;
    QImage mBlack;
    QImage mWhitePressed;
    QImage mWhite;
    int mBlackWidth = 0;
    int mBlackHeight = 0;
    int mWhitePitch = 0;
    int mWhiteHeight = 0;
    int mGap = 0;
    QFont mLabelFont;
    QList<TPressedKey> mPressedKeys;
};
