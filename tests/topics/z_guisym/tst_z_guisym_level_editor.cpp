/*
 * Drives the level editor through real mouse clicks and checks what ends up in the level. init
 * builds a new editor at a simulated 96 dpi for each test, and cleanup takes it down and detaches
 * the level from the drill. The round trip hands a level to the drill, lets the editor show it,
 * moves symbols between the picker's two lists with move() and saves. The symbols offered come
 * from the shared list read in initTestCase.
 */
#include "content/reference/guitar_symbol.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/drill/drill.h"
#include "topics/level_editor/select_available.h"
#include "topics/z_guisym/z_guisym_level.h"
#include "topics/z_guisym/z_guisym_level_editor.h"
#include "widget/forms/dpi_scale.h"
#include "widget/value/list_widget.h"

#include <QtTest/QtTest>
#include <QtWidgets/QToolButton>

#include <memory>

// The guitar chord symbol level editor offscreen: every symbol offered, a level's symbols
// shown as included, symbols moved with the picker's buttons and saved back into the level.

namespace {

// Serves only to carry a level to the editor; no question is drawn, so filling one merely reports
// success.
class TLevelOnlyDrill : public TDrill
{
public:
    TLevelOnlyDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

// Takes its argument by value, so the caller's list keeps its order.
QList<int> sorted(QList<int> values)
{
    std::sort(values.begin(), values.end());
    return values;
}

} // namespace

class TstZGuiSymLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void everySymbolIsOffered();
    void roundTrip_data();
    void roundTrip();
    void minimumSizeFollowsTheDpi();

private:
    // Moves the symbol from one list to the other with the picker's button.
    void move(int number, bool include);

    TPackagedTestDatabase mDatabases{QStringLiteral("guisymeditor")};
    // Declared before the editor, and so destroyed after it: the editor is given a pointer to this
    // drill.
    TLevelOnlyDrill mDrill;
    std::unique_ptr<TZGuiSymLevelEditor> mEditor;
};

void TstZGuiSymLevelEditor::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TGuitarSymbolData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZGuiSymLevelEditor::init()
{
    // The resolution is set before the editor is built, so that its construction already sees it.
    setSimulatedDpi(96);
    mEditor = std::make_unique<TZGuiSymLevelEditor>();
}

void TstZGuiSymLevelEditor::cleanup()
{
    // The editor goes first, while the drill it was given still has its level. The drill then lets
    // go of the level, which in roundTrip was a local variable and no longer exists here.
    mEditor.reset();
    mDrill.setSingleLevel(nullptr, {});
    setSimulatedDpi(0);
}

