#include "notation/feedback/notation_feedback_mark.h"

#include "notation/bar/notation_bar.h"
#include "notation/canvas/canvas.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_measure_label.h"
#include "notation/symbols/notation_note.h"
#include "notation/system/notation_staff.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"

#include <QtCore/QtMath>

#include <cmath>
#include <utility>

namespace {

using namespace TNotationFeedbackKindNS;

// Gap between a note and a line mark that leaves from or arrives at it.
constexpr int NoteGap = 6;
// A chord line starts and ends this far beyond the two heads.
constexpr int ChordGap = 5;
// A short line with no column to run towards.
constexpr int ShortLineLength = 20;
// Share of the way to the neighbouring column that a short line covers, in percent.
constexpr int ShortLineShare = 75;
// The measure-label group above the staff.
constexpr int LabelGroupAbove = 0;
// The dot's label: centred across, standing on the label's baseline (Qt flags 0x44).
constexpr Qt::Alignment CircleAlignment = Qt::AlignHCenter | Qt::AlignBottom;
constexpr int CircleSize = 15;
// The label row a LabelColor mark makes when the score has none.
constexpr int LabelRowHeight = 20;
constexpr int LabelRowMinWidth = 20;

bool isLineKind(int kind)
{
    return kind == KindLineBetweenNotes || kind == KindShortHorizLine || kind == KindShortHorizLineLeft;
}

// Score x of the event's origin: system, bar, the event's column and the event itself.
int eventScoreX(const TNotationNoteRefs &refs)
{
    int x = refs.bar->x + refs.event->x;
    if (refs.system)
        x += refs.system->x;
    if (refs.event->division)
        x += refs.event->division->x;
    return x;
}

// Score y of the staff the note stands on; head positions are relative to it.
int staffScoreY(const TNotationNoteRefs &refs)
{
    int y = 0;
    if (refs.system)
        y += refs.system->y;
    if (refs.staff)
        y += refs.staff->y;
    return y;
}

// Score x of a bar column: its x in the bar, the bar and the system.
int columnScoreX(const TNotationNoteRefs &refs, const TNotationDivision &column)
{
    return column.x + refs.bar->x + (refs.system ? refs.system->x : 0);
}

// Whether the score still holds the measure: edits may have deleted it since it was
// marked.
bool scoreHoldsMeasure(const TNotationScore &score, const TNotationMeasure *measure)
{
    for (int p = 0; p < score.PartCount(); ++p) {
        const TNotationPart *part = score.Part(p);
        for (int m = 0; m < part->MeasureCount(); ++m) {
            if (part->MeasureAt(m) == measure)
                return true;
        }
    }
    return false;
}

// Whether the score still holds the note, looked for where the address leads first.
bool scoreHoldsNote(const TNotationScore &score, const TNotationNoteIndexes &address, const TNotationSymbol *note)
{
    if (score.NoteIndexesResolve(address).note == note)
        return true;
    for (int p = 0; p < score.PartCount(); ++p) {
        const TNotationPart *part = score.Part(p);
        for (int m = 0; m < part->MeasureCount(); ++m) {
            const TNotationMeasure *measure = part->MeasureAt(m);
            for (int v = 0; v < measure->VoiceCount(); ++v) {
                const TNotationVoice *voice = measure->VoiceAt(v);
                for (int e = 0; e < voice->Count(); ++e) {
                    const TNotationEvent *event = voice->Event(e);
                    for (int n = 0; n < event->NoteCount(); ++n) {
                        if (event->NoteAt(n) == note)
                            return true;
                    }
                }
            }
        }
    }
    return false;
}

bool pitchBelow(const TNotationNote &a, const TNotationNote &b)
{
    if (a.octave != b.octave)
        return a.octave < b.octave;
    return a.noteName < b.noteName;
}

} // namespace

TNotationFeedbackMark::TNotationFeedbackMark(const TNotationFeedbackItem &item)
    : TNotationFeedbackItem(item)
{
}

TNotationFeedbackMark::~TNotationFeedbackMark()
{
    Remove();
}

TNotationFeedbackItem TNotationFeedbackMark::Item() const
{
    return static_cast<const TNotationFeedbackItem &>(*this);
}

