// The class topics page over the fixture classes on copies of the packaged database: the
// defaults of a class without rows, the stored rows shown, each edit written at once and
// only as a change, the retry switch, all and none, the syllabus change with its copyright,
// failed writes that keep the form open and the syllabus where it was, a class number
// without a class, and a user below an assistant.

#include "class_topics_fixture.h"
#include "packaged_test_database.h"

#include "content/topics/class_list.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "forms/admin/pages/class_topics_page.h"
#include "screenshot_suffix.h"
#include "widget/controls/check_box_table.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <functional>
#include <memory>

namespace F = ClassTopicsFixture;
using Page = TClassTopicsPage;

namespace {

// Looks the text up in the page's own translation context, so an expected text equals the shown
// one with or without a translator installed.
QString pageText(const char *source)
{
    return QCoreApplication::translate("TClassTopicsPage", source);
}

// The name is the control's object name, searched through all descendants. A name or type that
// doesn't fit gives null and a warning that names it.
template<typename T>
T *child(const QWidget &page, const char *name)
{
    T *found = page.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qWarning("no child %s", name);
    return found;
}

TCheckBoxTable *table(const Page &page)
{
    return child<TCheckBoxTable>(page, "topics");
}

// Finds the row by the topic number that column 0 carries, so the tests don't depend on the order
// of the topics. The tests take a negative result for a topic that isn't listed.
int topicRow(const Page &page, int topicNum)
{
    return table(page)->rowOfValue(topicNum);
}

// Sorted by topic number, since the result is compared with fixed lists: topic 111 comes before
// 114 whatever the order of writing.
QString topicSql(int classNum)
{
    return QStringLiteral("SELECT TOPIC_NUM, TOPIC_ACTIVE, NUMRETRIES FROM G_CLASSTOPIC WHERE CLASS_NUM = %1 ORDER BY 1")
        .arg(classNum);
}

// Sorted by topic and then syllabus, because a class can hold one level of the same topic for each
// of several syllabi.
QString levelSql(int classNum)
{
    return QStringLiteral("SELECT TOPIC_NUM, SYLLABUS_NUM, LEVEL_DEF_NUM FROM G_CLASSLEVELS WHERE CLASS_NUM = %1 "
                          "ORDER BY 1, 2")
        .arg(classNum);
}

// Builds an expected record in the form read() returns, the columns joined by bars: row(114, 0, 1)
// gives "114|0|1".
QString row(int a, int b, int c)
{
    return QStringLiteral("%1|%2|%3").arg(a).arg(b).arg(c);
}

// Opens the cell's editor as a user's click does, lets edit change it and commits it with
// Enter; false when no editor of the kind opened.
template<typename Editor>
bool editCell(Page &page, int row, int column, const std::function<void(Editor *)> &edit)
{
    TCheckBoxTable *topics = table(page);
    const QModelIndex index = topics->model()->index(row, column);
    // Making the cell current opens its editor, as the table's edit triggers say.
    topics->setCurrentCell(row, column);
    // A cell that is already current gets no change of cell and so no editor; this happens when a
    // test edits the same cell twice.
    if (!topics->indexWidget(index))
        topics->editItem(topics->item(row, column));
    // The cast gives null both when no editor is open and when it is of another kind, for instance
    // a spin box where a combo box is asked for.
    auto *editor = qobject_cast<Editor *>(topics->indexWidget(index));
    if (!editor)
        return false;
    edit(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    // Qt's item delegates queue the commit that Enter asks for, so without this turn of the event
    // loop the cell would still hold its old value.
    QCoreApplication::processEvents();
    // True says that the edit was made, not that it was stored: failedStoreKeepsTheSyllabus() gets
    // true for a level whose write was refused.
    return true;
}

// Column 2 holds the level. The combo box is set by value, and levelNum 0 picks the not-selected
// entry.
bool chooseLevel(Page &page, int topicNum, int levelNum)
{
    return editCell<TComboBox>(page, topicRow(page, topicNum), 2,
                               [levelNum](TComboBox *combo) { combo->setCurrentIndex(combo->indexOfValue(levelNum)); });
}

// QComboBox signals only a real change of index, so choosing the syllabus that is already shown
// does nothing. The page opens on syllabus 47, so tests that need the fixture's levels call this
// first.
void chooseSyllabus(Page &page, int syllabusNum)
{
    auto *combo = child<TComboBox>(page, "comboSyllabus");
    combo->setCurrentIndex(combo->indexOfValue(syllabusNum));
}

} // namespace

// Every test works on its own database, opened in init(), and on its own session. The pages are
// locals of the test functions and use the session through a plain pointer, so the session is
// released in cleanup(), when they are gone. Tests change data through the page and check it with
// read(), which asks the database itself and not the class list in memory.
class TstClassTopicsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void classWithoutRowsShowsDefaults();
    void storedRowsAreShown();
    void editsWriteOnlyChanges_data();
    void editsWriteOnlyChanges();
    void retrySwitchEnablesRetriesOnly();
    void noneAndAll();
    void syllabusChangeRedrawsLevels();
    void failedStoreKeepsTheFormOpen();
    void failedStoreKeepsTheSyllabus();
    void unknownClassShowsAnEmptyDisabledPage();
    void graderChangesNothing();
    void screenshotOfClassTopics();

private:
    std::unique_ptr<Page> openPage(int classNum, TUserAccessLevel access = TUserAccessLevel::Assistant);
    // Bypasses the session's class list, so an edit that the page only keeps in memory doesn't
    // show up here.
    QStringList read(const QString &sql) const { return TPackagedTestDatabase::rows(mDatabase, sql); }
    void failWrites(bool fail);

