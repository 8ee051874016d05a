/*
 * Checks how a bar widget keeps its shared settings when it is read from XML, written back,
 * assigned, compared and created by type. Two helpers carry the XML cases: one feeds a single
 * element through the score's reader into a widget, the other writes a widget and strips the XML
 * declaration. The table-driven tests take their rows from a slot of the same name ending in
 * _data. Widgets are built anew inside the test functions, so no widget state passes from one test
 * or row to the next.
 */
#include "../notation_bar/test_bar_widget.h"

#include "notation/io/notation_xml_reader.h"
#include "notation/io/notation_xml_writer.h"
#include "notation/model/notation_enums.h"

#include <QtCore/QBuffer>
#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

using namespace TNotationBarWidgetTypeNS;

namespace {

// Returns the first problem met, or an empty string if the element was read. The text must start
// with '<' at index 0, since the name is taken from index 1 on.
QString readWidget(TNotationBarWidget &widget, const QByteArray &xml)
{
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    TNotationXmlReader reader(&buffer);
    // The name is the run of letters after '<'. For "<barLabel row=..." the scan stops at the
    // space at index 9, so mid(1, 8) gives "barLabel"; for "<barLabel/>" it stops at the slash. A
    // name with digits or hyphens would be cut short.
    int end = 1;
    while (end < xml.size() && QChar::fromLatin1(xml.at(end)).isLetter())
        ++end;
    const QString name = QString::fromLatin1(xml.mid(1, end - 1));
    // The reader has to stand on the element before the widget can read its attributes, so a
    // failure here is returned and the widget is left untouched.
    const QString top = reader.TopElementRead(name);
    if (!top.isEmpty())
        return top;
    return widget.Read(reader);
}

// Gives the element alone, so that tests can compare exact bytes.
QByteArray writeWidget(const TNotationBarWidget &widget)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TNotationXmlWriter writer(&buffer);
    writer.DocumentStart(QString(), false);
    widget.AttributesWrite(writer);
    writer.DocumentEnd();
    // Taken after DocumentEnd, when the document is complete.
    const QByteArray data = buffer.data();
    // Skips the XML declaration by its closing "?>" and trims the line breaks around the element.
    // This counts on the declaration being there: with no match indexOf gives -1, and the cut
    // would start at index 1 and lose the '<'.
    return data.mid(data.indexOf("?>") + 2).trimmed();
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data is not run as a
// test itself but fills the table for the slot it is named after.
class tst_NotationBarWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commonAttributesRead();
    void attributeProblems_data();
    void attributeProblems();
    void checkedOnlyWhereCheckable();
    void sharedAttributesWritten_data();
    void sharedAttributesWritten();
    void assignCopiesSharedSettings();
    void compareOrdersLikeTheBar_data();
    void compareOrdersLikeTheBar();
    void typesWithoutClass();
    void libraryTypeOfMouseMode_data();
    void libraryTypeOfMouseMode();
    void editorWidthInScoreUnits();
};

void tst_NotationBarWidget::commonAttributesRead()
{
    // The second argument makes the widget checkable; without it the checked attribute below would
    // be refused with a warning.
    TTestBarWidget widget(bwtLibraryRadio, true);
    const QString error = readWidget(widget, "<libraryRadio bar-offset=\"2400.5\" above=\"yes\" row=\"-1.5\" "
                                             "editable=\"yes\" is-correct=\"no\" checked=\"yes\" "
                                             "style-class=\"wide\">Yes</libraryRadio>");
    QCOMPARE(error, QString());
    // Numbers round half away from zero.
    QCOMPARE(widget.offset, 2401);
    // -1.5 goes to -2, not -1, so the sign does not change the rounding rule.
    QCOMPARE(widget.row, -2);
    QVERIFY(widget.above);
    QVERIFY(widget.editable);
    QVERIFY(!widget.isCorrect);
    QVERIFY(widget.Checked());
    QCOMPARE(widget.StyleClass(), QStringLiteral("wide"));
    QCOMPARE(widget.Text(), QStringLiteral("Yes"));

    // Anything but "yes" is no.
    TTestBarWidget other;
    // The match is exact and case-sensitive: neither "YES" nor "true" counts as yes.
    QCOMPARE(readWidget(other, "<barLabel above=\"YES\" editable=\"true\" is-correct=\"yes\"/>"), QString());
    QVERIFY(!other.above);
    QVERIFY(!other.editable);
    QVERIFY(other.isCorrect);
}

void tst_NotationBarWidget::attributeProblems_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("message");
    // The offset expected after the failed read. It shows how far reading got: 0 when bar-offset
    // itself is bad, 600 or 1200 when a later attribute is.
    QTest::addColumn<int>("offset");
    QTest::newRow("offset not a number") << QByteArray("<barLabel bar-offset=\"1x\"/>")
                                         << "Unexpected widget bar offset 1x" << 0;
    QTest::newRow("row not a number") << QByteArray("<barLabel bar-offset=\"600\" row=\"two\"/>")
                                      << "Unexpected widget row two" << 600;
    // The row attribute stands after the unknown one on purpose: row must still be 0 afterwards,
    // which shows that reading stopped at colour.
    QTest::newRow("unknown attribute") << QByteArray("<barLabel bar-offset=\"1200\" colour=\"red\" row=\"3\"/>")
                                       << "Unrecognised widget attribute name=colour value=red" << 1200;
}

