/*
 * Puts rows of small widgets above or below the staves of an offscreen TNotation and checks their
 * number, position, size and lifetime. A test fills a notation from voice texts, calls
 * EventWidgetsSet, which creates the widgets and widens a system margin, and then calls Relayout
 * before it reads positions. Expected positions are computed in score units from the laid-out
 * events and turned into pixels as the last step. Replaced or cleared widgets are deleted later,
 * not at once, so the lifetime tests hold guarded pointers and run the pending deletions
 * themselves. The last test creates single widgets of each kind without a notation.
 */
#include "notation_widget_fixture.h"

#include "notation/controls/jazz_chord_frame.h"
#include "notation/widget/notation_event_widgets.h"
#include "widget/chord/chord_frame.h"
#include "widget/controls/led_widget.h"
#include "widget/value/combo_box.h"

#include <QtCore/QStringListModel>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <algorithm>

namespace {

// Runs the deletions the event widgets scheduled.
void deferredDeletesRun()
{
    // Objects passed to deleteLater live until the event loop handles their event. The tests never
    // enter that loop, so without this call the widgets would still exist when they are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QList<QWidget *> widgetsOf(const QList<TNotationEventWidgetRow> &rows)
{
    // A temporary settings object is used for its Widgets method, which flattens the rows into one
    // list. The widgets themselves survive the holder, and tests go on using them.
    TNotationEventWidgets holder;
    holder.widgetRows = rows;
    return holder.Widgets();
}

// Every widget of the rows, guarded so that a test sees when one is deleted.
QList<QPointer<QWidget>> guarded(const QList<TNotationEventWidgetRow> &rows)
{
    // QPointer turns null when its object is destroyed, so the guards must be taken while the
    // widgets are still alive.
    QList<QPointer<QWidget>> widgets;
    for (QWidget *widget : widgetsOf(rows))
        widgets.append(widget);
    return widgets;
}

int deletedCount(const QList<QPointer<QWidget>> &widgets)
{
    return int(std::count_if(widgets.begin(), widgets.end(), [](const QPointer<QWidget> &w) { return w.isNull(); }));
}

int widgetCount(const QList<TNotationEventWidgetRow> &rows)
{
    return int(widgetsOf(rows).size());
}

} // namespace

// Each test builds its own TNotation. This matters because every set widens the margins further,
// and a shared notation would carry that over into the next test.
class tst_NotationEventWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultsLabelTheNotes();
    void columns_data();
    void columns();
    void alignment_data();
    void alignment();
    void betweenCentredInTheGap();
    void emptyMeasureCentred_data();
    void emptyMeasureCentred();
    void bandAbove();
    void everySetAddsTheBand();
    void clearKeepsMarginsAndSettings();
    void noPartsNoWidgets();
    void staffMargin_data();
    void staffMargin();
    void layoutChecksColumnsAgainstRows_data();
    void layoutChecksColumnsAgainstRows();
    void widgetsFollowTheZoom();
    void minWidths_data();
    void minWidths();
    void create_data();
    void create();
};

void tst_NotationEventWidgets::defaultsLabelTheNotes()
{
    TNotation notation;
    notationFill(notation, {{QStringLiteral("2r 4=C 4=G")}});
    const int marginBefore = notation.systemMarginBottom;

    const QList<TNotationEventWidgetRow> rows = notation.EventWidgetsSet(TNotationEventWidgets());
    notation.Relayout();

    // The band is one spacing plus a height and a spacing for each row: 4 + (20 + 4) * 1 = 28.
    QCOMPARE(notation.systemMarginBottom, marginBefore + 28);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).size(), 2);
    QVERIFY(notation.EventWidgets().widgetRows == rows);
    const double scale = notation.ScaleFactor();
    for (int c = 0; c < 2; ++c) {
        QWidget *widget = rows.at(0).at(c);
        QVERIFY(qobject_cast<QLabel *>(widget));
        QCOMPARE(widget->parentWidget(), notation.InnerWidget());
        QVERIFY(widget->isVisible());
        // The scaled size is cut to whole pixels, not rounded.
        QCOMPARE(widget->size(), QSize(int(20 * scale), int(20 * scale)));
        // The rest (event 0) has none: the widgets stand on the left edges of the two
        // notes, their tops a row and its spacing above the system's bottom.
        QCOMPARE(widget->x(), notation.UnitsToPixels(eventLeft(notation, 0, 0, 0, c + 1)));
        QCOMPARE(widget->y(), notation.UnitsToPixels(notation.SystemBottom(0, false) - 24));
    }
}

