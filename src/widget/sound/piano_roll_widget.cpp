/*
 * Shows a vertical keyboard beside a beat grid, one row per MIDI note with the highest on top, and
 * lets the user press keys on it. The canvas is a plain widget in a scroll area, and an event
 * filter handles its painting and mouse input here. Clicks and calls from the program both change
 * mPressedKeys, which holds a MIDI number at most once and is what the painting reads. Rows are
 * computed in unscaled units, and mDpiScale converts them to canvas pixels. layoutCanvas sets the
 * sizes on showing.
 */
#include "widget/sound/piano_roll_widget.h"

#include "content/music/note_desc.h"
#include "sound/midi/hub/midi_hub.h"
#include "widget/forms/dpi_scale.h"
#include "widget/skin/skinning.h"
#include "widget/sound/instrument_screen_p.h"
#include "widget/sound/instrument_notes_p.h"
#include "widget/sound/keyboard_tables_p.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

Q_LOGGING_CATEGORY(lcPianoRoll, "kd.controllers.piano_roll")

using namespace KeyboardTables;

namespace {

constexpr int kVelocity = 80;

int labelOffset(int midi)
{
    // Vertical shift of the label's baseline by pitch class. The entries for black keys are unused
    // because rowLabel is empty for them. The index is not wrapped, so midi must not be negative.
    static constexpr int offset[12] = {2, 0, 3, 0, 6, 1, 0, 3, 0, 3, 0, 6};
    return offset[midi % 12];
}

} // namespace

