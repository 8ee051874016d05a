#include "../../../notation/transpose_choice.h"

#include "forms/admin/transpose_option_select.h"

#include <QtTest/QTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

using Transpose::Direction;
using Transpose::SelectedOption;
using Transpose::Type;

namespace {

QList<SelectedOption> choices()
{
    return {transposeChoice(Type::Original, Direction::BestFit, TIntervalNameNS::intNone, TKey(), TClefTypeNS::ctNone),
            transposeChoice(Type::Interval, Direction::Up, TIntervalNameNS::intMin3, TKey(), TClefTypeNS::ctNone),
            transposeChoice(Type::Key, Direction::BestFit, TIntervalNameNS::intNone, TKey(TTonalityNS::tonMajor, 2, true), TClefTypeNS::ctBass)};
}

} // namespace

class TstTransposeOptionSelect : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheChoices();
    void currentChoice_data();
    void currentChoice();
    void userPicksAnother();
};

void TstTransposeOptionSelect::showsTheChoices()
{
    TransposeOptionSelect dialog(nullptr, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Preview"));
    QVERIFY(dialog.isModal());
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("optionLabel"))->text(),
             QStringLiteral("Use only the selected transposition in the drill."));

    dialog.setTranspositions(choices(), choices().at(1));
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("transpositions"));
    QCOMPARE(list->count(), 3);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(list->item(row)->text(), choices().at(row).toText());

    // A second list replaces the first.
    dialog.setTranspositions(choices().mid(2), choices().at(2));
    QCOMPARE(list->count(), 1);
    QCOMPARE(dialog.selectedTransposition(), choices().at(2));
}

void TstTransposeOptionSelect::currentChoice_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("selectedRow");

    QTest::newRow("first") << 0 << 0;
    QTest::newRow("last") << 2 << 2;
    // No row equals the current choice: nothing is selected, and the untransposed
    // default is what the dialog gives.
    QTest::newRow("none equal") << -1 << -1;
}

void TstTransposeOptionSelect::currentChoice()
{
    QFETCH(int, current);
    QFETCH(int, selectedRow);

    TransposeOptionSelect dialog(nullptr, nullptr);
    SelectedOption currentChoice =
        current >= 0 ? choices().at(current)
                     : transposeChoice(Type::Interval, Direction::Down, TIntervalNameNS::intMin3, TKey(), TClefTypeNS::ctNone);
    dialog.setTranspositions(choices(), currentChoice);

    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("transpositions"));
    const QList<QListWidgetItem *> selected = list->selectedItems();
    QCOMPARE(selected.isEmpty() ? -1 : list->row(selected.first()), selectedRow);
    QCOMPARE(dialog.selectedTransposition(), selectedRow >= 0 ? choices().at(selectedRow) : SelectedOption());
}

void TstTransposeOptionSelect::userPicksAnother()
{
    TransposeOptionSelect dialog(nullptr, nullptr);
    dialog.setTranspositions(choices(), choices().at(0));
    dialog.show();
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("transpositions"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedTransposition(), choices().at(2));
}

QTEST_MAIN(TstTransposeOptionSelect)
#include "tst_transpose_option_select.moc"
