/*
 * Keeps the list of held keys, draws the keyboard from it and turns mouse clicks into note events.
 * A click goes through keyAt, which maps the point to a key, then changes mPressedKeys and emits
 * pianoEvent. pressNote, releaseNote and setPressedNotes change the same list without emitting, so
 * a note shown through them is not sent on to the hub. Drawing and hit test share the key sizes
 * and the gap, which are zero until a derived widget has loaded its pictures.
 */
#include "widget/sound/piano_widget.h"

#include "sound/midi/hub/midi_hub.h"
#include "widget/sound/instrument_notes_p.h"
#include "widget/sound/keyboard_tables_p.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

Q_LOGGING_CATEGORY(lcPianoWidget, "kd.widget.piano")

using namespace KeyboardTables;

namespace {

constexpr int kPresetVelocity = 80;

bool isClassOneOf(int pitchClass, std::initializer_list<int> classes)
{
    return std::find(classes.begin(), classes.end(), pitchClass) != classes.end();
}

} // namespace

TPianoWidget::TPianoWidget(QWidget *parent, Qt::WindowFlags flags)
    : TToolWindow(parent, flags)
{
    setObjectName(QStringLiteral("PianoWidget"));
    setMouseTracking(true);
    QPalette pal = palette();
    // Qt fills the widget with this colour before paintEvent, so the gaps between the white key
    // pictures show as black lines.
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    mLabelFont = QFont(QStringLiteral("sans-serif"));
    mLabelFont.setBold(true);
}

void TPianoWidget::setTreatAsSharp(bool on)
{
    if (mTreatAsSharp == on)
        return;
    mTreatAsSharp = on;
    update();
}

void TPianoWidget::setKeyboardNamesOnWhite(ControllerOptions::NamesOnKeys mode)
{
    mKeyboardNamesOnWhite = mode;
    update();
}

void TPianoWidget::setExpectedSpellings(const TSpellingMap &spellings)
{
    mExpectedSpellings = spellings;
    update();
}

void TPianoWidget::pressNote(const TPitch &pitch, bool editable)
{
    TPressedKey key;
    key.setFromPitch(pitch);
    key.editable = editable;
    key.velocity = kPresetVelocity;
    if (key.holdsKey())
        addPressedKey(key);
}

void TPianoWidget::releaseNote(const TPitch &pitch)
{
    TPressedKey key;
    key.setFromPitch(pitch);
    if (key.holdsKey())
        removePressedKey(key);
}

void TPianoWidget::setPressedNotes(const TPitchList &pitches, bool firstEditable)
{
    qCDebug(lcPianoWidget) << "pianoWidget: setPressedNotes" << pitches.toString() << "firstEditable"
                           << firstEditable;
    mPressedKeys.clear();
    update();
    // Notes after the first are editable in any case; firstEditable decides for the first alone. A
    // pitch whose key is already held adds nothing.
    for (qsizetype i = 0; i < pitches.size(); ++i)
        pressNote(pitches.at(i), i > 0 || firstEditable);
}

void TPianoWidget::getPressedNotes(TPitchList &pitches) const
{
    for (const TPressedKey &key : mPressedKeys)
        InstrumentNotes::appendUnlessListed(pitches, key.pitch);
    qCDebug(lcPianoWidget) << "pianoWidget: getPressedNotes" << pitches.toString();
}

void TPianoWidget::clearPressedKeys()
{
    mPressedKeys.clear();
    update();
}

// Keeps one entry per MIDI number, so removePressedKey can stop at the first match.
// mousePressEvent appends by itself after the same check.
void TPianoWidget::addPressedKey(const TPressedKey &key)
{
    if (indexOfKey(key.midiNum) >= 0)
        return;
    mPressedKeys.append(key);
    update();
}

void TPianoWidget::removePressedKey(const TPressedKey &key)
{
    const int index = indexOfKey(key.midiNum);
    if (index < 0)
        return;
    mPressedKeys.removeAt(index);
    update();
}

