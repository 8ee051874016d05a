#pragma once

#include "../notation_voice/voice_text.h"

#include "notation/bar/notation_bar.h"
#include "notation/bar/notation_bar_widget.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

// Scores with bar widgets for the row, bar-widget and chord tests.

// One part whose measure b holds voice 1 as written in bars.at(b) (see voice_text.h).
inline void scoreBarsFill(TNotationScore &score, const QStringList &bars)
{
    TNotationPart *part = score.PartAdd(-1);
    for (int b = 0; b < bars.size(); ++b)
        voiceFromText(*part->Measure(b)->Voice(0), bars.at(b));
    score.PartsMeasuresEqualize();
}

// A new widget of the type placed in bar barIndex.
inline TNotationBarWidget *widgetAdd(TNotationScore &score, int barIndex, int offset, bool above, int row, int type)
{
    TNotationBarWidget *widget = barWidgetCreate(type);
    widget->barIndex = barIndex;
    widget->offset = offset;
    widget->above = above;
    widget->row = row;
    score.BarAt(barIndex)->WidgetInsert(widget);
    return widget;
}

// Where a widget stands, comparable in QCOMPARE.
struct WidgetPlace
{
    int bar = 0;
    int offset = 0;
    bool above = false;
    int row = 0;
    bool operator==(const WidgetPlace &other) const = default;
};

inline char *toString(const WidgetPlace &place)
{
    return qstrdup(QStringLiteral("(bar %1, offset %2, %3, row %4)")
                       .arg(place.bar)
                       .arg(place.offset)
                       .arg(place.above ? QStringLiteral("above") : QStringLiteral("below"))
                       .arg(place.row)
                       .toLatin1()
                       .constData());
}

// Every widget of the score in bar order and each bar's list order.
inline QList<WidgetPlace> widgetPlaces(const TNotationScore &score)
{
    QList<WidgetPlace> places;
    for (int b = 0; b < score.BarCount(); ++b) {
        const TNotationBar *bar = score.BarAt(b);
        for (int i = 0; i < bar->WidgetCount(); ++i) {
            const TNotationBarWidget *widget = bar->Widget(i);
            places.append({b, widget->offset, widget->above, widget->row});
        }
    }
    return places;
}

// The widget types of a side's rows, nearest the staff first.
inline QList<int> rowTypes(const TNotationScore &score, bool above)
{
    QList<int> types;
    for (int n = 0; n < score.RowCount(above); ++n)
        types.append(score.Row(above, n).widgetType);
    return types;
}

// A score shown on a host: editors have a parent, and repaints are counted.
class THostedScore : public TNotationScore
{
public:
    QWidget *EditorParent() const override { return const_cast<QWidget *>(&host); }
    void Update() override { ++updates; }

    QWidget host;
    int updates = 0;
};

inline void laidOut(TNotationScore &score)
{
    int height = 0;
    int width = 0;
    score.Layout(height, width);
}

// The cursor of a mouse over the note column at offset of bar barIndex (after layout).
inline void cursorAt(TNotationScore &score, int barIndex, int offset)
{
    TNotationBar *bar = score.BarAt(barIndex);
    score.cursor.bar = bar;
    score.cursor.barIndex = barIndex;
    score.cursor.ticks = offset;
    int index = 0;
    score.cursor.division = bar->EventDivisionAt(offset, index);
}