TPianoRollWidget::TPianoRollWidget(QWidget *parent, Qt::WindowFlags flags)
    : TToolWindow(parent, flags)
{
    mLabelFont = QFont(QStringLiteral("sans-serif"));
    mLabelFont.setBold(true);
    setupUi();
    setObjectName(QStringLiteral("PianoRollWidget"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // Needs the canvas that setupUi creates; without the filter the canvas would stay blank and
    // ignore clicks.
    mCanvas->installEventFilter(this);
}

void TPianoRollWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PianoRollWidget"));
    resize(400, 300);
    mLayout = new QVBoxLayout(this);
    mLayout->setObjectName(QStringLiteral("verticalLayout"));
    mLayout->setSizeConstraint(QLayout::SetNoConstraint);
    mLayout->setContentsMargins(0, 0, 0, 0);
    mScrollArea = new QScrollArea(this);
    mScrollArea->setObjectName(QStringLiteral("scrollArea"));
    mScrollArea->setWidgetResizable(true);
    mCanvas = new QWidget();
    mCanvas->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    mCanvas->setGeometry(0, 0, 398, 298);
    // The scroll area takes ownership of the canvas, which was created without a parent.
    mScrollArea->setWidget(mCanvas);
    mLayout->addWidget(mScrollArea);
    setWindowTitle(tr("Frame"));
}

void TPianoRollWidget::setTreatAsSharp(bool on)
{
    if (mTreatAsSharp == on)
        return;
    // Held keys keep the spelling they were added with; the setting applies to keys that keyAt
    // builds later.
    mTreatAsSharp = on;
    mCanvas->update();
}

void TPianoRollWidget::setKeyboardNamesOnWhite(ControllerOptions::NamesOnKeys mode)
{
    mKeyboardNamesOnWhite = mode;
    mCanvas->update();
}

void TPianoRollWidget::setExpectedSpellings(const TSpellingMap &spellings)
{
    mExpectedSpellings = spellings;
    mCanvas->update();
}

// Builds a held key from a pitch. For no pitch or one off the keyboard it returns a key without
// number or name, so callers check holdsKey before using it.
TPressedKey TPianoRollWidget::keyFromPitch(const TPitch &pitch, bool editable) const
{
    TPressedKey key;
    key.editable = editable;
    key.velocity = kVelocity;
    const int midi = pitch.isNone() ? -1 : pitch.midiNote();
    if (midi < mLowNote || midi > mHighNote)
        return key;
    key.midiNum = midi;
    key.pitch = pitch;
    key.name = TNoteDesc::name(pitch.noteName);
    return key;
}

// Finds the row under a height given in unscaled units, the reverse of the row placement in
// paintCanvas. If the rows were 10 high, the margin 1 and the top note 96, a height of 25 would
// give 96 - 24 / 10 = 94. Positions beyond either end are clamped to the outermost key, so there
// is always a result.
TPressedKey TPianoRollWidget::keyAt(int canvasY) const
{
    const int n = std::clamp(mHighNote - (canvasY - kMargin) / kRowHeight, mLowNote, mHighNote);
    TPressedKey key;
    key.editable = true;
    key.velocity = kVelocity;
    key.midiNum = n;
    key.pitch.setFromMidi(n, mTreatAsSharp, mExpectedSpellings);
    key.name = TNoteDesc::name(key.pitch.noteName);
    return key;
}

QString TPianoRollWidget::rowLabel(int midi) const
{
    return InstrumentNotes::whiteKeyLabel(midi, mKeyboardNamesOnWhite, mOctaveAdjustDisplay);
}

QColor TPianoRollWidget::heldNoteColour()
{
    return QColor(TSkinning::appNum() == 2 ? QStringLiteral("#6db5ff") : QStringLiteral("#86e233"));
}

int TPianoRollWidget::indexOfKey(int midi) const
{
    for (qsizetype i = 0; i < mPressedKeys.size(); ++i)
        if (mPressedKeys.at(i).midiNum == midi)
            return int(i);
    return -1;
}

// The MIDI number alone decides whether a key is held. A second press under another spelling is
// refused, and the first entry keeps its name and its editable flag.
bool TPianoRollWidget::appendUnlessHeld(const TPressedKey &key)
{
    if (indexOfKey(key.midiNum) >= 0)
        return false;
    mPressedKeys.append(key);
    mCanvas->update();
    return true;
}

void TPianoRollWidget::pressNote(const TPitch &pitch, bool editable)
{
    const TPressedKey key = keyFromPitch(pitch, editable);
    if (!key.holdsKey())
        return;
    appendUnlessHeld(key);
    // Scrolls only if the key is the sole one held and the user may not remove it. Further notes
    // leave the view where it is.
    if (mPressedKeys.size() == 1 && !mPressedKeys.first().editable && mPressedKeys.first().midiNum == key.midiNum) {
        mFocusNote = key.midiNum;
        scrollToFocus();
    }
}

void TPianoRollWidget::releaseNote(const TPitch &pitch)
{
    // The editable flag passed here has no effect, since removal goes by MIDI number. Keys that
    // the user may not remove can be released this way too.
    const TPressedKey key = keyFromPitch(pitch, true);
    if (key.holdsKey())
        removePressedKey(key);
}

void TPianoRollWidget::setPressedNotes(const TPitchList &pitches, bool firstEditable)
{
    qCDebug(lcPianoRoll) << "pianoRollWidget: setPressedNotes" << pitches.toString() << "firstEditable"
                         << firstEditable;
    mPressedKeys.clear();
    mCanvas->update();
    int lowest = 0;
    int highest = 0;
    for (qsizetype i = 0; i < pitches.size(); ++i) {
        const TPitch &pitch = pitches.at(i);
        // firstEditable concerns only the first pitch; the others can always be removed by the
        // user.
        const TPressedKey key = keyFromPitch(pitch, i > 0 || firstEditable);
        if (key.holdsKey()) {
            appendUnlessHeld(key);
            if (mPressedKeys.size() == 1 && !mPressedKeys.first().editable) {
                mFocusNote = mPressedKeys.first().midiNum;
                scrollToFocus();
            }
        }
        // Pitches out of the range still count for the focus.
        const int midi = pitch.isNone() ? 0 : pitch.midiNote();
        // The first pitch sets both bounds; otherwise the starting 0 would always remain the
        // lowest.
        if (i == 0 || midi < lowest)
            lowest = midi;
        if (i == 0 || midi > highest)
            highest = midi;
    }
    // The focus is the middle of the range: 48 and 67 give 57. An empty list leaves the former
    // focus in place.
    if (highest > 0) {
        mFocusNote = (lowest + highest) / 2;
        // Before the first show the canvas has no final size yet; layoutCanvas scrolls to the
        // stored focus once it has.
        if (mShown && mFocusNote > 0)
            scrollToFocus();
    }
}

void TPianoRollWidget::getPressedNotes(TPitchList &pitches) const
{
    // Adds to what the caller's list already holds, without clearing it first.
    for (const TPressedKey &key : mPressedKeys)
        InstrumentNotes::appendUnlessListed(pitches, key.pitch);
    qCDebug(lcPianoRoll) << "pianoRollWidget: getPressedNotes" << pitches.toString();
}

void TPianoRollWidget::clearPressedKeys()
{
    mPressedKeys.clear();
    mCanvas->update();
}

void TPianoRollWidget::removePressedKey(const TPressedKey &key)
{
    const int index = indexOfKey(key.midiNum);
    if (index < 0)
        return;
    mPressedKeys.removeAt(index);
    mCanvas->update();
}

void TPianoRollWidget::scrollToFocus()
{
    if (mFocusNote <= 0)
        return;
    const int h = height();
    // The row's position is converted to canvas pixels. The margins of nearly half the height
    // bring it close to the middle of the view.
    mScrollArea->ensureVisible(0, int(((mHighNote - mFocusNote) * kRowHeight + kMargin) * mDpiScale), h / 2 - 10,
                               h / 2 - 10);
}

void TPianoRollWidget::layoutCanvas()
{
    mDpiScale = dpiScaleForWidget(this);
    const TInstrumentScreen screen = TInstrumentScreen::of(this);
    // Showing the widget again on the same kind of screen keeps the size and scroll position it
    // had.
    if (screen.screenSize == mScreenSize && double(screen.pixelScale) == mPixelScale)
        return;
    mScreenSize = screen.screenSize;
    mPixelScale = screen.pixelScale;

    // The grid height stays unscaled because paintCanvas draws with a scaled painter; only the
    // canvas's real size is multiplied.
    mGridHeight = (mHighNote - mLowNote + 1) * kRowHeight + 2 * kMargin;
    mCanvasWidth = qRound((kBeats * kBeatWidth + kKeyboardWidth + 2 * kMargin) * mDpiScale);
    mCanvas->setFixedSize(mCanvasWidth, qRound(mGridHeight * mDpiScale));
    const int frames = mScrollArea->frameWidth() + frameWidth();
    // Leaves room for both frames and the vertical scroll bar, so that the full canvas width fits.
    setFixedWidth(mCanvasWidth + 2 * frames + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    // Shows about 24 rows, which is two octaves. It comes before scrollToFocus because that reads
    // the new height.
    resize(width(), qRound((kRowHeight * 24 + 2 * frames + 20) * mDpiScale));
    scrollToFocus();
    // In unscaled units like the rows, as the painter's scale enlarges the text too.
    mLabelFont.setPixelSize(kRowHeight - 2);
}

void TPianoRollWidget::showEvent(QShowEvent *event)
{
    // From now on setPressedNotes scrolls to the middle of its notes by itself.
    mShown = true;
    layoutCanvas();
    TToolWindow::showEvent(event);
}

bool TPianoRollWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != mCanvas)
        return TToolWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        canvasPress(static_cast<QMouseEvent *>(event)->position());
        return true;
    case QEvent::MouseButtonRelease:
        canvasRelease(static_cast<QMouseEvent *>(event)->position());
        return true;
    case QEvent::Paint:
        // The painter may be opened on the canvas because its paint event is being delivered.
        // Returning true keeps the canvas from handling the event itself.
        paintCanvas();
        return true;
    default:
        return TToolWindow::eventFilter(watched, event);
    }
}

