#pragma once

#include "content/music/note_name.h"
#include "content/music/pitch_list.h"
#include "content/music/spelling_map.h"
#include "sound/midi/hub/screen_instrument.h"
#include "widget/sound/guitar_note.h"
#include "widget/sound/tool_window.h"

#include <QtCore/QList>
#include <QtCore/QSize>
#include <QtGui/QPixmap>

#include <array>

// The guitar neck: six strings in standard tuning and twenty frets drawn from a picture.
// Clicks at a string and fret answer; held notes are drawn as markers with their names.
// The variants load and scale the pictures and lay out the frets and strings on them.
class TGuitarWidget : public TToolWindow, public TScreenInstrument
{
    Q_OBJECT
    Q_PROPERTY(bool treatAsSharp READ treatAsSharp WRITE setTreatAsSharp)

public:
    // The fret lines of the supplied picture, out of its width of 2386: the right edge of
    // the nut, then frets 1 to 20 (the last is the picture's right edge).
    static constexpr std::array<int, TGuitarNote::kFrets> kFretTable = {
        94, 279, 456, 626, 778, 926, 1072, 1204, 1328, 1440, 1552, 1664, 1762, 1862, 1950, 2034, 2113, 2187, 2259, 2323, 2386};

    TGuitarWidget(QWidget *parent, Qt::WindowFlags flags);

    bool treatAsSharp() const { return mTreatAsSharp; }
    bool sticky() const { return mSticky; }
    void setSticky(bool on) { mSticky = on; }
    const std::array<int, TGuitarNote::kFrets> &fretX() const { return mFretX; }
    double stringSpacing() const { return mStringSpacing; }
    int topMargin() const { return mTopMargin; }
    QSize markerSize() const { return mMarkerSize; }
    QSize backgroundSize() const { return mBackgroundSize; }

    void pressNote(const TPitch &pitch, bool editable) override;
    void releaseNote(const TPitch &pitch) override;
    QMetaObject::Connection connectNotesTo(TMidiHub *hub) override;
    void setPressedNotes(const TPitchList &pitches, bool firstEditable);
    void getPressedNotes(TPitchList &pitches) const;
    void addPressedNote(const TGuitarNote &note);
    void removePressedNote(const TGuitarNote &note);
    const QList<TGuitarNote> &pressedNotes() const { return mPressedFrets; }

    TGuitarNote noteAt(int x, int y) const;
    // The top-left corner of a note's marker.
    QPoint markerPosition(const TGuitarNote &note) const;

public Q_SLOTS:
    virtual void clearPressedNotes();
    void setExpectedSpellings(const TSpellingMap &spellings) override;
    void setTreatAsSharp(bool on) override;

Q_SIGNALS:
    void guitarEvent(TNoteName noteName, int octave, bool noteOn);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    int indexOfNote(int string, int fret) const;
    void drawNote(QPainter &painter, const TGuitarNote &note, const QPixmap &marker) const;
    // Lays the frets out on a background of the given width.
    void setFretsForWidth(int width);

    TSpellingMap mExpectedSpellings;
    bool mSticky = false;
    bool mTreatAsSharp = false;
    std::array<int, TGuitarNote::kFrets> mFretX{};
    double mStringSpacing = 0;
    int mTopMargin = 0;
    QPixmap mBackground;
    QSize mBackgroundSize;
    QPixmap mPressedMarker;
    QPixmap mHoverMarker;
    QSize mMarkerSize;
    bool mFirstEditable = false;
    QList<TGuitarNote> mPressedFrets;
};