void tst_NotationEventWidgets::columns_data()
{
    // The rows cover three rules: a part or voice outside the range falls back to an existing one,
    // the filters choose which events get a widget, and a further row repeats the same columns.
    QTest::addColumn<QList<QStringList>>("parts");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("voice");
    QTest::addColumn<bool>("notes");
    QTest::addColumn<bool>("rests");
    QTest::addColumn<bool>("between");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("perRow");

    const QList<QStringList> twoParts{{QStringLiteral("4 4 4 4")}, {QStringLiteral("2 4r 4")}};
    QTest::newRow("part 7 is the last") << twoParts << 7 << 0 << true << false << false << 1 << 2;
    QTest::newRow("part -1 is the last") << twoParts << -1 << 0 << true << false << false << 1 << 2;
    QTest::newRow("first part") << twoParts << 0 << 0 << true << false << false << 1 << 4;
    // The second part, "2 4r 4", has two notes and one rest: 2 columns with notes alone, 3 with
    // both and 1 with rests alone.
    QTest::newRow("notes and rests") << twoParts << 1 << 0 << true << true << false << 1 << 3;
    QTest::newRow("rests only") << twoParts << 1 << 0 << false << true << false << 1 << 1;
    QTest::newRow("voice 5 is the only voice") << twoParts << 0 << 5 << true << false << false << 1 << 4;
    QTest::newRow("two rows") << twoParts << 0 << 0 << true << false << false << 2 << 4;
    // Columns run on across bars, so four notes and two notes give 4 + 2 = 6 in a single row.
    QTest::newRow("two bars") << QList<QStringList>{{QStringLiteral("4 4 4 4"), QStringLiteral("2 2")}} << 0 << 0
                              << true << false << false << 1 << 6;
    // Widgets between events need one column fewer than there are events: three events leave two
    // gaps.
    QTest::newRow("between three events") << QList<QStringList>{{QStringLiteral("2 4 4")}} << 0 << 0 << true << false
                                          << true << 1 << 2;
    // Rests bound a gap as well, even with the rests setting off; otherwise the single note here
    // would leave no gap at all.
    QTest::newRow("between rests too") << QList<QStringList>{{QStringLiteral("2r 4 4r")}} << 0 << 0 << true << false
                                       << true << 1 << 2;
    // A lone event has no neighbour. The row still exists but is empty, so callers must not assume
    // that it has a first widget.
    QTest::newRow("between one event") << QList<QStringList>{{QStringLiteral("1")}} << 0 << 0 << true << false << true
                                       << 1 << 0;
}

void tst_NotationEventWidgets::columns()
{
    QFETCH(QList<QStringList>, parts);
    QFETCH(int, part);
    QFETCH(int, voice);
    QFETCH(bool, notes);
    QFETCH(bool, rests);
    QFETCH(bool, between);
    QFETCH(int, rows);
    QFETCH(int, perRow);

    TNotation notation;
    notationFill(notation, parts);
    TNotationEventWidgets settings;
    settings.part = part;
    settings.voice = voice;
    settings.notes = notes;
    settings.rests = rests;
    settings.between = between;
    settings.rows = rows;
    const QList<TNotationEventWidgetRow> made = notation.EventWidgetsSet(settings);

    // QCOMPARE leaves the test when it fails, so the loop runs only over the expected number of
    // rows.
    QCOMPARE(made.size(), rows);
    for (const TNotationEventWidgetRow &row : made)
        QCOMPARE(row.size(), perRow);
}

void tst_NotationEventWidgets::alignment_data()
{
    QTest::addColumn<int>("alignment");
    QTest::newRow("left edge on the notehead's left") << int(Qt::AlignLeft);
    QTest::newRow("right edge on the notehead's right") << int(Qt::AlignRight);
    QTest::newRow("centred on the event") << int(Qt::AlignHCenter);
}

