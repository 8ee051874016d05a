/*
 * Makes, places and removes the Qt widgets that stand in a band along each system, one per event
 * or gap of the followed voice. EventWidgetsSet runs the whole change: old widgets go, the score
 * is laid out, the settings are taken over and EventWidgetsAdd creates the new ones.
 * EventWidgetsLayout later moves them to their events. Creating and placing both take their
 * columns from eventWidgetColumns, and the index of a column in that list is also the index of its
 * widget in each row, so the order of the list must stay the same for both.
 */
#include "notation/widget/notation_event_widgets.h"

#include "notation/bar/notation_bar.h"
#include "notation/controls/event_widget.h"
#include "notation/controls/jazz_chord_frame.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/symbols/notation_event.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "widget/chord/chord_frame.h"
#include "widget/controls/led_widget.h"
#include "widget/value/combo_box.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QDebug>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <algorithm>

namespace {

// The x of an event's column: the event's own x within its bar plus the bar's x.
int eventX(const TNotationEvent &event, int barX)
{
    return barX + (event.division ? event.division->x : 0) + event.x;
}

// A column centred in the gap between the noteheads of two consecutive events.
int columnBetween(const TNotationEvent &first, const TNotationEvent &second, int barX, int width)
{
    // With noteheads ending at 100 and starting again at 140, a column 20 wide starts at 100 + 20
    // - 10 = 110.
    const int left = eventX(first, barX) + first.RightEdge(true, false);
    const int right = eventX(second, barX) + second.LeftEdge(true, false);
    return left + (right - left) / 2 - width / 2;
}

// A column on one event, lined up by the alignment: its left edge with the event's left
// edge, its right edge with the event's right edge, or its centre on the event.
int columnOnEvent(const TNotationEvent &event, int barX, int width, int alignment)
{
    // The shift is subtracted from the event's x. For AlignRight with the event at 100, its right
    // edge at 12 and width 20, the shift is 8, so the column runs from 92 to 112. The alignment is
    // compared as a whole, so AlignLeft combined with a vertical flag centres.
    int shift = width / 2;
    if (alignment == Qt::AlignLeft)
        shift = -event.LeftEdge(true, false);
    else if (alignment == Qt::AlignRight)
        shift = width - event.RightEdge(true, false);
    return eventX(event, barX) - shift;
}

// The columns of one measure of the followed part, appended to columns.
void measureColumns(const TNotationEventWidgets &settings, const TNotationBar &bar, const TNotationMeasure &measure,
                    int system, QList<TNotationEventColumn> &columns)
{
    const TNotationVoice *voice = settings.VoiceOf(measure);
    const int count = voice ? voice->Count() : 0;
    // A measure with n events has n - 1 gaps, so one with a single event or none gets no column in
    // this mode.
    if (settings.between) {
        for (int k = 0; k + 1 < count; ++k)
            columns.append({system, columnBetween(*voice->Event(k), *voice->Event(k + 1), bar.x, settings.width)});
        return;
    }
    // A measure without voices or with an empty voice still gets one widget.
    if (count == 0) {
        columns.append({system, bar.x + measure.NoteAreaCentre() - settings.width / 2});
        return;
    }
    for (int k = 0; k < count; ++k) {
        const TNotationEvent &event = *voice->Event(k);
        if (event.IsRest() ? settings.rests : settings.notes)
            columns.append({system, columnOnEvent(event, bar.x, settings.width, settings.alignment)});
    }
}

QWidget *jazzChordFrameCreate(QWidget *parent)
{
    auto *frame = new TJazzChordFrame(parent);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    frame->setPalette(palette);
    frame->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    frame->setSelected(false);
    return frame;
}

} // namespace

// The result holds plain pointers, no longer guarded, so it is meant for immediate use.
QList<QWidget *> TNotationEventWidgets::Widgets() const
{
    QList<QWidget *> widgets;
    for (const TNotationEventWidgetRow &row : widgetRows) {
        for (QWidget *widget : row) {
            if (widget)
                widgets.append(widget);
        }
    }
    return widgets;
}