    TPackagedTestDatabase mDatabases{QStringLiteral("class-topics")};
    QSqlDatabase mDatabase;
    // Held by the fixture and not by openPage(), because the page returned there goes on using it.
    std::unique_ptr<TAppSession> mSession;
};

void TstClassTopicsPage::initTestCase()
{
    // The settings are shared by the whole process and must be in place before the first sign-in;
    // false selects the local database.
    F::useSettings(false);
}

void TstClassTopicsPage::init()
{
    // The rows include the triggers that refuse writes. Their switch table starts empty, so writes
    // succeed until failWrites(true).
    mDatabase = mDatabases.open(F::rows());
    QVERIFY(mDatabase.isOpen());
    // Messages are answered from the queue from here on, so a test that expects an error must
    // enqueue its answer before the step that raises it.
    TScriptedAnswers::startQueue();
}

void TstClassTopicsPage::cleanup()
{
    // QtTest counts a failure in cleanup() against the test that has just run, so a wrong number
    // of messages fails the right test.
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    TScriptedAnswers::clear();
    mSession.reset();
}

// Signs in, then builds and shows the bare page without the form around it. Null, with the reason
// as a warning, when the sign-in fails, so callers verify the result before using it.
std::unique_ptr<Page> TstClassTopicsPage::openPage(int classNum, TUserAccessLevel access)
{
    QString error;
    mSession = F::signIn(mDatabase, access, &error);
    if (!mSession) {
        qWarning("%s", qPrintable(error));
        return nullptr;
    }
    // 13 is the form number, the same that createForm() gets and formId() returns in
    // classWithoutRowsShowsDefaults().
    auto page = std::make_unique<Page>(13, mSession.get(), nullptr, classNum);
    page->resize(660, 600);
    page->show();
    return page;
}

// One row in TL_FAIL_WRITES makes the triggers refuse inserts, updates and deletes on the three
// class tables. The switch table has no such trigger itself, so the DELETE that ends the failures
// goes through.
void TstClassTopicsPage::failWrites(bool fail)
{
    QVERIFY(TPackagedTestDatabase::run(mDatabase, fail ? QStringLiteral("INSERT INTO TL_FAIL_WRITES VALUES (1)")
                                                       : QStringLiteral("DELETE FROM TL_FAIL_WRITES")));
}

