/*
 * Turns a click on an answer frame or on the score into an index in the frame list and a chord
 * number. frameClicked() looks up the sending frame, while notationClicked() counts first-voice
 * events up to the click. Both end in answerAt(), which checks the index and the frame before it
 * emits answerClicked().
 */
#include "notation/controls/jazz_chord_grid.h"

#include "notation/controls/jazz_chord_frame.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/voice/notation_voice.h"
#include "widget/forms/dpi_scale.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QLabel>

namespace {

Q_LOGGING_CATEGORY(lcJazzChordGrid, "kd.notation.jazz_chord_grid", QtWarningMsg)

// The number of events of the measure's first voice that start before ticks; every event
// when ticks is negative.
int eventsBefore(TNotationMeasure *measure, int ticks)
{
    if (!measure)
        return 0;
    TNotationVoice *voice = measure->Voice(0);
    if (!voice)
        return 0;
    int count = 0;
    for (int i = 0; i < voice->Count(); ++i) {
        const TNotationSymbol *event = voice->At(i);
        // An event that starts exactly at ticks is not counted, so the count is that event's own
        // index in the measure.
        if (ticks >= 0 && (!event || event->offset >= ticks))
            break;
        ++count;
    }
    return count;
}

} // namespace

TJazzChordGrid::TJazzChordGrid(QWidget *parent)
    : TNotation(parent)
{
    QFont font(QStringLiteral("Arial"), 10, QFont::Bold, false);
    mCorrectLabel = new QLabel(tr("Correct:"), InnerWidget());
    mAnswerLabel = new QLabel(tr("Your answer:"), InnerWidget());
    for (QLabel *label : {mCorrectLabel, mAnswerLabel}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFont(font);
    }
    // Both captions get the width of the longer one, so their right-aligned texts end at the same
    // edge.
    mLabelWidth = qMax(mCorrectLabel->sizeHint().width(), mAnswerLabel->sizeHint().width());
    const int height = int(24 * dpiScaleForDevice(this));
    mCorrectLabel->setFixedSize(mLabelWidth, height);
    mAnswerLabel->setFixedSize(mLabelWidth, height);
    connect(this, &TNotation::Clicked, this, &TJazzChordGrid::notationClicked);
}

void TJazzChordGrid::answerAt(int index, const char *source)
{
    if (index < 0 || index >= frames.size())
        return;
    // The list holds guarded pointers, so a frame its owner has deleted reads as null and is
    // skipped here.
    auto *frame = qobject_cast<TLabelWidget *>(frames.at(index).data());
    if (!frame || !frame->isEnabled())
        return;
    const int chordNum = frame->intValue();
    qCDebug(lcJazzChordGrid) << source << index << "chordNum" << chordNum;
    Q_EMIT answerClicked(index, chordNum);
}

void TJazzChordGrid::frameClicked()
{
    // sender() is set only while a signal is being delivered; a direct call finds no frame and
    // does nothing.
    auto *frame = qobject_cast<TJazzChordFrame *>(sender());
    if (!frame || !frame->isEnabled())
        return;
    const int index = int(frames.indexOf(QPointer<QWidget>(frame)));
    if (index < 0)
        return;
    answerAt(index, "frameClicked: index");
}

void TJazzChordGrid::notationClicked()
{
    const TNotationCursor &click = cursor;
    if (!click.system || !click.part || click.barIndex < 0 || click.barIndex >= click.part->MeasureCount())
        return;
    // The index runs across measures. With 4 and 3 events in the first two bars, a click on the
    // second event of the third gives 4 + 3 + 1 = 8.
    int index = 0;
    for (int m = 0; m < click.barIndex; ++m)
        index += eventsBefore(click.part->MeasureAt(m), -1);
    index += eventsBefore(click.part->MeasureAt(click.barIndex), click.ticks);
    answerAt(index, "notationClicked: index");
}