// A failing check inside this helper returns from the helper only, not from the test; roundTrip
// therefore asks currentTestFailed afterwards.
void TstZGuiSymLevelEditor::move(int number, bool include)
{
    TSelectAvailable *picker = mEditor->symbolSelector();
    TListWidget *from = include ? picker->availableList() : picker->includedList();
    // The row is looked up by value for each move, since earlier moves shift the rows.
    const int row = from->rowOfValue(number);
    QVERIFY2(row >= 0, qPrintable(QString::number(number)));
    QListWidgetItem *item = from->item(row);
    // Without scrolling, a row far down the list would lie outside the viewport and the click
    // would miss it.
    from->scrollToItem(item);
    QTest::mouseClick(from->viewport(), Qt::LeftButton, Qt::NoModifier, from->visualItemRect(item).center());
    // The buttons are found by object name, so renaming them in the picker breaks this lookup.
    auto *button = picker->findChild<QToolButton *>(include ? QStringLiteral("btnInclude") : QStringLiteral("btnExclude"));
    // The button must be enabled once a row is selected; a click on a disabled one would do
    // nothing and blur the cause of a later failure.
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Before any level, every symbol of the guitar symbol list is available with its display
// text, none included.
void TstZGuiSymLevelEditor::everySymbolIsOffered()
{
    TSelectAvailable *picker = mEditor->symbolSelector();
    QCOMPARE(picker->availableTitle(), QStringLiteral("Available Chord Symbols"));
    QCOMPARE(picker->selectedTitle(), QStringLiteral("Included Chord Symbols"));
    const TGuitarSymbolData &symbols = TGuitarSymbolData::instance();
    QCOMPARE(picker->availableList()->count(), int(symbols.size()));
    QCOMPARE(picker->includedList()->count(), 0);
    for (const TGuitarSymbol *symbol : symbols) {
        const int row = picker->availableList()->rowOfValue(symbol->number);
        QVERIFY(row >= 0);
        QCOMPARE(picker->availableList()->item(row)->text(), symbol->description);
    }
    QCOMPARE(mEditor->tabText(0), QStringLiteral("Custom Level"));
}

void TstZGuiSymLevelEditor::roundTrip_data()
{
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QList<int>>("included");
    QTest::addColumn<QList<int>>("excluded");
    QTest::addColumn<QList<int>>("saved");
    QTest::addColumn<QString>("check");

    const QString tooFew = QStringLiteral("You must select at least two symbols!");
    QTest::newRow("shown and saved unchanged") << QList<int>{1, 2, 3} << QList<int>{} << QList<int>{}
                                               << QList<int>{1, 2, 3} << "";
    QTest::newRow("barre chords added") << QList<int>{1} << QList<int>{23, 30} << QList<int>{}
                                        << QList<int>{1, 23, 30} << "";
    QTest::newRow("one taken out") << QList<int>{6, 7, 8} << QList<int>{} << QList<int>{7} << QList<int>{6, 8} << "";
    // Taking 6 out of {6, 7} leaves {7}. Saving still goes through, and only the level's check
    // then reports too few symbols.
    QTest::newRow("down to one") << QList<int>{6, 7} << QList<int>{} << QList<int>{6} << QList<int>{7} << tooFew;
    QTest::newRow("from none") << QList<int>{} << QList<int>{34, 41} << QList<int>{} << QList<int>{34, 41} << "";
}

// The level's symbols come up included; what the buttons move is saved back in the
// included list's order, marked as changed, and the level's check judges it.
void TstZGuiSymLevelEditor::roundTrip()
{
    QFETCH(QList<int>, shown);
    QFETCH(QList<int>, included);
    QFETCH(QList<int>, excluded);
    QFETCH(QList<int>, saved);
    QFETCH(QString, check);

    TZGuiSymLevel level;
    level.symbols = shown;
    // The drill gets a pointer to the local level, so saveLevel writes into the very object
    // examined below.
    mDrill.setSingleLevel(&level, {});
    mEditor->init(&mDrill);
    QCOMPARE(mEditor->level(), &level);
    mEditor->showLevel();
    mEditor->show();
    // The clicks in move() need a visible, laid out window.
    QVERIFY(QTest::qWaitForWindowExposed(mEditor.get()));
    TSelectAvailable *picker = mEditor->symbolSelector();
    QCOMPARE(sorted(picker->selectedValues()), sorted(shown));
    // Each symbol belongs to one of the two lists, so their counts add up to the whole symbol
    // list.
    QCOMPARE(picker->availableList()->count() + picker->includedList()->count(),
             int(TGuitarSymbolData::instance().size()));

    for (const int number : included)
        move(number, true);
    for (const int number : excluded)
        move(number, false);
    if (QTest::currentTestFailed())
        return;
    mEditor->saveLevel();
    // The order must match exactly here; the next line compares sorted copies, because the data
    // row fixes only which symbols are saved.
    QCOMPARE(level.symbols, picker->selectedValues());
    QCOMPARE(sorted(level.symbols), sorted(saved));
    // Expected to be true as soon as one symbol was moved; the row that moves none must leave the
    // mark unset.
    QCOMPARE(level.childrenModified, included.size() + excluded.size() > 0);
    QCOMPARE(level.check(), check);
}

void TstZGuiSymLevelEditor::minimumSizeFollowsTheDpi()
{
    // The editor from init was built at 96 dpi, so it is dropped and a new one made after the
    // change.
    mEditor.reset();
    setSimulatedDpi(144);
    TZGuiSymLevelEditor editor;
    // 144 dpi is 1.5 times 96, so in proportion this size corresponds to 500 by 200 at 96 dpi.
    QCOMPARE(editor.symbolSelector()->minimumSize(), QSize(750, 300));
}

QTEST_MAIN(TstZGuiSymLevelEditor)
#include "tst_z_guisym_level_editor.moc"
