#pragma once

#include "notation/model/notation_bar_widget_type.h"
#include "notation/model/notation_enums.h"

#include <QtCore/QList>
#include <QtCore/QString>

// One library widget a question places in a bar: where it stands, its kind, its text
// and whether it starts checked.
struct TNotationBarWidgetEntry
{
    qint32 bar = 0;
    bool above = false;
    qint32 row = 0;
    qint32 barOffset = 0;
    TNotationBarWidgetTypeNS::TNotationBarWidgetType type = TNotationBarWidgetTypeNS::bwtUnknown;
    QString text;
    bool checked = false;
};

// What a library question says about its bar widgets: the entries, the side and
// alignment of their row, the items of the combo boxes and the size and alignment of
// the text boxes.
struct TNotationContentOptions
{
    QList<TNotationBarWidgetEntry> barWidgets;
    // 0 puts the row above the staves, 1 below.
    qint32 noteTextVAlign = 1;
    // TNotationAlign values.
    qint32 noteTextHAlign = TNotationAlignNS::AlignCenter;
    qint32 noteTextEditHAlign = TNotationAlignNS::AlignCenter;
    // The text-box width in characters.
    qint32 noteTextEditMWidth = 6;
    // The combo items as a library text list.
    QString noteTextLines;
    bool noteTextComboFirst = false;
};
