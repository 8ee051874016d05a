/*
 * Drives the instrument page of the level editor through its real widgets and compares what it
 * shows with what the level and the L_INSTRUMENT table hold afterwards. Before each test the
 * database is opened, the instrument catalogue is read from it and the page is registered with two
 * callbacks, one filling the page from a level and one writing the selection back. Most tests then
 * open the form on level 5, 6 or 7, operate the lists and buttons, and save. Saving has two stages
 * that are checked separately: the editor updates the level in memory, and the form writes it to
 * the database.
 */
#include "level_page_fixture.h"

#include "content/reference/instrument_data.h"
#include "topics/level_editor/level_editor_instrument.h"
#include "topics/level_instrument/level_instrument.h"
#include "widget/value/list_widget.h"

#include <QtTest/QTest>
#include <QtWidgets/QToolButton>

namespace {

TLevelEditTestTopic levelEditTopic;

// The instrument knowledge topic, whose levels keep their instruments in L_INSTRUMENT.
constexpr int InstrumentTopicNum = 142;
constexpr int Violin = 1;
constexpr int Voice = 13;
constexpr int Harpsichord = 30;
constexpr int Piano = 33;

using TInstrumentPageLevel = TBlockLevel<TLevelInstrument, InstrumentTopicNum>;

using TInstrumentPageEditor = TLevelPageEditor<TLevelEditorInstrument, TInstrumentPageLevel>;

// The topic offers every instrument but the voice. Level 5 asks the piano (keyboard and
// percussion) and the violin (strings); level 6 the violin and the voice; level 7 nothing.
const QStringList levelRows{
    QStringLiteral("INSERT INTO L_INSTRUMENT VALUES (5, 33)"),
    QStringLiteral("INSERT INTO L_INSTRUMENT VALUES (5, 1)"),
    QStringLiteral("INSERT INTO L_INSTRUMENT VALUES (6, 13)"),
    QStringLiteral("INSERT INTO L_INSTRUMENT VALUES (6, 1)"),
};

// Filters a copy, so the shared catalogue still knows the voice and level 6 can load it. The
// catalogue must have been read before this is called.
TInstrumentList offeredInstruments()
{
    TInstrumentList offered = TInstrumentData::instance().instruments;
    offered.removeIf([](const QSharedPointer<TInstrument> &instrument) { return instrument->number == Voice; });
    return offered;
}

// Keeps the row order, so comparing the result checks sorting as well as content.
QList<int> values(const TListWidget *list)
{
    QList<int> result;
    for (int row = 0; row < list->count(); ++row)
        result.append(list->rowValue(row));
    return result;
}

} // namespace

class TstLevelEditorInstrument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init and cleanup around every test function and every data row, so no test sees
    // changes made by another.
    void init();
    void cleanup();

    void hostedLevelIsShownAndStoredUnchanged();
    void firstFamilyShown_data();
    void firstFamilyShown();
    void instrumentOfTwoFamilies();
    void excludingElsewhereKeepsTheFamily();
    void unofferedSelectionStaysUntilExcluded();
    void nothingOffered();

private:
    // The cast is unchecked: it holds only while the form is open on a level served by the page
    // registered in init. The helpers below depend on it too.
    TInstrumentPageEditor *editor() const { return static_cast<TInstrumentPageEditor *>(mFixture.form->editor()); }
    // Finds the widget by object name and returns null if none matches, so renaming a widget in
    // the page breaks these tests.
    TListWidget *list(const char *name) const { return editor()->page->findChild<TListWidget *>(QLatin1String(name)); }
    QToolButton *button(const char *name) const { return editor()->page->findChild<QToolButton *>(QLatin1String(name)); }
    TInstrumentPageLevel *level() const { return static_cast<TInstrumentPageLevel *>(mFixture.drill->currentLevel()); }
    void showFamily(const QString &name) const;

    TLevelPageFixture mFixture{QStringLiteral("dev_ln_instrument_page")};
};

