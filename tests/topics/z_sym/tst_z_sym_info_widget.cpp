#include "content/reference/symbol.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/z_sym/z_sym_info_widget.h"
#include "widget/lesson/lesson_widget.h"
#include "widget/lesson/objects/lesson_objects.h"
#include "widget/value/list_widget.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

#include <memory>

// The symbol panel of lesson pages: the symbols a page names or those of a category, sorted
// by name, the one chosen shown with its picture and meaning, and the panel a lesson page
// makes with its numbers.
namespace {

// The list's symbol numbers in their rows' order.
QList<int> listed(const TListWidget *list)
{
    QList<int> values;
    for (int row = 0; row < list->count(); ++row)
        values.append(list->itemValue(list->item(row)));
    return values;
}

// The numbers sorted by the symbols' meanings, as the list shows them.
QList<int> byName(const QList<int> &numbers)
{
    TSymbolList symbols = TSymbolData::instance().fromNums(numbers);
    std::sort(symbols.begin(), symbols.end(),
              [](const auto &a, const auto &b) { return a->meaningText() < b->meaningText(); });
    return TSymbolData::nums(symbols);
}

void click(QRadioButton *button)
{
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

} // namespace

class TstZSymInfoWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void symbolNumbers_data();
    void symbolNumbers();
    void categoryFilter();
    void chosenSymbolShown();
    void lessonPageMakesThePanel();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("syminfo")};
};

void TstZSymInfoWidget::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TSymbolData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
    registerLessonObjects();
}

void TstZSymInfoWidget::symbolNumbers_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QList<int>>("shown");

    const QList<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    QTest::newRow("empty part and word ignored") << "12,,word,15" << "12,15" << QList<int>{12, 15};
    QTest::newRow("order kept") << "15,12" << "15,12" << QList<int>{12, 15};
    QTest::newRow("number not in the list") << "4040,6" << "4040,6" << QList<int>{6};
    QTest::newRow("empty") << "" << "" << all;
}

// The numbers read back as written; only they are listed, sorted by name, and the filter
// shows only without them.
void TstZSymInfoWidget::symbolNumbers()
{
    QFETCH(QString, written);
    QFETCH(QString, read);
    QFETCH(QList<int>, shown);
    TZSymInfoWidget panel(0);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.setSymbolNumbers(QStringLiteral("3"));
    panel.setSymbolNumbers(written);
    QCOMPARE(panel.symbolNumbers(), read);
    QCOMPARE(listed(panel.symbolList()), byName(shown));
    QCOMPARE(panel.filterOptions()->isVisible(), read.isEmpty());
    // The symbol chosen before stays chosen when it is still listed.
    if (shown.contains(3))
        QCOMPARE(panel.symbolList()->currentValue(), 3);
    else
        QCOMPARE(panel.symbolList()->currentRow(), 0);
}

// "Dynamics" lists the loud and soft symbols; the symbol chosen before stays chosen when it
// is still listed, else the first row is.
void TstZSymInfoWidget::categoryFilter()
{
    TZSymInfoWidget panel(0);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    TListWidget *list = panel.symbolList();
    QCOMPARE(list->count(), 15);
    QVERIFY(!panel.symbolFilter()->isEnabled());
    click(panel.showFilteredButton());
    QVERIFY(panel.symbolFilter()->isEnabled());
    panel.symbolFilter()->setCurrentIndex(1);
    QCOMPARE(listed(list), byName({6, 7}));
    list->selectRow(list->rowOfValue(7));
    panel.symbolFilter()->setCurrentIndex(5);
    QCOMPARE(listed(list), byName({11, 12, 13}));
    QCOMPARE(list->currentRow(), 0);
    panel.symbolFilter()->setCurrentIndex(1);
    list->selectRow(list->rowOfValue(7));
    click(panel.showAllButton());
    QVERIFY(!panel.symbolFilter()->isEnabled());
    QCOMPARE(list->currentValue(), 7);
    QCOMPARE(list->count(), 15);
}

// The chosen symbol shows its meaning and its picture at a quarter of its stored size.
void TstZSymInfoWidget::chosenSymbolShown()
{
    TZSymInfoWidget panel(0);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    const QSharedPointer<TSymbol> symbol = TSymbolData::instance().fromNums({12}).first();
    panel.symbolList()->selectRow(panel.symbolList()->rowOfValue(12));
    QCOMPARE(panel.meaningText()->text(), symbol->correctAnswer());
    QCOMPARE(panel.symbolImage()->pixmap().size(), symbol->pictureSize / 4);
    QCOMPARE(panel.symbolImage()->minimumSize(), symbol->pictureSize / 4);
}

// The lesson page's "symbol_info" object is the panel, its numbers from the page.
void TstZSymInfoWidget::lessonPageMakesThePanel()
{
    TLessonWidget lesson;
    std::unique_ptr<QWidget> widget(lesson.createObjectWidget(QStringLiteral("symbol_info"), QString(), QString(),
                                                              {QStringLiteral("symbolNumbers")},
                                                              {QStringLiteral("9,10")}));
    auto *panel = qobject_cast<TZSymInfoWidget *>(widget.get());
    QVERIFY(panel);
    QCOMPARE(listed(panel->symbolList()), byName({9, 10}));
    QVERIFY(panel->filterOptions()->isHidden());
    QVERIFY(!panel->meaningText()->text().isEmpty());
}

QTEST_MAIN(TstZSymInfoWidget)
#include "tst_z_sym_info_widget.moc"