void TPianoRollWidget::canvasPress(const QPointF &pos)
{
    if (!isEnabled())
        return;
    const TPressedKey key = keyAt(qRound(pos.y() / mDpiScale));
    const int held = indexOfKey(key.midiNum);
    // Without sticky mode each press sounds the note, even if the key is held already. In sticky
    // mode a press on a held key goes on to the removal below.
    if (!mSticky || held < 0) {
        appendUnlessHeld(key);
        qCDebug(lcPianoRoll) << "TPianoRollWidget.mousePressEvent: midiNum" << key.midiNum << key.name << "velocity"
                             << key.velocity;
        emit pianoRollEvent(key.pitch.noteName, key.pitch.octave, kVelocity);
        return;
    }
    // A key set as not editable ignores the click: it stays held and no event is sent.
    if (!mPressedKeys.at(held).editable)
        return;
    mPressedKeys.removeAt(held);
    mCanvas->update();
    qCDebug(lcPianoRoll) << "TPianoRollWidget.mousePressEvent: remove midiNum" << key.midiNum << key.name;
    // Velocity 0 reports the key as released.
    emit pianoRollEvent(key.pitch.noteName, key.pitch.octave, 0);
}

void TPianoRollWidget::canvasRelease(const QPointF &pos)
{
    // In sticky mode keys are toggled by the press alone, so letting go of the button must not
    // remove them.
    if (!isEnabled() || mSticky)
        return;
    const TPressedKey key = keyAt(qRound(pos.y() / mDpiScale));
    removePressedKey(key);
    qCDebug(lcPianoRoll) << "TPianoRollWidget.mouseReleaseEvent: midiNum" << key.midiNum << key.name;
    emit pianoRollEvent(key.pitch.noteName, key.pitch.octave, 0);
}

