#include "../notation_event_widgets/notation_widget_fixture.h"
#include "../notation_score_rows/score_widgets_fixture.h"

#include "notation/bar/widgets/notation_bar_chord.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

using namespace TNotationBarWidgetTypeNS;
using namespace TNotationMouseModeNS;

namespace {

// Two bars of four quarters.
void twoBarsFill(TNotation &notation)
{
    notationFill(notation, {{QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=G 4=A 4=B 4=C")}});
}

// Inserts rows of the types on one side, nearest the staff first, at their default heights.
void rowsInsert(TNotation &notation, bool above, const QList<int> &types)
{
    for (int n = 0; n < types.size(); ++n)
        notation.RowInsert(above, n, types.at(n), 0, 0, TNotationAlignNS::AlignCenter);
}

// The rows, and in each a widget of its type in bar 0 at an offset that names the row
// (row n at n quarters).
void rowsWithWidgets(TNotation &notation, bool above, const QList<int> &types)
{
    rowsInsert(notation, above, types);
    for (int n = 0; n < types.size(); ++n)
        widgetAdd(notation, 0, n * 2400, above, n, types.at(n));
}

// The row each widget of bar 0 on the side now stands in, ordered by the widget's offset
// (so by the row it was made for).
QList<int> rowsByOrigin(const TNotation &notation, bool above)
{
    QMap<int, int> rows;
    const TNotationBar *bar = notation.BarAt(0);
    for (int i = 0; i < bar->WidgetCount(); ++i) {
        const TNotationBarWidget *widget = bar->Widget(i);
        if (widget->above == above)
            rows.insert(widget->offset / 2400, widget->row);
    }
    return rows.values();
}

TNotationBarChord *chordAdd(TNotation &notation, int bar, int offset, bool above, int row, const QString &text)
{
    auto *chord = static_cast<TNotationBarChord *>(widgetAdd(notation, bar, offset, above, row, bwtChordSymbol));
    chord->TextSet(text);
    chord->EditorCreate(notation.InnerWidget(), &notation);
    return chord;
}

} // namespace

class tst_NotationWidgetRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void move_data();
    void move();
    void moveModifiedOnce();
    void emptyChordRowsDelete();
    void emptyLabelRowsDelete();
    void barChordsLock();
    void rowEnable_data();
    void rowEnable();
    void deleteMode();
    void deleteModeFiguredChords();
    void barChordSelectScrolls();
};

void tst_NotationWidgetRows::move_data()
{
    QTest::addColumn<bool>("above");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("target");
    QTest::addColumn<QList<int>>("typesAfter");

    const int L = bwtLabel;
    const int C = bwtChordSymbol;
    const int F = bwtLabelFiguredBass;
    QTest::newRow("label down") << false << QList<int>{L, F} << 0 << false << 1 << QList<int>{F, L};
    QTest::newRow("label up") << false << QList<int>{L, F} << 1 << true << 0 << QList<int>{F, L};
    QTest::newRow("above down") << true << QList<int>{L, C, F} << 1 << false << 2 << QList<int>{L, F, C};
    // Below the staves a pair of chord rows is passed over as one row.
    QTest::newRow("down over a chord pair") << false << QList<int>{L, C, C, F} << 0 << false << 2
                                            << QList<int>{C, C, L, F};
    QTest::newRow("up over a chord pair") << false << QList<int>{F, C, C, L} << 3 << true << 1
                                          << QList<int>{F, L, C, C};
    QTest::newRow("down over one chord row") << false << QList<int>{L, C, F} << 0 << false << 1
                                             << QList<int>{C, L, F};
    QTest::newRow("up to the first row over a chord row") << false << QList<int>{C, L} << 1 << true << 0
                                                          << QList<int>{L, C};
    // A row cannot leave its side: these change nothing.
    QTest::newRow("first row up") << false << QList<int>{L, F} << 0 << true << 0 << QList<int>{L, F};
    QTest::newRow("last row down") << false << QList<int>{L, F} << 1 << false << 1 << QList<int>{L, F};
    QTest::newRow("first row above up") << true << QList<int>{L, C} << 0 << true << 0 << QList<int>{L, C};
    QTest::newRow("row outside the side") << false << QList<int>{L, F} << 5 << true << 5 << QList<int>{L, F};
    QTest::newRow("negative row") << false << QList<int>{L, F} << -1 << false << -1 << QList<int>{L, F};
}

void tst_NotationWidgetRows::move()
{
    QFETCH(bool, above);
    QFETCH(QList<int>, types);
    QFETCH(int, row);
    QFETCH(bool, up);
    TNotation notation;
    twoBarsFill(notation);
    rowsWithWidgets(notation, above, types);
    rowsWithWidgets(notation, !above, {bwtLabel});
    QSignalSpy modified(&notation, &TNotation::ModifiedChanged);

    QFETCH(int, target);
    QCOMPARE(notation.RowMove(above, row, up), target);

    QFETCH(QList<int>, typesAfter);
    QCOMPARE(rowTypes(notation, above), typesAfter);
    // The widgets went with their rows: the widget made for row n stands where its type
    // now is.
    const QList<int> widgetRows = rowsByOrigin(notation, above);
    for (int n = 0; n < types.size(); ++n)
        QCOMPARE(typesAfter.at(widgetRows.at(n)), types.at(n));
    const bool moved = target != row;
    QCOMPARE(notation.modified, moved);
    QCOMPARE(modified.size(), moved ? 1 : 0);
    // The other side is never touched.
    QCOMPARE(rowTypes(notation, !above), QList<int>{bwtLabel});
    QCOMPARE(rowsByOrigin(notation, !above), QList<int>{0});
}

void tst_NotationWidgetRows::moveModifiedOnce()
{
    TNotation notation;
    twoBarsFill(notation);
    rowsWithWidgets(notation, true, {bwtLabel, bwtLabel, bwtLabel});
    QSignalSpy modified(&notation, &TNotation::ModifiedChanged);
    QCOMPARE(notation.RowMove(true, 0, false), 1);
    QCOMPARE(notation.RowMove(true, 1, false), 2);
    QCOMPARE(rowsByOrigin(notation, true), (QList<int>{2, 0, 1}));
    // The flag changed once.
    QCOMPARE(modified.size(), 1);
    QCOMPARE(modified.first().first().toBool(), true);
}

void tst_NotationWidgetRows::emptyChordRowsDelete()
{
    TNotation notation;
    twoBarsFill(notation);
    for (const bool above : {true, false})
        rowsInsert(notation, above, {bwtChordSymbol, bwtLabel, bwtChordSymbol});
    // Above: row 0 holds a chord with text and one without; row 2 only empty chords.
    chordAdd(notation, 0, 0, true, 0, QStringLiteral("C7"));
    chordAdd(notation, 1, 0, true, 0, QString());
    chordAdd(notation, 0, 0, true, 2, QString());
    chordAdd(notation, 1, 2400, true, 2, QString());
    // Below: row 0 has no widget at all, row 2 a chord with text.
    chordAdd(notation, 1, 0, false, 2, QStringLiteral("V"));

    notation.EmptyChordRowsDelete();

    QCOMPARE(rowTypes(notation, true), (QList<int>{bwtChordSymbol, bwtLabel}));
    QCOMPARE(rowTypes(notation, false), (QList<int>{bwtLabel, bwtChordSymbol}));
    QCOMPARE(notation.RowWidgets(true, 0).size(), 2);
    const QList<TNotationBarWidget *> below = notation.RowWidgets(false, 1);
    QCOMPARE(below.size(), 1);
    QCOMPARE(below.first()->Text(), QStringLiteral("V"));
}

void tst_NotationWidgetRows::emptyLabelRowsDelete()
{
    TNotation notation;
    twoBarsFill(notation);
    rowsInsert(notation, false, {bwtLabelFiguredBass, bwtLabel, bwtChordSymbol, bwtLabel});
    rowsInsert(notation, true, {bwtLabel});
    // A label with an empty text still counts; an empty chord row is no label row.
    widgetAdd(notation, 1, 0, false, 1, bwtLabel);

    notation.EmptyLabelRowsDelete();

    QCOMPARE(rowTypes(notation, false), (QList<int>{bwtLabel, bwtChordSymbol}));
    QCOMPARE(notation.RowCount(true), 0);
    QCOMPARE(notation.RowWidgets(false, 0).size(), 1);
}

void tst_NotationWidgetRows::barChordsLock()
{
    TNotation notation;
    twoBarsFill(notation);
    rowsInsert(notation, false, {bwtChordSymbol, bwtChordSymbol});
    rowsInsert(notation, true, {bwtChordSymbol});
    QList<TNotationBarChord *> below{chordAdd(notation, 0, 0, false, 0, QStringLiteral("I")),
                                     chordAdd(notation, 1, 0, false, 1, QStringLiteral("V"))};
    TNotationBarChord *jazz = chordAdd(notation, 0, 0, true, 0, QStringLiteral("C"));
    for (TNotationBarChord *chord : below + QList<TNotationBarChord *>{jazz}) {
        chord->EditableSet(true);
        chord->answerPending = true;
    }

    notation.BarChordsLock();

    for (const TNotationBarChord *chord : below) {
        QVERIFY(!chord->editable);
        QVERIFY(!chord->answerPending);
    }
    QVERIFY(jazz->editable);
    QVERIFY(jazz->answerPending);
}

void tst_NotationWidgetRows::rowEnable_data()
{
    QTest::addColumn<bool>("above");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("keepFirst");
    // Enabled state of the chords in the order of the fixture below.
    QTest::addColumn<QList<bool>>("states");

    // The fixture: above, row 0 chords in bar 0 at 0 and bar 1 at 0; row 1 a chord in bar 0;
    // below, row 0 chords at bar 0 offset 0 and bar 1 offset 0, row 1 one at bar 0 offset
    // 0 (the same place as the first) and one at bar 1 offset 2400.
    const int C = bwtChordSymbol;
    QTest::newRow("above off") << true << C << false << false
                               << QList<bool>{false, false, true, true, true, true, true};
    QTest::newRow("above off keeping the first")
        << true << C << false << true << QList<bool>{true, false, true, true, true, true, true};
    QTest::newRow("below off") << false << C << false << false
                               << QList<bool>{true, true, true, false, false, false, false};
    QTest::newRow("below off keeping the first place")
        << false << C << false << true << QList<bool>{true, true, true, true, false, true, false};
    QTest::newRow("below on") << false << C << true << false << QList<bool>{true, true, true, true, true, true, true};
    QTest::newRow("no row of the type") << false << int(bwtLabel) << false << false
                                        << QList<bool>{true, true, true, true, true, true, true};
}

void tst_NotationWidgetRows::rowEnable()
{
    QFETCH(bool, above);
    QFETCH(int, type);
    QFETCH(bool, enabled);
    QFETCH(bool, keepFirst);
    TNotation notation;
    twoBarsFill(notation);
    for (const bool side : {true, false})
        rowsInsert(notation, side, {bwtChordSymbol, bwtChordSymbol});
    const QList<TNotationBarChord *> chords{
        chordAdd(notation, 0, 0, true, 0, QStringLiteral("C")),
        chordAdd(notation, 1, 0, true, 0, QStringLiteral("F")),
        chordAdd(notation, 0, 0, true, 1, QStringLiteral("G")),
        chordAdd(notation, 0, 0, false, 0, QStringLiteral("I")),
        chordAdd(notation, 1, 0, false, 0, QStringLiteral("IV")),
        chordAdd(notation, 0, 0, false, 1, QStringLiteral("V")),
        chordAdd(notation, 1, 2400, false, 1, QStringLiteral("I")),
    };
    for (TNotationBarChord *chord : chords)
        QVERIFY(chord->IsEnabled());

    notation.RowEnable(above, type, enabled, keepFirst);

    QFETCH(QList<bool>, states);
    QList<bool> actual;
    for (const TNotationBarChord *chord : chords)
        actual.append(chord->IsEnabled());
    QCOMPARE(actual, states);
}

void tst_NotationWidgetRows::deleteMode()
{
    TNotation notation;
    twoBarsFill(notation);
    notation.MouseModeSet(EditingNotes, false);
    rowsInsert(notation, false, {bwtLabel, bwtLabel});
    TNotationBarWidget *current = widgetAdd(notation, 0, 0, false, 0, bwtLabel);
    TNotationBarWidget *other = widgetAdd(notation, 0, 0, false, 1, bwtLabel);
    current->TextSet(QStringLiteral("one"));
    other->TextSet(QStringLiteral("two"));
    notation.EditorsUpdate();
    notation.Relayout();
    notation.CurrentRowSet(false, 0);
    QPointer<QWidget> currentEditor = current->editor;
    QPointer<QWidget> otherEditor = other->editor;
    QVERIFY(currentEditor && otherEditor);
    QSignalSpy preDelete(&notation, &TNotation::BarChordPreDelete);

    notation.DeleteModeSet(true);
    QVERIFY(notation.deleteMode);
    QVERIFY(currentEditor->property("deletable").toBool());
    QVERIFY(!otherEditor->property("deletable").toBool());

    // A press on the editor of another row deletes nothing.
    QTest::mousePress(otherEditor, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(notation.BarAt(0)->WidgetCount(), 2);

    QTest::mousePress(currentEditor, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(notation.BarAt(0)->WidgetCount(), 1);
    QCOMPARE(notation.BarAt(0)->Widget(0), other);
    // Only chord symbols in figured chord entry are announced.
    QCOMPARE(preDelete.size(), 0);

    notation.DeleteModeSet(false);
    QVERIFY(!notation.deleteMode);
    QTest::mousePress(otherEditor, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(notation.BarAt(0)->WidgetCount(), 1);
}

void tst_NotationWidgetRows::deleteModeFiguredChords()
{
    TNotation notation;
    twoBarsFill(notation);
    notation.MouseModeSet(EditingFiguredChords, false);
    rowsInsert(notation, false, {bwtLabelFiguredBass, bwtChordSymbol, bwtChordSymbol});
    TNotationBarWidget *figure = widgetAdd(notation, 0, 0, false, 0, bwtLabelFiguredBass);
    figure->TextSet(QStringLiteral("6"));
    figure->EditableSet(true);
    TNotationBarChord *first = chordAdd(notation, 0, 0, false, 1, QStringLiteral("I"));
    TNotationBarChord *second = chordAdd(notation, 1, 0, false, 2, QStringLiteral("V"));
    notation.EditorsUpdate();
    notation.Relayout();
    notation.CurrentRowSet(false, 1);
    QPointer<QWidget> firstEditor = first->editor;
    QPointer<QWidget> secondEditor = second->editor;

    notation.DeleteModeSet(true);
    // Every chord below the staves, in all rows, may be deleted and takes the mouse.
    for (QWidget *editor : {firstEditor.data(), secondEditor.data()}) {
        QVERIFY(editor->property("deletable").toBool());
        QVERIFY(!editor->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
    // The figured-bass row is not the concern of figured chord entry.
    QVERIFY(!figure->editor->property("deletableHover").toBool());

    QSignalSpy preDelete(&notation, &TNotation::BarChordPreDelete);
    QSignalSpy postDelete(&notation, &TNotation::BarChordPostDelete);
    QList<bool> orderOk;
    connect(&notation, &TNotation::BarChordPreDelete, &notation, [&](TNotationBarChord *chord) {
        // Announced while still in its bar.
        orderOk.append(chord == second && notation.BarAt(1)->WidgetIndex(chord) >= 0);
    });
    // The chord row right after the current row counts too.
    QTest::mousePress(secondEditor, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(preDelete.size(), 1);
    QCOMPARE(postDelete.size(), 1);
    QCOMPARE(orderOk, QList<bool>{true});
    QCOMPARE(notation.BarAt(1)->WidgetCount(), 0);

    notation.DeleteModeSet(false);
    QVERIFY(!firstEditor->property("deletable").toBool());
    QVERIFY(firstEditor->testAttribute(Qt::WA_TransparentForMouseEvents));
    QTest::mousePress(firstEditor, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(preDelete.size(), 1);
}

void tst_NotationWidgetRows::barChordSelectScrolls()
{
    TNotation notation;
    twoBarsFill(notation);
    rowsInsert(notation, true, {bwtChordSymbol});
    TNotationBarChord *chord = chordAdd(notation, 1, 2400, true, 0, QStringLiteral("G7"));
    notation.Relayout();
    QSignalSpy scrolled(&notation, &TNotation::ScrolledTo);

    notation.BarChordSelect(1, 2400, true, 0, false);
    QVERIFY(chord->IsCurrent());
    QCOMPARE(scrolled.size(), 0);

    notation.BarChordSelect(1, 2400, true, 0, true);
    QCOMPARE(scrolled.size(), 1);
    QCOMPARE(scrolled.first().at(0).toRect(), chord->EditorGeometry());
    QCOMPARE(scrolled.first().at(1).toInt(), 50);
    QCOMPARE(scrolled.first().at(2).toInt(), 50);

    // No chord there: nothing to scroll to.
    notation.BarChordSelect(0, 1200, true, 0, true);
    QCOMPARE(scrolled.size(), 1);
}

QTEST_MAIN(tst_NotationWidgetRows)
#include "tst_notation_widget_rows.moc"
