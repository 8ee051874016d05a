/*
 * Turns numbered constants into SQL INSERT statements, and reads and clicks through the result for
 * the copy dialog's tests. The small builders for a course, an entry and a drill each return one
 * statement, and rows() strings them together into the list that fills a fresh database before a
 * page is opened. Once a copy has run, the three query builders give SELECT texts whose fixed
 * order lets a test compare the rows as plain strings. The widget helpers find children by object
 * name and send real mouse events, so the dialog must be on screen before they are used. Nothing
 * here keeps state; the constants are what ties rows, queries and expected values together.
 */
#pragma once

#include "forms/admin/pages/copy_entries_to_task_form.h"
#include "forms/admin/pages/course_entries_page.h"
#include "forms/admin/pages/course_entries_tree.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtTest/QTest>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidget>

// A source course and test of the school's own with entries of every kind, and the courses
// and tests that may or may not receive copies of them, as rows of the packaged database;
// the queries that read a task's entries back; and the clicks that drive the copy dialog.
namespace CopyEntriesFixture {

// Written into each row that course() builds and also given to initApplication by the test, so the
// two must stay the same number.
constexpr int AppNum = 1;
constexpr int SourceCourse = 1000401;
constexpr int SourceTest = 1000402;
// Offered: an open course with two entries, a test in a group, a hidden course, an imported
// course that is locked and a course that may not be deleted, each but the test with one entry.
constexpr int OpenCourse = 1000410;
// Has no entries, so copies into it are numbered from 1.
constexpr int GroupTest = 1000411;
constexpr int HiddenCourse = 1000416;
constexpr int LockedCourse = 1000418;
constexpr int KeptCourse = 1000419;
// Never offered: a course and a test with results, an administration-hidden course, a test
// made for the browser, a lesson set and a supplied course.
constexpr int ResultsCourse = 1000412;
// Its G_COURSE_USER row carries the number in both COURSE_NUM and TEST_NUM, while the row of
// ResultsCourse fills only COURSE_NUM; the two cover both forms of a result.
constexpr int ResultsTest = 1000420;
constexpr int AdminHiddenCourse = 1000413;
constexpr int BrowserTest = 1000414;
constexpr int LessonSet = 1000415;
// Its row has the same columns as that of OpenCourse, so only the number, below the seven-digit
// ones used for the school's own, sets it apart.
constexpr int SuppliedCourse = 987654;

// The source course's entries.
enum SourceEntry { DisplayEntry = 1, LevelEntry, LibraryEntry, LessonEntry, TestEntry };

// Extra columns and their values are passed as two matching lists and get a leading comma only
// when they are not empty. The name is put between quotes here, but the values go in as they are,
// so a text value brings its own quotes: "GROUP_NAME" with "'Quiz'" ends the statement in 'alpha',
// 'Quiz'). A name must not contain an apostrophe, as nothing is escaped.
inline QString course(int courseNum, int type, const QString &name, const QString &columns = QString(),
                      const QString &values = QString())
{
    // Each arg() call fills the lowest marker still left, so the calls must follow the numbers: %1
    // the extra columns, %2 to %5 the number, type, application and name, %6 the extra values.
    return QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME%1) VALUES (%2, %3, %4, "
                          "'%5'%6)")
        .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns)
        .arg(courseNum)
        .arg(type)
        .arg(AppNum)
        .arg(name)
        .arg(values.isEmpty() ? QString() : QStringLiteral(", ") + values);
}

// Takes extra columns in the same way as course(). ENTRY_TITLE_IS_AUTO is fixed at 0, so the title
// given here is stored as one that was not generated.
inline QString entry(int courseNum, int entryNum, int type, const QString &title, const QString &columns = QString(),
                     const QString &values = QString())
{
    return QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, "
                          "ENTRY_TITLE_IS_AUTO%1) VALUES (%2, %3, %4, '%5', 0%6)")
        .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns)
        .arg(courseNum)
        .arg(entryNum)
        .arg(type)
        .arg(title)
        .arg(values.isEmpty() ? QString() : QStringLiteral(", ") + values);
}

