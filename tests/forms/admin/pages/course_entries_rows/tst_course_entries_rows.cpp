// The entries page over a test and courses in a copy of the packaged database: the texts,
// colours and data of the rows, the totals of a test and the share of each drill, the
// descriptions a test draws across its first three columns, which controls a course that is
// only shown offers and that such a course keeps what is stored, the return to an entry
// that could not be saved, and the form the window is given for the three page ids.

#include "forms/admin/pages/course_entries_page.h"

#include "packaged_test_database.h"
#include "screenshot_suffix.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/records/course.h"
#include "content/topics/level.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/syllabus_topic.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

using TEntryType = TCourseTypeEnumNS::TCourseEntryType;

constexpr int AppNum = 2;
constexpr int TestNum = 1000201;
constexpr int CourseNum = 1000202;
constexpr int FixedNum = 1000203;
constexpr int LockedNum = 1000204;
constexpr int ResultsNum = 1000205;
constexpr int MissingNum = 1000299;
constexpr int OwnTopicNum = 1000301;
constexpr int OwnLevelNum = 1000310;

enum TestEntry { Intro = 1, Reading, Listening, UnknownLevel, NamedLevel };

const QString IntroTitle = QStringLiteral("Welcome to the theory check, read every question slowly");
const QString ReadingTitle = QStringLiteral("Reading in the treble and bass clefs, one bar at a time");

QString insertEntry(int courseNum, int entryNum, int type, const QString &title, bool autoTitle, int timeLimit = 0)
{
    return QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, "
                          "ENTRY_TITLE_IS_AUTO, TIME_LIMIT_SECS) VALUES (%1, %2, %3, '%4', %5, %6)")
        .arg(courseNum)
        .arg(entryNum)
        .arg(type)
        .arg(title)
        .arg(autoTitle ? 1 : 0)
        .arg(timeLimit);
}

// The level's syllabus and topic are those of its G_LEVEL row.
QString insertDrill(int courseNum, int entryNum, int questions, int marks, int plays, int levelNum = 0)
{
    return QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS, MARKS_PER_QUESTION, "
                          "PLAYS, LEVEL_DEF_NUM) VALUES (%1, %2, %3, %4, %5, %6)")
        .arg(courseNum)
        .arg(entryNum)
        .arg(questions)
        .arg(marks)
        .arg(plays)
        .arg(levelNum > 0 ? QString::number(levelNum) : QStringLiteral("NULL"));
}

QString insertQuestion(int entryNum, int seqNum, int questionNum, const QString &tag)
{
    return QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM, "
                          "THREAD_TAG) VALUES (%1, %2, %3, %4, '%5')")
        .arg(TestNum)
        .arg(entryNum)
        .arg(seqNum)
        .arg(questionNum)
        .arg(tag);
}

QString insertCourse(int courseNum, const QString &name, int type, const QString &columns = QString(),
                     const QString &values = QString())
{
    return QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE%4) VALUES (%1, '%2', %3%5)")
        .arg(courseNum)
        .arg(name)
        .arg(type)
        .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns)
        .arg(values.isEmpty() ? QString() : QStringLiteral(", ") + values);
}