void TstClassTopicsPage::classWithoutRowsShowsDefaults()
{
    QString error;
    mSession = F::signIn(mDatabase, TUserAccessLevel::Assistant, &error);
    QVERIFY2(mSession, qPrintable(error));
    TAdminForm *made = Page::createForm(13, mSession.get(), nullptr, F::PlainClass);
    std::unique_ptr<TAdminForm> form(made);
    auto *generic = qobject_cast<TAdminFormGeneric *>(made);
    QVERIFY(generic);
    auto *page = qobject_cast<Page *>(generic->page());
    QVERIFY(page);
    QCOMPARE(generic->formId(), 13);
    QCOMPARE(page->windowTitle(), pageText("Active Topics - %1").arg(QStringLiteral("Plain")));
    QCOMPARE(child<QLabel>(*generic, "windowCaption")->text(), page->windowTitle());
    QCOMPARE(page->helpUrl(), QStringLiteral("/admin/class_topics.html"));
    QVERIFY(generic->windowFlags().testFlag(Qt::WindowCloseButtonHint));

    TCheckBoxTable *topics = table(*page);
    const TIntTextList topicPairs = mSession->topicManager()->allTopics().values(false);
    // Keeps the loop below from passing on an empty list of topics.
    QVERIFY(topicPairs.size() > 2);
    QCOMPARE(topics->rowCount(), int(topicPairs.size()));
    // Row n is compared with the manager's pair n, so the order counts too. A class without rows
    // has each topic active with one retry and no level, and its retry cell is enabled because the
    // class's retry switch is on as well.
    for (int row = 0; row < topics->rowCount(); ++row) {
        QCOMPARE(topics->cellValue(row, 0), topicPairs.at(row).value);
        QCOMPARE(topics->item(row, 0)->text(), topicPairs.at(row).text);
        QVERIFY(topics->isCellChecked(row, 0));
        QCOMPARE(topics->item(row, 1)->text(), QStringLiteral("1"));
        QCOMPARE(topics->item(row, 2)->text(), pageText("--- Not selected ---"));
        QVERIFY(topics->item(row, 1)->flags().testFlag(Qt::ItemIsEnabled));
    }
    // The syllabus chosen at opening sets no copyright.
    QCOMPARE(child<TComboBox>(*page, "comboSyllabus")->currentValue(), 47);
    QCOMPARE(generic->copyright(), QString());

    // Closing without edits stores nothing: the defaults have no rows.
    QVERIFY(generic->close());
    QCOMPARE(read(topicSql(F::PlainClass)), QStringList());
    QCOMPARE(read(levelSql(F::PlainClass)), QStringList());
}

void TstClassTopicsPage::storedRowsAreShown()
{
    const auto page = openPage(F::SetClass);
    QVERIFY(page);
    // The stored level belongs to this syllabus, and the level column shows levels of the chosen
    // syllabus only.
    chooseSyllabus(*page, F::OwnSyllabus);
    TCheckBoxTable *topics = table(*page);
    const int interval = topicRow(*page, F::IntervalTopic);
    const int inactive = topicRow(*page, F::InactiveTopic);
    QVERIFY(interval >= 0 && inactive >= 0);
    QCOMPARE(topics->item(interval, 1)->text(), QStringLiteral("3"));
    QCOMPARE(topics->item(interval, 2)->text(), QStringLiteral("Middle"));
    // The stored row 111|0|1 unticks the topic, and an unticked topic has both its retry cell and
    // its level cell disabled.
    QVERIFY(!topics->isCellChecked(inactive, 0));
    QVERIFY(!topics->item(inactive, 1)->flags().testFlag(Qt::ItemIsEnabled));
    QVERIFY(!topics->item(inactive, 2)->flags().testFlag(Qt::ItemIsEnabled));

    // The level editor lists the topic's levels after the not-selected entry, the class's
    // level chosen.
    topics->setCurrentCell(interval, 2);
    auto *editor = qobject_cast<TComboBox *>(topics->indexWidget(topics->model()->index(interval, 2)));
    QVERIFY(editor);
    QStringList texts;
    for (int index = 0; index < editor->count(); ++index)
        texts << editor->itemText(index);
    // The levels come in the order of their sequence numbers 1 to 3. "Second one", a level of the
    // same topic in the other syllabus, must not be among them.
    QCOMPARE(texts, (QStringList{pageText("--- Not selected ---"), QStringLiteral("First"), QStringLiteral("Middle"),
                                 QStringLiteral("Last")}));
    QCOMPARE(editor->currentValue(), F::MiddleLevel);
}

