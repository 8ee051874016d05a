/*
 * Drives the dialog that lists transpositions and hands back the one picked. A test fills it with
 * setTranspositions, which takes the list and the choice to make current, then reads
 * selectedTransposition and the dialog result. The expected rows come from one helper, so texts
 * and choices are compared by value with freshly built copies. The cases cover the fixed texts and
 * buttons, which row starts as current, both ways of accepting, and closing without a choice.
 */
#include "../../../notation/transpose_choice.h"

#include "forms/admin/transpose_option_select.h"
#include "widget/drill/drill_button_box.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using Transpose::Direction;
using Transpose::SelectedOption;
using Transpose::Type;

namespace {

// Each call builds a new list, so a test compares equal values, not shared objects. The tests
// count on the order: row 0 is the original, row 1 a minor 3rd up, row 2 a key with a bass clef.
QList<SelectedOption> choices()
{
    return {transposeChoice(Type::Original, Direction::BestFit, TIntervalNameNS::intNone, TKey(), TClefTypeNS::ctNone),
            transposeChoice(Type::Interval, Direction::Up, TIntervalNameNS::intMin3, TKey(), TClefTypeNS::ctNone),
            transposeChoice(Type::Key, Direction::BestFit, TIntervalNameNS::intNone, TKey(TTonalityNS::tonMajor, 2, true), TClefTypeNS::ctBass)};
}

QTableWidget *table(const TransposeOptionSelect &dialog)
{
    return dialog.findChild<QTableWidget *>(QStringLiteral("optionsList"));
}

QPushButton *previewButton(const TransposeOptionSelect &dialog)
{
    // The Submit button of the shared button box is the one this dialog labels Preview.
    return dialog.findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit);
}

} // namespace

class TstTransposeOptionSelect : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheChoices();
    void currentChoice_data();
    void currentChoice();
    void userPicksAnother_data();
    void userPicksAnother();
    void closingCancels();
};

void TstTransposeOptionSelect::showsTheChoices()
{
    TransposeOptionSelect dialog(nullptr, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral(" "));
    QVERIFY(dialog.isModal());
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("windowCaption"))->text(), QStringLiteral("Available transpositions"));
    QCOMPARE(dialog.findChild<QToolButton *>(QStringLiteral("btnHelp"))->toolTip(), QStringLiteral("Help"));
    QVERIFY(dialog.minimumWidth() >= 300);
    QVERIFY(dialog.minimumHeight() >= 400);
    auto *buttons = dialog.findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"));
    QCOMPARE(buttons->buttons().size(), 1);
    QCOMPARE(previewButton(dialog)->text(), QStringLiteral("Preview"));
    QCOMPARE(previewButton(dialog)->toolTip(), QStringLiteral("Use only the selected transposition in the drill."));

    dialog.setTranspositions(choices(), choices().at(1));
    QTableWidget *list = table(dialog);
    QCOMPARE(list->rowCount(), 3);
    QCOMPARE(list->columnCount(), 1);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(list->item(row, 0)->text(), choices().at(row).toText());
    QCOMPARE(list->item(0, 0)->text(), QStringLiteral("Original"));

    // A second list replaces the first.
    dialog.setTranspositions(choices().mid(2), choices().at(2));
    // The table pointer was fetched before the second call, so this also needs the dialog to
    // refill the same widget. mid(2) leaves one of the three choices, and a list that appended
    // would hold four rows.
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(dialog.selectedTransposition(), choices().at(2));
}

void TstTransposeOptionSelect::currentChoice_data()
{
    QTest::addColumn<int>("listed");
    // A current of -1 asks for a choice outside the list, while a currentRow of -1 expects the
    // table to have no current row.
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("currentRow");

    QTest::newRow("first") << 3 << 0 << 0;
    QTest::newRow("last") << 3 << 2 << 2;
    // No row equals the current choice: the first row is current.
    QTest::newRow("not listed") << 3 << -1 << 0;
    QTest::newRow("not listed, one row") << 1 << -1 << 0;
    // Nothing to choose: no row, and the default choice, which is not valid.
    QTest::newRow("empty list") << 0 << -1 << -1;
}

void TstTransposeOptionSelect::currentChoice()
{
    QFETCH(int, listed);
    QFETCH(int, current);
    QFETCH(int, currentRow);

    TransposeOptionSelect dialog(nullptr, nullptr);
    // The unlisted choice differs from row 1 only in its direction. A comparison that ignored the
    // direction would make row 1 current, where row 0 is expected.
    const SelectedOption currentChoice =
        current >= 0 ? choices().at(current)
                     : transposeChoice(Type::Interval, Direction::Down, TIntervalNameNS::intMin3, TKey(), TClefTypeNS::ctNone);
    dialog.setTranspositions(choices().mid(0, listed), currentChoice);

    QCOMPARE(table(dialog)->currentRow(), currentRow);
    const SelectedOption selected = dialog.selectedTransposition();
    QCOMPARE(selected, currentRow >= 0 ? choices().at(currentRow) : SelectedOption());
    if (currentRow < 0) {
        QCOMPARE(selected.type, Type::None);
        QVERIFY(!selected.isValid());
    }
}

void TstTransposeOptionSelect::userPicksAnother_data()
{
    QTest::addColumn<bool>("doubleClick");

    QTest::newRow("click and Preview") << false;
    QTest::newRow("double click") << true;
}

// The user clicks a row, then Preview, or double-clicks the row: the dialog is accepted
// with that row's choice.
void TstTransposeOptionSelect::userPicksAnother()
{
    QFETCH(bool, doubleClick);

    TransposeOptionSelect dialog(nullptr, nullptr);
    dialog.setTranspositions(choices(), choices().at(0));
    dialog.show();
    // The click position below comes from the item's rectangle in the viewport, so the window has
    // to be up and laid out first.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableWidget *list = table(dialog);
    const QPoint centre = list->visualItemRect(list->item(2, 0)).center();
    // Row 0 is current at the start, so the click on row 2 has to move the selection. Both data
    // rows begin with this single click, which lets the selection be checked before the dialog
    // closes.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(dialog.selectedTransposition(), choices().at(2));
    if (doubleClick)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    else
        previewButton(dialog)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    // The dialog is hidden by now but still exists on the stack, and the choice must remain
    // readable, as a caller asks for it after acceptance.
    QCOMPARE(dialog.selectedTransposition(), choices().at(2));
}

// The close button is the way out without a choice.
void TstTransposeOptionSelect::closingCancels()
{
    TransposeOptionSelect dialog(nullptr, nullptr);
    dialog.setTranspositions(choices(), choices().at(1));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.close());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

QTEST_MAIN(TstTransposeOptionSelect)
#include "tst_transpose_option_select.moc"