void TNotationFeedbackMark::AttachmentsApply(TNotationScore &score)
{
    if (itemType == KindFilledCircleAbove)
        CircleAboveApply(score);
    else if (itemType == KindLabelColor)
        LabelColorApply(score);
}

void TNotationFeedbackMark::Apply(TNotationScore &score)
{
    switch (itemType) {
    case KindLineBetweenNotes:
        LineApply(score);
        break;
    case KindNoteColor:
        NoteColorApply(score);
        break;
    case KindShortHorizLine:
    case KindShortHorizLineLeft:
        ShortLineApply(score);
        break;
    default:
        break;
    }
}

void TNotationFeedbackMark::Remove()
{
    applied = false;
    if (!markedSymbol && !label)
        return;
    // The note or label is touched only while the score still holds it: an edit may have
    // deleted it since, and the pointer would then lead nowhere.
    if (markedSymbol && owner && scoreHoldsNote(*owner, start, markedSymbol)) {
        markedSymbol->ColorSet(savedColor);
        markedSymbol->highlighted = savedHighlighted;
    }
    markedSymbol = nullptr;
    if (label && labelMeasure && owner && scoreHoldsMeasure(*owner, labelMeasure)
        && labelMeasure->labels[LabelGroupAbove].labels.contains(label))
        labelMeasure->LabelClear(label);
    label = nullptr;
    labelMeasure = nullptr;
}

void TNotationFeedbackMark::Draw(TCanvas *canvas, bool pass) const
{
    if (!applied || drawFirst != pass || !isLineKind(itemType))
        return;
    const bool sloped = y1 != y2;
    const bool antialiased = canvas->IsAntialiased();
    if (sloped)
        canvas->AntialiasedSet(true);
    canvas->LineDraw(x1, y1, x2, y2, thickness, color, penStyle);
    if (arrowsType != TNotationFeedbackEndsNS::EndsNone) {
        const double angle = sloped ? qRadiansToDegrees(std::atan2(double(y2 - y1), double(x2 - x1))) : 0.0;
        if (arrowsType != TNotationFeedbackEndsNS::EndsEndOnly)
            canvas->GlyphRotatedDraw(x1, y1, color, angle, 0.0);
        if (arrowsType != TNotationFeedbackEndsNS::EndsStartOnly)
            canvas->GlyphRotatedDraw(x2, y2, color, angle > 0 ? angle - 180 : angle + 180, 0.5);
    }
    if (sloped)
        canvas->AntialiasedSet(antialiased);
}

void TNotationFeedbackMark::LineApply(TNotationScore &score)
{
    owner = &score;
    penStyle = feedbackPenStyle(lineType);
    applied = false;
    TNotationNoteRefs a = score.NoteIndexesResolve(start);
    TNotationNoteRefs b = score.NoteIndexesResolve(end);
    if (!a.note || !b.note)
        return;
    const bool sameBar = start.measureIndex == end.measureIndex;
    const bool chord = sameBar && a.event->offset == b.event->offset;
    // The line runs from the lower note of a chord, or from the earlier note.
    if (chord ? pitchBelow(*b.note, *a.note)
              : end.measureIndex < start.measureIndex || (sameBar && b.event->offset < a.event->offset))
        std::swap(a, b);
    const int ax = eventScoreX(a);
    const int ay = staffScoreY(a);
    const int bx = eventScoreX(b);
    const int by = staffScoreY(b);
    if (chord) {
        x1 = ax + a.note->head.x;
        y1 = ay + a.note->head.rect.y1 - ChordGap;
        x2 = bx + b.note->head.x;
        y2 = by + b.note->head.rect.y2 + ChordGap;
    } else {
        x1 = ax + a.note->RightEdge() + NoteGap;
        y1 = ay + a.note->head.y;
        x2 = bx + b.note->LeftEdge() - NoteGap;
        y2 = by + b.note->head.y;
    }
    applied = true;
}

void TNotationFeedbackMark::NoteColorApply(TNotationScore &score)
{
    if (applied)
        return;
    const TNotationNoteRefs refs = score.NoteIndexesResolve(start);
    if (!refs.note)
        return;
    owner = &score;
    markedSymbol = refs.note;
    savedColor = refs.note->color;
    savedHighlighted = refs.note->highlighted;
    refs.note->HighlightSet(true, true, color, nullptr);
    applied = true;
}