void tst_NotationEventWidgets::alignment()
{
    QFETCH(int, alignment);
    TNotation notation;
    notationFill(notation, {{QStringLiteral("4=C 4=E 2=G")}});
    TNotationEventWidgets settings;
    settings.alignment = alignment;
    settings.width = 30;
    const QList<TNotationEventWidgetRow> rows = notation.EventWidgetsSet(settings);
    notation.Relayout();

    QCOMPARE(rows.at(0).size(), 3);
    for (int c = 0; c < 3; ++c) {
        // Centring uses the event's x less half the width of 30, not the middle of the notehead;
        // the other two alignments use the head's edges.
        int left = eventX(notation, 0, 0, 0, c) - 15;
        if (alignment == Qt::AlignLeft)
            left = eventLeft(notation, 0, 0, 0, c);
        else if (alignment == Qt::AlignRight)
            left = eventRight(notation, 0, 0, 0, c) - 30;
        // The arithmetic is finished in score units and converted once. Converting the event and
        // the width separately could differ by a pixel through rounding.
        QCOMPARE(rows.at(0).at(c)->x(), notation.UnitsToPixels(left));
    }
}

void tst_NotationEventWidgets::betweenCentredInTheGap()
{
    TNotation notation;
    notationFill(notation, {{QStringLiteral("2=C 4=E 4=G")}});
    TNotationEventWidgets settings;
    settings.between = true;
    const QList<TNotationEventWidgetRow> rows = notation.EventWidgetsSet(settings);
    notation.Relayout();

    QCOMPARE(rows.at(0).size(), 2);
    for (int c = 0; c < 2; ++c) {
        // The gap runs from this notehead's right edge to the next one's left edge.
        const int gapLeft = eventRight(notation, 0, 0, 0, c);
        const int gapRight = eventLeft(notation, 0, 0, 0, c + 1);
        QVERIFY(gapLeft < gapRight);
        // Half the gap is cut to a whole unit before half the default width of 20 is taken off. A
        // gap of 15 from 100 would give 100 + 7 - 10 = 97.
        QCOMPARE(rows.at(0).at(c)->x(), notation.UnitsToPixels(gapLeft + (gapRight - gapLeft) / 2 - 10));
    }
}

void tst_NotationEventWidgets::emptyMeasureCentred_data()
{
    QTest::addColumn<bool>("withoutVoices");
    QTest::newRow("empty voice") << false;
    QTest::newRow("no voices") << true;
}

void tst_NotationEventWidgets::emptyMeasureCentred()
{
    QFETCH(bool, withoutVoices);
    TNotation notation;
    notationFill(notation, {{QStringLiteral("4 4 4 4"), QStringLiteral("1")}});
    TNotationMeasure *measure = notation.BarAt(1)->Measure(0);
    // A bar can be empty in two ways, with no voice at all or with a voice that holds no events,
    // and both must end in the same place.
    if (withoutVoices)
        measure->VoicesClear();
    else
        measure->VoiceAt(0)->Clear();
    notation.Relayout();

    TNotationEventWidgets settings;
    settings.between = false;
    const QList<TNotationEventWidgetRow> rows = notation.EventWidgetsSet(settings);
    notation.Relayout();

    // The four quarters take columns 0 to 3, and the empty bar still gets one widget, column 4, so
    // a bar without events is not skipped.
    QCOMPARE(rows.at(0).size(), 5);
    const int centre = notation.BarAt(1)->x + measure->NoteAreaCentre();
    QCOMPARE(rows.at(0).at(4)->x(), notation.UnitsToPixels(centre - 10));
}

