/*
 * Drives a TZSymLevelEditor through its own radio buttons, lists and arrow buttons and checks what
 * ends up in the level and in the database. The editor does not get the level directly: a minimal
 * drill carries the level and the naming options, init hands over the drill, showLevel fills the
 * page and saveLevel writes the choice back. One drill serves all tests, while each data row gets
 * a new editor. The symbols offered come from the TSymbolData singleton, which one test extends
 * for a moment.
 */
#include "content/reference/symbol.h"
#include "core/task_result.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "topics/drill/drill.h"
#include "topics/level_editor/select_available.h"
#include "topics/z_sym/z_sym_level.h"
#include "topics/z_sym/z_sym_level_editor.h"
#include "widget/value/list_widget.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <memory>

// The musical symbols level editor offscreen: a level shown, the category filter keeping
// the chosen symbols, symbols moved with the picker's buttons, saved and stored.
namespace {

// A drill that can be constructed and asks nothing. The editor needs a TDrill only for its level
// and options.
class TLevelOnlyDrill : public TDrill
{
public:
    TLevelOnlyDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

// Sorts its own copy, so the caller's list keeps its order.
QList<int> sorted(QList<int> values)
{
    std::sort(values.begin(), values.end());
    return values;
}

// Reads the symbol numbers from the items' user data, not from their texts, and sorts them because
// the rows follow another order than the numbers.
QList<int> listValues(const TListWidget *list)
{
    QList<int> values;
    for (int row = 0; row < list->count(); ++row)
        values.append(list->item(row)->data(Qt::UserRole).toInt());
    return sorted(values);
}

} // namespace

class TstZSymLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void americanNames_data();
    void americanNames();

private:
    // Moves one symbol between the picker's two lists as a user would: select its row, then press
    // the button.
    void move(int number, bool include);
    void click(QRadioButton *button);

    TPackagedTestDatabase mDatabases{QStringLiteral("symeditor")};
    TLevelOnlyDrill mDrill;
    std::unique_ptr<TZSymLevelEditor> mEditor;
};

void TstZSymLevelEditor::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TSymbolData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZSymLevelEditor::init()
{
    mEditor = std::make_unique<TZSymLevelEditor>();
}

void TstZSymLevelEditor::cleanup()
{
    // The editor goes first, as init gave it a pointer to mDrill. The level was a local of the
    // test and no longer exists here, so the drill must let go of its pointer before the next row.
    mEditor.reset();
    mDrill.setSingleLevel(nullptr, {});
}