// ClearLevel and ClearMissingLevel make the same edit, choosing the not-selected entry. They
// differ in the class it is made on: one with a level row and one without.
enum class Edit { Untick, Retries, Level, ClearLevel, ClearMissingLevel };
// The data columns hold their values through Qt's meta-type system, which has to know the enum.
Q_DECLARE_METATYPE(Edit)

void TstClassTopicsPage::editsWriteOnlyChanges_data()
{
    // Each data row gives a class, one edit of the interval topic, and the full content expected
    // afterwards in the class's topic and level tables, so a stray row for another topic fails as
    // well.
    QTest::addColumn<int>("classNum");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QStringList>("topicRows");
    QTest::addColumn<QStringList>("levelRows");

    // What the fixture stores for the configured class, 111|0|1 and 114|1|3. Edits of a level must
    // leave both rows alone.
    const QStringList setTopics{row(F::InactiveTopic, 0, 1), row(F::IntervalTopic, 1, 3)};
    const QStringList setLevels{row(F::IntervalTopic, F::OwnSyllabus, F::MiddleLevel)};
    // The new row is 114|0|1: the retries take their default of one, and the other topics, still
    // at their defaults, get no row.
    QTest::newRow("unticking a topic without a row makes one")
        << int(F::PlainClass) << Edit::Untick << QStringList{row(F::IntervalTopic, 0, 1)} << QStringList();
    // Only the active flag changes, from 114|1|3 to 114|0|3, and the level row stays although its
    // cell is now disabled.
    QTest::newRow("unticking a topic with a row keeps its retries")
        << int(F::SetClass) << Edit::Untick << QStringList{row(F::InactiveTopic, 0, 1), row(F::IntervalTopic, 0, 3)}
        << setLevels;
    QTest::newRow("retries of a topic without a row")
        << int(F::PlainClass) << Edit::Retries << QStringList{row(F::IntervalTopic, 1, 5)} << QStringList();
    // A level has its own table, so choosing one makes no topic row.
    QTest::newRow("a level for a topic without one")
        << int(F::PlainClass) << Edit::Level << QStringList()
        << QStringList{row(F::IntervalTopic, F::OwnSyllabus, F::LastLevel)};
    // The level row is changed from 1000502 to 1000503; a second row for the same topic and
    // syllabus would fail the comparison.
    QTest::newRow("another level") << int(F::SetClass) << Edit::Level << setTopics
                                   << QStringList{row(F::IntervalTopic, F::OwnSyllabus, F::LastLevel)};
    QTest::newRow("not selected removes the level") << int(F::SetClass) << Edit::ClearLevel << setTopics
                                                    << QStringList();
    QTest::newRow("not selected without a level stores nothing")
        << int(F::PlainClass) << Edit::ClearMissingLevel << QStringList() << QStringList();
}

