/*
 * Tests a course entry together with its drill settings and the entry list, first in memory and
 * then against a database. The memory tests cover texts, titles, icons, changes of kind, copying,
 * validation, question threads and totals. The database tests build entries with newEntry(), write
 * them with save() in a single transaction, and compare the rows read back by SQL with the flags
 * and values left in the objects. To test failures, faultSwitches() adds triggers that refuse
 * writes to a table as long as T_FAULT names it. Each database test opens its own database with
 * the rows it needs.
 */
#include "content/course/records/course_entry.h"
#include "content/course/records/course_entry_list.h"
#include "content/music/duration.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"
#include "stub_translator.h"
#include "widget/skin/button_image_table.h"
#include "widget/skin/skinning.h"

#include <QtTest/QTest>

namespace {

using Type = TCourseTypeEnumNS::TCourseEntryType;
// Must match the number written out in courseRows, which creates the course that the entries
// belong to.
constexpr int courseNum = 1000001;

const QStringList courseRows{QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM) VALUES (1000001)")};

// While T_FAULT names a table, every write to it fails inside the transaction of the save.
QStringList faultSwitches(const QStringList &tables)
{
    // The table and the exception come first, because the triggers that follow refer to both.
    QStringList statements{QStringLiteral("CREATE TABLE T_FAULT (TABLE_NAME VARCHAR(63) NOT NULL)"),
                           QStringLiteral("CREATE EXCEPTION E_FAULT 'Write refused by the test'")};
    for (qsizetype i = 0; i < tables.size(); ++i) {
        // The index only keeps trigger names apart, and the table name fills both places of %2.
        // For the second table this gives TR_FAULT_1, which raises E_FAULT before a row of that
        // table is inserted, updated or deleted.
        statements << QStringLiteral("CREATE TRIGGER TR_FAULT_%1 FOR %2 BEFORE INSERT OR UPDATE OR DELETE AS BEGIN "
                                     "IF (EXISTS (SELECT 1 FROM T_FAULT WHERE TABLE_NAME = '%2')) THEN EXCEPTION "
                                     "E_FAULT; END")
                          .arg(i)
                          .arg(tables.at(i));
    }
    return statements;
}

// Builds a question list in the order given, with the same tag on each question. Without a tag the
// questions belong to no thread.
QList<TCourseEntryDrill::ContentQuestion> questions(const QList<int> &numbers, const QString &tag = QString())
{
    QList<TCourseEntryDrill::ContentQuestion> list;
    for (const int number : numbers)
        list.append({number, tag});
    return list;
}

// Makes an entry ready for its first save. setKey() comes after the kind so that drill settings,
// which the kind creates, receive the key and the inserted flag too.
TCourseEntryPtr newEntry(Type type, int entryNum)
{
    const TCourseEntryPtr entry = TCourseEntryPtr::create();
    entry->COURSE_NUM = courseNum;
    entry->ENTRY_NUM = entryNum;
    entry->setEntryType(type);
    entry->setKey(courseNum, entryNum);
    return entry;
}

// Writes the entries in the order given and commits once. On a failed write it returns without a
// commit, so none of the entries is stored.
bool save(TTaskResult &result, const QSqlDatabase &database, const QList<TCourseEntryPtr> &entries)
{
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    for (const TCourseEntryPtr &entry : entries) {
        if (!entry->writeDB(result, query))
            return false;
    }
    return transaction.commit(result);
}

// Runs a query on the test course. The SQL needs a %1 where the course number goes.
QStringList rows(const QSqlDatabase &database, const QString &sql)
{
    return TPackagedTestDatabase::rows(database, sql.arg(courseNum));
}

// Columns are joined by a bar and a null reads <null>: "1|1||3|<null>" is entry 1, a lesson with
// an empty title, lesson number 3 and no test.
QStringList entryRows(const QSqlDatabase &database)
{
    return rows(database, QStringLiteral("select ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, LESSON_NUM, TEST_NUM from "
                                         "G_COURSE_ENTRY where COURSE_NUM = %1 order by ENTRY_NUM"));
}

// The sequence number makes the order of the questions part of the comparison: a list of 11 and 12
// in entry 1 reads "1|1|11", "1|2|12".
QStringList questionRows(const QSqlDatabase &database)
{
    return rows(database, QStringLiteral("select ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM from "
                                         "G_COURSE_ENTRY_QUESTION where COURSE_NUM = %1 order by ENTRY_NUM, "
                                         "QUESTION_SEQ_NUM"));
}

QStringList drillRows(const QSqlDatabase &database)
{
    return rows(database, QStringLiteral("select ENTRY_NUM, PLAYS from G_COURSE_ENTRY_DRILL where COURSE_NUM = %1 "
                                         "order by ENTRY_NUM"));
}

// Fills in settings that pass every check for a level drill, so that a test case can break one
// rule at a time.
void setDrillReady(TCourseEntryDrill &drill)
{
    drill.SYLLABUS_NUM = 3;
    drill.TOPIC_NUM = 7;
    // For a level, 0 counts as chosen and -1 does not. For a syllabus, 0 already means that none
    // is chosen.
    drill.LEVEL_DEF_NUM = 0;
    drill.QUESTIONS = 5;
    drill.USE_ASSESSMENT_PERCENTAGES = false;
}

} // namespace

class TstCourseEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void kindAndResultTexts_data();
    void kindAndResultTexts();
    void displayTitle_data();
    void displayTitle();
    void placeholderInCurrentLanguage();
    void htmlPageName_data();
    void htmlPageName();
    void iconsAndColours();
    void entryTypeChanges();
    void keyAndCopy();
    void timeLimitAndLibraryUse_data();
    void timeLimitAndLibraryUse();
    void checkEntry_data();
    void checkEntry();
    void threads();
    void listTotals();

    void bindingRules_data();
    void bindingRules();
    void drillFollowsItsEntry();
    void libraryDrillKeepsNoLevel();
    void failedSaveWritesEverythingNextTime_data();
    void failedSaveWritesEverythingNextTime();

private:
    // Shared by the database tests, which each open their own database from it with their own
    // starting statements.
    TPackagedTestDatabase mDatabases;
};

void TstCourseEntry::initTestCase()
{
    // If this fails, Qt Test skips the test functions, so they need not check it again.
    QVERIFY(mDatabases.isValid());
}

// One number serves as the entry kind and, separately, as a result code. 5 and -1 lie outside both
// ranges and must give empty texts.
void TstCourseEntry::kindAndResultTexts_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("kindText");
    QTest::addColumn<QString>("resultText");

    QTest::newRow("0") << 0 << "Drill" << "User quit";
    QTest::newRow("1") << 1 << "Lesson" << "Not passed";
    QTest::newRow("2") << 2 << "Test" << "Completed";
    QTest::newRow("3") << 3 << "Display" << "Test expired";
    QTest::newRow("4") << 4 << "Library" << "Entry expired";
    QTest::newRow("5") << 5 << "" << "";
    QTest::newRow("-1") << -1 << "" << "";
}

void TstCourseEntry::kindAndResultTexts()
{
    QFETCH(int, value);
    QFETCH(QString, kindText);
    QFETCH(QString, resultText);

    QCOMPARE(TCourseEntry::entryTypeText(Type(value)), kindText);
    QCOMPARE(TCourseEntry::entryResultText(value), resultText);
}

// The topic name passed to displayTitle() is "Intervals" in each row, so it may appear only where
// a level drill has an automatic title.
void TstCourseEntry::displayTitle_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("isAuto");
    QTest::addColumn<QString>("expected");

    // The automatic title wins over the stored "Old".
    QTest::newRow("auto level drill") << 0 << "Old" << true << "Intervals";
    QTest::newRow("auto lesson") << 1 << "Old" << true << "Lesson";
    QTest::newRow("auto test") << 2 << "" << true << "Test";
    // A page is titled "Text" here, although its kind text is "Display".
    QTest::newRow("auto page") << 3 << "" << true << "Text";
    // A library drill has no topic of its own to show, so the topic passed in is ignored.
    QTest::newRow("auto library") << 4 << "Old" << true << "Library";
    QTest::newRow("own title") << 1 << "Scales first" << false << "Scales first";
    // An empty title is replaced even when it is not marked automatic.
    QTest::newRow("empty title") << 1 << "" << false << "Lesson";
    QTest::newRow("placeholder") << 3 << "< NEW ENTRY >" << false << "Text";
    // The placeholder is matched with its exact case, so this one counts as a title the user
    // typed.
    QTest::newRow("placeholder in other case") << 3 << "< new entry >" << false << "< new entry >";
    // Kind 9 has no automatic title, so the stored one stays even though it is marked automatic.
    QTest::newRow("unknown kind keeps the title") << 9 << "Kept" << true << "Kept";
}

void TstCourseEntry::displayTitle()
{
    QFETCH(int, type);
    QFETCH(QString, title);
    QFETCH(bool, isAuto);
    QFETCH(QString, expected);

    TCourseEntry entry;
    // The field is set directly, which also allows a kind that does not exist.
    entry.ENTRY_TYPE = Type(type);
    entry.ENTRY_TITLE.setSource(title, false);
    entry.ENTRY_TITLE_IS_AUTO = isAuto;
    QCOMPARE(entry.displayTitle(0, QStringLiteral("Intervals")), expected);
}

// The placeholder is recognised in the language shown, not in the source language.
void TstCourseEntry::placeholderInCurrentLanguage()
{
    // Translates the placeholder and the title of a page, which is the kind a new entry has.
    TStubTranslator german({{{"TCourseEntry", "< NEW ENTRY >"}, QStringLiteral("< NEUER EINTRAG >")},
                            {{"TCourseEntry", "Text"}, QStringLiteral("Seite")}});
    QCoreApplication::installTranslator(&german);
    TCourseEntry entry;
    entry.ENTRY_TITLE_IS_AUTO = false;
    entry.ENTRY_TITLE.setSource(QStringLiteral("< NEW ENTRY >"), false);
    // In German the English placeholder is an ordinary title, so it is kept as it stands.
    const bool sourceMatches = entry.needsAutoTitle();
    const QString sourceTitle = entry.displayTitle(0, QString());
    entry.ENTRY_TITLE.setSource(QStringLiteral("< NEUER EINTRAG >"), false);
    const bool shownMatches = entry.needsAutoTitle();
    const QString shownTitle = entry.displayTitle(0, QString());
    // The answers are held in variables and checked after the translator is removed, because a
    // failing check returns at once and would skip this line.
    QCoreApplication::removeTranslator(&german);

    QVERIFY(!sourceMatches);
    QCOMPARE(sourceTitle, QStringLiteral("< NEW ENTRY >"));
    QVERIFY(shownMatches);
    QCOMPARE(shownTitle, QStringLiteral("Seite"));
}