// The school's own topic in a group of the application; a test of a display text, two drills with titles, and a level
// drill with an automatic title of an unknown level; two entries for each course.
QStringList fixtureRows()
{
    QStringList rows{
        QStringLiteral("INSERT INTO G_TOPICS (TOPIC_NUM, TOPIC_NAME, TOPIC_NAME_FORMATTED, CUSTOM_TOPIC) VALUES "
                       "(%1, 'Zebra songs', 'Zebra songs', 1)")
            .arg(OwnTopicNum),
        QStringLiteral("INSERT INTO G_GROUPS (APP_NUM, GROUP_NUM, GROUP_NAME, GROUP_NAME_FORMATTED, CUSTOM_GROUP, "
                       "GROUP_INDEX) VALUES (%1, 8, 'Own topics', 'Own topics', 1, 80)")
            .arg(AppNum),
        QStringLiteral("INSERT INTO G_TOPIC_GROUPS (APP_NUM, GROUP_NUM, TOPIC_NUM, TOPIC_INDEX) VALUES (%1, 8, %2, 10)")
            .arg(AppNum)
            .arg(OwnTopicNum),
        insertCourse(TestNum, QStringLiteral("Theory Quiz"), 1, QStringLiteral("TIME_LIMIT"), QStringLiteral("600")),
        insertEntry(TestNum, Intro, int(TEntryType::cetDisplay), IntroTitle, false),
        insertEntry(TestNum, Reading, int(TEntryType::cetDrillLibrary), ReadingTitle, false, 90),
        insertDrill(TestNum, Reading, 10, 2, 0),
        insertQuestion(Reading, 1, 20, QStringLiteral("A")),
        insertQuestion(Reading, 2, 21, QStringLiteral("B")),
        insertQuestion(Reading, 3, 22, QStringLiteral("A")),
        insertQuestion(Reading, 4, 23, QString()),
        insertEntry(TestNum, Listening, int(TEntryType::cetDrillLevel), QStringLiteral("Listening by ear"), false, 3700),
        insertDrill(TestNum, Listening, 5, 4, 3),
        insertEntry(TestNum, UnknownLevel, int(TEntryType::cetDrillLevel), QStringLiteral("Some level"), true),
        insertDrill(TestNum, UnknownLevel, 3, 0, 3, 99999),
        insertCourse(CourseNum, QStringLiteral("Ear Training"), 0),
        insertCourse(FixedNum, QStringLiteral("Supplied Course"), 0, QStringLiteral("CAN_DELETE"), QStringLiteral("0")),
        insertCourse(LockedNum, QStringLiteral("Imported Course"), 0, QStringLiteral("IMPORTED, LOCK_WHEN_IMPORTED"),
                     QStringLiteral("1, 1")),
        insertCourse(ResultsNum, QStringLiteral("Taken Course"), 0),
        QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM) VALUES (1000901, 1, %1)")
            .arg(ResultsNum),
    };
    for (int courseNum : {CourseNum, FixedNum, LockedNum, ResultsNum}) {
        rows << insertEntry(courseNum, 1, int(TEntryType::cetDisplay), QStringLiteral("Opening words"), false)
             << insertEntry(courseNum, 2, int(TEntryType::cetDrillLevel), QStringLiteral("Intervals 1"), true)
             << insertDrill(courseNum, 2, 4, 1, 2);
    }
    return rows;
}

template<typename T>
T *child(const QWidget &parent, const char *name)
{
    return parent.findChild<T *>(QString::fromLatin1(name));
}

TTreeWidget *entryTree(const QWidget &page)
{
    return child<TTreeWidget>(page, "entryTree");
}

QStringList rowTexts(const QTreeWidgetItem *item)
{
    QStringList texts;
    for (int column = 0; column < item->columnCount(); ++column)
        texts << item->text(column);
    return texts;
}

QStringList headerTexts(const QTreeWidget *tree)
{
    return rowTexts(tree->headerItem());
}

// The spread of lightness inside a logical rectangle of the shot: near 0 where one colour
// fills it, as where no text was drawn.
int lightnessSpread(const QImage &image, const QRect &rect)
{
    const qreal ratio = image.devicePixelRatio();
    const QRect pixels = QRect(QPoint(int(rect.left() * ratio), int(rect.top() * ratio)),
                               QPoint(int(rect.right() * ratio), int(rect.bottom() * ratio)))
                             .intersected(image.rect());
    int darkest = 255;
    int lightest = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const int lightness = QColor(image.pixel(x, y)).lightness();
            darkest = qMin(darkest, lightness);
            lightest = qMax(lightest, lightness);
        }
    }
    return pixels.isEmpty() ? 0 : lightest - darkest;
}

} // namespace

class TstCourseEntriesRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void testRows_data();
    void testRows();
    void testTotalsAndShares();
    void courseRows();
    void spannedRowsAreDrawnAcross();
    void shownOnlyStates_data();
    void shownOnlyStates();
    void shownOnlyCourseKeepsWhatIsStored_data();
    void shownOnlyCourseKeepsWhatIsStored();
    void failedSaveReturnsToTheEntry();
    void movingOnWithoutChangesWritesNothing();
    void refreshKeepsTheTestColumns();
    void formOfEachPage_data();
    void formOfEachPage();
    void formOfAMissingCourse();

private:
    std::unique_ptr<TCourseEntriesPage> openPage(int courseNum, int formId = 24);
    QString storedTitle(int courseNum, int entryNum) const;

    TPackagedTestDatabase mDatabases;
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    // The topic, level and syllabus names of the level drill of the school's own topic.
    QStringList mNamedLevel;
};