void TstLevelEditorInstrument::init()
{
    QVERIFY(mFixture.openDatabase(levelRows));
    TTaskResult result;
    // Needs the open database, and must precede any openForm because the fill callback takes its
    // offer from this catalogue.
    QVERIFY2(TInstrumentData::instance().readDB(result, mFixture.database), qPrintable(result.fullMessage()));
    usePage<TLevelEditorInstrument, TInstrumentPageLevel>(
        levelEditTopic,
        [](TLevelEditorInstrument *page, const TInstrumentPageLevel &level, int) {
            // Evaluated each time a page is filled, not at registration.
            page->setInstruments(offeredInstruments(), level.block.instruments);
        },
        [](TLevelEditorInstrument *page, TInstrumentPageLevel &level) { page->selectedInstruments(level.block.instruments); });
}

void TstLevelEditorInstrument::cleanup()
{
    mFixture.close();
    // The topic object outlives the single test, so the registration has to be undone before init
    // makes it again.
    removePage(levelEditTopic);
}

// An unknown name falls back to the first row, which the text comparison catches. A failure here
// returns only from this helper; the calling test runs on but is reported as failed.
void TstLevelEditorInstrument::showFamily(const QString &name) const
{
    TListWidget *families = list("groupList");
    families->setCurrentRow(families->rowOfTextOrFirst(name));
    QCOMPARE(families->currentItem()->text(), name);
}

void TstLevelEditorInstrument::hostedLevelIsShownAndStoredUnchanged()
{
    // Sorted by number, so the snapshot does not depend on the order in which rows are rewritten
    // on saving.
    const QString sql = QStringLiteral("select INSTRUMENT_NUM from L_INSTRUMENT where LEVEL_DEF_NUM = 5 order by 1");
    const QStringList stored = mFixture.rows(sql);
    QVERIFY(mFixture.openForm(5));
    // Families by number, those without an offered instrument left out (the voice's).
    QStringList families;
    for (int row = 0; row < list("groupList")->count(); ++row)
        families.append(list("groupList")->item(row)->text());
    QCOMPARE(families, (QStringList{"Strings", "Woodwind", "Brass", "Percussion", "Keyboard"}));
    // By name, not by number: Piano (33) comes before Violin (1).
    QCOMPARE(values(list("includedList")), (QList<int>{Piano, Violin}));
    // The piano's first family, Percussion, comes later in the list than the violin's.
    QCOMPARE(list("groupList")->currentItem()->text(), QStringLiteral("Strings"));
    QVERIFY(list("availableList")->rowOfValue(Violin) < 0);
    QVERIFY(list("availableList")->rowOfValue(Harpsichord) >= 0);

    editor()->saveLevel();
    QCOMPARE(level()->block.instruments.numbers(), (QList<int>{Piano, Violin}));
    QVERIFY(mFixture.form->checkAndSave());
    QCOMPARE(mFixture.rows(sql), stored);
}

void TstLevelEditorInstrument::firstFamilyShown_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QList<int>>("saved");

    // Level 6 comes back sorted by name.
    QTest::newRow("first family holding a selected instrument") << 5 << "Strings" << QList<int>{Piano, Violin};
    // The voice's family is not listed, so the violin decides.
    QTest::newRow("violin before voice") << 6 << "Strings" << QList<int>{Violin, Voice};
    QTest::newRow("nothing selected: first family") << 7 << "Strings" << QList<int>{};
}

void TstLevelEditorInstrument::firstFamilyShown()
{
    QFETCH(int, levelNum);
    QFETCH(QString, family);
    QFETCH(QList<int>, saved);

    QVERIFY(mFixture.openForm(levelNum));
    QCOMPARE(list("groupList")->currentItem()->text(), family);
    // The first available instrument is current even when nothing is selected.
    QCOMPARE(list("availableList")->currentRow(), 0);
    editor()->saveLevel();
    QCOMPARE(level()->block.instruments.numbers(), saved);
}