void TstClassTopicsPage::editsWriteOnlyChanges()
{
    QFETCH(int, classNum);
    QFETCH(Edit, edit);
    QFETCH(QStringList, topicRows);
    QFETCH(QStringList, levelRows);

    const auto page = openPage(classNum);
    QVERIFY(page);
    chooseSyllabus(*page, F::OwnSyllabus);
    TCheckBoxTable *topics = table(*page);
    const int interval = topicRow(*page, F::IntervalTopic);
    switch (edit) {
    case Edit::Untick:
        // Changes the item directly, with no editor involved; the page takes it up as an edit and
        // stores it before the call returns.
        topics->item(interval, 0)->setCheckState(Qt::Unchecked);
        // The row's other cells follow at once.
        QVERIFY(!topics->item(interval, 1)->flags().testFlag(Qt::ItemIsEnabled));
        QVERIFY(!topics->item(interval, 2)->flags().testFlag(Qt::ItemIsEnabled));
        break;
    case Edit::Retries:
        // A QCOMPARE that fails in here leaves only the lambda, before the value is set, but still
        // fails the test. The new value 5 lies within the range of 0 to 100.
        QVERIFY(editCell<QSpinBox>(*page, interval, 1, [](QSpinBox *spin) {
            QCOMPARE(spin->maximum(), 100);
            QCOMPARE(spin->minimum(), 0);
            spin->setValue(5);
        }));
        break;
    case Edit::Level:
        QVERIFY(chooseLevel(*page, F::IntervalTopic, F::LastLevel));
        QCOMPARE(topics->item(interval, 2)->text(), QStringLiteral("Last"));
        break;
    case Edit::ClearLevel:
    case Edit::ClearMissingLevel:
        // Level 0 is the not-selected entry.
        QVERIFY(chooseLevel(*page, F::IntervalTopic, 0));
        QCOMPARE(topics->item(interval, 2)->text(), pageText("--- Not selected ---"));
        break;
    }
    // Written at once, before any close.
    QCOMPARE(read(topicSql(classNum)), topicRows);
    QCOMPARE(read(levelSql(classNum)), levelRows);
    // Closing writes nothing further.
    QVERIFY(page->scrapePage());
    QCOMPARE(read(topicSql(classNum)), topicRows);
    QCOMPARE(read(levelSql(classNum)), levelRows);
    // Shown again from what was stored.
    QVERIFY(mSession->reloadClasses(true));
    const auto reread = std::make_unique<Page>(13, mSession.get(), nullptr, classNum);
    chooseSyllabus(*reread, F::OwnSyllabus);
    // The row number found on the first page holds for the second too, since both list the same
    // topics in the same order. The first page's cells serve as the expected values.
    QCOMPARE(table(*reread)->item(interval, 1)->text(), topics->item(interval, 1)->text());
    QCOMPARE(table(*reread)->item(interval, 2)->text(), topics->item(interval, 2)->text());
    QCOMPARE(table(*reread)->isCellChecked(interval, 0), topics->isCellChecked(interval, 0));
}

// The switch governs the retry column alone. It is kept in the class record when clicked and
// written with the next store.
void TstClassTopicsPage::retrySwitchEnablesRetriesOnly()
{
    const auto page = openPage(F::SetClass);
    QVERIFY(page);
    TCheckBoxTable *topics = table(*page);
    auto *retry = child<QCheckBox>(*page, "retry_wrong");
    QVERIFY(retry->isChecked());
    const int interval = topicRow(*page, F::IntervalTopic);
    const int inactive = topicRow(*page, F::InactiveTopic);

    QTest::mouseClick(retry, Qt::LeftButton);
    QVERIFY(!retry->isChecked());
    // With the switch off the retry cell is disabled in every row, for active and inactive topics
    // alike.
    for (int row = 0; row < topics->rowCount(); ++row)
        QVERIFY(!topics->item(row, 1)->flags().testFlag(Qt::ItemIsEnabled));
    QVERIFY(topics->item(interval, 2)->flags().testFlag(Qt::ItemIsEnabled));
    // Stored by the next store, not by the click.
    const QString stored = QStringLiteral("SELECT RETRYWRONG FROM G_CLASS WHERE CLASS_NUM = %1").arg(F::SetClass);
    QCOMPARE(read(stored), QStringList{QStringLiteral("1")});

    QTest::mouseClick(retry, Qt::LeftButton);
    // An enabled retry cell needs both the switch on and the topic active: the interval topic's
    // comes back, the inactive topic's doesn't.
    QVERIFY(topics->item(interval, 1)->flags().testFlag(Qt::ItemIsEnabled));
    QVERIFY(!topics->item(inactive, 1)->flags().testFlag(Qt::ItemIsEnabled));
    // The third click leaves the switch off. After two it would be back at the stored 1, and the
    // store below would have no change to show.
    QTest::mouseClick(retry, Qt::LeftButton);
    QVERIFY(page->scrapePage());
    QCOMPARE(read(stored), QStringList{QStringLiteral("0")});
    // Switching retries off leaves the stored numbers alone: the interval topic still has its 3.
    QCOMPARE(read(topicSql(F::SetClass)), (QStringList{row(F::InactiveTopic, 0, 1), row(F::IntervalTopic, 1, 3)}));
}