void TstCourseEntriesRows::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(AppNum, QStringLiteral("Zentoria"));
    settings->mDatabaseCloud = false;
    settings->publishSharedSettings();
    QVERIFY(mDatabases.isValid());
    mDatabase = mDatabases.open(fixtureRows());
    QVERIFY(mDatabase.isOpen());
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    QVERIFY2(mSession->topicManager()->readDB(mSession->taskResult(), mDatabase, AppNum, false),
             qPrintable(mSession->taskResult().fullMessage()));
    QVERIFY2(mSession->reloadSyllabi(true, true), qPrintable(mSession->taskResult().fullMessage()));
    QVERIFY2(mSession->reloadCourses(true), qPrintable(mSession->taskResult().fullMessage()));

    // A level drill with an automatic title on a level of the school's own topic, in the
    // first named syllabus.
    TSyllabusPtr syllabus;
    for (const TSyllabusPtr &candidate : std::as_const(*mSession->syllabi())) {
        if (!syllabus && !candidate->name.text().isEmpty())
            syllabus = candidate;
    }
    QVERIFY2(syllabus, "the packaged database has no named syllabus");
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_NAME) VALUES "
                                  "(%1, %2, %3, 'Zebra level one')")
                       .arg(OwnLevelNum)
                       .arg(syllabus->syllabusNum)
                       .arg(OwnTopicNum)));
    QVERIFY(TPackagedTestDatabase::run(mDatabase, insertEntry(TestNum, NamedLevel, int(TEntryType::cetDrillLevel),
                                                              QStringLiteral("Named level"), true)));
    QVERIFY(TPackagedTestDatabase::run(mDatabase, insertDrill(TestNum, NamedLevel, 2, 0, 3, OwnLevelNum)));
    QVERIFY2(mSession->reloadSyllabi(true, true), qPrintable(mSession->taskResult().fullMessage()));
    mNamedLevel = QStringList{QStringLiteral("Zebra songs"), QStringLiteral("Zebra level one"), syllabus->name.text()};
}

void TstCourseEntriesRows::cleanup()
{
    TScriptedAnswers::clear();
}

std::unique_ptr<TCourseEntriesPage> TstCourseEntriesRows::openPage(int courseNum, int formId)
{
    TScriptedAnswers::startQueue();
    auto page = std::make_unique<TCourseEntriesPage>(formId, mSession.get(), nullptr, courseNum);
    if (!TScriptedAnswers::queueProblems().isEmpty()) {
        qWarning().noquote() << TScriptedAnswers::queueProblems();
        return nullptr;
    }
    return page;
}

QString TstCourseEntriesRows::storedTitle(int courseNum, int entryNum) const
{
    return TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT ENTRY_TITLE FROM G_COURSE_ENTRY WHERE "
                                                                  "COURSE_NUM = %1 AND ENTRY_NUM = %2")
                                                       .arg(courseNum)
                                                       .arg(entryNum))
        .toString();
}

void TstCourseEntriesRows::testRows_data()
{
    QTest::addColumn<int>("entryNum");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("texts");

    const QString none;
    const QString placeholder = TCourseEntry::placeholderEntryTitle();
    QTest::newRow("display text") << int(Intro) << int(TEntryType::cetDisplay)
                                  << QStringList{IntroTitle, none, none, none, none, none, none, none};
    QTest::newRow("library drill with threads, no plays")
        << int(Reading) << int(TEntryType::cetDrillLibrary)
        << QStringList{ReadingTitle + QStringLiteral(" (A, B)"), none, none, QStringLiteral("10"), QStringLiteral("20"),
                       QStringLiteral("50.00"), QStringLiteral("NA"), QStringLiteral("1:30")};
    QTest::newRow("level drill with its own title")
        << int(Listening) << int(TEntryType::cetDrillLevel)
        << QStringList{QStringLiteral("Listening by ear"), none, none, QStringLiteral("5"), QStringLiteral("20"),
                       QStringLiteral("50.00"), QStringLiteral("3"), QStringLiteral("1:01:40")};
    QTest::newRow("automatic title of an unknown level")
        << int(UnknownLevel) << int(TEntryType::cetDrillLevel)
        << QStringList{placeholder, placeholder, placeholder, QStringLiteral("3"), QStringLiteral("0"),
                       QStringLiteral("0.00"), QStringLiteral("3"), none};
    QTest::newRow("automatic title of a level") << int(NamedLevel) << int(TEntryType::cetDrillLevel) << QStringList();
}

