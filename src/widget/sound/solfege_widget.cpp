/*
 * Lays out a ladder of hexagonal steps for the degrees of a major scale, draws them and turns
 * clicks into solfegeEvent signals. buildNotes creates the steps from the options; mPressedSteps
 * and mHoverStep hold indexes into that list, so they are valid only until the next rebuild. Mouse
 * handlers first find the step under the pointer through hoverAt, then select or unselect it and
 * emit. setNoteDown, releaseNote and setPressedNotes change the same state but emit nothing.
 */
#include "widget/sound/solfege_widget.h"

#include "sound/midi/hub/midi_hub.h"
#include "widget/forms/dpi_scale.h"
#include "widget/sound/instrument_notes_p.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

Q_LOGGING_CATEGORY(lcSolfegeWidget, "kd.widget.solfege")

TSolfegeWidget::TSolfegeWidget(QWidget *parent, Qt::WindowFlags flags)
    : TToolWindow(parent, flags)
    , mGreen(0x73, 0xc0, 0x5b)
    , mGrey(0xa2, 0xa8, 0xaf)
    , mLightGrey(0xcc, 0xd0, 0xd7)
{
    setObjectName(QStringLiteral("SolfegeWidget"));
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    mStepWidth = int(26 * dpiScaleForWidget(this));
    mStepHalfHeight = qRound(0.4 * mStepWidth);
    const int w = mStepWidth;
    const int h = mStepHalfHeight;
    // The outline has its left corner at the origin and its middle line at y = 0, so addStep gets
    // a left edge and a vertical centre. A step width of 26 gives a half height of 10 and a
    // hexagon 52 by 20.
    mHexagon << QPoint(0, 0) << QPoint(w / 2, -h) << QPoint(3 * w / 2, -h) << QPoint(2 * w, 0) << QPoint(3 * w / 2, h)
             << QPoint(w / 2, h);
    buildNotes();
}

void TSolfegeWidget::setOptions(const TSolfegeOptions &options)
{
    // Held steps are let go while their indexes still match the list. The rebuild comes last
    // because pitches and labels are read from the new options.
    clearPressedSteps();
    mOptions = options;
    setEnabled(mOptions.enabled);
    setShown(mOptions.visible);
    buildNotes();
}

void TSolfegeWidget::addStep(int degree, int column, int octave, int x, int y)
{
    TLadderStep step;
    step.main = column == 0;
    step.degree = degree;
    step.column = column;
    step.shape = mHexagon.translated(x, y);
    step.bounds = step.shape.boundingRect();
    // The table holds three entries per degree, one for each column: degree 5 in column 2 reads
    // entry 14.
    step.pitch = TPitch(mOptions.degreeTable[(degree - 1) * 3 + column], octave);
    step.label = mOptions.syllable(degree, column);
    mSteps.append(step);
}

void TSolfegeWidget::buildNotes()
{
    mSteps.clear();
    // Old indexes would point at the wrong steps once the list is refilled.
    mPressedSteps.clear();
    mHoverStep = -1;
    const int w = mStepWidth;
    const int h = mStepHalfHeight;
    const int s = mStepSpacing;
    const int base = mOptions.octaveBase;
    const int count = mOptions.octaveCount;
    int e = mOptions.doNoteName / 5 + 1; // letter degree of do in C major
    qCDebug(lcSolfegeWidget) << "buildNotes: baseDegree" << 1 << "cmajDegree" << e;

    const int c = 3 * (w + 2) / 2 + s;
    const int mainX = c + 10;
    const int raisedX = 2 * c + 10;
    const int loweredX = 10;
    const int rowPitch = s + 2 * (h + 1);

    int y = h + 11;
    int octave = base + count;
    // From two octaves up, one more do closes the ladder at the top; a single octave ends at
    // degree 7.
    if (count >= 2) {
        addStep(1, 0, octave, mainX, y);
        y += rowPitch;
    }
    for (int i = base + count - 1; i >= base; --i) {
        for (int n = 7; n >= 1; --n) {
            const int previousDegree = n == 7 ? 1 : n + 1;
            const int previousOctave = octave;
            // The ladder is built downwards, and the octave number drops when the walk passes from
            // letter C to the B below. With do on G, e starts at 5; for base 4 and one octave,
            // degree 4 is C5, degree 3 is B4 and the bottom do is G4.
            if (e == 1)
                --octave;
            e = e == 1 ? 7 : e - 1;
            // Between degrees 1 and 7 and between 4 and 3 a major scale has only a semitone, so no
            // side steps fit there. Other pairs get the upper degree lowered on the left and the
            // lower degree raised on the right.
            if (previousDegree != 1 && previousDegree != 4) {
                addStep(previousDegree, 2, previousOctave, loweredX, y - s - h);
                addStep(n, 1, octave, raisedX, y - s - h);
            }
            addStep(n, 0, octave, mainX, y);
            y += rowPitch;
        }
    }
    // The size has to follow the rows added above: two octaves give 15 rows, one octave gives 7.
    setFixedSize(5 * w + 2 * s + 26, (7 * count + (count >= 2 ? 1 : 0)) * rowPitch + 21);
    update();
}