// Keys are compared by MIDI number alone, so a C sharp finds a key held as D flat. Returns -1 when
// the key is not held.
int TPianoWidget::indexOfKey(int midi) const
{
    for (qsizetype i = 0; i < mPressedKeys.size(); ++i)
        if (mPressedKeys.at(i).midiNum == midi)
            return int(i);
    return -1;
}

void TPianoWidget::setRange(int low, int high)
{
    mLowNote = low;
    mHighNote = high;
}

int TPianoWidget::whiteKeyCount() const
{
    int count = 0;
    for (int n = mLowNote; n <= mHighNote; ++n)
        count += isWhiteKey(n) ? 1 : 0;
    return count;
}

TPressedKey TPianoWidget::keyAt(int x, int y) const
{
    static constexpr int octaveSteps[7] = {0, 2, 4, 5, 7, 9, 11};
    static constexpr int fromASteps[7] = {0, 2, 3, 5, 7, 8, 10};
    const int d = mWhitePitch > 0 ? x / mWhitePitch : 0;
    // Adding 7 keeps the column in 0..6 when x lies left of the widget and d is negative.
    const int column = ((d % 7) + 7) % 7;
    int octave = 0;
    int pitchClass = 0;
    if (mOneOctave) {
        // The one-octave range starts on a C. With a low note of 60, d = 7 gives octave 1 + 5 = 6
        // and class 0, so key 72.
        octave = d / 7 + mLowNote / 12;
        pitchClass = (mLowNote + octaveSteps[column]) % 12;
    } else {
        // The step table fits a range that starts on an A, where the octave number rises at the
        // third white key. With a low note of 21, d = 2 gives octave 7 / 7 + 1 = 2 and class 0, so
        // key 24.
        octave = (d + 5) / 7 + 1;
        pitchClass = (mLowNote + fromASteps[column]) % 12;
    }
    int m = std::clamp(pitchClass + 12 * octave, mLowNote, mHighNote);

    bool black = false;
    // Black keys cover only the upper part of the white ones. The tests below use the same offsets
    // as the drawing in paintEvent, so a change to one needs the same change in the other.
    if (y < mBlackHeight) {
        const int t = mBlackWidth;
        const int u = mGap;
        const int within = x - d * mWhitePitch;
        const int r = blackKeyOffset(m - 1);
        const int v = blackKeyOffset(m + 1);
        // Left of this edge the point is on the black key below m. The class list names the white
        // keys that have one, and the check on m keeps the result in range.
        if (within < t - u - r * t / 6 + (r == 4 ? 2 : 0) && m > mLowNote
            && isClassOneOf(pitchClass, {2, 4, 7, 9, 11})) {
            --m;
            black = true;
        } else if (mWhitePitch - u - t * v / 6 + (v == 4 ? 2 : 0) < within && m < mHighNote
                   && isClassOneOf(pitchClass, {0, 2, 5, 7, 9})) {
            ++m;
            black = true;
        }
    }

    TPressedKey key;
    const int height = black ? mBlackHeight : mWhiteHeight;
    // Velocity grows with the distance from the top of the key: on a key 100 high, y = 50 gives 50
    // + 38 = 88. A height of zero, before the pictures are loaded, takes the preset and avoids a
    // division by zero.
    key.velocity = height > 0 ? 50 + 77 * y / height : kPresetVelocity;
    key.editable = true;
    key.setFromMidi(m, mTreatAsSharp, mExpectedSpellings);
    return key;
}

int TPianoWidget::keyX(int midi) const
{
    if (midi < mLowNote || midi > mHighNote)
        return 0;
    int x = mGap / 2;
    for (int n = mLowNote; n <= mHighNote; ++n) {
        if (isWhiteKey(n)) {
            if (n == midi)
                return x;
            x += mWhitePitch;
        } else if (n == midi) {
            const int o = blackKeyOffset(n);
            return x + mGap + o * mBlackWidth / 6 - (o == 4 ? 2 : 0);
        }
    }
    return 0;
}