void TNotationEventWidgets::SettingsAssign(const TNotationEventWidgets &other)
{
    if (&other == this)
        return;
    // The whole struct is assigned and the rows are put back afterwards, so a setting added later
    // is copied without a change here.
    const QList<TNotationEventWidgetRow> kept = widgetRows;
    *this = other;
    widgetRows = kept;
}

int TNotationEventWidgets::PartIndexOf(const TNotationScore &score) const
{
    const int count = score.PartCount();
    if (count == 0)
        return -1;
    // With three parts, both -1 and 5 give index 2.
    return part >= 0 && part < count ? part : count - 1;
}

TNotationVoice *TNotationEventWidgets::VoiceOf(const TNotationMeasure &measure) const
{
    const int count = measure.VoiceCount();
    if (count == 0)
        return nullptr;
    // The clamp is made for each measure: voice 1 means the second voice where there are two and
    // the only voice where there is one.
    return measure.VoiceAt(voice >= 0 && voice < count ? voice : count - 1);
}

QList<TNotationEventColumn> eventWidgetColumns(const TNotationScore &score, const TNotationEventWidgets &settings)
{
    QList<TNotationEventColumn> columns;
    const int p = settings.PartIndexOf(score);
    if (p < 0)
        return columns;
    for (int j = 0; j < score.SystemCount(); ++j) {
        const TNotationSystem *system = score.System(j);
        for (int b = 0; b < system->BarCount(); ++b) {
            const TNotationBar *bar = system->BarAt(b);
            // Bars without a measure for the part add no column. Systems are visited in ascending
            // order, which EventWidgetsLayout needs for its single pass.
            if (const TNotationMeasure *measure = bar ? bar->Measure(p) : nullptr)
                measureColumns(settings, *bar, *measure, j, columns);
        }
    }
    return columns;
}

QWidget *eventWidgetCreate(QWidget *parent, int widgetType, int height, int width, double scale,
                           const QSharedPointer<QAbstractItemModel> &itemModel)
{
    QWidget *widget = nullptr;
    switch (widgetType) {
    case ewtLabel:
        widget = new QLabel(parent);
        break;
    case ewtLineEdit:
        widget = new QLineEdit(parent);
        break;
    case ewtLed:
        widget = new TLedWidget(parent);
        break;
    case ewtChordFrame: {
        // The bar-widget editors' chord frame, sized and shown there, drawn from the left.
        auto *frame = static_cast<TChordFrame *>(eventWidgetCreate(parent, ewkChordFrame, height, width, scale));
        frame->setAlignLeft(true);
        return frame;
    }
    case ewtJazzChordFrame:
        widget = jazzChordFrameCreate(parent);
        break;
    case ewtComboBox: {
        auto *combo = new TComboBox(parent);
        // The combo box gets a bare pointer; the shared pointer in the settings is what keeps the
        // model alive.
        if (itemModel)
            combo->setModel(itemModel.data());
        combo->setEditable(false);
        // Cleared after the model is set, since taking a model can select an item.
        combo->setCurrentIndex(-1);
        widget = combo;
        break;
    }
    default:
        return nullptr;
    }
    // Fractions of a pixel are cut off: 25 units at scale 1.5 become 37 pixels.
    widget->resize(int(width * scale), int(height * scale));
    // Qt keeps a child hidden when it is created on a parent that is already visible, until it is
    // shown.
    widget->show();
    return widget;
}

QList<TNotationEventWidgetRow> TNotation::EventWidgetsSet(const TNotationEventWidgets &settings)
{
    // Emptying the rows first makes EventWidgetsStaffMargin answer 0 during the Relayout that
    // follows.
    EventWidgetsClear();
    Relayout();
    eventWidgets.SettingsAssign(settings);
    EventWidgetsAdd();
    return eventWidgets.widgetRows;
}

void TNotation::EventWidgetsClear()
{
    for (QWidget *widget : eventWidgets.Widgets()) {
        // A widget may be sending the signal that led here.
        widget->hide();
        // Deletion waits for the event loop, so until then the widget still exists as a hidden
        // child of the inner widget.
        widget->deleteLater();
    }
    eventWidgets.widgetRows.clear();
}