// A test's rows: descriptions with their threads, a level drill's topic, level and
// syllabus, questions, marks, share, plays and time limit, in the colour of the kind.
void TstCourseEntriesRows::testRows()
{
    QFETCH(int, entryNum);
    QFETCH(int, type);
    QFETCH(QStringList, texts);
    // The school's own topic plays nothing again (REPLAYS 0): the drill's three plays read
    // NA, as the entry's form shows them.
    if (texts.isEmpty())
        texts = mNamedLevel
            + QStringList{QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0.00"), QStringLiteral("NA"), QString()};

    const auto page = openPage(TestNum);
    QVERIFY(page);
    const TTreeWidget *tree = entryTree(*page);
    QCOMPARE(headerTexts(tree), (QStringList{QStringLiteral("Topic"), QStringLiteral("Level"), QStringLiteral("Syllabus"),
                                             QStringLiteral("Questions"), QStringLiteral("Marks"), QStringLiteral("%"),
                                             QStringLiteral("Plays"), QStringLiteral("Time Limit")}));
    QCOMPARE(tree->topLevelItemCount(), 5);
    const QTreeWidgetItem *item = tree->topLevelItem(entryNum - 1);
    QCOMPARE(item->data(1, Qt::UserRole).toInt(), entryNum);
    QCOMPARE(item->data(1, Qt::UserRole + 1).toInt(), type);
    QCOMPARE(TCourseEntriesPage::entryNumOfItem(item), entryNum);
    QCOMPARE(rowTexts(item), texts);
    QCOMPARE(item->foreground(0).color(), TCourseEntry::entryTypeColor(TEntryType(type)));
}

// The totals row stands under the tree's columns; the whole-test limit rises to the entries'
// total, and a drill's changed marks move every share.
void TstCourseEntriesRows::testTotalsAndShares()
{
    // The session's course as read, whatever pages opened before.
    if (const TCoursePtr course = mSession->courses()->findCourse(TestNum)) {
        course->TIME_LIMIT = 600;
        course->setModified(false);
    }
    const auto page = openPage(TestNum);
    QVERIFY(page);
    const auto *summary = child<TTreeWidget>(*page, "entrySummary");
    QVERIFY(!summary->isHidden());
    QCOMPARE(headerTexts(summary), (QStringList{QStringLiteral("Totals"), QString(), QString(), QStringLiteral("20"),
                                                QStringLiteral("40"), QString(), QString(), QStringLiteral("1:03:10")}));
    QCOMPARE(page->course()->TIME_LIMIT, 3790);
    QVERIFY(page->course()->modified());
    QCOMPARE(TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT TIME_LIMIT FROM G_COURSE WHERE COURSE_NUM = %1")
                                                         .arg(TestNum))
                 .toInt(),
             600);
    QCOMPARE(entryTree(*page)->header()->sectionSize(3), summary->header()->sectionSize(3));

    // Reading once more with the marks of one drill at zero.
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("UPDATE G_COURSE_ENTRY_DRILL SET MARKS_PER_QUESTION = 0 WHERE COURSE_NUM = %1 AND "
                                  "ENTRY_NUM = %2")
                       .arg(TestNum)
                       .arg(int(Reading))));
    page->reloadEntryList(Listening);
    QVERIFY(TPackagedTestDatabase::run(
        mDatabase, QStringLiteral("UPDATE G_COURSE_ENTRY_DRILL SET MARKS_PER_QUESTION = 2 WHERE COURSE_NUM = %1 AND "
                                  "ENTRY_NUM = %2")
                       .arg(TestNum)
                       .arg(int(Reading))));
    QCOMPARE(page->entryNum(), int(Listening));
    const TTreeWidget *tree = entryTree(*page);
    QCOMPARE(tree->topLevelItem(Reading - 1)->text(5), QStringLiteral("0.00"));
    QCOMPARE(tree->topLevelItem(Listening - 1)->text(5), QStringLiteral("100.00"));
    QCOMPARE(summary->headerItem()->text(4), QStringLiteral("20"));
}