// Adds the drill settings of an entry that entry() has already written; in this fixture only
// entries of type 0 and 4 have such a row.
inline QString drill(int courseNum, int entryNum, int questions)
{
    return QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, %2, %3)")
        .arg(courseNum)
        .arg(entryNum)
        .arg(questions);
}

// The statements are listed parent first: a course, then its entries, then the drill, question,
// option and chord rows of an entry. The library entry is the richest, with two questions, one
// options row and one figured chord, so drillRowsQuery reads it as 3|2|1|1 and questionRowsQuery
// as 3|1|20 and 3|2|40. A changed title, count or number here must be followed in the expected
// rows of the tests.
inline QStringList rows()
{
    const int source = SourceCourse;
    QStringList statements{
        course(SourceCourse, 0, QStringLiteral("Source course")),
        entry(source, DisplayEntry, 3, QStringLiteral("Welcome page"), QStringLiteral("DISPLAY_DESC"),
              QStringLiteral("'Welcome'")),
        entry(source, LevelEntry, 0, QStringLiteral("Level five")),
        drill(source, LevelEntry, 5),
        entry(source, LibraryEntry, 4, QStringLiteral("Library two")),
        drill(source, LibraryEntry, 2),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
                       "VALUES (%1, %2, 1, 20)")
            .arg(source)
            .arg(int(LibraryEntry)),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
                       "VALUES (%1, %2, 2, 40)")
            .arg(source)
            .arg(int(LibraryEntry)),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_OPTIONS (COURSE_NUM, ENTRY_NUM, OPTIONS) VALUES (%1, %2, "
                       "'{\"choproAssessInversions\":false}')")
            .arg(source)
            .arg(int(LibraryEntry)),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_FIGURED_CHORD (COURSE_NUM, ENTRY_NUM, TONALITY, CHORD_NUM) "
                       "VALUES (%1, %2, 1, 1)")
            .arg(source)
            .arg(int(LibraryEntry)),
        entry(source, LessonEntry, 1, QStringLiteral("Lesson"), QStringLiteral("LESSON_NUM"), QStringLiteral("77")),
        entry(source, TestEntry, 2, QStringLiteral("Test"), QStringLiteral("TEST_NUM"), QString::number(SourceTest)),
        course(SourceTest, 1, QStringLiteral("Source test")),
        entry(SourceTest, 1, 0, QStringLiteral("Test level")),
        drill(SourceTest, 1, 3),
        entry(SourceTest, 2, 3, QStringLiteral("Test text"), QStringLiteral("DISPLAY_DESC"), QStringLiteral("'Read'")),
        course(OpenCourse, 0, QStringLiteral("beta")),
        entry(OpenCourse, 1, 3, QStringLiteral("Old one")),
        entry(OpenCourse, 2, 3, QStringLiteral("Old two")),
        course(GroupTest, 1, QStringLiteral("alpha"), QStringLiteral("GROUP_NAME"), QStringLiteral("'Quiz'")),
        course(HiddenCourse, 0, QStringLiteral("Hidden course"), QStringLiteral("GROUP_NAME, HIDDEN"),
               QStringLiteral("'Hidden', 1")),
        course(LockedCourse, 0, QStringLiteral("Locked"), QStringLiteral("IMPORTED, LOCK_WHEN_IMPORTED"),
               QStringLiteral("1, 1")),
        entry(LockedCourse, 1, 3, QStringLiteral("Locked one")),
        course(KeptCourse, 0, QStringLiteral("Kept"), QStringLiteral("CAN_DELETE"), QStringLiteral("0")),
        entry(KeptCourse, 1, 3, QStringLiteral("Kept one")),
        course(ResultsCourse, 0, QStringLiteral("Course with results")),
        QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM) VALUES (1000501, 1, %1)")
            .arg(ResultsCourse),
        course(ResultsTest, 1, QStringLiteral("Test with results")),
        QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, TEST_NUM) VALUES "
                       "(1000502, 1, %1, %1)")
            .arg(ResultsTest),
        course(AdminHiddenCourse, 0, QStringLiteral("Administration hidden"), QStringLiteral("ADMIN_HIDDEN"),
               QStringLiteral("1")),
        course(BrowserTest, 1, QStringLiteral("Browser test"), QStringLiteral("TARGET_PLATFORM"), QStringLiteral("2")),
        course(LessonSet, 2, QStringLiteral("Lesson set")),
        course(SuppliedCourse, 0, QStringLiteral("Supplied course")),
    };
    return statements;
}

