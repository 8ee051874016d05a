/*
 * Checks how lessons are read from the G_LESSON table, listed by name, translated and matched with
 * the pages of the English pack. Most tests follow one path: lessonRow() writes an INSERT,
 * lessonDatabase() empties the table and runs the statements, readDB() fills data.lessons, and
 * values() makes the choice list from it. The stored names keep their tags and the number order,
 * while values() expands the tags and sorts by the result. The translator and the i18n instance
 * are shared by the whole process, so cleanup() removes both after each test.
 */
#include "application/i18n/i18n_system.h"
#include "content/content_settings.h"
#include "content/music/duration.h"
#include "content/topics/lesson.h"
#include "core/int_text_list.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "test_paths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTranslator>
#include <QtTest/QTest>

#include <algorithm>

namespace {

// Makes an SQL string literal by doubling the quotes inside the text: it's becomes 'it''s'.
QString quoted(const QString &text)
{
    // replace() changes its string in place, so it works on a copy of the const argument.
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

// Builds the INSERT for one lesson. The file name follows from the number, so lesson 7 gets
// lesson_7.html, and an omitted description is stored as an empty text, not as NULL.
QString lessonRow(int number, const QString &name, bool hidden = false, const QString &description = QString())
{
    // The three texts go into one arg() call, so a marker inside one of them is not filled by the
    // next. The last arg() takes the lowest marker still in the statement, which is %5 as long as
    // the name and the description contain no marker of their own.
    return QStringLiteral("INSERT INTO G_LESSON (LESSON_NUM, LESSON_NAME, LESSON_DESC, LESSON_FILENAME, HIDDEN) "
                          "VALUES (%1, %2, %3, %4, %5)")
        .arg(number)
        .arg(quoted(name), quoted(description), quoted(QStringLiteral("lesson_%1.html").arg(number)))
        .arg(hidden ? 1 : 0);
}

QList<int> numbers(const QList<TLessonPtr> &lessons)
{
    QList<int> list;
    for (const TLessonPtr &lesson : lessons)
        list.append(lesson->lessonNum);
    return list;
}

// Counts the matches that do not overlap, from the start of the text to its end.
qsizetype matchCount(const QRegularExpression &pattern, const QString &text)
{
    qsizetype count = 0;
    // The step must call next(), as hasNext() only looks ahead and the loop would not end without
    // it.
    for (QRegularExpressionMatchIterator it = pattern.globalMatch(text); it.hasNext(); it.next())
        ++count;
    return count;
}

// The duration tags of a page, each without its brackets.
QStringList durationTags(const QString &text)
{
    QStringList tags;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(QLatin1String("[["), from);
        // The search for the closing brackets starts behind the opening ones. Without an opening
        // pair the result is -1 as well, so one test ends the loop for both cases.
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1String("]]"), open + 2);
        if (close < 0)
            break;
        // For "[[duration=4]]" at position 0 the closing pair is at 12, so mid(2, 10) gives
        // "duration=4".
        const QString inner = text.mid(open + 2, close - open - 2).trimmed();
        if (inner.startsWith(QLatin1String("duration")))
            tags.append(inner);
        // Going on behind the closing pair moves the search forward on each pass, also for tags
        // that were not kept.
        from = close + 2;
    }
    return tags;
}

} // namespace

// Qt Test runs the private slots as tests, and namesExpandTheirTags() once for each row of its
// _data slot.
class TstLesson : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void readsTheRowsInNumberOrder();
    void emptyTableEmptiesTheList();
    void failingStatementLeavesTheListEmpty();
    void hiddenLessonsOnlyWhenAskedFor();
    void equalNamesKeepTheListOrder();
    void namesExpandTheirTags_data();
    void namesExpandTheirTags();
    void retranslateNeedsNoDatabase();
    void everySuppliedLessonOpensFromTheEnglishPack();