void TstClassTopicsPage::noneAndAll()
{
    const auto page = openPage(F::PlainClass);
    QVERIFY(page);
    TCheckBoxTable *topics = table(*page);
    // The class already has all topics active, so this must not count as a change that needs rows.
    QTest::mouseClick(child<QPushButton>(*page, "btnSelectAllTopics"), Qt::LeftButton);
    QVERIFY(page->scrapePage());
    // Every topic active with one retry: no rows.
    QCOMPARE(read(topicSql(F::PlainClass)), QStringList());

    QTest::mouseClick(child<QPushButton>(*page, "btnSelectNoneTopics"), Qt::LeftButton);
    for (int row = 0; row < topics->rowCount(); ++row) {
        QVERIFY(!topics->isCellChecked(row, 0));
        QVERIFY(!topics->item(row, 1)->flags().testFlag(Qt::ItemIsEnabled));
    }
    // Kept in the class record until the next store.
    QCOMPARE(read(topicSql(F::PlainClass)), QStringList());
    QVERIFY(page->scrapePage());
    const QString counts = QStringLiteral("SELECT COUNT(*), SUM(TOPIC_ACTIVE), MIN(NUMRETRIES), MAX(NUMRETRIES) FROM "
                                          "G_CLASSTOPIC WHERE CLASS_NUM = %1")
                               .arg(F::PlainClass);
    // One row for each listed topic, none active, each with one retry: n topics give "n|0|1|1".
    QCOMPARE(read(counts), QStringList{QStringLiteral("%1|0|1|1").arg(topics->rowCount())});

    QTest::mouseClick(child<QPushButton>(*page, "btnSelectAllTopics"), Qt::LeftButton);
    QVERIFY(page->scrapePage());
    // Rows that exist are updated and not removed, although they now equal the defaults, unlike
    // the first "all" above, which made none. Both places of %1 take the row count, so n topics
    // give "n|n|1|1".
    QCOMPARE(read(counts), QStringList{QStringLiteral("%1|%1|1|1").arg(topics->rowCount())});
}

void TstClassTopicsPage::syllabusChangeRedrawsLevels()
{
    const auto page = openPage(F::SetClass);
    QVERIFY(page);
    // Created after the page has opened, so it counts only the changes of syllabus made below.
    QSignalSpy copyright(page.get(), &TAdminPage::showCopyright);
    TCheckBoxTable *topics = table(*page);
    const int interval = topicRow(*page, F::IntervalTopic);
    chooseSyllabus(*page, F::OwnSyllabus);
    QCOMPARE(page->copyright(), QStringLiteral("Own copyright"));
    QCOMPARE(copyright.count(), 1);
    QCOMPARE(topics->item(interval, 2)->text(), QStringLiteral("Middle"));

    QVERIFY(chooseLevel(*page, F::IntervalTopic, F::FirstLevel));
    chooseSyllabus(*page, F::SecondSyllabus);
    QCOMPARE(page->copyright(), QStringLiteral("Second copyright"));
    QCOMPARE(page->chosenSyllabus()->syllabusNum, int(F::SecondSyllabus));
    // The class has no level for the second syllabus yet; the one chosen for the first must not
    // show here.
    QCOMPARE(topics->item(interval, 2)->text(), pageText("--- Not selected ---"));
    // Active flags and retries stay as they are.
    QCOMPARE(topics->item(interval, 1)->text(), QStringLiteral("3"));
    QVERIFY(!topics->isCellChecked(topicRow(*page, F::InactiveTopic), 0));

    QVERIFY(chooseLevel(*page, F::IntervalTopic, F::SecondLevel));
    // Levels are kept by topic and syllabus, so the choice in the second syllabus adds a row and
    // leaves the first syllabus's row as it was.
    QCOMPARE(read(levelSql(F::SetClass)), (QStringList{row(F::IntervalTopic, F::OwnSyllabus, F::FirstLevel),
                                                       row(F::IntervalTopic, F::SecondSyllabus, F::SecondLevel)}));
    chooseSyllabus(*page, F::OwnSyllabus);
    QCOMPARE(topics->item(interval, 2)->text(), QStringLiteral("First"));
}