// A task's entries as ENTRY_NUM|ENTRY_TYPE|ENTRY_TITLE, its drill settings as
// ENTRY_NUM|QUESTIONS|options rows|figured-chord rows, and its library questions as
// ENTRY_NUM|QUESTION_SEQ_NUM|QUESTION_NUM.
inline QString entryRowsQuery(int courseNum)
{
    return QStringLiteral("SELECT ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE FROM G_COURSE_ENTRY WHERE COURSE_NUM = %1 "
                          "ORDER BY ENTRY_NUM")
        .arg(courseNum);
}

// Counts the options and chord rows in subqueries rather than joins, so several of them cannot
// multiply a drill's row. Entries without a drill row do not appear at all, which is why a copied
// display text, lesson or test adds nothing to this list.
inline QString drillRowsQuery(int courseNum)
{
    return QStringLiteral("SELECT D.ENTRY_NUM, D.QUESTIONS, "
                          "(SELECT COUNT(*) FROM G_COURSE_ENTRY_OPTIONS O WHERE O.COURSE_NUM = D.COURSE_NUM "
                          "AND O.ENTRY_NUM = D.ENTRY_NUM), "
                          "(SELECT COUNT(*) FROM G_COURSE_ENTRY_FIGURED_CHORD F WHERE F.COURSE_NUM = D.COURSE_NUM "
                          "AND F.ENTRY_NUM = D.ENTRY_NUM) "
                          "FROM G_COURSE_ENTRY_DRILL D WHERE D.COURSE_NUM = %1 ORDER BY D.ENTRY_NUM")
        .arg(courseNum);
}

inline QString questionRowsQuery(int courseNum)
{
    return QStringLiteral("SELECT ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM FROM G_COURSE_ENTRY_QUESTION "
                          "WHERE COURSE_NUM = %1 ORDER BY ENTRY_NUM, QUESTION_SEQ_NUM")
        .arg(courseNum);
}

// Searches the whole tree below the parent and gives null when no object has both the name and the
// type. The callers use the pointer straight away, so the names must match the object names of the
// widgets.
template<typename T>
T *child(const QObject *parent, const char *name)
{
    return parent->findChild<T *>(QString::fromLatin1(name));
}

inline QTreeWidget *pageTree(const TCourseEntriesPage &page)
{
    return child<QTreeWidget>(&page, "entryTree");
}

// Column 1 of this tree holds the entry number under Qt::UserRole, which clickEntry depends on.
inline QTreeWidget *dialogTree(const TCopyEntriesToTaskForm &dialog)
{
    return child<QTreeWidget>(&dialog, "entries");
}

// Clicks the row of the entry number in the dialog's list, as the teacher does: a click
// toggles the row, a disabled row does not take it.
inline bool clickEntry(TCopyEntriesToTaskForm &dialog, int entryNum)
{
    QTreeWidget *tree = dialogTree(dialog);
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = tree->topLevelItem(row);
        if (item->data(1, Qt::UserRole).toInt() != entryNum)
            continue;
        // The click position is taken from the row's visible rectangle, so a row outside the
        // visible part has to be scrolled in first or the click would miss it.
        tree->scrollToItem(item);
        // Item views receive their mouse events on the viewport, and visualItemRect is given in
        // its coordinates.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        return true;
    }
    return false;
}

// Clicks near the left edge at half height, where the round indicator is. A radio button can be
// laid out wider than its text, and a click in the middle could then fall outside the part that
// reacts.
inline void clickRadio(TCopyEntriesToTaskForm &dialog, const char *name)
{
    auto *radio = child<QRadioButton>(&dialog, name);
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

} // namespace CopyEntriesFixture