private:
    QSqlDatabase lessonDatabase(const QStringList &rows);

    TPackagedTestDatabase mDatabases;
    // Loaded once and installed only by the test that translates. As a member it outlives each
    // test that may have it installed.
    QTranslator mGerman;
};

// A failure here keeps Qt Test from running the other slots, so they can rely on the databases and
// the catalogue.
void TstLesson::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    QVERIFY(mGerman.load(kdTestPath(KD_LESSON_CATALOGUE)));
    TContentSettings::instance().languageCode = QStringLiteral("en_US");
}

// Runs after a failed test too. A QVERIFY that leaves retranslateNeedsNoDatabase() early would
// otherwise leave German installed for the tests that follow.
void TstLesson::cleanup()
{
    QCoreApplication::removeTranslator(&mGerman);
    Ti18nSystem::deleteInstance();
}

QSqlDatabase TstLesson::lessonDatabase(const QStringList &rows)
{
    // The DELETE must come before the new rows: the table then holds just these rows, and their
    // numbers cannot collide with supplied lessons.
    return mDatabases.open(QStringList{QStringLiteral("DELETE FROM G_LESSON")} + rows);
}

void TstLesson::readsTheRowsInNumberOrder()
{
    // The higher number is inserted first, so the order checked below has to come from the reading
    // and not from the order of insertion.
    const QSqlDatabase database = lessonDatabase({
        lessonRow(1000002, QStringLiteral("Übungen für Anfänger"), true, QStringLiteral("Eine Übersicht")),
        lessonRow(1000001, QStringLiteral("Scales"), false, QStringLiteral("Major and minor")),
    });
    QVERIFY(database.isValid());
    TLessonData data;
    TTaskResult result;
    QVERIFY2(data.readDB(result, database), qPrintable(result.fullMessage()));

    QCOMPARE(numbers(data.lessons), (QList<int>{1000001, 1000002}));
    const TLessonPtr scales = data.lessons.at(0);
    QCOMPARE(scales->name.text(), QStringLiteral("Scales"));
    QCOMPARE(scales->description.text(), QStringLiteral("Major and minor"));
    QCOMPARE(scales->fileName, QStringLiteral("lesson_1000001.html"));
    QVERIFY(!scales->hidden);
    QVERIFY(scales->name.translateFlag());
    // The context is the table and column in lower case. It is part of the key under which a
    // translator looks up the text, so a change here would lose the translations.
    QCOMPARE(scales->name.context(), "g_lesson.lesson_name");
    QCOMPARE(scales->description.context(), "g_lesson.lesson_desc");
    // The stored bytes are UTF-8.
    const TLessonPtr exercises = data.lessons.at(1);
    QCOMPARE(exercises->name.text(), QStringLiteral("Übungen für Anfänger"));
    QCOMPARE(exercises->description.text(), QStringLiteral("Eine Übersicht"));
    QVERIFY(exercises->hidden);
}

void TstLesson::emptyTableEmptiesTheList()
{
    // The first read puts a lesson in the list, so that the second has something to remove from
    // the same object.
    TLessonData data;
    TTaskResult result;
    QVERIFY2(data.readDB(result, lessonDatabase({lessonRow(1, QStringLiteral("Old"))})), qPrintable(result.fullMessage()));
    QCOMPARE(data.lessons.size(), 1);

    QVERIFY2(data.readDB(result, lessonDatabase({})), qPrintable(result.fullMessage()));
    // A table without rows counts as a successful read, not as an error.
    QVERIFY(result.isOk());
    QVERIFY(data.lessons.isEmpty());
    // Hidden lessons are asked for as well, so the empty result cannot come from the filter.
    QVERIFY(data.values(TDuration::British, true).isEmpty());
}

