#pragma once

#include "notation/model/notation_bar_widget_type.h"
#include "notation/model/notation_enums.h"

#include <QtCore/QPointer>
#include <QtCore/QtGlobal>

class QWidget;

// One row of bar widgets above or below the staves: the kind of widget it holds, its
// size and how its widgets line up with the notes. Rows count outward from the staff.
struct TNotationWidgetRow
{
    // The measured editor height when the host has measured one, else the height.
    int EffectiveHeight() const { return editorHeight > 0 ? editorHeight : height; }

    TNotationBarWidgetTypeNS::TNotationBarWidgetType widgetType = TNotationBarWidgetTypeNS::bwtUnknown;
    // Score units.
    qint32 height = 0;
    qint32 minWidth = 0;
    // The tallest editor of the row, written by the host; 0 until then.
    qint32 editorHeight = 0;
    // A TNotationAlign.
    qint32 noteAlign = TNotationAlignNS::AlignCenter;
    // An editor in front of the whole row, made by the score that created the row; a
    // copied row has none. Guarded: the host may delete it before the score.
    QPointer<QWidget> rowEditor;
};