// A page name is recognised only when the whole text is one file name ending in .htm or .html, in
// any case, and it is returned as written.
void TstCourseEntry::htmlPageName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("page");

    QTest::newRow("html") << "intro.html" << "intro.html";
    QTest::newRow("upper case") << "INTRO.HTML" << "INTRO.HTML";
    QTest::newRow("htm") << "Page_2.Htm" << "Page_2.Htm";
    QTest::newRow("sentence") << "See intro.html first" << "";
    // A folder in front of the name is enough to refuse it.
    QTest::newRow("path") << "pages/intro.html" << "";
    QTest::newRow("other extension") << "intro.txt" << "";
    QTest::newRow("empty") << "" << "";
}

void TstCourseEntry::htmlPageName()
{
    QFETCH(QString, text);
    QFETCH(QString, page);

    QCOMPARE(TCourseEntry::htmlPageName(text), page);
    TCourseEntry entry;
    // hasHtmlPage() must apply the same rule to the entry's own text.
    entry.DISPLAY_DESC = text;
    QCOMPARE(entry.hasHtmlPage(), !page.isEmpty());
}

void TstCourseEntry::iconsAndColours()
{
    // The colours compared below come from this table, so it is built first.
    TSkinning::buildColorTable(2);
    const TButtonImageTable *table = TButtonImageTable::instance();
    // Both kinds of drill, 0 and 4, use the same picture.
    const QList<QPair<int, QString>> images{
        {0, "coursenav_drill"}, {1, "coursenav_lesson"}, {2, "coursenav_test"},
        {3, "coursenav_display"}, {4, "coursenav_drill"}};
    for (const auto &[value, name] : images) {
        const QIcon icon = TCourseEntry::courseNavIcon(Type(value));
        QVERIFY2(!icon.isNull(), qPrintable(name));
        // Equal cache keys mean that both icons share the same data, which says more than two
        // icons that are merely not null.
        QCOMPARE(icon.cacheKey(), table->buttonIcon(name).cacheKey());
    }
    // An unknown kind has no icon, whereas its colour falls back on the one for drills, as -1 and
    // 8 show below.
    QVERIFY(TCourseEntry::courseNavIcon(Type(5)).isNull());

    const QList<QPair<int, int>> roles{{0, 34}, {1, 35}, {2, 36}, {3, 37}, {4, 34}, {-1, 34}, {8, 34}};
    for (const auto &[value, role] : roles)
        QCOMPARE(TCourseEntry::entryTypeColor(Type(value)), TSkinning::color(role));
    // The roles must differ, or the rows above show nothing.
    QVERIFY(TSkinning::color(35) != TSkinning::color(34));

    TCourseEntry entry;
    entry.ENTRY_TYPE = Type::cetTest;
    QCOMPARE(entry.color(), TSkinning::color(36));
    QCOMPARE(entry.icon().cacheKey(), table->buttonIcon(QStringLiteral("coursenav_test")).cacheKey());
}

// Follows one entry through its changes of kind. Drill settings are created on the first drilling
// kind, set aside when the kind no longer drills, and brought back unchanged when it does again.
void TstCourseEntry::entryTypeChanges()
{
    TCourseEntry entry;
    entry.COURSE_NUM = courseNum;
    entry.ENTRY_NUM = 4;
    QVERIFY(!entry.drill());
    // A new entry already is a page, so this changes nothing and must not mark it modified.
    entry.setEntryType(Type::cetDisplay);
    QVERIFY(!entry.modified());

    entry.setEntryType(Type::cetDrillLibrary);
    QVERIFY(entry.modifiedFlag());
    const TCourseEntryDrillPtr drill = entry.drill();
    QVERIFY(drill);
    QVERIFY(drill->insertedFlag());
    // The new settings take over the entry's key and start with 3 plays.
    QCOMPARE((QList<int>{drill->COURSE_NUM, drill->ENTRY_NUM, drill->PLAYS}), (QList<int>{courseNum, 4, 3}));

    drill->PLAYS = 8;
    drill->contentQuestions = questions({5});
    entry.setEntryType(Type::cetLesson);
    // drill() hides the settings while the kind does not drill. heldDrill() still reaches them,
    // marked deleted so that a save can remove their row.
    QVERIFY(!entry.drill());
    QVERIFY(entry.heldDrill()->deletedFlag());
    entry.setEntryType(Type::cetDrillLevel);
    // It is the same object and not merely an equal one, so the 8 plays and question 5 are still
    // there.
    QCOMPARE(entry.drill(), drill);
    QVERIFY(!drill->deletedFlag());
    QCOMPARE(drill->PLAYS, 8);
    QCOMPARE(drill->contentQuestions, questions({5}));
}

