#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QtGlobal>
#include <QtWidgets/QWidget>

class QAbstractItemModel;
class TNotationMeasure;
class TNotationScore;
class TNotationVoice;

// The Qt widgets a notation widget shows in a band above or below every system, one per
// event (or per gap between two events) of one voice of one part, in one or more rows.
// Drills use them for an answer per note: counting syllables, chord names, lights. The
// notation widget owns the widgets (children of its inner widget); the score only makes
// room for the band.
enum TNotationEventWidgetType {
    ewtLabel = 0,
    ewtLineEdit = 1,
    ewtLed = 2,
    ewtChordFrame = 3,
    ewtJazzChordFrame = 4,
    ewtComboBox = 5,
};

// One row of event widgets, left to right over the whole score. Guarded: a host may
// delete a widget before the notation widget clears the rows.
using TNotationEventWidgetRow = QList<QPointer<QWidget>>;

// The settings of the event widgets and the widgets made for them. Sizes are score units.
struct TNotationEventWidgets
{
    // Non-zero: the band lies below the system, else above it.
    qint32 below = 1;
    // A column for every event that is not a rest, for every rest.
    bool notes = true;
    bool rests = false;
    // Instead of the two above: one column between each two consecutive events.
    bool between = false;
    qint32 width = 20;
    qint32 height = 20;
    // Above the first row and between rows.
    qint32 spacing = 4;
    // A TNotationEventWidgetType.
    qint32 widgetType = ewtLabel;
    qint32 rows = 1;
    // Outside 0..parts - 1: the last part.
    qint32 part = -1;
    // Outside the voices of a measure: that measure's last voice.
    qint32 voice = 0;
    // Qt::AlignLeft and Qt::AlignRight line the widget up with the event's edge; any other
    // value centres it on the event.
    qint32 alignment = Qt::AlignLeft;
    // The model of combo-box widgets, shared with the host.
    QSharedPointer<QAbstractItemModel> itemModel;
    // The widgets, row by row, column by column; empty until widgets are added.
    QList<TNotationEventWidgetRow> widgetRows;

    // The height of the band: the spacing above each row and below the last.
    int BandSize() const { return spacing + (spacing + height) * rows; }
    // Every widget of the rows that is still there, row by row.
    QList<QWidget *> Widgets() const;
    // Copies every setting of other; the widget rows stay.
    void SettingsAssign(const TNotationEventWidgets &other);
    // The index of the part the widgets follow (clamped); -1 when the score has no part.
    int PartIndexOf(const TNotationScore &score) const;
    // The voice the widgets follow in a measure (clamped); null without voices.
    TNotationVoice *VoiceOf(const TNotationMeasure &measure) const;
};

// One column of event widgets: the system it stands in and the x of the widgets' left
// edge, in score units.
struct TNotationEventColumn
{
    int system = 0;
    int x = 0;
};

// Every column the settings give the laid-out score, system by system, bar by bar; empty
// when the score has no part.
QList<TNotationEventColumn> eventWidgetColumns(const TNotationScore &score, const TNotationEventWidgets &settings);

// A new, shown event widget of the type on parent, int(width x scale) by
// int(height x scale) pixels; null for a type outside TNotationEventWidgetType. Combo
// boxes take the model, are not editable and have no current item.
QWidget *eventWidgetCreate(QWidget *parent, int widgetType, int height, int width, double scale,
                           const QSharedPointer<QAbstractItemModel> &itemModel);