void TstLevelEditorInstrument::instrumentOfTwoFamilies()
{
    QVERIFY(mFixture.openForm(7));
    showFamily(QStringLiteral("Percussion"));
    QVERIFY(list("availableList")->rowOfValue(Piano) >= 0);
    showFamily(QStringLiteral("Keyboard"));
    list("availableList")->setCurrentRow(list("availableList")->rowOfValue(Piano));
    QTest::mouseClick(button("btnInclude"), Qt::LeftButton);
    QCOMPARE(values(list("includedList")), QList<int>{Piano});
    // The instrument just included becomes current, so the Exclude click further down needs no
    // selection first.
    QCOMPARE(list("includedList")->currentRow(), 0);
    QVERIFY(list("availableList")->rowOfValue(Piano) < 0);
    showFamily(QStringLiteral("Percussion"));
    // Including it under Keyboard removes it from its other family as well.
    QVERIFY(list("availableList")->rowOfValue(Piano) < 0);
    // Excluded again, it is available in both families.
    QTest::mouseClick(button("btnExclude"), Qt::LeftButton);
    QVERIFY(list("availableList")->rowOfValue(Piano) >= 0);
    QVERIFY(!button("btnExclude")->isEnabled());
}

void TstLevelEditorInstrument::excludingElsewhereKeepsTheFamily()
{
    QVERIFY(mFixture.openForm(5));
    list("includedList")->setCurrentRow(list("includedList")->rowOfValue(Piano));
    QTest::mouseClick(button("btnExclude"), Qt::LeftButton);
    QCOMPARE(list("groupList")->currentItem()->text(), QStringLiteral("Strings"));
    // The piano is available again, but not under Strings, the family still on display.
    QVERIFY(list("availableList")->rowOfValue(Piano) < 0);
    QCOMPARE(values(list("includedList")), QList<int>{Violin});
    editor()->saveLevel();
    QCOMPARE(level()->block.instruments.numbers(), QList<int>{Violin});
}

void TstLevelEditorInstrument::unofferedSelectionStaysUntilExcluded()
{
    QVERIFY(mFixture.openForm(6));
    mFixture.form->show();
    // The clicks below go to positions inside the list, so the window must be laid out and on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(mFixture.form.get()));
    QCOMPARE(values(list("includedList")), (QList<int>{Violin, Voice}));
    TListWidget *included = list("includedList");
    // visualItemRect gives viewport coordinates, hence the events are sent to the viewport and not
    // to the list itself.
    const QPoint at = included->visualItemRect(included->item(included->rowOfValue(Voice))).center();
    QTest::mouseClick(included->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(included->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(values(list("includedList")), QList<int>{Violin});
    // No family offers the voice, so it cannot come back.
    for (int row = 0; row < list("groupList")->count(); ++row) {
        list("groupList")->setCurrentRow(row);
        QVERIFY(list("availableList")->rowOfValue(Voice) < 0);
    }
    // No saveLevel call here: the form's own save has to collect the page's selection.
    QVERIFY(mFixture.form->checkAndSave());
    QCOMPARE(mFixture.rows(QStringLiteral("select INSTRUMENT_NUM from L_INSTRUMENT where LEVEL_DEF_NUM = 6")),
             QStringList{"1"});
}

void TstLevelEditorInstrument::nothingOffered()
{
    // A bare page without form or level; init has still loaded the catalogue used below.
    TLevelEditorInstrument page;
    page.setInstruments({}, {});
    QCOMPARE(page.findChild<TListWidget *>("groupList")->count(), 0);
    QCOMPARE(page.findChild<TListWidget *>("availableList")->count(), 0);
    QVERIFY(!page.findChild<QToolButton *>("btnInclude")->isEnabled());
    QVERIFY(!page.findChild<QToolButton *>("btnExclude")->isEnabled());
    // Starts with the piano in it, so an empty result proves that the page replaces the list's
    // content instead of adding to it.
    TInstrumentList saved{TInstrumentData::instance().instruments.findByNum(Piano)};
    page.selectedInstruments(saved);
    QVERIFY(saved.isEmpty());
}

// Creates the application object that widgets require before the tests run.
QTEST_MAIN(TstLevelEditorInstrument)
#include "tst_level_editor_instrument.moc"