void TstCourseEntry::keyAndCopy()
{
    TCourseEntry source;
    source.setEntryType(Type::cetDrillLibrary);
    // Equal current and stored lists with both flags cleared give the state of settings that have
    // already been saved.
    source.drill()->contentQuestions = source.drill()->storedContentQuestions = questions({1, 2});
    source.drill()->setModified(false);
    source.drill()->setInserted(false);
    source.LESSON_PLAYBACK_AUTO = true;
    source.TEST_MAX_ATTEMPTS = 6;
    source.DISPLAY_DESC = QStringLiteral("text");
    source.ENTRY_TITLE.setSource(QStringLiteral("Title"), false);
    source.COURSE_NUM = 17;

    TCourseEntry copy(source);
    // The source was marked modified by its change of kind, but a copy starts with no flags.
    QVERIFY(!copy.modifiedFlag() && !copy.insertedFlag() && !copy.deletedFlag());
    QVERIFY(copy.LESSON_PLAYBACK_AUTO);
    QCOMPARE(copy.TEST_MAX_ATTEMPTS, 6);
    QCOMPARE(copy.DISPLAY_DESC, QStringLiteral("text"));
    QCOMPARE(copy.ENTRY_TITLE.source(), QStringLiteral("Title"));
    // The copy has its own settings object, so changing one entry cannot alter the other.
    QVERIFY(copy.drill() && copy.drill() != source.drill());
    QCOMPARE(copy.drill()->contentQuestions, questions({1, 2}));

    // A new key makes the copy a new record: the entry and its settings are both marked inserted
    // and carry the new numbers.
    copy.setKey(courseNum, 9);
    QCOMPARE((QList<int>{copy.COURSE_NUM, copy.ENTRY_NUM}), (QList<int>{courseNum, 9}));
    QVERIFY(copy.insertedFlag());
    QCOMPARE((QList<int>{copy.drill()->COURSE_NUM, copy.drill()->ENTRY_NUM}), (QList<int>{courseNum, 9}));
    QVERIFY(copy.drill()->insertedFlag());
    // With no questions noted as stored, the next save writes the whole list under the new key.
    QVERIFY(copy.drill()->storedContentQuestions.isEmpty());
    // The source's settings are its own.
    QCOMPARE(source.drill()->storedContentQuestions, questions({1, 2}));
    QCOMPARE(source.drill()->ENTRY_NUM, 0);
}

// A limit counts for a level drill or a test when it is above zero, and never for a lesson or a
// page. Library questions are used by a library drill and by a level drill with a share above 0.
void TstCourseEntry::timeLimitAndLibraryUse_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("contentPercentage");
    QTest::addColumn<bool>("hasTimeLimit");
    QTest::addColumn<bool>("usesLibrary");

    QTest::newRow("level drill") << 0 << 30 << 0 << true << false;
    QTest::newRow("level drill with library share") << 0 << 0 << 25 << false << true;
    // A lesson has no drill settings, so the 25 is never set and the entry uses no library
    // questions.
    QTest::newRow("lesson") << 1 << 30 << 25 << false << false;
    QTest::newRow("test") << 2 << 1 << 0 << true << false;
    QTest::newRow("page") << 3 << 30 << 0 << false << false;
    // A negative limit counts as none, and a library drill uses the library even with a share of
    // 0.
    QTest::newRow("library") << 4 << -5 << 0 << false << true;
}

void TstCourseEntry::timeLimitAndLibraryUse()
{
    QFETCH(int, type);
    QFETCH(int, limit);
    QFETCH(int, contentPercentage);
    QFETCH(bool, hasTimeLimit);
    QFETCH(bool, usesLibrary);

    TCourseEntry entry;
    entry.setEntryType(Type(type));
    entry.TIME_LIMIT_SECS = limit;
    if (entry.drill())
        entry.drill()->USE_CONTENT_PERCENTAGE = contentPercentage;
    QCOMPARE(entry.hasTimeLimit(), hasTimeLimit);
    QCOMPARE(entry.usesLibraryQuestions(), usesLibrary);
}

// The number in "change" picks the setting that the test breaks, and 0 breaks none. "required"
// tells checkEntry() whether a library drill must have questions chosen.
void TstCourseEntry::checkEntry_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("required");
    QTest::addColumn<QString>("message");

    const QString none;
    QTest::newRow("ready level drill") << 0 << 0 << true << none;
    QTest::newRow("no syllabus") << 0 << 1 << true << "You must select a syllabus for each drill entry!";
    QTest::newRow("no topic") << 0 << 2 << true << "You must select a topic for each drill entry!";
    QTest::newRow("no level") << 0 << 3 << true << "You must select a level for each drill entry!";
    // The syllabus rule applies to level drills only, so a missing one is no error here.
    QTest::newRow("library without a syllabus") << 4 << 1 << false << none;
    QTest::newRow("library without questions") << 4 << 0 << true << "You must select one or more library questions!";
    QTest::newRow("questions not required") << 4 << 0 << false << none;
    QTest::newRow("no questions asked") << 0 << 4 << true << "The number of questions must be 1 or greater";
    // Both percentages are 80: equal is already too much, as backward must be strictly smaller.
    QTest::newRow("bands backward not below forward")
        << 0 << 5 << true << "Your backwards percentage must be smaller than your forward percentage!";
    // The same 80 and 80 pass while the percentages are switched off.
    QTest::newRow("bands off ignore them") << 0 << 6 << true << none;
    // Lessons alone do not count as a backward action, so either repeat or continue has to be on.
    QTest::newRow("backward lessons only") << 0 << 7 << true << "You have not enabled any backward actions!";
    // The syllabus is missing here as well, but the settings of an entry that does not drill are
    // not checked.
    QTest::newRow("lesson entry has nothing to check") << 1 << 1 << true << none;
}