void tst_NotationEventWidgets::bandAbove()
{
    TNotation notation;
    notationFill(notation, {{QStringLiteral("2 2")}});
    const int topBefore = notation.systemMarginTop;
    const int bottomBefore = notation.systemMarginBottom;
    TNotationEventWidgets settings;
    // Zero puts the band above the staves, so the top margin grows and the bottom one stays as it
    // was.
    settings.below = 0;
    settings.rows = 2;
    settings.height = 12;
    settings.spacing = 3;
    const QList<TNotationEventWidgetRow> rows = notation.EventWidgetsSet(settings);
    notation.Relayout();

    // With a height of 12 and a spacing of 3 each row takes 15, and one more spacing leads the
    // band: 3 + 15 * 2 = 33.
    QCOMPARE(notation.systemMarginTop, topBefore + 3 + 15 * 2);
    QCOMPARE(notation.systemMarginBottom, bottomBefore);
    const int top = notation.SystemTop(0, false);
    for (int c = 0; c < 2; ++c) {
        // Rows are counted downwards: row 0 starts 3 units below the system's top and row 1
        // another 15 lower, at 18.
        QCOMPARE(rows.at(0).at(c)->y(), notation.UnitsToPixels(top + 3));
        QCOMPARE(rows.at(1).at(c)->y(), notation.UnitsToPixels(top + 3 + 15));
        QCOMPARE(rows.at(1).at(c)->x(), rows.at(0).at(c)->x());
    }
}

void tst_NotationEventWidgets::everySetAddsTheBand()
{
    TNotation notation;
    notationFill(notation, {{QStringLiteral("4 4 4 4")}});
    const int before = notation.systemMarginBottom;
    TNotationEventWidgets settings;
    settings.rows = 2;
    // The guards have to be made before the second call, which schedules these widgets for
    // deletion.
    const QList<QPointer<QWidget>> first = guarded(notation.EventWidgetsSet(settings));
    const QList<QPointer<QWidget>> second = guarded(notation.EventWidgetsSet(settings));
    deferredDeletesRun();

    // A new set does not take back the margin of the one before it. Each adds 4 + 24 * 2 = 52, so
    // two sets with equal settings add 104.
    QCOMPARE(notation.systemMarginBottom, before + 2 * 52);
    QCOMPARE(first.size(), 8);
    QCOMPARE(second.size(), 8);
    // The first set's widgets are gone; the second set's stay.
    QCOMPARE(deletedCount(first), 8);
    QCOMPARE(deletedCount(second), 0);
}

void tst_NotationEventWidgets::clearKeepsMarginsAndSettings()
{
    TNotation notation;
    notationFill(notation, {{QStringLiteral("4 4 4 4")}});
    TNotationEventWidgets settings;
    settings.width = 25;
    const QList<TNotationEventWidgetRow> rows = notation.EventWidgetsSet(settings);
    const QList<QPointer<QWidget>> made = guarded(rows);
    const int top = notation.systemMarginTop;
    const int bottom = notation.systemMarginBottom;

    notation.EventWidgetsClear();
    // Clearing hides the widgets at once and leaves their deletion to the event loop, so at this
    // point they must still exist but no longer show.
    for (const QPointer<QWidget> &widget : made)
        QVERIFY(widget && widget->isHidden());
    deferredDeletesRun();
    // Laying out after the deletion makes sure that the layout does not reach for widgets that are
    // gone.
    notation.Relayout();

    for (const QPointer<QWidget> &widget : made)
        QVERIFY(!widget);
    QVERIFY(notation.EventWidgets().widgetRows.isEmpty());
    // The settings outlive the widgets: the width of 25 remains although the rows are empty.
    QCOMPARE(notation.EventWidgets().width, 25);
    QCOMPARE(notation.systemMarginTop, top);
    QCOMPARE(notation.systemMarginBottom, bottom);
    // This searches the widget tree and not the stored rows, so it would also find a label that
    // had merely been forgotten.
    QCOMPARE(notation.InnerWidget()->findChildren<QLabel *>().size(), 0);
}

void tst_NotationEventWidgets::noPartsNoWidgets()
{
    TNotation notation;
    notation.resize(400, 200);
    notation.Relayout();
    const int top = notation.systemMarginTop;
    const int bottom = notation.systemMarginBottom;

    const QList<TNotationEventWidgetRow> rows = notation.EventWidgetsSet(TNotationEventWidgets());
    notation.Relayout();

    // Without a part there are no events to label, and the margins must then stay as they were,
    // even though the settings ask for a row.
    QCOMPARE(widgetCount(rows), 0);
    QCOMPARE(notation.systemMarginTop, top);
    QCOMPARE(notation.systemMarginBottom, bottom);
}