void tst_NotationBarWidget::attributeProblems()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, message);
    QFETCH(int, offset);
    TTestBarWidget widget;
    QCOMPARE(readWidget(widget, xml), message);
    // What came before the problem stays; nothing after it is read.
    QCOMPARE(widget.offset, offset);
    QCOMPARE(widget.row, 0);
}

void tst_NotationBarWidget::checkedOnlyWhereCheckable()
{
    TTestBarWidget label(bwtLabel);
    // Has to be announced before the read that triggers it. Qt Test also fails the test if the
    // message never comes, so this line checks the warning as well as silencing it.
    QTest::ignoreMessage(QtWarningMsg, "Unexpected 'checked' attribute in bwtLabel");
    // A misplaced checked attribute is a warning, not an error: the result is empty and row, which
    // follows it, is still read.
    QCOMPARE(readWidget(label, "<barLabel checked=\"yes\" row=\"1\"/>"), QString());
    QVERIFY(!label.Checked());
    QCOMPARE(label.row, 1);

    TTestBarWidget box(bwtLibraryCheckBox, true);
    QCOMPARE(readWidget(box, "<libraryCheckBox checked=\"yes\"/>"), QString());
    QVERIFY(box.Checked());
}

void tst_NotationBarWidget::sharedAttributesWritten_data()
{
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QByteArray>("xml");
    // Settings at their default value are left out, so an untouched widget is a bare element.
    QTest::newRow("defaults") << false << false << QByteArray("<barLabel/>");
    QTest::newRow("defaults, checkable") << true << false << QByteArray("<barLabel/>");
    // The test calls CheckedSet(true) for this row too, yet no checked attribute is expected,
    // because the widget is not checkable.
    QTest::newRow("every setting") << false << true
                                   << QByteArray("<barLabel bar-offset=\"4800\" above=\"yes\" row=\"2\" editable=\"yes\" "
                                                 "is-correct=\"no\" style-class=\"answer\">A</barLabel>");
    QTest::newRow("every setting, checkable")
        << true << true
        << QByteArray("<barLabel bar-offset=\"4800\" above=\"yes\" row=\"2\" editable=\"yes\" is-correct=\"no\" "
                      "checked=\"yes\" style-class=\"answer\">A</barLabel>");
}

// Compares the written bytes, so the order of the attributes matters too, then reads the same text
// into a second widget and expects it to write the same again.
void tst_NotationBarWidget::sharedAttributesWritten()
{
    QFETCH(bool, checkable);
    QFETCH(bool, changed);
    QFETCH(QByteArray, xml);
    TTestBarWidget widget(bwtLabel, checkable);
    if (changed) {
        widget.offset = 4800;
        widget.above = true;
        widget.row = 2;
        widget.EditableSet(true);
        widget.isCorrect = false;
        widget.CheckedSet(true);
        widget.StyleClassSet(QStringLiteral("answer"));
        widget.TextSet(QStringLiteral("A"));
    }
    QCOMPARE(writeWidget(widget), xml);

    // Needs the same checkable flag as the first widget, or the checked attribute would be dropped
    // on reading and the second text would differ.
    TTestBarWidget back(bwtLabel, checkable);
    QCOMPARE(readWidget(back, xml), QString());
    QCOMPARE(writeWidget(back), xml);
}

void tst_NotationBarWidget::assignCopiesSharedSettings()
{
    TTestBarWidget source(bwtLibraryCheckBox, true);
    source.above = true;
    source.barIndex = 7;
    source.offset = 3600;
    source.isCorrect = false;
    source.row = 3;
    source.EditableSet(true);
    source.TextSet(QStringLiteral("tick"));
    source.StyleClassSet(QStringLiteral("s"));
    source.CheckedSet(true);

    TTestBarWidget neighbour;
    TTestBarWidget box(bwtLibraryCheckBox, true);
    // Set beforehand so that the null check below shows Assign clearing a link the target already
    // had, not just leaving an empty one alone.
    box.previousInRow = &neighbour;
    box.Assign(source);
    QVERIFY(box.above);
    QCOMPARE(box.barIndex, 7);
    QCOMPARE(box.offset, 3600);
    QVERIFY(!box.isCorrect);
    QCOMPARE(box.row, 3);
    QVERIFY(box.editable);
    QCOMPARE(box.Text(), QStringLiteral("tick"));
    QCOMPARE(box.StyleClass(), QStringLiteral("s"));
    QVERIFY(box.Checked());
    // Layout links are not copied: the copy is not in the source's row yet.
    QCOMPARE(box.previousInRow, nullptr);

    // A widget without a check state does not take one.
    TTestBarWidget label(bwtLabel, false);
    // The target decides about the check state: the source is checked, but the label is not
    // checkable and stays unchecked while still taking the text.
    label.Assign(source);
    QVERIFY(!label.Checked());
    QCOMPARE(label.Text(), QStringLiteral("tick"));
}