void TstLesson::failingStatementLeavesTheListEmpty()
{
    TLessonData data;
    TTaskResult result;
    QVERIFY2(data.readDB(result, lessonDatabase({lessonRow(1, QStringLiteral("Old"))})), qPrintable(result.fullMessage()));
    QCOMPARE(data.lessons.size(), 1);

    const QSqlDatabase withoutTable = mDatabases.open({QStringLiteral("DROP TABLE G_LESSON")});
    QVERIFY(withoutTable.isValid());
    // The expected warning has to be announced before the call that logs it. The test also fails
    // if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Table unknown - G_LESSON")));
    QVERIFY(!data.readDB(result, withoutTable));
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
    // The comparison heeds case, so the detail must hold the name in lower case; the G_LESSON of
    // the warning would not do.
    QVERIFY2(result.detail().contains(QStringLiteral("g_lesson")), qPrintable(result.detail()));
    QVERIFY(data.lessons.isEmpty());
}

void TstLesson::hiddenLessonsOnlyWhenAskedFor()
{
    TLessonData data;
    TTaskResult result;
    QVERIFY2(data.readDB(result, lessonDatabase({lessonRow(1, QStringLiteral("Visible")),
                                                 lessonRow(2, QStringLiteral("Hidden"), true),
                                                 lessonRow(3, QStringLiteral("Also visible"))})),
             qPrintable(result.fullMessage()));

    const TIntTextList shown = data.values(TDuration::British, false);
    // The choices are sorted by name, not by number: "Also visible" is lesson 3 and "Visible"
    // lesson 1. With the hidden one, "Hidden" falls between them and gives 3, 2, 1.
    QCOMPARE(shown.values(), (QList<int>{3, 1}));
    QCOMPARE(shown.texts(), (QStringList{QStringLiteral("Also visible"), QStringLiteral("Visible")}));
    QCOMPARE(data.values(TDuration::British, true).values(), (QList<int>{3, 2, 1}));
    // The list itself keeps every lesson.
    QCOMPARE(numbers(data.lessons), (QList<int>{1, 2, 3}));
}

void TstLesson::equalNamesKeepTheListOrder()
{
    // The rows go in with falling numbers, and readDB() turns them into 10, 15, 20, 30. Sorting by
    // name must ignore case and be stable to give the order expected below.
    TLessonData data;
    TTaskResult result;
    QVERIFY2(data.readDB(result, lessonDatabase({lessonRow(30, QStringLiteral("Bars and Beats")),
                                                 lessonRow(20, QStringLiteral("[[duration=4 plural heading]]")),
                                                 lessonRow(15, QStringLiteral("Crotchets")),
                                                 lessonRow(10, QStringLiteral("crotchets"))})),
             qPrintable(result.fullMessage()));

    // The tag expands to the same name as lessons 10 and 15; the three keep their order.
    const TIntTextList list = data.values(TDuration::British, false);
    QCOMPARE(list.values(), (QList<int>{30, 10, 15, 20}));
    QCOMPARE(list.at(3).text, QStringLiteral("Crotchets"));
}

void TstLesson::namesExpandTheirTags_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("terminology");
    QTest::addColumn<QString>("expected");

    // With "plural heading" a tag gives a capitalised plural; the plain "rest" tag further down
    // gives a lower-case singular.
    const QString counting = QStringLiteral("Counting [[duration=4 plural heading]] and [[duration=8 plural heading]]");
    QTest::newRow("British") << counting << int(TDuration::British) << QStringLiteral("Counting Crotchets and Quavers");
    QTest::newRow("American") << counting << int(TDuration::American)
                              << QStringLiteral("Counting Quarter Notes and Eighth Notes");
    QTest::newRow("numeric") << counting << int(TDuration::Numeric) << QStringLiteral("Counting 1/4 Notes and 1/8 Notes");
    // A tag that is no duration loses its brackets and the blanks inside them, so "[[ other ]]"
    // becomes "other".
    const QString rest = QStringLiteral("The [[duration=2 rest]] and [[ other ]] tags");
    QTest::newRow("British rest, other tag") << rest << int(TDuration::British)
                                             << QStringLiteral("The minim rest and other tags");
    QTest::newRow("American rest, other tag") << rest << int(TDuration::American)
                                              << QStringLiteral("The half rest and other tags");
}