void TstCourseEntry::checkEntry()
{
    QFETCH(int, type);
    QFETCH(int, change);
    QFETCH(bool, required);
    QFETCH(QString, message);

    TCourseEntry entry;
    // Starts as a level drill whatever the row says, because drill() gives null for a lesson and
    // could not be dereferenced below.
    entry.setEntryType(Type::cetDrillLevel);
    TCourseEntryDrill &drill = *entry.drill();
    setDrillReady(drill);
    switch (change) {
    case 1:
        drill.SYLLABUS_NUM = 0;
        break;
    case 2:
        drill.TOPIC_NUM = -1;
        break;
    case 3:
        drill.LEVEL_DEF_NUM = -1;
        break;
    case 4:
        drill.QUESTIONS = 0;
        break;
    case 5:
    case 6:
        // Cases 5 and 6 share their percentages and differ only in whether they are used.
        drill.USE_ASSESSMENT_PERCENTAGES = change == 5;
        drill.PERC_FORWARD = 80;
        drill.PERC_BACKWARD = 80;
        break;
    case 7:
        drill.USE_ASSESSMENT_PERCENTAGES = true;
        drill.PERC_B_REPEAT = false;
        drill.PERC_B_CONTINUE = false;
        drill.PERC_B_LESSONS = true;
        break;
    default:
        break;
    }
    // The real kind is set last. The entry keeps its settings object, so the changes made above
    // stay with it.
    entry.setEntryType(Type(type));
    QCOMPARE(entry.checkEntry(required), message);
}

// A thread is a group of questions with the same tag, compared without regard to case. Here 1, 3,
// 5 and 6 form one thread, 4 and 7 another, and 2 has an empty tag and belongs to none.
void TstCourseEntry::threads()
{
    TCourseEntryDrill drill;
    // The number of questions asked is also the upper limit for the chosen list.
    drill.QUESTIONS = 4;
    drill.contentQuestions = {{1, "A"}, {2, ""}, {3, "a"}, {4, "B"}, {5, "A"}, {6, "A"}, {7, "b"}};

    // Question 3 stands in the pool twice, to show that taking it removes both.
    QList<int> pool{1, 2, 3, 4, 5, 6, 7, 3};
    QList<int> chosen{2};
    // A question without a thread and one that the drill does not know both give false and leave
    // the lists alone.
    QVERIFY(!drill.takeThreadQuestions(2, pool, chosen));
    QVERIFY(!drill.takeThreadQuestions(99, pool, chosen));
    QCOMPARE(chosen, QList<int>{2});
    // The thread has four questions but only three more fit.
    QVERIFY(drill.takeThreadQuestions(5, pool, chosen));
    // One question was already chosen, so three of the four fit: 1, 3 and 5 in list order.
    // Question 6 finds no room.
    QCOMPARE(chosen, (QList<int>{2, 1, 3, 5}));
    // The taken questions have left the pool, both copies of 3 included, and 6 is still available.
    QCOMPARE(pool, (QList<int>{2, 4, 6, 7}));

    // The draw is random, so it is repeated and only checked for what must hold each time: two
    // different questions of the thread, both removed from the pool.
    for (int run = 0; run < 20; ++run) {
        QList<int> randomPool{1, 3, 4, 5, 6, 7};
        QList<int> randomChosen{2, 4};
        QVERIFY(drill.takeThreadQuestionsRandom(6, randomPool, randomChosen));
        QCOMPARE(randomChosen.size(), 4);
        const QList<int> drawn = randomChosen.mid(2);
        QVERIFY(drawn.at(0) != drawn.at(1));
        for (const int number : drawn) {
            // Question 6 is only the way to its thread and need not be drawn itself.
            QVERIFY(QList<int>({1, 3, 5, 6}).contains(number));
            QVERIFY(!randomPool.contains(number));
        }
        QCOMPARE(randomPool.size(), 4);
    }
    QList<int> fullPool{1, 3};
    QList<int> full{2, 4, 7, 9};
    // The list is already full. The call still reports true, because question 1 has a thread, but
    // takes nothing.
    QVERIFY(drill.takeThreadQuestionsRandom(1, fullPool, full));
    QCOMPARE(full.size(), 4);
    QCOMPARE(fullPool, (QList<int>{1, 3}));

    QList<int> list{1, 2, 3, 4, 7, 4};
    // Question 4 goes with the rest of its thread: 7 and the second 4 disappear too.
    drill.removeThreadQuestions(4, list);
    QCOMPARE(list, (QList<int>{1, 2, 3}));
    // Question 2 has no thread, so not even the question itself is removed.
    drill.removeThreadQuestions(2, list);
    QCOMPARE(list, (QList<int>{1, 2, 3}));

    // Fills both the current and the stored side of the lists. clearChildren() must empty the two
    // together, as a difference between them would still count as something to save.
    drill.storedContentQuestions = drill.contentQuestions;
    drill.majorFiguredChords = drill.storedMajorFiguredChords = {1};
    drill.minorFiguredChords = {2};
    drill.entryOptions.choproAssessInversions = false;
    drill.setOptionsModified();
    drill.clearChildren();
    QVERIFY(drill.contentQuestions.isEmpty() && drill.storedContentQuestions.isEmpty());
    QVERIFY(drill.majorFiguredChords.isEmpty() && drill.storedMajorFiguredChords.isEmpty());
    QVERIFY(drill.minorFiguredChords.isEmpty());
    QCOMPARE(drill.entryOptions, TLevelCourseEntryOptions());
    // The mark set by setOptionsModified() must be gone as well.
    QVERIFY(!drill.modified());
}