void tst_NotationBarWidget::compareOrdersLikeTheBar_data()
{
    QTest::addColumn<int>("offsetA");
    QTest::addColumn<int>("rowA");
    QTest::addColumn<bool>("aboveA");
    QTest::addColumn<int>("offsetB");
    QTest::addColumn<int>("rowB");
    QTest::addColumn<bool>("aboveB");
    QTest::addColumn<int>("sign");
    // The smaller offset wins although its row is the larger one, 5 against 0.
    QTest::newRow("offset first") << 0 << 5 << true << 1200 << 0 << false << -1;
    // At equal offsets row 2 comes after row 1, even though the side alone would put the widget
    // below first.
    QTest::newRow("then row") << 1200 << 2 << false << 1200 << 1 << true << 1;
    QTest::newRow("below before above") << 1200 << 1 << false << 1200 << 1 << true << -1;
    QTest::newRow("above after below") << 1200 << 1 << true << 1200 << 1 << false << 1;
    QTest::newRow("same place") << 600 << 0 << true << 600 << 0 << true << 0;
}

void tst_NotationBarWidget::compareOrdersLikeTheBar()
{
    QFETCH(int, offsetA);
    QFETCH(int, rowA);
    QFETCH(bool, aboveA);
    QFETCH(int, offsetB);
    QFETCH(int, rowB);
    QFETCH(bool, aboveB);
    QFETCH(int, sign);
    const std::unique_ptr<TTestBarWidget> a(testWidget(offsetA, rowA, aboveA));
    const std::unique_ptr<TTestBarWidget> b(testWidget(offsetB, rowB, aboveB));
    const int result = barWidgetCompare(a.get(), b.get());
    // Reduces the result to -1, 0 or 1, because the sign is what matters and not the size: 1200
    // gives 1 - 0 = 1, and -3 gives 0 - 1 = -1.
    QCOMPARE((result > 0) - (result < 0), sign);
}

void tst_NotationBarWidget::typesWithoutClass()
{
    // A type without a class gives null instead of a fallback widget, so a caller must be ready
    // for it.
    QCOMPARE(barWidgetCreate(bwtUnknown), nullptr);
    // The first value past the end of the type range.
    QCOMPARE(barWidgetCreate(BarWidgetTypeMax + 1), nullptr);
    const TTestBarWidget unknown(bwtUnknown);
    // Clone has the same limit as creation: a widget of unknown type can exist, but copying it
    // this way gives null.
    QCOMPARE(unknown.Clone(), nullptr);
}

void tst_NotationBarWidget::libraryTypeOfMouseMode_data()
{
    using namespace TNotationMouseModeNS;
    // Both enums travel as int, hence the casts in the rows: Qt Test requires the streamed type to
    // match the column's type.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("type");
    QTest::newRow("edits") << int(EditingLibraryEdits) << int(bwtLibraryEdit);
    QTest::newRow("combos") << int(EditingLibraryCombos) << int(bwtLibraryCombo);
    QTest::newRow("radios") << int(EditingLibraryRadios) << int(bwtLibraryRadio);
    QTest::newRow("check boxes") << int(EditingLibraryCheckboxes) << int(bwtLibraryCheckBox);
    QTest::newRow("notes") << int(EditingNotes) << int(bwtUnknown);
    // Drilling radios is not editing them, so this mode has no widget type although it also deals
    // with library radios.
    QTest::newRow("drill radios") << int(DrillLibraryRadios) << int(bwtUnknown);
}

void tst_NotationBarWidget::libraryTypeOfMouseMode()
{
    QFETCH(int, mode);
    QFETCH(int, type);
    QCOMPARE(libraryWidgetTypeOfMouseMode(mode), type);
}

void tst_NotationBarWidget::editorWidthInScoreUnits()
{
    TTestBarWidget widget;
    // Without an editor the width is 0.
    QCOMPARE(widget.EditorWidth(1.0), 0);
    auto *editor = new QWidget;
    editor->resize(151, 20);
    widget.editor = editor;
    // 151 / 1.5 = 100.67, truncated.
    QCOMPARE(widget.EditorWidth(1.5), 100);
    QCOMPARE(widget.EditorWidth(1.0), 151);
    // An editor deleted elsewhere is not followed.
    delete editor;
    // The test does not reset the widget's editor field, so the widget itself has to notice that
    // the object is gone.
    QCOMPARE(widget.EditorWidth(1.0), 0);
}

// Supplies main with the application object that QWidget needs. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_NotationBarWidget)
#include "tst_notation_bar_widget.moc"