void TstZSymLevelEditor::move(int number, bool include)
{
    TSelectAvailable *picker = mEditor->symbolSelector();
    TListWidget *from = include ? picker->availableList() : picker->includedList();
    const int row = from->rowOfValue(number);
    // A failed check in a helper returns only from the helper. The test itself goes on, which is
    // why roundTrip asks currentTestFailed after its moves.
    QVERIFY2(row >= 0, qPrintable(QString::number(number)));
    QListWidgetItem *item = from->item(row);
    // An item scrolled out of view has its rectangle outside the viewport, and the click would
    // select nothing.
    from->scrollToItem(item);
    QTest::mouseClick(from->viewport(), Qt::LeftButton, Qt::NoModifier, from->visualItemRect(item).center());
    auto *button = picker->findChild<QToolButton *>(include ? QStringLiteral("btnInclude") : QStringLiteral("btnExclude"));
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

void TstZSymLevelEditor::click(QRadioButton *button)
{
    QVERIFY(button && button->isVisible());
    // Aimed at the indicator at the left edge, since the empty space after a short text does not
    // react.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
    QVERIFY(button->isChecked());
}

void TstZSymLevelEditor::roundTrip_data()
{
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QList<int>>("listed");
    QTest::addColumn<QList<int>>("included");
    QTest::addColumn<QList<int>>("excluded");
    QTest::addColumn<QList<int>>("saved");

    const QList<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // A filter of -1 leaves the category box alone, so all 15 symbols are spread over the two
    // lists.
    QTest::newRow("unchanged, all shown") << QList<int>{6, 7} << -1 << all << QList<int>{} << QList<int>{}
                                          << QList<int>{6, 7};
    // The chosen "Time and Tempo" symbol stays while the filter shows "Dynamics".
    QTest::newRow("dynamics keep the chosen pause") << QList<int>{8} << 1 << QList<int>{6, 7, 8} << QList<int>{7}
                                                    << QList<int>{} << QList<int>{7, 8};
    // Filter 5 lists 11, 12 and 13, and the chosen 2 stays beside them. 13 is moved in under the
    // filter and 2 is taken out after it is lifted: 2, 11, 12 becomes 11, 12, 13.
    QTest::newRow("flow of the music, one taken out") << QList<int>{11, 12, 2} << 5 << QList<int>{2, 11, 12, 13}
                                                      << QList<int>{13} << QList<int>{2} << QList<int>{11, 12, 13};
    QTest::newRow("emptied") << QList<int>{9} << -1 << all << QList<int>{} << QList<int>{9} << QList<int>{};
}

// The level's symbols come up chosen; a filter lists one category beside the chosen ones;
// what the buttons move survives the filter change, is saved into the level and stored in
// L_SYMBOL.
void TstZSymLevelEditor::roundTrip()
{
    QFETCH(QList<int>, shown);
    QFETCH(int, filter);
    QFETCH(QList<int>, listed);
    QFETCH(QList<int>, included);
    QFETCH(QList<int>, excluded);
    QFETCH(QList<int>, saved);

    TZSymLevel level;
    level.setSymbols(TSymbolData::instance().fromNums(shown));
    // The level must be in the drill before init and showLevel, which take it from there.
    mDrill.setSingleLevel(&level, {});
    mEditor->init(&mDrill);
    mEditor->showLevel();
    mEditor->show();
    QVERIFY(QTest::qWaitForWindowExposed(mEditor.get()));
    TSelectAvailable *picker = mEditor->symbolSelector();
    QCOMPARE(sorted(picker->selectedValues()), sorted(shown));
    QVERIFY(!mEditor->filterBox()->isEnabled());
    if (filter >= 0) {
        click(mEditor->filteredButton());
        QVERIFY(mEditor->filterBox()->isEnabled());
        mEditor->filterBox()->setCurrentIndex(filter);
    }
    // The two lists are joined without removing duplicates, so a symbol shown both as available
    // and as chosen would appear twice and fail.
    QCOMPARE(sorted(listValues(picker->availableList()) + listValues(picker->includedList())), listed);
    for (const int number : included)
        move(number, true);
    // Showing all again keeps what was moved.
    click(mEditor->allButton());
    QVERIFY(!mEditor->filterBox()->isEnabled());
    for (const int number : excluded)
        move(number, false);
    if (QTest::currentTestFailed())
        return;
    mEditor->saveLevel();
    QCOMPARE(sorted(TSymbolData::nums(level.symbols())), saved);
    // Only the emptied row expects a message from check; it is still written and read back below.
    QCOMPARE(level.check().isEmpty(), !saved.isEmpty());

    // The level's own row has to exist before its symbols are written. The database is opened
    // anew, so nothing from an earlier row is in it.
    const QSqlDatabase database = mDatabases.open({QStringLiteral("INSERT INTO Z_SYM (LEVEL_DEF_NUM) VALUES (1000001)")});
    QVERIFY(database.isOpen());
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, level, 1000001, QStringLiteral("Z_SYM"), result), qPrintable(result.fullMessage()));
    TZSymLevel read;
    QVERIFY2(readTestLevel(database, read, 1000001, 131, QStringLiteral("Z_SYM"), result),
             qPrintable(result.fullMessage()));
    QCOMPARE(sorted(TSymbolData::nums(read.symbols())), saved);
}

void TstZSymLevelEditor::americanNames_data()
{
    QTest::addColumn<bool>("american");
    QTest::addColumn<QString>("name");

    QTest::newRow("British") << false << QStringLiteral("Lasts a crotchet");
    QTest::newRow("American") << true << QStringLiteral("Lasts a quarter note");
}

// The list names a symbol by its right meaning, its duration tags in the names of the drill
// options after showLevel.
void TstZSymLevelEditor::americanNames()
{
    QFETCH(bool, american);
    QFETCH(QString, name);
    // Number 900 lies outside the packaged 1 to 15, so the row found later can only be this
    // symbol. It exists in memory alone.
    auto symbol = QSharedPointer<TSymbol>::create();
    symbol->number = 900;
    // The right meaning is the answer whose rating is 1. Both sit at index 0 here, so this text
    // becomes the symbol's name in the list.
    symbol->answers.at(0).setSource(QStringLiteral("Lasts a [[duration=4]]"), false);
    symbol->ratings = {1, 2, 2, 3, 3, 4, 4, 4};
    TSymbolList &all = TSymbolData::instance().symbols;
    all.append(symbol);
    TZSymLevel level;
    // Set before showLevel, when the tag is turned into a name: duration 4 reads "crotchet" or,
    // with rhythmUS, "quarter note".
    mDrill.options.rhythmUS = american;
    mDrill.setSingleLevel(&level, {});
    mEditor->init(&mDrill);
    mEditor->showLevel();
    const TListWidget *list = mEditor->symbolSelector()->availableList();
    const int row = list->rowOfValue(900);
    // Without a row the text stays empty and the comparison below fails, instead of a null item
    // being used.
    const QString shown = row >= 0 ? list->item(row)->text() : QString();
    // Taken out of the shared list before the first QCOMPARE, because a failing one returns at
    // once and would leave symbol 900 for the tests that follow.
    all.removeAll(symbol);
    QCOMPARE(shown, name);
    QCOMPARE(mEditor->tabText(0), QStringLiteral("Custom Level"));
    QCOMPARE(mEditor->filterBox()->count(), 7);
    // Index 1 is the entry that roundTrip chooses by number, so this also pins the order its data
    // rely on.
    QCOMPARE(mEditor->filterBox()->itemText(1), QStringLiteral("Dynamics"));
}

QTEST_MAIN(TstZSymLevelEditor)
#include "tst_z_sym_level_editor.moc"
