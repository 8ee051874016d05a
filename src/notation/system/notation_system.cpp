#include "notation/system/notation_system.h"

#include "notation/bar/notation_bar.h"
#include "notation/canvas/canvas.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_cursor.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/part/notation_part_list.h"
#include "notation/symbols/notation_clef.h"
#include "notation/system/notation_staff.h"
#include "notation/system/notation_system_columns_p.h"

#include <QtWidgets/QLayout>

#include <algorithm>
#include <limits>

namespace {

// Ties that leave the last bar of a line end this far left of its final column.
constexpr int TieEndGap = 6;

} // namespace

TNotationSystem::TNotationSystem() = default;

TNotationSystem::~TNotationSystem()
{
    // The bars outlive their line; only the links go. Going through the fields directly
    // keeps the bars from calling back into a system that is being destroyed.
    for (int i = Count() - 1; i >= 0; --i) {
        TNotationBar *bar = BarAt(i);
        if (bar->system == this)
            bar->system = nullptr;
    }
    Clear();
    delete braces;
}

int TNotationSystem::BarAppend(TNotationBar *bar)
{
    // Linking first takes the bar out of any line it still sits in; a bar already in this
    // one moves to the end instead of being listed twice.
    if (bar->system == this)
        BarRemove(bar);
    bar->SystemSet(this);
    return Append(bar);
}

TNotationBar *TNotationSystem::BarAt(int n) const
{
    return static_cast<TNotationBar *>(At(n));
}

void TNotationSystem::BarInsert(int n, TNotationBar *bar)
{
    if (bar->system == this)
        BarRemove(bar);
    bar->SystemSet(this);
    Insert(std::clamp(n, 0, Count()), bar);
}

void TNotationSystem::BarRemove(TNotationBar *bar)
{
    if (!bar)
        return;
    const int index = IndexOf(bar);
    if (index >= 0)
        TakeAt(index);
    if (bar->system == this)
        bar->system = nullptr;
}

int TNotationSystem::Bottom() const
{
    int bottom = 0;
    if (StaffCount() > 0) {
        const TNotationStaff *staff = Staff(StaffCount() - 1);
        for (int i = 0; i < staff->MeasureCount(); ++i) {
            const TNotationMeasure *measure = staff->MeasureAt(i);
            bottom = std::max(bottom, measure->y + measure->bounds.y2);
        }
    }
    return y + bottom;
}

void TNotationSystem::CursorLocate(int px, int py, TNotationCursor &cursor, const TNotationSymbolList &bars)
{
    TNotationBar *bar = nullptr;
    if (cursor.barWidget) {
        // A bar widget being edited keeps the pointer in its own bar.
        const int index = cursor.barWidget->barIndex;
        if (index < 0 || index >= bars.Count())
            return;
        bar = static_cast<TNotationBar *>(bars.At(index));
        cursor.barInSystem = IndexOf(bar);
    } else {
        int index = 0;
        bool after = false;
        if (!HitTestX(px - x, index, after, 0, true))
            return;
        bar = BarAt(index);
        cursor.bar = bar;
        cursor.barInSystem = index;
        cursor.barIndex = bars.IndexOf(bar);
    }
    bar->CursorLocate(px - x, py - y, cursor);
}

void TNotationSystem::DrawVisible(TCanvas *canvas, int dx, int dy, int clipLeft, int clipRight)
{
    BackgroundDraw(canvas, dx, dy);
    const int ox = dx + x;
    const int oy = dy + y;
    staves.BackgroundDrawItems(canvas, ox, oy);
    if (partNamesDraw)
        staves.DrawItems(canvas, ox, oy);
    if (bracesDraw && braces)
        braces->Draw(canvas, ox, oy);
    if (systemLineDraw && StaffCount() > 0)
        canvas->VerticalLineDraw(ox, oy, systemLine, Qt::black);

    // One bar before the first visible one is drawn too: ties and slurs that leave it
    // reach into the visible range.
    int first = -1;
    for (int i = 0; i < Count(); ++i) {
        const TNotationBar *bar = BarAt(i);
        if (ox + bar->x + bar->bounds.x2 >= clipLeft) {
            first = std::max(0, i - 1);
            break;
        }
    }
    if (first < 0)
        return;
    int end = first;
    while (end < Count()) {
        const TNotationBar *bar = BarAt(end);
        if (ox + bar->x + bar->bounds.x1 > clipRight)
            break;
        ++end;
    }
    for (int i = first; i < end; ++i)
        BarAt(i)->BackgroundDraw(canvas, ox, oy);
    for (int i = first; i < end; ++i)
        BarAt(i)->Draw(canvas, ox, oy);
}