void TNotation::EventWidgetsAdd()
{
    EventWidgetsClear();
    // A negative row count gives no rows. The rows exist even when the score has no part.
    eventWidgets.widgetRows = QList<TNotationEventWidgetRow>(std::max(0, eventWidgets.rows));
    if (eventWidgets.PartIndexOf(*this) < 0)
        return;
    // Two rows of height 20 with spacing 4 need 4 + 24 * 2 = 52 units, added to the margin that is
    // already there.
    const int size = eventWidgets.BandSize();
    if (eventWidgets.below) {
        systemMarginBottom += size;
        qDebug() << "EventWidgetsAdd:" << "rows" << eventWidgets.rows << "iSize" << size
                 << "Spacing.SystemMarginBottom" << systemMarginBottom;
    } else {
        systemMarginTop += size;
        qDebug() << "EventWidgetsAdd:" << "rows" << eventWidgets.rows << "iSize" << size
                 << "Spacing.SystemMarginTop" << systemMarginTop;
    }
    const qsizetype columns = eventWidgetColumns(*this, eventWidgets).size();
    for (qsizetype c = 0; c < columns; ++c) {
        // Each column appends one widget to every row, which keeps the rows equally long. An
        // unknown widget type leaves them all empty.
        for (TNotationEventWidgetRow &row : eventWidgets.widgetRows) {
            if (QWidget *widget = eventWidgetCreate(innerWidget, eventWidgets.widgetType, eventWidgets.height,
                                                    eventWidgets.width, scaleFactor, eventWidgets.itemModel))
                row.append(widget);
        }
    }
}

void TNotation::EventWidgetsLayout()
{
    const TNotationEventWidgets &settings = eventWidgets;
    // Nothing is placed until EventWidgetsAdd has made rows to match the settings.
    if (settings.widgetRows.size() != settings.rows || settings.PartIndexOf(*this) < 0)
        return;
    const QList<TNotationEventColumn> columns = eventWidgetColumns(*this, settings);
    // Runs on across the systems: the columns are sorted by system, so each system takes up where
    // the last one stopped.
    qsizetype c = 0;
    for (int j = 0; j < SystemCount(); ++j) {
        // Below, the band is measured up from the system's bottom: with bottom 300, two rows,
        // height 20 and spacing 4, the rows start at 252 and 276 and the last ends at 296, leaving
        // one spacing free.
        const int top = settings.below ? SystemBottom(j, false) - settings.rows * (settings.height + settings.spacing)
                                       : SystemTop(j, false) + settings.spacing;
        qDebug() << "EventWidgetsLayout:" << "system" << j << "iFirstTop" << top << "notation geometry"
                 << innerWidget->geometry();
        for (; c < columns.size() && columns.at(c).system == j; ++c) {
            for (int r = 0; r < settings.rows; ++r) {
                // The events may have changed since the widgets were added, or a row may
                // have come out short: a column without a widget is passed over.
                const TNotationEventWidgetRow &row = settings.widgetRows.at(r);
                if (c >= row.size() || !row.at(c))
                    continue;
                // Through the zoom as well, so that the widgets stay on their events.
                row.at(c)->move(UnitsToPixels(columns.at(c).x),
                                UnitsToPixels(top + r * (settings.spacing + settings.height)));
            }
        }
    }
}

int TNotation::EventMinWidthsSet(int width, bool left, bool right, int part, int voice, bool withWidgets)
{
    const int systems = TNotationScore::EventMinWidthsSet(width, left, right, part, voice, withWidgets);
    if (withWidgets) {
        const int pixels = int(width * scaleFactor);
        for (QWidget *widget : eventWidgets.Widgets()) {
            // The minimum is changed before the size, because QWidget::resize does not go below
            // the minimum and narrowing would otherwise stop at the old width.
            widget->setMinimumWidth(pixels);
            widget->resize(pixels, widget->height());
        }
    }
    return systems;
}

int TNotation::EventWidgetsStaffMargin() const
{
    if (eventWidgets.widgetRows.isEmpty())
        return 0;
    // The sign tells the side: negative for a band below, positive for one above.
    return eventWidgets.below ? -eventWidgets.BandSize() : eventWidgets.BandSize();
}
