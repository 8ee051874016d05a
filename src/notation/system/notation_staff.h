#pragma once

#include "notation/symbols/notation_placed_items.h"
#include "notation/symbols/notation_symbol_list.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class TNotationMeasure;

// The row of one part inside one system. The item list holds the part's measures for the
// system's bars (not owned); the staff carries the part-name label and where the part's
// label widget goes. Measures are drawn by their bars; the staff draws only its label.
class TNotationStaff : public TNotationSymbolRefList
{
public:
    TNotationStaff() = default;
    ~TNotationStaff() override;

    // The measures' rectangles laid end to end from measuresX; with recompute each
    // measure updates its own bounds first.
    void BoundsUpdate(bool recompute) override;
    void Draw(TCanvas *canvas, int dx, int dy) override;
    TNotationMeasure *MeasureAt(int n) const;
    int MeasureCount() const { return Count(); }

    int labelX = 0;
    bool braced = false;
    // Owned by the part; may be gone or null.
    QPointer<QWidget> labelWidget;
    QColor labelColor = QColorConstants::Black;
    TNotationTextItem label;
    int measuresX = 0;
};