void TstLesson::namesExpandTheirTags()
{
    QFETCH(QString, name);
    QFETCH(int, terminology);
    TLessonData data;
    TTaskResult result;
    QVERIFY2(data.readDB(result, lessonDatabase({lessonRow(7, name)})), qPrintable(result.fullMessage()));

    const TIntTextList list = data.values(terminology, false);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0).value, 7);
    // QTEST compares with the "expected" column of the current data row.
    QTEST(list.at(0).text, "expected");
    // The lesson keeps its name with the tags.
    QCOMPARE(data.lessons.at(0)->name.text(), name);
}

void TstLesson::retranslateNeedsNoDatabase()
{
    QSqlDatabase database = lessonDatabase({
        lessonRow(1, QStringLiteral("Intervals"), false, QStringLiteral("The distance between two notes.")),
        lessonRow(2, QStringLiteral("Triads"), false, QStringLiteral("Chords of three notes.")),
        lessonRow(3, QStringLiteral("Cadences"), false, QStringLiteral("Not in the catalogue.")),
    });
    TLessonData data;
    TTaskResult result;
    QVERIFY2(data.readDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(data.values(TDuration::British, false).values(), (QList<int>{3, 1, 2}));
    // Keeps the pointers themselves, to show later that translating changes the lessons in place.
    const QList<TLessonPtr> read = data.lessons;
    // From here on the lessons cannot be read again, so the new texts must come from the source
    // texts kept in memory.
    database.close();

    QVERIFY(QCoreApplication::installTranslator(&mGerman));
    // Installing a language changes nothing until the list is translated again.
    QCOMPARE(data.lessons.at(0)->name.text(), QStringLiteral("Intervals"));
    data.retranslate();

    // Shared pointers are equal only if they point to the same object, so whoever holds a lesson
    // sees its new texts.
    QCOMPARE(data.lessons, read);
    QCOMPARE(data.lessons.at(0)->name.text(), QStringLiteral("Intervalle"));
    QCOMPARE(data.lessons.at(0)->description.text(), QStringLiteral("Der Abstand zwischen zwei Tönen."));
    QCOMPARE(data.lessons.at(1)->name.text(), QStringLiteral("Dreiklänge"));
    QCOMPARE(data.lessons.at(1)->description.text(), QStringLiteral("Akkorde aus drei Tönen."));
    // A text without a translation stays as stored.
    QCOMPARE(data.lessons.at(2)->name.text(), QStringLiteral("Cadences"));
    // The choice list follows the new names.
    const TIntTextList list = data.values(TDuration::British, false);
    // The German names sort differently: Dreiklänge (2) now precedes Intervalle (1), while Triads
    // came after Intervals.
    QCOMPARE(list.values(), (QList<int>{3, 2, 1}));
    QCOMPARE(list.texts(), (QStringList{QStringLiteral("Cadences"), QStringLiteral("Dreiklänge"),
                                        QStringLiteral("Intervalle")}));

    // And back, again without the database.
    QCoreApplication::removeTranslator(&mGerman);
    data.retranslate();
    QCOMPARE(data.lessons.at(1)->name.text(), QStringLiteral("Triads"));
}

void TstLesson::everySuppliedLessonOpensFromTheEnglishPack()
{
    // The English pack is where the program finds it, beside the programs.
    QDir::setSearchPaths(QStringLiteral("lessons"), {kdTestPath(KD_LESSONS_PACK_DIR)});
    Ti18nSystem *system = Ti18nSystem::instance();
    QVERIFY(system->changeLanguage(QStringLiteral("en_US"), true, QStringLiteral("Zentoria")));
    // Lesson entries of courses show lessonsUrl + "html/" + the lesson's file name.
    const QString folder = system->lessonsPath() + QStringLiteral("html/");

    TLessonData data;
    TTaskResult result;
    // No statements are passed, so this reads the lessons as supplied.
    QVERIFY2(data.readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
    // A lower bound keeps the loop below from passing on an empty or nearly empty list.
    QVERIFY(data.lessons.size() >= 10);
    const int shown = int(data.values(TDuration::British, false).size());
    // At least one lesson must be shown and at least one hidden.
    QVERIFY(shown > 0 && shown < data.lessons.size());

    QStringList fileNames;
    for (const TLessonPtr &lesson : std::as_const(data.lessons)) {
        // The number and file name tell which lesson failed, as the loop runs through them all.
        const QByteArray label = QByteArray::number(lesson->lessonNum) + ' ' + lesson->fileName.toUtf8();
        for (const int terminology : {int(TDuration::British), int(TDuration::American)}) {
            const QString name = TDuration::expandTags(lesson->name.text(), terminology);
            QVERIFY2(!name.trimmed().isEmpty() && !name.contains(QLatin1String("[[")), label.constData());
        }
        QVERIFY2(!lesson->description.isEmpty(), label.constData());
        // Collected for the last loop, which looks for pages that no lesson names.
        fileNames.append(lesson->fileName);

        QFile page(folder + lesson->fileName);
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
        const QString html = QString::fromUtf8(page.readAll());
        QVERIFY2(html.startsWith(QLatin1String("<!DOCTYPE html>")) && html.contains(QLatin1String("<h1>"))
                     && html.trimmed().endsWith(QLatin1String("</html>")),
                 label.constData());
        // Nothing runs and nothing is fetched from a file or the network: images and embedded
        // objects name only files of the pack, as "../<folder>/<file>".
        for (const char *reference : {"<script", "href=", "url(", "file:", "http:", "https:"})
            QVERIFY2(!html.contains(QLatin1String(reference), Qt::CaseInsensitive), label.constData());
        // Counts all src and data attributes, wherever they point. Static, so the pattern is built
        // once and not for each page.
        static const QRegularExpression anyFile(QStringLiteral("\\b(?:src|data)\\s*="),
                                                QRegularExpression::CaseInsensitiveOption);
        // Matches only attributes that name a file directly in images or notation. The file name
        // may hold no slash, so a path into a deeper folder does not match.
        static const QRegularExpression packFile(
            QStringLiteral("\\b(?:src|data)\\s*=\\s*\"\\.\\./(?:images|notation)/[\\w.-]+\""),
            QRegularExpression::CaseInsensitiveOption);
        // Each match of packFile contains one of anyFile, so equal counts mean that no attribute
        // points elsewhere. Three images of which one has src="a.png" give 2 against 3 and fail.
        QVERIFY2(matchCount(packFile, html) == matchCount(anyFile, html), label.constData());
        // Every note-value tag names a note value in both terminologies.
        for (const QString &tag : durationTags(html)) {
            // expandTag() takes the text between the brackets, unlike expandTags(), and an empty
            // result means that it found no note value.
            QVERIFY2(!TDuration::expandTag(tag, TDuration::British).isEmpty(), qPrintable(tag));
            QVERIFY2(!TDuration::expandTag(tag, TDuration::American).isEmpty(), qPrintable(tag));
        }
    }
    // And the pack holds no plain page that no lesson names: the others are the pages with
    // embedded objects that course entries show.
    const QStringList packed = QDir(folder).entryList(QDir::Files);
    for (const QString &fileName : packed) {
        if (fileNames.contains(fileName))
            continue;
        QFile page(folder + fileName);
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
        QVERIFY2(page.readAll().contains("<object "), qPrintable(fileName));
    }
}

// Makes the application object that installing a translator needs. The moc output is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstLesson)
#include "tst_lesson.moc"