// Compares note name and octave, so C sharp and D flat are different steps here. Returns -1 for a
// pitch that is not on the ladder, which the callers ignore.
int TSolfegeWidget::indexOfPitch(const TPitch &pitch) const
{
    for (qsizetype i = 0; i < mSteps.size(); ++i)
        if (mSteps.at(i).pitch.noteName == pitch.noteName && mSteps.at(i).pitch.octave == pitch.octave)
            return int(i);
    return -1;
}

void TSolfegeWidget::setNoteDown(const TPitch &pitch, bool editable)
{
    const int index = indexOfPitch(pitch);
    if (index < 0)
        return;
    mSteps[index].editable = editable;
    selectStep(index);
}

void TSolfegeWidget::releaseNote(const TPitch &pitch)
{
    const int index = indexOfPitch(pitch);
    if (index >= 0)
        unselectStep(index);
}

void TSolfegeWidget::setPressedNotes(const TPitchList &pitches, bool firstEditable)
{
    qCDebug(lcSolfegeWidget) << "solfegeWidget: setPressedNotes" << pitches.toString() << "firstEditable"
                             << firstEditable;
    clearPressedSteps();
    for (qsizetype i = 0; i < pitches.size(); ++i)
        setNoteDown(pitches.at(i), i > 0 || firstEditable);
}

void TSolfegeWidget::getPressedNotes(TPitchList &pitches) const
{
    pitches.clear();
    for (const int index : mPressedSteps)
        InstrumentNotes::appendUnlessListed(pitches, mSteps.at(index).pitch);
    qCDebug(lcSolfegeWidget) << "solfegeWidget: getPressedNotes" << pitches.toString();
}

void TSolfegeWidget::clearPressedSteps()
{
    // Runs backwards because unselectStep removes the entry from the list being walked.
    for (qsizetype i = mPressedSteps.size() - 1; i >= 0; --i)
        unselectStep(mPressedSteps.at(i));
    clearHover();
}

void TSolfegeWidget::selectStep(int index)
{
    // The check for a held step keeps each index in the list once, so a single removal in
    // unselectStep is enough.
    if (index < 0 || index >= mSteps.size() || mPressedSteps.contains(index))
        return;
    mSteps[index].state = TLadderStep::Pressed;
    mPressedSteps.append(index);
    update();
}

void TSolfegeWidget::unselectStep(int index)
{
    if (!mPressedSteps.contains(index))
        return;
    mSteps[index].state = TLadderStep::Normal;
    mPressedSteps.removeOne(index);
    update();
}

int TSolfegeWidget::stepAt(const QPointF &point) const
{
    const QPoint at = point.toPoint();
    for (qsizetype i = 0; i < mSteps.size(); ++i)
        if (mSteps.at(i).shape.containsPoint(at, Qt::OddEvenFill))
            return int(i);
    return -1;
}

