#pragma once

#include "content/music/note_name.h"
#include "content/music/pitch_list.h"
#include "content/music/spelling_map.h"
#include "sound/instruments/controller_options.h"
#include "sound/instruments/pressed_key.h"
#include "sound/midi/hub/screen_instrument.h"
#include "widget/sound/tool_window.h"

#include <QtCore/QList>
#include <QtCore/QSize>
#include <QtGui/QFont>

class QScrollArea;
class QVBoxLayout;

// A vertical keyboard (high notes at the top) with a four-beat grid to its right; a click
// anywhere in a row holds that row's note, drawn as a bar across the grid. The canvas is
// drawn by hand at the UI scale of the screen, inside a scroll area.
class TPianoRollWidget : public TToolWindow, public TScreenInstrument
{
    Q_OBJECT
    Q_PROPERTY(bool treatAsSharp READ treatAsSharp WRITE setTreatAsSharp)
    Q_PROPERTY(bool sticky READ sticky WRITE setSticky)

public:
    static constexpr int kLowNote = 36;
    static constexpr int kHighNote = 96;
    static constexpr int kMargin = 2;
    static constexpr int kBeatWidth = 40;
    static constexpr int kRowHeight = 12;
    static constexpr int kBlackKeyWidth = 40;
    static constexpr int kKeyboardWidth = 60;
    static constexpr int kBeatsPerBar = 4;
    static constexpr int kBeats = 4;

    TPianoRollWidget(QWidget *parent, Qt::WindowFlags flags);

    bool treatAsSharp() const { return mTreatAsSharp; }
    void setTreatAsSharp(bool on) override;
    bool sticky() const { return mSticky; }
    void setSticky(bool on) { mSticky = on; }
    int octaveAdjustDisplay() const { return mOctaveAdjustDisplay; }
    void setOctaveAdjustDisplay(int adjust) { mOctaveAdjustDisplay = adjust; }
    ControllerOptions::NamesOnKeys keyboardNamesOnWhite() const { return mKeyboardNamesOnWhite; }
    void setKeyboardNamesOnWhite(ControllerOptions::NamesOnKeys mode);

    void setExpectedSpellings(const TSpellingMap &spellings) override;
    void pressNote(const TPitch &pitch, bool editable) override;
    void releaseNote(const TPitch &pitch) override;
    QMetaObject::Connection connectNotesTo(TMidiHub *hub) override;
    void setPressedNotes(const TPitchList &pitches, bool firstEditable);
    void getPressedNotes(TPitchList &pitches) const;
    void clearPressedKeys();
    void removePressedKey(const TPressedKey &key);
    const QList<TPressedKey> &pressedKeys() const { return mPressedKeys; }

    // A key for a pitch of the roll's range, editable as asked, velocity 80.
    TPressedKey keyFromPitch(const TPitch &pitch, bool editable) const;
    // The key of the row at a canvas y in device-independent canvas pixels.
    TPressedKey keyAt(int canvasY) const;
    // The text on a white row in the current mode, empty for none.
    QString rowLabel(int midi) const;
    // The fill of held notes: blue in this product, green in the others.
    static QColor heldNoteColour();

    QWidget *canvas() const { return mCanvas; }
    QScrollArea *scrollArea() const { return mScrollArea; }
    double dpiScale() const { return mDpiScale; }
    int focusNote() const { return mFocusNote; }
    int gridHeight() const { return mGridHeight; }
    int canvasWidth() const { return mCanvasWidth; }
    void layoutCanvas();
    void scrollToFocus();

Q_SIGNALS:
    void pianoRollEvent(TNoteName noteName, int octave, int velocity);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setupUi();
    int indexOfKey(int midi) const;
    bool appendUnlessHeld(const TPressedKey &key);
    void canvasPress(const QPointF &pos);
    void canvasRelease(const QPointF &pos);
    void paintCanvas();

    int mHighNote = kHighNote;
    int mLowNote = kLowNote;
    TSpellingMap mExpectedSpellings;
    bool mSticky = false;
    bool mTreatAsSharp = false;
    QFont mLabelFont;
    QSize mScreenSize;
    double mPixelScale = 0.0;
    double mDpiScale = 1.0;
    bool mShown = false;
    int mGridHeight = 0;
    int mCanvasWidth = 0;
    int mFocusNote = 0;
    int mOctaveAdjustDisplay = -1;
    ControllerOptions::NamesOnKeys mKeyboardNamesOnWhite = ControllerOptions::NamesOnKeys::Hide;
    QVBoxLayout *mLayout = nullptr;
    QScrollArea *mScrollArea = nullptr;
    QWidget *mCanvas = nullptr;
    QList<TPressedKey> mPressedKeys;
};