QString TPianoWidget::keyLabel(int midi) const
{
    return InstrumentNotes::whiteKeyLabel(midi, mKeyboardNamesOnWhite, mOctaveAdjustDisplay);
}

void TPianoWidget::mousePressEvent(QMouseEvent *event)
{
    if (!isEnabled())
        return;
    const QPoint pos = event->position().toPoint();
    const TPressedKey key = keyAt(pos.x(), pos.y());
    if (!key.holdsKey())
        return;
    const int held = indexOfKey(key.midiNum);
    // In sticky mode a second press lets the key go and sends velocity 0; a held key that is not
    // editable ignores the click.
    if (mSticky && held >= 0) {
        if (!mPressedKeys.at(held).editable)
            return;
        mPressedKeys.removeAt(held);
        update();
        qCDebug(lcPianoWidget) << "TPianoWidget.mouseReleaseEvent: midiNum" << key.midiNum << key.name;
        emit pianoEvent(key.pitch.noteName, key.pitch.octave, 0);
        return;
    }
    // A key that is already held is not listed twice, but its event still goes out.
    if (held < 0) {
        mPressedKeys.append(key);
        update();
    }
    qCDebug(lcPianoWidget) << "TPianoWidget.mousePressEvent: midiNum" << key.midiNum << key.name << "velocity"
                           << key.velocity;
    emit pianoEvent(key.pitch.noteName, key.pitch.octave, key.velocity);
}

void TPianoWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (!isEnabled() || mSticky)
        return;
    const QPoint pos = event->position().toPoint();
    const TPressedKey key = keyAt(pos.x(), pos.y());
    if (!key.holdsKey())
        return;
    removePressedKey(key);
    qCDebug(lcPianoWidget) << "TPianoWidget.mouseReleaseEvent: midiNum" << key.midiNum << key.name;
    emit pianoEvent(key.pitch.noteName, key.pitch.octave, 0);
}

void TPianoWidget::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    static const QColor grey(QStringLiteral("#a0a0a0"));
    static const QColor black(QStringLiteral("#000000"));
    static const QColor white(QStringLiteral("#FFFFFF"));

    QPainter painter(this);
    painter.setFont(mLabelFont);
    painter.setPen(grey);
    const int labelX = (mWhitePitch - painter.fontMetrics().horizontalAdvance(QStringLiteral("C8"))) / 2;
    const int labelY = mWhiteHeight - 10;

    int x = mGap / 2;
    // White keys are drawn first because the black pictures of the second pass lie over their
    // edges.
    for (int n = mLowNote; n <= mHighNote; ++n) {
        if (!isWhiteKey(n))
            continue;
        const bool held = indexOfKey(n) >= 0;
        painter.drawImage(QPoint(x, 0), held ? mWhitePressed : mWhite);
        painter.setPen(held ? white : (n == 60 ? black : grey));
        const QString label = keyLabel(n);
        if (!label.isEmpty())
            painter.drawText(QPoint(x + labelX, labelY), label);
        x += mWhitePitch;
    }

    x = mGap / 2;
    for (int n = mLowNote; n <= mHighNote; ++n) {
        if (isWhiteKey(n)) {
            x += mWhitePitch;
            continue;
        }
        const int o = blackKeyOffset(n);
        // Here x is the left edge of the next white key, and the black key starts before it. An
        // offset of 3 with a width of 12 and a gap of 1 puts its left edge at x - 7.
        const int left = x - o * mBlackWidth / 6 - mGap + (o == 4 ? 2 : 0);
        painter.drawImage(QPoint(left, 0), indexOfKey(n) >= 0 ? mBlackPressed : mBlack);
    }
}

QMetaObject::Connection TPianoWidget::connectNotesTo(TMidiHub *hub)
{
    return connect(this, &TPianoWidget::pianoEvent, hub, &TMidiHub::pianoEvent);
}