void TstCourseEntry::listTotals()
{
    TCourseEntryList list;
    // Returns the entry, so that a call can go on to its drill settings. Numbers are given out of
    // order on purpose.
    const auto add = [&list](Type type, int entryNum, int limit) {
        const TCourseEntryPtr entry = TCourseEntryPtr::create();
        entry->setEntryType(type);
        entry->ENTRY_NUM = entryNum;
        entry->TIME_LIMIT_SECS = limit;
        list.append(entry);
        return entry;
    };
    add(Type::cetDrillLevel, 1, 60)->drill()->MARKS_PER_QUESTION = 0;
    list.first()->drill()->QUESTIONS = 10;
    add(Type::cetLesson, 2, 500);
    add(Type::cetTest, 5, 120);
    add(Type::cetDisplay, 3, 45);
    add(Type::cetDrillLibrary, 7, -30);
    // 60 for the level drill and 120 for the test. The lesson and the page do not count, nor does
    // the negative limit of the library drill.
    QCOMPARE(list.totalTimeLimit(), 180);
    // The first drill gives 0 marks for its 10 questions, so the 1 comes from the library drill
    // with its default settings.
    QCOMPARE(list.totalMarks(), 1);
    QVERIFY(list.hasMarks());
    // A library drill alone is not enough; questions must have been chosen for it.
    QVERIFY(!list.hasLibraryQuestions());
    // The result is a position in the list: entry 3 stands fourth, behind entries 1, 2 and 5. An
    // unknown number gives -1.
    QCOMPARE(list.indexOfEntry(3), 3);
    QCOMPARE(list.indexOfEntry(4), -1);

    list.last()->drill()->MARKS_PER_QUESTION = 0;
    QVERIFY(!list.hasMarks());
    QCOMPARE(list.totalMarks(), 0);
    list.last()->drill()->contentQuestions = questions({8});
    QVERIFY(list.hasLibraryQuestions());
    // Settings that a change of kind marked deleted no longer count.
    list.last()->setEntryType(Type::cetLesson);
    QVERIFY(!list.hasLibraryQuestions());
}

// The stored text shows, in order, the lesson number, the test number, the short text column and
// the long text column. A number that does not belong to the kind is stored as null.
void TstCourseEntry::bindingRules_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("descLength");
    QTest::addColumn<int>("testNum");
    QTest::addColumn<QString>("stored");

    // LESSON_NUM 12 and TEST_NUM as given are set in memory in every row.
    QTest::newRow("lesson") << 1 << 10 << 0 << "12|<null>|short|<null>";
    QTest::newRow("page") << 3 << 10 << 0 << "<null>|<null>|short|<null>";
    // An empty text is stored as an empty string and not as null, so nothing follows the second
    // bar.
    QTest::newRow("test") << 2 << 0 << 1000002 << "<null>|1000002||<null>";
    // 4000 characters still go into the short column.
    QTest::newRow("text that just fits") << 3 << 4000 << 0 << "<null>|<null>|fits|<null>";
    // One character more moves the whole text to the long column and leaves the short one null.
    QTest::newRow("long text") << 3 << 4001 << 0 << "<null>|<null>|<null>|long";
}

// Which column holds what, and that the reader gives it back whole.
void TstCourseEntry::bindingRules()
{
    QFETCH(int, type);
    QFETCH(int, descLength);
    QFETCH(int, testNum);
    QFETCH(QString, stored);

    const QSqlDatabase database = mDatabases.open(courseRows);
    QVERIFY(database.isOpen());
    const TCourseEntryPtr entry = newEntry(Type(type), 1);
    entry->LESSON_NUM = 12;
    entry->TEST_NUM = testNum;
    // This letter takes two bytes in UTF-8, so 4000 of them show that the limit counts characters
    // and not bytes.
    entry->DISPLAY_DESC = QString(descLength, QChar(u'\u00e9'));
    entry->ENTRY_TITLE.setSource(QStringLiteral("Stufe \u00fcben"), false);
    entry->ENTRY_TITLE_IS_AUTO = false;
    entry->TIMER_ALERT_TYPE = TCourseTypeEnumNS::TCourseTimerAlertType::HighlightPopup;
    entry->LESSON_PLAYBACK_AUTO = true;
    TTaskResult result;
    QVERIFY2(save(result, database, {entry}), qPrintable(result.fullMessage()));
    QVERIFY(!entry->modified());

    // The query replaces long texts by a word that tells their length, so the expected values stay
    // readable.
    QStringList found = rows(
        database, QStringLiteral("select LESSON_NUM, TEST_NUM, case when DISPLAY_DESC is null then '<null>' when "
                                 "char_length(DISPLAY_DESC) = 4000 then 'fits' when DISPLAY_DESC = '' then '' else "
                                 "'short' end, case when DISPLAY_DESC_BLOB is null then '<null>' when "
                                 "char_length(DISPLAY_DESC_BLOB) = 4001 then 'long' else 'other' end from "
                                 "G_COURSE_ENTRY where COURSE_NUM = %1"));
    QCOMPARE(found, QStringList{stored});
    QCOMPARE(rows(database, QStringLiteral("select ENTRY_TITLE, ENTRY_TITLE_IS_AUTO, TIMER_ALERT_TYPE, "
                                           "LESSON_PLAYBACK_AUTO from G_COURSE_ENTRY where COURSE_NUM = %1")),
             QStringList{QStringLiteral("Stufe \u00fcben|0|3|1")});

    TCourseEntryList list;
    TSqlQuery query(database);
    QVERIFY2(list.readDB(result, query, courseNum, false), qPrintable(result.fullMessage()));
    QCOMPARE(list.size(), 1);
    // The reader has to find the text in whichever of the two columns holds it.
    QCOMPARE(list.first()->DISPLAY_DESC, entry->DISPLAY_DESC);
    QCOMPARE(list.first()->ENTRY_TITLE.text(), QStringLiteral("Stufe \u00fcben"));
}