void TPianoRollWidget::paintCanvas()
{
    static const QColor blackKey(QStringLiteral("#08232e"));
    static const QColor shading(QStringLiteral("#eeeeee"));
    static const QColor lines(QStringLiteral("#c6c6c6"));
    static const QColor keyboard(QStringLiteral("#ffffff"));
    static const QColor middleC(QStringLiteral("#000000"));

    QPainter painter(mCanvas);
    painter.fillRect(mCanvas->rect(), Qt::white);
    // From here on everything is drawn in the units that keyAt works with.
    if (mDpiScale != 1.0)
        painter.scale(mDpiScale, mDpiScale);
    painter.setFont(mLabelFont);

    const int u = kBeats * kBeatWidth;
    const int left = kMargin + kKeyboardWidth;
    painter.fillRect(0, 0, kKeyboardWidth, mGridHeight, keyboard);
    painter.setPen(QPen(lines, kMargin));
    painter.drawRect(kKeyboardWidth, 0, u + kMargin, mGridHeight - kMargin);

    // Width 0 is a cosmetic pen, one device pixel wide at any scale. Above a scale of 2 the line
    // is one unit wide and grows with the rest.
    const QPen rowPen(lines, painter.transform().m22() > 2 ? 1 : 0);
    int y = kMargin;
    for (int n = mHighNote; n >= mLowNote; --n) {
        const int centre = y + kRowHeight / 2 - 1;
        if (isWhiteKey(n)) {
            const int pitchClass = n % 12;
            // Below C and F lies another white key, B or E, with no black key between them, so the
            // border needs a line of its own.
            if (pitchClass == 0 || pitchClass == 5) {
                painter.setPen(rowPen);
                painter.drawLine(0, y + kRowHeight - 1, kKeyboardWidth - 1, y + kRowHeight - 1);
                painter.drawLine(left, y + kRowHeight - 1, left + u - 1, y + kRowHeight - 1);
            }
            const QString label = rowLabel(n);
            if (!label.isEmpty()) {
                painter.setPen(n == 60 ? middleC : lines);
                painter.drawText(QPoint(kBlackKeyWidth + 3, centre + labelOffset(n)), label);
            }
        } else {
            painter.fillRect(left - 1, y - 1, u, kRowHeight, shading);
            painter.setPen(rowPen);
            // The white keys on either side of a black key meet at the middle of its row, to the
            // right of the black key.
            painter.drawLine(kBlackKeyWidth, centre, kKeyboardWidth - 1, centre);
            painter.fillRect(0, y - 1, kBlackKeyWidth, kRowHeight, blackKey);
        }
        y += kRowHeight;
    }

    // Drawn after the row shading so that the beat lines stay visible, with a thicker line at the
    // start of each bar.
    for (int j = 1; j < kBeats; ++j) {
        painter.setPen(QPen(lines, j % kBeatsPerBar == 0 ? 2 : 1));
        const int x = left + j * kBeatWidth;
        painter.drawLine(x, kMargin, x, mGridHeight);
    }

    painter.setPen(QPen(middleC, 1));
    painter.setBrush(heldNoteColour());
    // Held notes come last and cover the beat lines across the grid. The offset matches the loop
    // above, where the row of note n starts at kMargin + kRowHeight * (mHighNote - n).
    for (const TPressedKey &key : std::as_const(mPressedKeys))
        painter.drawRect(left, kRowHeight * (mHighNote - key.midiNum) + kMargin - 1, u - 1, kRowHeight);
}

QMetaObject::Connection TPianoRollWidget::connectNotesTo(TMidiHub *hub)
{
    // Returns the connection so that the caller can cut this link alone.
    return connect(this, &TPianoRollWidget::pianoRollEvent, hub, &TMidiHub::pianoRollEvent);
}
