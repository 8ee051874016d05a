/*
 * Checks how TBrowserContent turns a JSON object into four sets of numbers, and what is left of
 * them after a failed parse or a clear. The tests share the one object that instance() returns, so
 * it is emptied before each of them. A parse that succeeds replaces the earlier sets; one that
 * fails describes the error in the TTaskResult and leaves the sets and the loaded state as they
 * were.
 */
#include "application/cloud/browser_content.h"
#include "core/task_result.h"

#include <QtCore/QJsonDocument>
#include <QtTest/QTest>

#include <algorithm>

namespace {

// A QSet has no fixed order, so its values are compared as an ascending list. The expected lists
// in the data tables must be written in ascending order too.
QList<int> sorted(const QSet<int> &set)
{
    QList<int> values = set.values();
    std::sort(values.begin(), values.end());
    return values;
}

} // namespace

class TstBrowserContent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void parsesTheFourSets_data();
    void parsesTheFourSets();
    void failureKeepsEarlierContent_data();
    void failureKeepsEarlierContent();
    void clearEmptiesEverything();
};

// QtTest runs this before every test function and every data row. clearEmptiesEverything relies on
// it when it expects the content to be unloaded at its start.
void TstBrowserContent::init()
{
    TBrowserContent::instance().clear();
}

void TstBrowserContent::parsesTheFourSets_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QList<int>>("libraryQTypes");
    QTest::addColumn<QList<int>>("desktopOnlyLibraryQTypes");
    QTest::addColumn<QList<int>>("topics");
    QTest::addColumn<QList<int>>("desktopOnlyTopics");

    QTest::newRow("duplicates collapse") << QByteArray(R"({"topics":[3,3,7]})") << QList<int>() << QList<int>()
                                         << QList<int>{3, 7} << QList<int>();
    // An object without any known member is still valid content: the parse succeeds and the
    // content counts as loaded, with four empty sets.
    QTest::newRow("empty object") << QByteArray("{}") << QList<int>() << QList<int>() << QList<int>() << QList<int>();
    QTest::newRow("all four, other members ignored")
        << QByteArray(R"({"libraryQTypes":[5,1],"desktopOnlyLibraryQTypes":[13],"topics":[101],)"
                      R"("desktopOnlyTopics":[112,110],"version":6})")
        << QList<int>{1, 5} << QList<int>{13} << QList<int>{101} << QList<int>{110, 112};
    // A string of digits is not converted and 2.5 is not rounded. Both count as 0 and fall
    // together in the set, so three elements give 0 and 4.
    QTest::newRow("string and fraction count as 0") << QByteArray(R"({"topics":["12",2.5,4]})") << QList<int>()
                                                    << QList<int>() << QList<int>{0, 4} << QList<int>();
    // A number or an object where an array belongs gives an empty set and does not fail the parse.
    QTest::newRow("member that is no array") << QByteArray(R"({"topics":7,"libraryQTypes":{"a":1}})")
                                             << QList<int>() << QList<int>() << QList<int>() << QList<int>();
}

void TstBrowserContent::parsesTheFourSets()
{
    QFETCH(QByteArray, json);
    QFETCH(QList<int>, libraryQTypes);
    QFETCH(QList<int>, desktopOnlyLibraryQTypes);
    QFETCH(QList<int>, topics);
    QFETCH(QList<int>, desktopOnlyTopics);

    TBrowserContent &content = TBrowserContent::instance();
    // Content of an earlier file must not survive into the new one.
    TTaskResult result;
    // The values 96 to 99 occur in none of the rows, so one that is left over from this first
    // parse shows in the comparisons below.
    QVERIFY(content.parse(result, R"({"libraryQTypes":[99],"desktopOnlyLibraryQTypes":[98],"topics":[97],)"
                                  R"("desktopOnlyTopics":[96]})"));
    QVERIFY(content.parse(result, json));
    QVERIFY(result.isOk());
    QVERIFY(content.isLoaded());
    QCOMPARE(sorted(content.libraryQTypes()), libraryQTypes);
    QCOMPARE(sorted(content.desktopOnlyLibraryQTypes()), desktopOnlyLibraryQTypes);
    QCOMPARE(sorted(content.topics()), topics);
    QCOMPARE(sorted(content.desktopOnlyTopics()), desktopOnlyTopics);
}

void TstBrowserContent::failureKeepsEarlierContent_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("hasDetail");

    // The offset comes from Qt's own parser, run on the same bytes. The message can thus be
    // compared in full without fixing a number that belongs to the parser.
    const QByteArray truncated = R"({"topics":[1,)";
    QJsonParseError error;
    QJsonDocument::fromJson(truncated, &error);
    QTest::newRow("truncated") << truncated
                               << QStringLiteral("Error loading browser content at offset %1.").arg(error.offset)
                               << true;
    // This is valid JSON, so there is no parse error and the detail is expected to be empty.
    QTest::newRow("top-level array") << QByteArray("[1,2]") << QStringLiteral("Browser content is not an object.")
                                     << false;
}

void TstBrowserContent::failureKeepsEarlierContent()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    QFETCH(bool, hasDetail);

    TBrowserContent &content = TBrowserContent::instance();
    TTaskResult result;
    QVERIFY(content.parse(result, R"({"topics":[8],"libraryQTypes":[2]})"));
    QVERIFY(!content.parse(result, json));
    QCOMPARE(result.message(), message);
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    QCOMPARE(result.code(), 0);
    // Only the presence of a detail is compared, not its wording.
    QCOMPARE(!result.detail().isEmpty(), hasDetail);
    QVERIFY(content.isLoaded());
    QCOMPARE(sorted(content.topics()), QList<int>{8});
    QCOMPARE(sorted(content.libraryQTypes()), QList<int>{2});
}

void TstBrowserContent::clearEmptiesEverything()
{
    TBrowserContent &content = TBrowserContent::instance();
    QVERIFY(!content.isLoaded());
    TTaskResult result;
    // A failure with nothing loaded before must not make the content count as loaded.
    QVERIFY(content.parse(result, "[]") == false);
    QVERIFY(!content.isLoaded());
    // The result still holds the error of the parse before, so it is cleared in the same
    // expression that passes it on.
    QVERIFY(content.parse(result.clear(), R"({"topics":[1],"desktopOnlyTopics":[2],"libraryQTypes":[3],)"
                                          R"("desktopOnlyLibraryQTypes":[4]})"));
    content.clear();
    QVERIFY(!content.isLoaded());
    QVERIFY(content.topics().isEmpty() && content.desktopOnlyTopics().isEmpty() && content.libraryQTypes().isEmpty()
            && content.desktopOnlyLibraryQTypes().isEmpty());
    // Clearing empties the shared object and does not replace it, so references taken earlier stay
    // good.
    QCOMPARE(&TBrowserContent::instance(), &content);
}

QTEST_GUILESS_MAIN(TstBrowserContent)
#include "tst_browser_content.moc"
