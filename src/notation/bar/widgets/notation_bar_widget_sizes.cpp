/*
 * Measures how much room bar widgets need by asking short-lived Qt editors for their sizes.
 * barWidgetDefaultHeight picks the measurement for a type and converts its pixels into score
 * units, while the other size functions return pixels.
 */
#include "notation/bar/widgets/notation_bar_widget_sizes.h"

#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/controls/safe_label_widget.h"
#include "notation/model/notation_bar_widget_type.h"
#include "widget/controls/line_edit.h"
#include "widget/html_delegate/html_combo.h"

#include <QtCore/QStringListModel>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

#include <cmath>

namespace {

// A fresh editor of the kind, hidden on parent and deleted once measured.
template<class TEditor>
TEditor *measuringEditor(QWidget *parent)
{
    auto *editor = new TEditor(parent);
    editor->hide();
    // Deletion waits for the event loop, so the calling function can still measure the editor but
    // must not keep the pointer.
    editor->deleteLater();
    return editor;
}

// mStringWidth: the pixel width of n + 1 letters "M" in the widget's font.
int mStringWidth(const QFontMetrics &metrics, int n)
{
    // A count of 3 measures "MMMM"; a negative count is taken as 0 and measures a single "M".
    return metrics.horizontalAdvance(QString(std::max(0, n) + 1, QLatin1Char('M')));
}

} // namespace

int barLabelHeight(QWidget *parent)
{
    auto *label = measuringEditor<TSafeLabelWidget>(parent);
    label->setProperty("barLabel", true);
    label->setText(QStringLiteral("Mg"));
    return label->sizeHint().expandedTo(label->minimumSize()).height();
}

int barWidgetDefaultHeight(int type, QWidget *parent, bool above, double zoom)
{
    using namespace TNotationBarWidgetTypeNS;
    // The zoom test also keeps the division at the end away from zero.
    if (type < bwtChordSymbol || type > BarWidgetTypeMax || zoom <= 0)
        return 20;
    int pixels = 0;
    switch (type) {
    case bwtChordSymbol:
        // Returned as it is, without the division by zoom that the measured pixel heights go
        // through.
        return chordFrameHeight(above);
    case bwtLibraryCombo:
        pixels = libraryComboSize(parent).height();
        break;
    case bwtLibraryEdit:
        pixels = measuringEditor<TLineEdit>(parent)->minimumSizeHint().height();
        break;
    case bwtLibraryRadio:
        pixels = libraryRadioSize(parent).height();
        break;
    case bwtLibraryCheckBox:
        pixels = libraryCheckBoxSize(parent).height();
        break;
    default:
        pixels = barLabelHeight(parent);
        break;
    }
    if (pixels <= 0)
        return 20;
    // Yields the next whole number above the quotient: 25 pixels at zoom 2 give 12.5 + 0.5 = 13,
    // and 24 pixels give round(12.5) = 13 as well.
    return int(std::round(pixels / zoom + 0.5));
}

QSize libraryCheckBoxSize(QWidget *parent)
{
    return measuringEditor<QCheckBox>(parent)->minimumSizeHint();
}

QSize libraryComboSize(QWidget *parent, QAbstractItemModel *model)
{
    auto *combo = measuringEditor<THtmlCombo>(parent);
    if (model)
        combo->setModel(model);
    else
        combo->addItem(QStringLiteral("Item"));
    return combo->sizeHint();
}

QSize libraryEditSize(QWidget *parent, int characters)
{
    auto *edit = measuringEditor<TLineEdit>(parent);
    return {mStringWidth(edit->fontMetrics(), characters), edit->minimumSizeHint().height()};
}

QSize libraryRadioSize(QWidget *parent)
{
    return measuringEditor<QRadioButton>(parent)->minimumSizeHint();
}
