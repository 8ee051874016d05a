/*
 * Tests the symbol panel against the database-backed symbol list, checking its list rows and the
 * six strings of its tab. initTestCase loads the shared TGuitarSymbolData instance, and each test
 * builds its own widget from it. The test functions run in declaration order, so the one that
 * empties the shared list has to reload it for the lesson page test that follows.
 */
#include "content/reference/guitar_symbol.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/z_guisym/z_guisym_info_widget.h"
#include "widget/lesson/lesson_widget.h"
#include "widget/lesson/objects/lesson_objects.h"
#include "widget/sound/guitar_tab.h"
#include "widget/value/list_widget.h"

#include <QtTest/QtTest>

#include <memory>

// The guitar symbol panel of lesson pages: every symbol listed, the tab of the one chosen,
// and the panel as a lesson page makes it.

namespace {

// Goes from the high E string down to the low E, the order in which symbol.strings is compared
// with it; another order here would fail the comparisons.
QStringList tabStrings(const TGuitarTab &tab)
{
    return {tab.string1EHigh(), tab.string2B(), tab.string3G(), tab.string4D(), tab.string5A(), tab.string6ELow()};
}

// Copies the strings into a QStringList so that QCOMPARE can set them against tabStrings directly.
QStringList symbolStrings(const TGuitarSymbol &symbol)
{
    QStringList texts;
    for (const QString &text : symbol.strings)
        texts.append(text);
    return texts;
}

} // namespace

class TstZGuiSymInfoWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void listsEverySymbol();
    void chosenSymbolShown_data();
    void chosenSymbolShown();
    void numberNotInTheListClearsTheTab();
    void emptySymbolList();
    void lessonPageMakesThePanel();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("guisyminfo")};
};

void TstZGuiSymInfoWidget::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TGuitarSymbolData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
    // Needed before the last test, which asks a lesson page for the panel by its object name.
    registerLessonObjects();
}

void TstZGuiSymInfoWidget::listsEverySymbol()
{
    TZGuiSymInfoWidget widget;
    QCOMPARE(widget.title(), QStringLiteral("Select a chord from the list to display its symbol"));
    const TGuitarSymbolData &symbols = TGuitarSymbolData::instance();
    TListWidget *list = widget.symbolList();
    // The counts must match before the rows are compared, since the loop indexes symbols by row.
    QCOMPARE(list->count(), int(symbols.size()));
    for (int row = 0; row < list->count(); ++row) {
        QCOMPARE(list->item(row)->text(), symbols.at(row)->description);
        QCOMPARE(list->rowValue(row), symbols.at(row)->number);
    }
    // A new panel already has its first row chosen, so the tab is filled without a click.
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(tabStrings(*widget.symbolTab()), symbolStrings(*symbols.first()));
}

void TstZGuiSymInfoWidget::chosenSymbolShown_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("open C") << 1;
    QTest::newRow("barre F") << 23;
    QTest::newRow("jazz shape") << 41;
}

// A symbol clicked in the list shows its strings.
void TstZGuiSymInfoWidget::chosenSymbolShown()
{
    QFETCH(int, number);
    TZGuiSymInfoWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    TListWidget *list = widget.symbolList();
    // If the number has no row, the item is null and the next check stops the test before it is
    // used.
    QListWidgetItem *item = list->item(list->rowOfValue(number));
    QVERIFY(item);
    // The click goes to a position in the viewport, so the row must be scrolled into view first.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
    QCOMPARE(list->currentItem(), item);
    QCOMPARE(tabStrings(*widget.symbolTab()), symbolStrings(*TGuitarSymbolData::instance().findSymbol(number)));
}

void TstZGuiSymInfoWidget::numberNotInTheListClearsTheTab()
{
    TZGuiSymInfoWidget widget;
    TListWidget *list = widget.symbolList();
    // Shows that the tab holds text beforehand; otherwise the empty result below would prove
    // nothing.
    QVERIFY(!tabStrings(*widget.symbolTab()).join(QString()).isEmpty());
    // 4040 stands in the list widget only, so choosing this row makes the panel look up a symbol
    // that is not there.
    list->addValue(QStringLiteral("gone"), 4040);
    list->setCurrentRow(list->count() - 1);
    QCOMPARE(tabStrings(*widget.symbolTab()).join(QString()), QString());
}

void TstZGuiSymInfoWidget::emptySymbolList()
{
    // This empties the instance shared by the whole test class, not a copy.
    TGuitarSymbolData::instance().clear();
    {
        // The inner block destroys the panel before the symbols are read again.
        TZGuiSymInfoWidget widget;
        QCOMPARE(widget.symbolList()->count(), 0);
        QCOMPARE(tabStrings(*widget.symbolTab()).join(QString()), QString());
    }
    TTaskResult result;
    QVERIFY2(TGuitarSymbolData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

// The lesson page's "guitar_symbol_info" object is the panel, with the symbols listed; a
// style sheet attribute changes nothing of it.
void TstZGuiSymInfoWidget::lessonPageMakesThePanel()
{
    TLessonWidget lesson;
    // The unique_ptr deletes the returned widget, and being declared after lesson it does so
    // before the page itself is destroyed.
    std::unique_ptr<QWidget> widget(lesson.createObjectWidget(QStringLiteral("guitar_symbol_info"), QString(),
                                                              QString(), {QStringLiteral("styleSheet")},
                                                              {QStringLiteral("color: red;")}));
    // The cast yields null both for no widget and for one of another class.
    auto *panel = qobject_cast<TZGuiSymInfoWidget *>(widget.get());
    QVERIFY(panel);
    QCOMPARE(panel->symbolList()->count(), int(TGuitarSymbolData::instance().size()));
    QCOMPARE(tabStrings(*panel->symbolTab()), symbolStrings(*TGuitarSymbolData::instance().first()));
    QCOMPARE(panel->styleSheet(), QString());
}

QTEST_MAIN(TstZGuiSymInfoWidget)
#include "tst_z_guisym_info_widget.moc"