void TSolfegeWidget::hoverAt(const QPointF &point)
{
    const int k = stepAt(point);
    if (k == mHoverStep)
        return;
    // Hover only replaces Normal and only gives way to it, so a pressed step keeps its state while
    // the pointer passes over.
    if (mHoverStep >= 0 && mSteps.at(mHoverStep).state == TLadderStep::Hover)
        mSteps[mHoverStep].state = TLadderStep::Normal;
    mHoverStep = k;
    if (k >= 0 && mSteps.at(k).state == TLadderStep::Normal)
        mSteps[k].state = TLadderStep::Hover;
    update();
}

void TSolfegeWidget::clearHover()
{
    if (mHoverStep >= 0 && mHoverStep < mSteps.size() && mSteps.at(mHoverStep).state == TLadderStep::Hover)
        mSteps[mHoverStep].state = TLadderStep::Normal;
    mHoverStep = -1;
    update();
}

void TSolfegeWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (isEnabled())
        hoverAt(event->position());
}

void TSolfegeWidget::leaveEvent(QEvent *event)
{
    clearHover();
    TToolWindow::leaveEvent(event);
}

void TSolfegeWidget::mousePressEvent(QMouseEvent *event)
{
    if (!isEnabled())
        return;
    // Brings mHoverStep to the point of the click, since a press can arrive without a move before
    // it.
    hoverAt(event->position());
    if (mHoverStep < 0)
        return;
    const TLadderStep &step = mSteps.at(mHoverStep);
    // In sticky mode a second press lets the step go, unless it is not editable. Without sticky
    // mode, pressing a step already held changes nothing but still emits.
    if (mOptions.sticky && step.state == TLadderStep::Pressed) {
        if (!step.editable)
            return;
        const TPitch pitch = step.pitch;
        unselectStep(mHoverStep);
        qCDebug(lcSolfegeWidget) << "mousePressEvent/unselect: note" << pitch.toString();
        emit solfegeEvent(pitch.noteName, pitch.octave, false);
        return;
    }
    selectStep(mHoverStep);
    qCDebug(lcSolfegeWidget) << "mousePressEvent/select: note" << step.pitch.toString();
    emit solfegeEvent(step.pitch.noteName, step.pitch.octave, true);
}

void TSolfegeWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (!isEnabled())
        return;
    hoverAt(event->position());
    // Sticky steps are let go by the next press, so here only the hover state is brought up to
    // date.
    if (mHoverStep < 0 || mOptions.sticky)
        return;
    const TPitch pitch = mSteps.at(mHoverStep).pitch;
    unselectStep(mHoverStep);
    qCDebug(lcSolfegeWidget) << "mouseReleaseEvent: note" << pitch.toString();
    emit solfegeEvent(pitch.noteName, pitch.octave, false);
}

void TSolfegeWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("arial"), 12);
    font.setBold(true);
    painter.setFont(font);
    const QColor white(Qt::white);
    for (const TLadderStep &step : std::as_const(mSteps)) {
        QColor outline;
        QColor fill;
        QColor text;
        // Pressed comes before the split into main and side steps, so a held step looks the same
        // in each column. Hover changes only the text of a main step, but text and outline of a
        // side step.
        if (step.state == TLadderStep::Pressed) {
            outline = mGreen;
            fill = mGreen;
            text = white;
        } else if (step.main) {
            outline = mLightGrey;
            fill = mGrey;
            text = step.state == TLadderStep::Hover ? mLightGrey : white;
        } else {
            const bool hover = step.state == TLadderStep::Hover;
            outline = hover ? mGreen : mGrey;
            fill = white;
            text = hover ? mGreen : mGrey;
        }
        painter.setPen(QPen(outline, 1));
        painter.setBrush(fill);
        painter.drawPolygon(step.shape);
        painter.setPen(text);
        painter.drawText(step.bounds, Qt::AlignCenter, step.label);
    }
}

QMetaObject::Connection TSolfegeWidget::connectNotesTo(TMidiHub *hub)
{
    return connect(this, &TSolfegeWidget::solfegeEvent, hub, &TMidiHub::solfegeEvent);
}