TNotationBar *TNotationSystem::LastBar() const
{
    return IsEmpty() ? nullptr : BarAt(Count() - 1);
}

void TNotationSystem::Layout(TNotationScore *score, TNotationPartList &parts, int indent, int firstBarIndex,
                             int labelWidth)
{
    // 1. Columns left of the bars: system line, braces, part names.
    int columnX = indent;
    if (systemLineDraw)
        columnX -= 1;
    const bool withBraces = bracesDraw && parts.AnyHasBrace();
    if (withBraces)
        columnX -= BracesWidth;
    labelX = columnX - labelWidth;
    const int labelTextX = partNamesDraw ? labelX - LabelGap : labelX;

    // 2. Staves and braces are rebuilt every time.
    staves.Clear();
    delete braces;
    braces = nullptr;
    if (IsEmpty())
        return;

    // 3. One staff per part. The part after a braced one is the second staff of its pair:
    // it shows no name and does not start a pair itself.
    bool previousBraced = false;
    for (int j = 0; j < parts.Count(); ++j) {
        TNotationPart *part = parts.Part(j);
        auto *staff = new TNotationStaff;
        staff->backgroundColor = part->backgroundColor;
        staff->measuresX = indent;
        staff->braced = bracesDraw && part->hasBrace;
        staff->labelX = labelX;
        staff->labelWidget = part->labelButton;
        if (partNamesDraw) {
            if (part->highlighted)
                staff->labelColor = part->color;
            else
                staff->labelColor = part->partNameColor.isValid() ? part->partNameColor : QColorConstants::Black;
            if (!previousBraced) {
                staff->label = part->nameLabel;
                staff->label.rect.Translate(labelTextX - staff->label.x, 0);
                staff->label.x = labelTextX;
            }
        }
        previousBraced = staff->braced && !previousBraced;
        staves.Append(staff);
    }

    // 4. Braces.
    if (withBraces) {
        braces = new TNotationBraces;
        braces->x = columnX;
    }

    // 5. Measures into staves.
    for (int i = 0; i < Count(); ++i) {
        TNotationBar *bar = BarAt(i);
        const int barIndex = firstBarIndex + i;
        bar->x = 0;
        // Ties leaving the line end short of the bar's last column: the column of its bar
        // line, which stands right of every note (the last note column may hold the tied
        // note itself, and a tie ending there would run backwards and not be drawn).
        int tieEndX = 0;
        if (i == Count() - 1 && bar->DivisionCount() > 0) {
            const TNotationDivision *column = bar->Division(bar->DivisionCount() - 1);
            tieEndX = column->x + column->bounds.x1 - TieEndGap;
        }
        for (int j = 0; j < parts.Count() && j < StaffCount(); ++j) {
            TNotationPart *part = parts.Part(j);
            if (barIndex > part->MeasureCount())
                continue;
            TNotationMeasure *measure = part->Measure(barIndex);
            if (bar->tiesIntoNext && barIndex + 1 < part->MeasureCount())
                measure->TiesToNext(part->MeasureAt(barIndex + 1), tieEndX);
            // Recorded taps are shown below the staff.
            measure->labelsBelowSpace = part->records && !part->records->isEmpty();
            measure->y = 0;
            Staff(j)->Append(measure);
        }
    }

    // 6. Bars along the line.
    for (int i = 0; i < Count(); ++i) {
        TNotationBar *bar = BarAt(i);
        if (i == 0)
            bar->x += indent;
        else
            bar->PlaceRightOf(BarAt(i - 1), 0);
        bar->MeasuresPlace();
    }

    // 7. Each staff takes the height of its tallest measure; the texts above and below
    // line up across the staff, and every measure keeps the staff's extent.
    for (int j = 0; j < StaffCount(); ++j) {
        TNotationStaff *staff = Staff(j);
        if (staff->IsEmpty()) {
            staff->BoundsUpdate(false);
            continue;
        }
        int top = std::numeric_limits<int>::max();
        int bottom = std::numeric_limits<int>::min();
        for (int i = 0; i < staff->MeasureCount(); ++i) {
            top = std::min(top, staff->MeasureAt(i)->bounds.y1);
            bottom = std::max(bottom, staff->MeasureAt(i)->bounds.y2);
        }
        for (int i = 0; i < staff->MeasureCount(); ++i)
            staff->MeasureAt(i)->DivisionsPlace(bottom, top, BarAt(i)->BarLineX());
        staff->BoundsUpdate(false);
        for (int i = 0; i < staff->MeasureCount(); ++i)
            staff->MeasureAt(i)->FixedExtentSet(staff->bounds.y2, staff->bounds.y1);
    }

    // 8. Staves down the page; the name of a braced pair stands between its staves.
    TNotationStaff *previous = nullptr;
    for (int j = 0; j < StaffCount(); ++j) {
        TNotationStaff *staff = Staff(j);
        staff->y = 0;
        staff->PlaceBelow(previous, 0);
        if (previous && previous->braced && !previous->label.text.isEmpty()) {
            const int middle = (staff->y - previous->y) / 2;
            previous->label.rect.Translate(0, middle - previous->label.y);
            previous->label.y = middle;
        }
        if (QWidget *widget = staff->labelWidget.data()) {
            if (widget->layout())
                widget->layout()->invalidate();
            if (score)
                widget->move(score->UnitsToPixels(staff->labelX + staff->x),
                             score->UnitsToPixels(staff->y) - widget->minimumSizeHint().height() / 2);
        }
        for (int i = 0; i < staff->MeasureCount(); ++i)
            staff->MeasureAt(i)->y += staff->y;
        previous = staff;
    }
    if (braces) {
        for (int j = 0; j < StaffCount(); ++j) {
            const TNotationStaff *staff = Staff(j);
            TNotationBraceStaff brace;
            brace.y = staff->IsEmpty() ? staff->y : staff->MeasureAt(0)->y;
            brace.oneLine = !staff->IsEmpty() && staff->MeasureAt(0)->StaffIsSingleLine();
            brace.braced = staff->braced;
            braces->staves.append(brace);
        }
        braces->BoundsUpdate(false);
    }

    // 9. Bounds over the bars and the staves. The bars' own bounds were taken before
    // their measures moved down to the staves, so they are taken again.
    TNotationSymbolList::BoundsUpdate(true);
    for (int j = 0; j < StaffCount(); ++j) {
        const TNotationStaff *staff = Staff(j);
        if (staff->bounds.IsValid())
            BoundsAdd(staff->bounds.Translated(staff->x, staff->y));
    }

    // 10. The system line and the bar lines span the staves of the first bar.
    const TNotationBar *firstBar = BarAt(0);
    if (firstBar->MeasureCount() > 0) {
        const int top = firstBar->Measure(0)->StaffTopY();
        const int bottom = firstBar->Measure(firstBar->MeasureCount() - 1)->StaffBottomY();
        if (systemLineDraw)
            BoundsAddLine(systemLine, indent - 1, top, bottom, 1);
        for (int i = 0; i < Count(); ++i)
            BarAt(i)->BarLineSpanSet(top, bottom);
    }
}

TNotationStaff *TNotationSystem::Staff(int n) const
{
    return staves.StaffAt(n);
}

int TNotationSystem::StaffCount() const
{
    return staves.Count();
}