// Library questions stay with library entries only, and the settings follow a new key.
void TstCourseEntry::drillFollowsItsEntry()
{
    const QSqlDatabase database = mDatabases.open(courseRows);
    QVERIFY(database.isOpen());
    const TCourseEntryPtr entry = newEntry(Type::cetDrillLibrary, 1);
    entry->drill()->contentQuestions = questions({11, 12});
    TTaskResult result;
    QVERIFY2(save(result, database, {entry}), qPrintable(result.fullMessage()));
    QCOMPARE(questionRows(database), (QStringList{"1|1|11", "1|2|12"}));

    entry->setEntryType(Type::cetDrillLevel);
    QVERIFY2(save(result, database, {entry}), qPrintable(result.fullMessage()));
    // The save removes the question rows and empties the list in memory, so the object agrees with
    // the database again.
    QVERIFY(questionRows(database).isEmpty());
    QVERIFY(entry->drill()->contentQuestions.isEmpty());
    QVERIFY(!entry->modified());

    // The drill row goes with its entry when the kind no longer drills.
    entry->setEntryType(Type::cetLesson);
    entry->LESSON_NUM = 3;
    QVERIFY2(save(result, database, {entry}), qPrintable(result.fullMessage()));
    QVERIFY(drillRows(database).isEmpty());
    QCOMPARE(entryRows(database), QStringList{"1|1||3|<null>"});

    // A copy under a new key: the settings follow it, whatever numbers they held.
    const TCourseEntryPtr library = newEntry(Type::cetDrillLibrary, 2);
    library->drill()->contentQuestions = questions({21});
    library->drill()->majorFiguredChords = {1};
    library->drill()->PLAYS = 4;
    QVERIFY2(save(result, database, {library}), qPrintable(result.fullMessage()));
    const TCourseEntryPtr copy = TCourseEntryPtr::create(*library);
    copy->setKey(courseNum, 3);
    // A wrong number is set on purpose. The save must write the settings under the key of their
    // entry, 3, and correct the number in the object.
    copy->drill()->ENTRY_NUM = 77;
    QVERIFY2(save(result, database, {copy}), qPrintable(result.fullMessage()));
    QCOMPARE(drillRows(database), (QStringList{"2|4", "3|4"}));
    // The copy has its own question row, because setKey() had dropped the note of what was stored.
    QCOMPARE(questionRows(database), (QStringList{"2|1|21", "3|1|21"}));
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT ENTRY_NUM, CHORD_NUM FROM "
                                                                  "G_COURSE_ENTRY_FIGURED_CHORD WHERE COURSE_NUM = %1 "
                                                                  "ORDER BY 1")
                                                       .arg(courseNum)),
             (QStringList{"2|1", "3|1"}));
    QCOMPARE(copy->drill()->ENTRY_NUM, 3);

    // Drilling again after the settings' row was deleted stores them anew.
    entry->setEntryType(Type::cetDrillLevel);
    // The settings' row was deleted with the change to a lesson, so it has to be inserted again;
    // an update would find no row.
    QVERIFY(entry->drill()->insertedFlag());
    QVERIFY2(save(result, database, {entry}), qPrintable(result.fullMessage()));
    // Entry 1 returns with the 3 plays it had kept in memory all along.
    QCOMPARE(drillRows(database), (QStringList{"1|3", "2|4", "3|4"}));
}

// A level drill turned into a library drill stores no level: reports would name the
// library drill by the topic and level it no longer drills.
void TstCourseEntry::libraryDrillKeepsNoLevel()
{
    const QSqlDatabase database = mDatabases.open(courseRows);
    QVERIFY(database.isOpen());
    const QString levels = QStringLiteral(
        "select ENTRY_NUM, LEVEL_DEF_NUM from G_COURSE_ENTRY_DRILL where COURSE_NUM = %1 order by ENTRY_NUM");
    // A level that the database really holds is looked up, so the test does not depend on a
    // particular number.
    const QStringList level =
        TPackagedTestDatabase::rows(database, QStringLiteral("select min(LEVEL_DEF_NUM) from G_LEVEL"));
    QCOMPARE(level.size(), 1);
    const TCourseEntryPtr drill = newEntry(Type::cetDrillLevel, 1);
    drill->drill()->LEVEL_DEF_NUM = level.first().toInt();
    // Both entries start out alike, and only this one changes kind. The other shows that a level
    // drill keeps its level.
    const TCourseEntryPtr library = newEntry(Type::cetDrillLevel, 2);
    library->drill()->LEVEL_DEF_NUM = level.first().toInt();
    TTaskResult result;
    QVERIFY2(save(result, database, {drill, library}), qPrintable(result.fullMessage()));
    QCOMPARE(rows(database, levels), (QStringList{"1|" + level.first(), "2|" + level.first()}));

    library->setEntryType(Type::cetDrillLibrary);
    library->drill()->contentQuestions = questions({11});
    QVERIFY2(save(result, database, {drill, library}), qPrintable(result.fullMessage()));
    QCOMPARE(rows(database, levels), (QStringList{"1|" + level.first(), QStringLiteral("2|<null>")}));
    // The level is cleared in memory as well as in the row.
    QCOMPARE(library->drill()->LEVEL_DEF_NUM, 0);
    QCOMPARE(questionRows(database), QStringList{"2|1|11"});
}