void tst_NotationEventWidgets::staffMargin_data()
{
    QTest::addColumn<int>("below");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("margin");
    // The size is the whole band, spacing + (height + spacing) * rows, and the sign tells the
    // side: negative below, positive above. The last row gives 5 + 15 * 2 = 35, so -35.
    QTest::newRow("defaults below") << 1 << 1 << 20 << 4 << -28;
    QTest::newRow("above") << 0 << 1 << 20 << 4 << 28;
    QTest::newRow("two rows below, any non-zero flag") << 7 << 2 << 10 << 5 << -35;
}

void tst_NotationEventWidgets::staffMargin()
{
    QFETCH(int, below);
    QFETCH(int, rows);
    QFETCH(int, height);
    QFETCH(int, spacing);
    QFETCH(int, margin);
    TNotation notation;
    notationFill(notation, {{QStringLiteral("4 4 4 4")}});
    // The value is 0 whenever there are no widgets, both before a set and after a clear, although
    // clearing leaves the system margins widened.
    QCOMPARE(notation.EventWidgetsStaffMargin(), 0);

    TNotationEventWidgets settings;
    settings.below = below;
    settings.rows = rows;
    settings.height = height;
    settings.spacing = spacing;
    notation.EventWidgetsSet(settings);
    QCOMPARE(notation.EventWidgetsStaffMargin(), margin);

    notation.EventWidgetsClear();
    QCOMPARE(notation.EventWidgetsStaffMargin(), 0);
}

void tst_NotationEventWidgets::layoutChecksColumnsAgainstRows_data()
{
    QTest::addColumn<QString>("changed");
    QTest::addColumn<int>("placed");
    // Eight events meet four widgets per row, so the first four events are followed and the rest
    // have nothing to place. With two events, two columns are placed and the position of the other
    // widgets is left open.
    QTest::newRow("more events than widgets") << QStringLiteral("8=C 8=D 8=E 8=F 8=G 8=A 8=B 8=C") << 4;
    QTest::newRow("fewer events than widgets") << QStringLiteral("2=C 2=G") << 2;
}

void tst_NotationEventWidgets::layoutChecksColumnsAgainstRows()
{
    QFETCH(QString, changed);
    QFETCH(int, placed);
    TNotation notation;
    notationFill(notation, {{QStringLiteral("4=C 4=D 4=E 4=F")}});
    TNotationEventWidgets settings;
    settings.rows = 2;
    const QList<TNotationEventWidgetRow> rows = notation.EventWidgetsSet(settings);
    // This also guards the loop below, which reads up to four widgets from each row.
    QCOMPARE(rows.at(1).size(), 4);

    // The events change without a new set: the columns that have widgets are placed,
    // the others are passed over.
    voiceFromText(*notation.BarAt(0)->Measure(0)->VoiceAt(0), changed);
    notation.Relayout();

    for (int c = 0; c < placed; ++c) {
        QCOMPARE(rows.at(0).at(c)->x(), notation.UnitsToPixels(eventLeft(notation, 0, 0, 0, c)));
        QCOMPARE(rows.at(1).at(c)->x(), rows.at(0).at(c)->x());
    }
}

void tst_NotationEventWidgets::widgetsFollowTheZoom()
{
    TNotation notation;
    notationFill(notation, {{QStringLiteral("2=C 2=G")}});
    const QList<TNotationEventWidgetRow> rows = notation.EventWidgetsSet(TNotationEventWidgets());
    notation.ZoomSet(200);
    notation.Relayout();

    // At twice the size the widgets still stand on their notes.
    const double factor = 2.0 * notation.ScaleFactor();
    // ScaleFactor does not contain the zoom, so the test multiplies by 2 for the 200 per cent
    // itself. The second note is used because a missing zoom would displace it more than the
    // first.
    QCOMPARE(rows.at(0).at(1)->x(), int(eventLeft(notation, 0, 0, 0, 1) * factor));
    QCOMPARE(rows.at(0).at(1)->y(), int((notation.SystemBottom(0, false) - 24) * factor));
}

void tst_NotationEventWidgets::minWidths_data()
{
    QTest::addColumn<bool>("withWidgets");
    QTest::newRow("events and widgets") << true;
    QTest::newRow("events only") << false;
}