// A course lists number and description, level drills with automatic titles included, and
// has no totals.
void TstCourseEntriesRows::courseRows()
{
    const auto page = openPage(CourseNum, 23);
    QVERIFY(page);
    const TTreeWidget *tree = entryTree(*page);
    QCOMPARE(headerTexts(tree), (QStringList{QStringLiteral("Entry #"), QStringLiteral("Description")}));
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(rowTexts(tree->topLevelItem(0)), (QStringList{QStringLiteral("1"), QStringLiteral("Opening words")}));
    QCOMPARE(rowTexts(tree->topLevelItem(1)), (QStringList{QStringLiteral("2"), QStringLiteral("Intervals 1")}));
    QCOMPARE(tree->topLevelItem(1)->foreground(1).color(), TCourseEntry::entryTypeColor(TEntryType::cetDrillLevel));
    QCOMPARE(tree->topLevelItem(0)->foreground(0).color(), TCourseEntry::entryTypeColor(TEntryType::cetDisplay));
    QVERIFY(child<TTreeWidget>(*page, "entrySummary")->isHidden());
    QCOMPARE(page->entryNum(), 1);
}

// In a test, a description runs on over the Level and Syllabus columns, selected or not,
// while the numbers keep their own columns.
void TstCourseEntriesRows::spannedRowsAreDrawnAcross()
{
    const auto page = openPage(TestNum);
    QVERIFY(page);
    // The tree alone, narrow enough for the descriptions to need the spanned columns.
    child<QWidget>(*page, "entryDetailsOuterBox")->hide();
    page->resize(720, 420);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    TTreeWidget *tree = entryTree(*page);
    tree->setCurrentItem(tree->topLevelItem(Intro - 1));
    QVERIFY(tree->topLevelItem(Intro - 1)->isSelected());
    QVERIFY(!tree->topLevelItem(Reading - 1)->isSelected());

    const QImage shot = tree->viewport()->grab().toImage();
    const QString suffix = kdScreenshotSuffix();
    if (!suffix.isEmpty())
        shot.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("course_entries_test_tree")
                                                                          + suffix + QStringLiteral(".png")));
    const QHeaderView *header = tree->header();
    const auto cell = [&](int entryNum, int column) {
        const QRect row = tree->visualItemRect(tree->topLevelItem(entryNum - 1));
        return QRect(header->sectionViewportPosition(column) + 2, row.top() + 1, header->sectionSize(column) - 4,
                     row.height() - 2);
    };
    // The descriptions are wider than the first two columns.
    QVERIFY(tree->fontMetrics().horizontalAdvance(IntroTitle)
            > header->sectionSize(0) + header->sectionSize(1) + header->sectionSize(2) / 2);
    for (int entryNum : {int(Intro), int(Reading)}) {
        QVERIFY2(lightnessSpread(shot, cell(entryNum, 2)) > 40, qPrintable(QStringLiteral("entry %1").arg(entryNum)));
        QVERIFY2(lightnessSpread(shot, cell(entryNum, 1)) > 40, qPrintable(QStringLiteral("entry %1").arg(entryNum)));
    }
    // The reading drill's numbers stand in their columns, the display text has none.
    QVERIFY(lightnessSpread(shot, cell(Reading, 3)) > 40);
    QVERIFY(lightnessSpread(shot, cell(Intro, 3)) < 10);
    // A level drill with an automatic title keeps its three columns apart: the placeholder
    // of its Level column ends before the Syllabus column starts.
    const QRect unknownLevel = tree->visualItemRect(tree->topLevelItem(UnknownLevel - 1));
    const int gapLeft = header->sectionViewportPosition(1) - 3;
    QVERIFY(lightnessSpread(shot, QRect(gapLeft, unknownLevel.top() + 1, 2, unknownLevel.height() - 2)) < 10);
}

void TstCourseEntriesRows::shownOnlyStates_data()
{
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("hasResults");

    QTest::newRow("course") << CourseNum << false << false;
    QTest::newRow("course that may not be deleted") << FixedNum << true << false;
    QTest::newRow("import-locked course") << LockedNum << true << false;
    QTest::newRow("course with results") << ResultsNum << false << true;
}