// An empty table name means that both entries are written without error and a later statement of
// the same transaction fails. "storedBefore" decides whether the save updates existing rows or
// inserts the first ones.
void TstCourseEntry::failedSaveWritesEverythingNextTime_data()
{
    QTest::addColumn<QString>("failingTable");
    QTest::addColumn<bool>("storedBefore");

    QTest::newRow("first entry row") << QStringLiteral("G_COURSE_ENTRY") << false;
    QTest::newRow("entry row update") << QStringLiteral("G_COURSE_ENTRY") << true;
    QTest::newRow("drill row") << QStringLiteral("G_COURSE_ENTRY_DRILL") << true;
    QTest::newRow("question rows") << QStringLiteral("G_COURSE_ENTRY_QUESTION") << true;
    QTest::newRow("later statement") << QString() << true;
    QTest::newRow("later statement, new entries") << QString() << false;
}

// Entries are saved one after another in the caller's transaction; whichever step fails,
// after the rollback the next save stores every entry in full.
void TstCourseEntry::failedSaveWritesEverythingNextTime()
{
    QFETCH(QString, failingTable);
    QFETCH(bool, storedBefore);

    const QSqlDatabase database = mDatabases.open(
        courseRows
        + faultSwitches({QStringLiteral("G_COURSE_ENTRY"), QStringLiteral("G_COURSE_ENTRY_DRILL"),
                         QStringLiteral("G_COURSE_ENTRY_QUESTION")}));
    QVERIFY(database.isOpen());
    const TCourseEntryPtr page = newEntry(Type::cetDisplay, 1);
    const TCourseEntryPtr library = newEntry(Type::cetDrillLibrary, 2);
    TTaskResult result;
    if (storedBefore) {
        // Three questions are stored first and two replace them later, so a row left over from the
        // old list would show.
        library->drill()->contentQuestions = questions({1, 2, 3});
        QVERIFY2(save(result, database, {page, library}), qPrintable(result.fullMessage()));
    }

    page->ENTRY_TITLE.setSource(QStringLiteral("Welcome"), false);
    page->setModified();
    library->TEST_PASS_PERCENTAGE = 70;
    library->setModified();
    library->drill()->PLAYS = 6;
    library->drill()->setModified();
    library->drill()->contentQuestions = questions({4, 5});

    // Arms the trigger before the transaction starts, and only for the table under test.
    if (!failingTable.isEmpty())
        QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("insert into T_FAULT values ('%1')").arg(failingTable)));
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        // If the page fails, the library entry is not written at all, yet both must still be
        // waiting for a save afterwards.
        bool ok = page->writeDB(result, query) && library->writeDB(result, query);
        if (failingTable.isEmpty()) {
            QVERIFY2(ok, qPrintable(result.fullMessage()));
            // Both entries have been written by now, so their changes look saved until this insert
            // fails and the transaction ends without a commit.
            ok = query.exec(result, QStringLiteral("insert into G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM) values (1, 1)"));
        }
        QVERIFY(!ok);
        QVERIFY(!result.isOk());
    }
    // Disarms the triggers after the block, when the failed transaction has ended, so that the
    // next save can succeed.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("delete from T_FAULT")));
    QVERIFY(page->modified());
    QVERIFY(library->modified());
    // An entry never stored must still count as new, or the next save would update a row that does
    // not exist.
    QCOMPARE(page->insertedFlag(), !storedBefore);

    // Starts from an empty result, as the old one still holds the failure.
    result = TTaskResult();
    QVERIFY2(save(result, database, {page, library}), qPrintable(result.fullMessage()));
    QCOMPARE(entryRows(database), (QStringList{"1|3|Welcome|<null>|<null>", "2|4||<null>|<null>"}));
    QCOMPARE(rows(database, QStringLiteral("select TEST_PASS_PERCENTAGE from G_COURSE_ENTRY where COURSE_NUM = %1 "
                                           "and ENTRY_NUM = 2")),
             QStringList{QStringLiteral("70")});
    QCOMPARE(drillRows(database), QStringList{QStringLiteral("2|6")});
    // Questions 4 and 5 fill places 1 and 2, and the third row of the first save is gone.
    QCOMPARE(questionRows(database), (QStringList{"2|1|4", "2|2|5"}));
    QVERIFY(!page->modified());
    QVERIFY(!library->modified());
}

// The icon test needs a GUI application, which this macro sets up.
QTEST_MAIN(TstCourseEntry)
#include "tst_course_entry.moc"