// A refused write must lose neither the edit nor the form: the edit stays in the class record and
// is stored by the first close that succeeds.
void TstClassTopicsPage::failedStoreKeepsTheFormOpen()
{
    QString error;
    mSession = F::signIn(mDatabase, TUserAccessLevel::Assistant, &error);
    QVERIFY2(mSession, qPrintable(error));
    std::unique_ptr<TAdminForm> form(Page::createForm(13, mSession.get(), nullptr, F::PlainClass));
    auto *page = qobject_cast<Page *>(qobject_cast<TAdminFormGeneric *>(form.get())->page());
    form->show();
    const int interval = topicRow(*page, F::IntervalTopic);

    failWrites(true);
    const QString saveError = pageText("We couldn't save class details.");
    // Each failing store raises one message and uses up one answer, so the queue has to be filled
    // again before each step that fails.
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt, saveError});
    table(*page)->item(interval, 0)->setCheckState(Qt::Unchecked);
    // An empty queue proves that the tick was written at once and its error shown, before any
    // close.
    QCOMPARE(TScriptedAnswers::pending().size(), 0);
    // Closing tries again and stays open while the store fails.
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt, saveError});
    QVERIFY(!form->close());
    QVERIFY(form->isVisible());
    QCOMPARE(read(topicSql(F::PlainClass)), QStringList());

    failWrites(false);
    // The refused tick is still pending, so this close writes it without another edit.
    QVERIFY(form->close());
    QCOMPARE(read(topicSql(F::PlainClass)), QStringList{row(F::IntervalTopic, 0, 1)});
}

void TstClassTopicsPage::failedStoreKeepsTheSyllabus()
{
    const auto page = openPage(F::SetClass);
    QVERIFY(page);
    chooseSyllabus(*page, F::OwnSyllabus);
    TCheckBoxTable *topics = table(*page);
    const int interval = topicRow(*page, F::IntervalTopic);
    auto *combo = child<TComboBox>(*page, "comboSyllabus");

    failWrites(true);
    const QString saveError = pageText("We couldn't save class details.");
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt, saveError});
    // The write is refused, but the chosen level stays in the class record and in the cell as an
    // unsaved change.
    QVERIFY(chooseLevel(*page, F::IntervalTopic, F::LastLevel));
    // Created just before the change of syllabus, so the one signal expected below is that change
    // and the step back adds none.
    QSignalSpy indexes(combo, &QComboBox::currentIndexChanged);
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt, saveError});
    // Unsaved changes are stored before the page leaves a syllabus; as this store fails, the page
    // returns to the one it came from.
    chooseSyllabus(*page, F::SecondSyllabus);
    // Back on the syllabus whose levels the column and the editors show, without another
    // change signal, and with its copyright.
    QCOMPARE(combo->currentValue(), int(F::OwnSyllabus));
    QCOMPARE(indexes.count(), 1);
    QCOMPARE(page->copyright(), QStringLiteral("Own copyright"));
    QCOMPARE(page->chosenSyllabus()->syllabusNum, int(F::OwnSyllabus));
    QCOMPARE(topics->item(interval, 2)->text(), QStringLiteral("Last"));

    failWrites(false);
    // The same choice now goes through and stores the level kept from before: 114|1000401|1000503.
    chooseSyllabus(*page, F::SecondSyllabus);
    QCOMPARE(combo->currentValue(), int(F::SecondSyllabus));
    QCOMPARE(page->copyright(), QStringLiteral("Second copyright"));
    QCOMPARE(read(levelSql(F::SetClass)), QStringList{row(F::IntervalTopic, F::OwnSyllabus, F::LastLevel)});
}

void TstClassTopicsPage::unknownClassShowsAnEmptyDisabledPage()
{
    // The fixture makes no class of this number, so the page has no class to show and must manage
    // without one.
    const auto page = openPage(987654);
    QVERIFY(page);
    QVERIFY(!page->shownClass());
    QVERIFY(!page->isEnabled());
    QCOMPARE(table(*page)->rowCount(), 0);
    // With no class there is nothing to store, which counts as success, so such a page can be
    // closed.
    QVERIFY(page->scrapePage());
    QCOMPARE(read(QStringLiteral("SELECT COUNT(*) FROM G_CLASSTOPIC WHERE CLASS_NUM = 987654")),
             QStringList{QStringLiteral("0")});
    QVERIFY(!mSession->classes()->isModified());
}