// A course that is only shown offers no command that changes its entries, and says so when
// it has results; its drill entries still preview.
void TstCourseEntriesRows::shownOnlyStates()
{
    QFETCH(int, courseNum);
    QFETCH(bool, readOnly);
    QFETCH(bool, hasResults);

    const auto page = openPage(courseNum, 23);
    QVERIFY(page);
    QCOMPARE(page->readOnly(), readOnly);
    QCOMPARE(page->hasResults(), hasResults);
    const bool editable = !readOnly && !hasResults;
    QCOMPARE(page->entryNum(), 1);
    QCOMPARE(child<QToolButton>(*page, "btnInsertEntry")->isEnabled(), editable);
    QCOMPARE(child<QToolButton>(*page, "btnDeleteEntry")->isEnabled(), editable);
    QCOMPARE(child<QToolButton>(*page, "btnCopyEntry")->isEnabled(), editable);
    QCOMPARE(child<QToolButton>(*page, "btnDownEntry")->isEnabled(), editable);
    QVERIFY(!child<QToolButton>(*page, "btnUpEntry")->isEnabled());
    const QLabel *resultsNote = child<QLabel>(*page, "entryHasResults");
    QCOMPARE(!resultsNote->isHidden(), hasResults);
    QCOMPARE(resultsNote->text(), QStringLiteral("This course has results recorded against it."));

    entryTree(*page)->setCurrentItem(entryTree(*page)->topLevelItem(1));
    QCOMPARE(page->entryNum(), 2);
    QCOMPARE(child<QToolButton>(*page, "btnUpEntry")->isEnabled(), editable);
    QVERIFY(!child<QToolButton>(*page, "btnDownEntry")->isEnabled());
    QVERIFY(child<QToolButton>(*page, "btnRunEntry")->isEnabled());
}

void TstCourseEntriesRows::shownOnlyCourseKeepsWhatIsStored_data()
{
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<bool>("written");

    QTest::newRow("course") << CourseNum << true;
    QTest::newRow("course that may not be deleted") << FixedNum << false;
    QTest::newRow("import-locked course") << LockedNum << false;
    QTest::newRow("course with results") << ResultsNum << false;
}

// Leaving the page writes a changed entry of a course that may be edited, and nothing of
// one that is only shown, while still letting the teacher leave.
void TstCourseEntriesRows::shownOnlyCourseKeepsWhatIsStored()
{
    QFETCH(int, courseNum);
    QFETCH(bool, written);

    const auto page = openPage(courseNum, 23);
    QVERIFY(page);
    QSignalSpy changed(mSession.get(), &TAppSession::courseEntriesChanged);
    const QString title = QStringLiteral("Changed words %1").arg(courseNum);
    // Typed into the panel and set in memory: a course that is only shown takes neither.
    child<QLineEdit>(*page, "entryTitle")->setText(title);
    const TCourseEntryPtr entry = page->entries().at(0);
    entry->ENTRY_TITLE.setSource(title, false);
    entry->setModified();

    QVERIFY(page->scrapePage());
    QCOMPARE(storedTitle(courseNum, 1), written ? title : QStringLiteral("Opening words"));
    QCOMPARE(changed.size(), written ? 1 : 0);
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("UPDATE G_COURSE_ENTRY SET ENTRY_TITLE = "
                                                                 "'Opening words' WHERE COURSE_NUM = %1 AND ENTRY_NUM = 1")
                                                      .arg(courseNum)));
}

// An entry that cannot be written keeps the teacher on it: the error is shown, the
// selection goes back once the event loop runs, and the change stays in memory.
void TstCourseEntriesRows::failedSaveReturnsToTheEntry()
{
    const auto page = openPage(CourseNum, 23);
    QVERIFY(page);
    // The entry the panel does not show holds a title too long for its column.
    const TCourseEntryPtr entry = page->entries().at(1);
    entry->ENTRY_TITLE.setSource(QString(4000, QLatin1Char('x')), false);
    entry->setModified();
    TScriptedAnswers::enqueue({QStringLiteral("error"), 0, {}, QStringLiteral("We couldn't save entry details.")});

    TTreeWidget *tree = entryTree(*page);
    tree->setCurrentItem(tree->topLevelItem(1));
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    QCOMPARE(page->entryNum(), 1);
    QTRY_COMPARE(tree->currentItem(), tree->topLevelItem(0));
    QCOMPARE(page->entryNum(), 1);
    QVERIFY(entry->modified());
    QCOMPARE(storedTitle(CourseNum, 2), QStringLiteral("Intervals 1"));
    // Put right, the entry is written when the teacher moves on.
    entry->ENTRY_TITLE.setSource(QStringLiteral("Intervals 1"), false);
    tree->setCurrentItem(tree->topLevelItem(1));
    QCOMPARE(page->entryNum(), 2);
    QVERIFY(!entry->modified());
}

