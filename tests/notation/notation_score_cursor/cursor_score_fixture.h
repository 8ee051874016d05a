#pragma once

#include "../notation_score_rows/score_widgets_fixture.h"

#include "notation/delegates/notation_delegate.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/system/notation_system.h"

#include <QtCore/QPoint>

// Laid-out scores for the mouse tests: every part holds the same bars (see voice_text.h)
// and is editable; positions are computed from the laid-out symbols in score units.
struct TCursorScore : THostedScore
{
    explicit TCursorScore(int partCount, const QStringList &bars, int viewport = 1400)
    {
        for (int p = 0; p < partCount; ++p) {
            TNotationPart *part = PartAdd(-1);
            part->editable = true;
            for (int b = 0; b < bars.size(); ++b)
                voiceFromText(*part->Measure(b)->Voice(0), bars.at(b));
        }
        PartsMeasuresEqualize();
        viewportWidth = viewport;
        // Lines are broken to the viewport width.
        justified = TNotationJustifyNS::JustifyMulti;
        viewportHeight = 800;
        laidOut(*this);
    }

    TNotationSystem *systemOf(int bar) const { return BarAt(bar)->System(); }
    TNotationMeasure *measure(int bar, int part) const { return BarAt(bar)->Measure(part); }
    int barLeft(int bar) const { return systemOf(bar)->x + BarAt(bar)->x; }
    // The middle line of part's staff in bar.
    int staffMiddle(int bar, int part) const
    {
        return systemOf(bar)->y + BarAt(bar)->y + measure(bar, part)->y;
    }
    // Over the note column at offset in bar, dy below the middle line of part's staff.
    QPoint columnPoint(int bar, int offset, int part, int dy = 0) const
    {
        int index = 0;
        const TNotationDivision *column = BarAt(bar)->EventDivisionAt(offset, index);
        return {barLeft(bar) + (column ? column->x : 0), staffMiddle(bar, part) + dy};
    }
    // Over the closing bar-line column of bar.
    QPoint barLinePoint(int bar, int part, int dy = 0) const
    {
        const TNotationBar *b = BarAt(bar);
        const TNotationDivision *last = b->divisions.Count() ? b->Division(b->divisions.Count() - 1) : nullptr;
        return {barLeft(bar) + (last ? last->x : b->bounds.x2), staffMiddle(bar, part) + dy};
    }
    void hover(const QPoint &units) { CursorUpdate(units.x(), units.y()); }
    // A click as the widget sends it: the position in pixels.
    void clickAt(const QPoint &units) { MouseReleaseAt(UnitsToPixels(units.x()), UnitsToPixels(units.y())); }
};

// An edit tool that records what the score hands it.
struct TRecordingDelegate : INotationDelegate
{
    bool IsActive() const override { return active; }
    void Stop() override { active = false; }
    void MousePress(TNotationCursor &) override { ++presses; }
    void MouseLeave() override { ++leaves; }
    void MouseMove(int x, int y) override { moves.append({x, y}); }
    void Click() override { ++clicks; }

    bool active = true;
    int presses = 0;
    int leaves = 0;
    int clicks = 0;
    QList<QPoint> moves;
};