void TNotationFeedbackMark::ShortLineApply(TNotationScore &score)
{
    owner = &score;
    penStyle = feedbackPenStyle(lineType);
    applied = false;
    const TNotationNoteRefs refs = score.NoteIndexesResolve(start);
    if (!refs.note)
        return;
    y1 = y2 = staffScoreY(refs) + refs.note->head.y;
    const int base = eventScoreX(refs);
    if (itemType == KindShortHorizLine) {
        // From the note towards the next column, three quarters of the way.
        x1 = base + refs.note->RightEdge() + NoteGap;
        if (const TNotationDivision *column = refs.bar->DivisionAfterOffset(refs.event->offset)) {
            const int target = columnScoreX(refs, *column) - column->LeftExtent() - NoteGap;
            x2 = x1 + (target - x1) * ShortLineShare / 100;
        } else {
            x2 = x1 + ShortLineLength;
        }
    } else {
        // From the previous column's right edge towards the note.
        x2 = base + refs.note->LeftEdge() - NoteGap;
        if (const TNotationDivision *column = refs.bar->DivisionBeforeOffset(refs.event->offset)) {
            const int target = columnScoreX(refs, *column) + column->RightExtent() + NoteGap;
            x1 = x2 + (target - x2) * ShortLineShare / 100;
        } else {
            x1 = x2 - ShortLineLength;
        }
    }
    applied = true;
}

void TNotationFeedbackMark::CircleAboveApply(TNotationScore &score)
{
    const TNotationNoteRefs refs = score.NoteIndexesResolve(start);
    if (!refs.measure || !refs.event) {
        if (applied || label)
            Remove();
        return;
    }
    const QString dot = QStringLiteral("\u25CF");
    TNotationMeasureLabel *placed = nullptr;
    if (label && labelMeasure == refs.measure) {
        placed = refs.measure->LabelForEventMove(dot, LabelGroupAbove, refs.event, label);
    } else {
        // A dot left in a measure the address no longer names goes first.
        if (label)
            Remove();
        placed = refs.measure->LabelForEventSet(dot, LabelGroupAbove, refs.event);
    }
    owner = &score;
    label = placed;
    if (!placed) {
        labelMeasure = nullptr;
        applied = false;
        return;
    }
    placed->align = CircleAlignment;
    placed->size = CircleSize;
    placed->colour = color;
    labelMeasure = refs.measure;
    applied = true;
}

void TNotationFeedbackMark::LabelColorApply(TNotationScore &score)
{
    using namespace TNotationBarWidgetTypeNS;
    applied = false;
    const TNotationNoteRefs refs = score.NoteIndexesResolve(start);
    if (!refs.event || !refs.bar)
        return;
    int row = score.RowIndexOf(false, bwtLabel);
    if (row < 0) {
        row = score.RowCount(false);
        score.RowInsert(false, row, bwtLabel, LabelRowHeight, LabelRowMinWidth, TNotationAlignNS::AlignCenter);
    }
    const int offset = refs.event->offset;
    TNotationBarWidget *widget = refs.bar->WidgetFind(offset, false, row);
    if (!widget) {
        widget = barWidgetCreate(bwtLabel);
        if (!widget)
            return;
        widget->offset = offset;
        widget->above = false;
        widget->row = row;
        widget->barIndex = start.measureIndex;
        refs.bar->WidgetInsert(widget);
        if (QWidget *parent = score.EditorParent())
            widget->EditorCreate(parent, &score);
    } else if (widget->WidgetType() != bwtLabel) {
        return;
    }
    // The annotation is plain text: escaped, it cannot add markup to the label.
    widget->TextSet(QStringLiteral("<font color=\"%1\"><b>%2</b></font>")
                        .arg(color.name(), annotation.toHtmlEscaped()));
    applied = true;
}

int feedbackPenStyle(int lineStyle)
{
    if (lineStyle < TNotationLineStyleNS::LineSolid || lineStyle > TNotationLineStyleNS::LineDashDotDot)
        return Qt::SolidLine;
    return lineStyle + 1;
}