// Moving on from an entry that was not changed writes nothing and tells nobody; the level
// drill of the fixture has no syllabus, so leaving it is refused and writes nothing either.
void TstCourseEntriesRows::movingOnWithoutChangesWritesNothing()
{
    const auto page = openPage(CourseNum, 23);
    QVERIFY(page);
    QSignalSpy changed(mSession.get(), &TAppSession::courseEntriesChanged);
    TTreeWidget *tree = entryTree(*page);
    tree->setCurrentItem(tree->topLevelItem(1));
    QCOMPARE(page->entryNum(), 2);
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    TScriptedAnswers::enqueue(
        {QStringLiteral("warning"), 0, {}, QStringLiteral("You must select a syllabus for each drill entry!")});
    tree->setCurrentItem(tree->topLevelItem(0));
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    QCOMPARE(page->entryNum(), 2);
    QTRY_COMPARE(tree->currentItem(), tree->topLevelItem(1));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(storedTitle(CourseNum, 1), QStringLiteral("Opening words"));
}

// The page's texts again in the current language keep a test's columns and totals.
void TstCourseEntriesRows::refreshKeepsTheTestColumns()
{
    const auto page = openPage(TestNum);
    QVERIFY(page);
    const QStringList headers = headerTexts(entryTree(*page));
    const QStringList totals = headerTexts(child<TTreeWidget>(*page, "entrySummary"));
    const QStringList row = rowTexts(entryTree(*page)->topLevelItem(Reading - 1));
    page->refreshPage();
    QCOMPARE(headerTexts(entryTree(*page)), headers);
    QCOMPARE(headers.size(), 8);
    QCOMPARE(headerTexts(child<TTreeWidget>(*page, "entrySummary")), totals);
    QCOMPARE(rowTexts(entryTree(*page)->topLevelItem(Reading - 1)), row);
}

void TstCourseEntriesRows::formOfEachPage_data()
{
    QTest::addColumn<int>("formId");
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("help");

    QTest::newRow("internal courses") << 22 << CourseNum << QStringLiteral("Entries - Ear Training") << QString();
    QTest::newRow("courses") << 23 << CourseNum << QStringLiteral("Entries - Ear Training")
                             << QStringLiteral("/admin/course_entries.html");
    QTest::newRow("tests") << 24 << TestNum << QStringLiteral("Entries - Theory Quiz")
                           << QStringLiteral("/admin/test_entries.html");
}

// The window is given a form that hosts the page, with the course's name as its heading and
// the page's commands in its heading row.
void TstCourseEntriesRows::formOfEachPage()
{
    QFETCH(int, formId);
    QFETCH(int, courseNum);
    QFETCH(QString, caption);
    QFETCH(QString, help);

    TScriptedAnswers::startQueue();
    std::unique_ptr<TAdminForm> form(TCourseEntriesPage::createForm(formId, mSession.get(), nullptr, courseNum));
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    auto *generic = qobject_cast<TAdminFormGeneric *>(form.get());
    QVERIFY(generic);
    QCOMPARE(generic->formId(), formId);
    auto *page = qobject_cast<TCourseEntriesPage *>(generic->page());
    QVERIFY(page);
    QCOMPARE(page->recordNum(), courseNum);
    QCOMPARE(page->helpUrl(), help);
    QCOMPARE(child<QLabel>(*generic, "windowCaption")->text(), caption);
    QCOMPARE(generic->windowTitle(), QStringLiteral(" "));
    QVERIFY(generic->windowFlags().testFlag(Qt::Dialog));
    QVERIFY(generic->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!generic->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(child<QWidget>(*page, "buttonGroup")->isHidden());
    // The preview button went into the heading row, out of the page.
    QToolButton *run = child<QToolButton>(*generic, "btnRunEntry");
    QVERIFY(run);
    QVERIFY(!page->isAncestorOf(run));
    QVERIFY(!run->isHidden());
    QVERIFY(generic->storedSizeHint().width() >= 1000);
    QCOMPARE(generic->storedSizeHint().height(), 10000);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(page->isVisible());
}

// No form for a course that does not exist: the teacher is told.
void TstCourseEntriesRows::formOfAMissingCourse()
{
    TScriptedAnswers::enqueue({QStringLiteral("error"), 0, {}, QStringLiteral("Course %1 was not found.").arg(MissingNum)});
    std::unique_ptr<TAdminForm> form(TCourseEntriesPage::createForm(23, mSession.get(), nullptr, MissingNum));
    QVERIFY(!form);
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
}

QTEST_MAIN(TstCourseEntriesRows)
#include "tst_course_entries_rows.moc"