void TstClassTopicsPage::graderChangesNothing()
{
    const auto page = openPage(F::PlainClass, TUserAccessLevel::Grader);
    QVERIFY(page);
    // Shown, but not to be changed.
    QVERIFY(page->shownClass());
    QVERIFY(!page->isEnabled());
    QVERIFY(table(*page)->rowCount() > 0);
    // Even what reaches the page's slots is kept neither in the class nor in the database.
    QVERIFY(QMetaObject::invokeMethod(page.get(), "on_btnSelectNoneTopics_clicked"));
    // Setting the item's state also gets past the disabled widget and reaches the page's handling
    // of edits.
    table(*page)->item(topicRow(*page, F::IntervalTopic), 0)->setCheckState(Qt::Unchecked);
    QVERIFY(page->scrapePage());
    // The edits must be dropped before they reach the class record; otherwise a later store of the
    // session's classes would try to write them.
    QVERIFY(!mSession->classes()->isModified());
    QCOMPARE(read(topicSql(F::PlainClass)), QStringList());
}

void TstClassTopicsPage::screenshotOfClassTopics()
{
    QString error;
    mSession = F::signIn(mDatabase, TUserAccessLevel::Assistant, &error);
    QVERIFY2(mSession, qPrintable(error));
    std::unique_ptr<TAdminForm> form(Page::createForm(13, mSession.get(), nullptr, F::SetClass));
    auto *page = qobject_cast<Page *>(qobject_cast<TAdminFormGeneric *>(form.get())->page());
    form->resize(700, 660);
    form->show();
    // The cell positions and the picture used below need a window that is laid out and on screen.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    chooseSyllabus(*page, F::OwnSyllabus);
    TCheckBoxTable *topics = table(*page);
    const int interval = topicRow(*page, F::IntervalTopic);
    const int inactive = topicRow(*page, F::InactiveTopic);
    // Scrolls to the lower of the two rows; both must be in view together, which darkPixels()
    // checks for each.
    topics->scrollToItem(topics->item(qMax(interval, inactive), 0));
    QCoreApplication::processEvents();

    const QImage shot = form->grab().toImage();
    // The picture is saved only when there is a suffix; the pixel checks run either way.
    const QString suffix = kdScreenshotSuffix();
    if (!suffix.isEmpty())
        shot.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("class_topics_page%1.png").arg(suffix)));
    // The retries of an active topic are drawn in the text colour, those of an inactive one
    // in the disabled colour only.
    const qreal ratio = shot.devicePixelRatio();
    // Counts the dark pixels in a row's retry cell. The picture is in device pixels and the layout
    // in logical ones, so the cell is scaled: at a ratio of 2, a cell of 60 by 20 is cut out as
    // 120 by 40.
    const auto darkPixels = [&](int row) {
        const QRect cell = topics->visualItemRect(topics->item(row, 1));
        // QVERIFY2 returns without a value on failure, which doesn't fit a lambda returning int,
        // so it gets a lambda of its own. A failure is recorded and the counting goes on.
        [&] { QVERIFY2(topics->viewport()->rect().contains(cell), qPrintable(QString::number(row))); }();
        // The cell's rectangle is relative to the table's viewport, while the picture shows the
        // whole form.
        const QPoint origin = topics->viewport()->mapTo(form.get(), cell.topLeft());
        const QImage part = shot.copy(QRect(origin * ratio, cell.size() * ratio));
        int count = 0;
        for (int y = 0; y < part.height(); ++y) {
            for (int x = 0; x < part.width(); ++x)
                count += int(qGray(part.pixel(x, y)) < 96);
        }
        return count;
    };
    QVERIFY(darkPixels(interval) > 0);
    QCOMPARE(darkPixels(inactive), 0);
}

QTEST_MAIN(TstClassTopicsPage)
#include "tst_class_topics_page.moc"
