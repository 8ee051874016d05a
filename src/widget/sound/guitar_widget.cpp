/*
 * Shows held notes on a guitar neck and turns clicks into note events. Notes enter mPressedFrets
 * by pitch through pressNote or by mouse through noteAt, and a string and fret pair identifies
 * each one. Mouse presses and releases change the list and emit guitarEvent, which connectNotesTo
 * can pass to a MIDI hub, while the calls by pitch change the display without that signal. Hit
 * testing and marker drawing share mFretX, mTopMargin and mStringSpacing, so the two agree.
 */
#include "widget/sound/guitar_widget.h"

#include "sound/midi/hub/midi_hub.h"
#include "widget/sound/guitar_logging_p.h"
#include "widget/sound/instrument_notes_p.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

Q_LOGGING_CATEGORY(lcGuitarWidget, "kd.widget.guitar")

TGuitarWidget::TGuitarWidget(QWidget *parent, Qt::WindowFlags flags)
    : TToolWindow(parent, flags)
{
    setObjectName(QStringLiteral("GuitarWidget"));
    setMouseTracking(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
}

// noteAt reads this flag when it spells a clicked note; the call itself leaves the names of held
// notes as they are.
void TGuitarWidget::setTreatAsSharp(bool on)
{
    if (mTreatAsSharp == on)
        return;
    mTreatAsSharp = on;
    update();
}

void TGuitarWidget::setExpectedSpellings(const TSpellingMap &spellings)
{
    mExpectedSpellings = spellings;
    update();
}

void TGuitarWidget::pressNote(const TPitch &pitch, bool editable)
{
    TGuitarNote note;
    note.setFromPitch(pitch);
    note.editable = editable;
    if (note.holdsNote())
        addPressedNote(note);
}

// setFromPitch gives a pitch the same string and fret each time, so this finds the note that
// pressNote added.
void TGuitarWidget::releaseNote(const TPitch &pitch)
{
    TGuitarNote note;
    note.setFromPitch(pitch);
    if (note.holdsNote())
        removePressedNote(note);
}

void TGuitarWidget::setPressedNotes(const TPitchList &pitches, bool firstEditable)
{
    qCDebug(lcGuitarWidget) << "guitarWidget: setPressedNotes" << pitches.toString() << "firstEditable"
                            << firstEditable;
    clearPressedNotes();
    mFirstEditable = firstEditable;
    // Only the first pitch can be locked: with firstEditable false, a sticky click can remove the
    // second and third but not the first.
    for (qsizetype i = 0; i < pitches.size(); ++i)
        pressNote(pitches.at(i), i > 0 || firstEditable);
}

void TGuitarWidget::getPressedNotes(TPitchList &pitches) const
{
    for (const TGuitarNote &note : mPressedFrets)
        InstrumentNotes::appendUnlessListed(pitches, note.pitch);
    qCDebug(lcGuitarWidget) << "guitarWidget: getPressedNotes" << pitches.toString();
}

void TGuitarWidget::clearPressedNotes()
{
    mPressedFrets.clear();
    update();
}

void TGuitarWidget::addPressedNote(const TGuitarNote &note)
{
    if (indexOfNote(note.string, note.fret) >= 0)
        return;
    mPressedFrets.append(note);
    update();
}

void TGuitarWidget::removePressedNote(const TGuitarNote &note)
{
    const int index = indexOfNote(note.string, note.fret);
    if (index < 0)
        return;
    mPressedFrets.removeAt(index);
    update();
}

int TGuitarWidget::indexOfNote(int string, int fret) const
{
    for (qsizetype i = 0; i < mPressedFrets.size(); ++i)
        if (mPressedFrets.at(i).string == string && mPressedFrets.at(i).fret == fret)
            return int(i);
    return -1;
}

void TGuitarWidget::setFretsForWidth(int width)
{
    // Widening to 64 bits keeps the width times the table entry from overflowing before the
    // division.
    for (int i = 0; i < TGuitarNote::kFrets; ++i)
        mFretX[i] = int(qint64(width) * kFretTable[i] / kFretTable.back());
}

TGuitarNote TGuitarWidget::noteAt(int x, int y) const
{
    TGuitarNote note;
    note.editable = true;
    // Without a positive spacing there is no string to hit, and a zero would break the division
    // below.
    if (mStringSpacing <= 0)
        return note;
    const int string = int((y - mTopMargin) / mStringSpacing);
    int fret = -1;
    // mFretX holds right edges, which must rise, so the first edge not left of x belongs to the
    // fret: with edges 40, 100 and 140, x 90 is fret 1. Past the last edge fret stays -1.
    for (int i = 0; i < TGuitarNote::kFrets; ++i) {
        if (mFretX[i] >= x) {
            fret = i;
            break;
        }
    }
    if (string < 0 || string >= TGuitarNote::kStrings || fret < 0)
        return note;
    note.string = string;
    note.fret = fret;
    note.respell(mTreatAsSharp, mExpectedSpellings, TGuitarNote::kFrets);
    return note;
}

// The note must hold a fret, since -1 would index before the array; drawNote checks this. For fret
// edges at 100 and 140 and a marker 16 wide, x is 100 + 38 / 2 - 8 = 111.
QPoint TGuitarWidget::markerPosition(const TGuitarNote &note) const
{
    const int w = mMarkerSize.width();
    const int h = mMarkerSize.height();
    const int x = note.fret == 0 ? (mFretX[0] - 4) / 2 - w / 2
                                 : mFretX[note.fret - 1] + (mFretX[note.fret] - mFretX[note.fret - 1] - 2) / 2 - w / 2;
    const int y = int(note.string * mStringSpacing + mTopMargin + mStringSpacing / 2 - h / 2.0);
    return QPoint(x, y);
}

void TGuitarWidget::mousePressEvent(QMouseEvent *event)
{
    if (!isEnabled())
        return;
    mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    const TGuitarNote note = noteAt(pos.x(), pos.y());
    if (!note.holdsNote())
        return;
    const int held = indexOfNote(note.string, note.fret);
    bool noteOn = true;
    // In sticky mode a press toggles: a held note goes off, unless it is locked, when nothing
    // changes and no event is sent. Otherwise a press only turns notes on and mouseReleaseEvent
    // turns them off.
    if (mSticky && held >= 0) {
        if (!mPressedFrets.at(held).editable)
            return;
        mPressedFrets.removeAt(held);
        update();
        qCDebug(lcGuitarWidget) << "TGuitarWidget.mousePressEvent: remove string" << note.string << "fret" << note.fret
                                << "note" << note.name << "midiNum" << note.midiNum();
        noteOn = false;
    } else {
        // A note already held, say through pressNote, is not listed twice, but the event still
        // goes out.
        if (held < 0) {
            mPressedFrets.append(note);
            update();
        }
        qCDebug(lcGuitarWidget) << "TGuitarWidget.mousePressEvent: string" << note.string << "fret" << note.fret
                                << "note" << note.name << "midiNum" << note.midiNum();
    }
    emit guitarEvent(note.pitch.noteName, note.pitch.octave, noteOn);
}

void TGuitarWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (!isEnabled())
        return;
    mouseMoveEvent(event);
    const QPoint pos = event->position().toPoint();
    const TGuitarNote note = noteAt(pos.x(), pos.y());
    if (!note.holdsNote() || mSticky)
        return;
    removePressedNote(note);
    qCDebug(lcGuitarWidget) << "TGuitarWidget.mouseReleaseEvent: string" << note.string << "fret" << note.fret
                            << "note" << note.name << "midiNum" << note.midiNum();
    emit guitarEvent(note.pitch.noteName, note.pitch.octave, false);
}

void TGuitarWidget::drawNote(QPainter &painter, const TGuitarNote &note, const QPixmap &marker) const
{
    if (!note.holdsNote())
        return;
    const QPoint at = markerPosition(note);
    painter.drawPixmap(at, marker);
    if (note.name.isEmpty())
        return;
    painter.setPen(QPen(Qt::white));
    painter.setBrush(Qt::NoBrush);
    painter.drawText(QRect(at, QSize(mMarkerSize.width() + 1, mMarkerSize.height() + 1)), Qt::AlignCenter, note.name);
}

void TGuitarWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(0, 0, mBackground);
    for (const TGuitarNote &note : std::as_const(mPressedFrets))
        drawNote(painter, note, mPressedMarker);
}

QMetaObject::Connection TGuitarWidget::connectNotesTo(TMidiHub *hub)
{
    // The returned handle lets the caller undo the link; Qt drops it by itself when either object
    // is destroyed.
    return connect(this, &TGuitarWidget::guitarEvent, hub, &TMidiHub::guitarEvent);
}