void tst_NotationEventWidgets::minWidths()
{
    QFETCH(bool, withWidgets);
    TNotation notation;
    notationFill(notation, {{QStringLiteral("4 4 2")}});
    const QList<QWidget *> widgets = widgetsOf(notation.EventWidgetsSet(TNotationEventWidgets()));
    QCOMPARE(widgets.size(), 3);
    const QSize before = widgets.at(0)->size();

    // The same count of 1 is returned whether or not the widgets are widened too.
    QCOMPARE(notation.EventMinWidthsSet(36, true, false, 0, 0, withWidgets), 1);

    const int pixels = int(36 * notation.ScaleFactor());
    // If the new width happened to equal the old one, the two rows of data could not be told
    // apart.
    QVERIFY(pixels != before.width());
    for (const QWidget *widget : widgets) {
        QCOMPARE(widget->minimumWidth(), withWidgets ? pixels : 0);
        // The height stays as it was, and the widgets change size at once, without a Relayout in
        // between.
        QCOMPARE(widget->size(), withWidgets ? QSize(pixels, before.height()) : before);
    }
}

void tst_NotationEventWidgets::create_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("className");
    QTest::newRow("label") << 0 << QStringLiteral("QLabel");
    QTest::newRow("line edit") << 1 << QStringLiteral("QLineEdit");
    QTest::newRow("LED") << 2 << QStringLiteral("TLedWidget");
    QTest::newRow("chord frame") << 3 << QStringLiteral("TChordFrame");
    QTest::newRow("jazz chord frame") << 4 << QStringLiteral("TJazzChordFrame");
    QTest::newRow("combo box") << 5 << QStringLiteral("TComboBox");
    QTest::newRow("outside the kinds") << 6 << QString();
    QTest::newRow("negative") << -1 << QString();
}

void tst_NotationEventWidgets::create()
{
    QFETCH(int, type);
    QFETCH(QString, className);
    QWidget parent;
    QSharedPointer<QAbstractItemModel> model(new QStringListModel({QStringLiteral("I"), QStringLiteral("V")}));

    // The height comes before the width: 30 * 1.5 = 45 wide and 20 * 1.5 = 30 high, as the size
    // check below expects.
    QWidget *widget = eventWidgetCreate(&parent, type, 20, 30, 1.5, model);

    if (className.isEmpty()) {
        // An unknown kind gives a null pointer and must leave no half-made child in the parent.
        QCOMPARE(widget, nullptr);
        QVERIFY(parent.children().isEmpty());
        return;
    }
    QVERIFY(widget);
    QVERIFY(widget->inherits(className.toLatin1().constData()));
    QCOMPARE(widget->parentWidget(), &parent);
    QCOMPARE(widget->size(), QSize(45, 30));
    // The parent is never shown, so isVisible would be false in any case; isHidden tells whether
    // the widget itself was told to show.
    QVERIFY(!widget->isHidden());
    if (auto *combo = qobject_cast<TComboBox *>(widget)) {
        QCOMPARE(combo->model(), model.data());
        QVERIFY(!combo->isEditable());
        // A combo box normally selects the first entry when it gets a filled model, so having no
        // selection here is a state that must be set after the model.
        QCOMPARE(combo->currentIndex(), -1);
    }
    if (auto *jazz = qobject_cast<TJazzChordFrame *>(widget)) {
        QVERIFY(!jazz->isSelected());
        QCOMPARE(int(jazz->alignment()), int(Qt::AlignLeft | Qt::AlignVCenter));
        QCOMPARE(jazz->palette().color(QPalette::Base), QColor(Qt::transparent));
    }
    if (auto *frame = qobject_cast<TChordFrame *>(widget)) {
        QVERIFY(!frame->isJazz());
        QVERIFY(frame->isAlignLeft());
        QVERIFY(!frame->isSelected());
        QCOMPARE(frame->palette().color(QPalette::Base), QColor(Qt::transparent));
    }
}

// Widgets need a QApplication, which the generated main creates before the first test.
QTEST_MAIN(tst_NotationEventWidgets)
#include "tst_notation_event_widgets.moc"
