// The importer's helpers on elements: a key moves once per column's map, tags are added
// without doubling and cut to the column, and flags read as the course and syllabus import
// reads them.

#include "application/xml_import_export/xml_error.h"
#include "application/xml_import_export/xml_import.h"

#include <QtTest/QtTest>
#include <QtXml/QDomDocument>
#include <QtXml/QDomElement>

// Checks four static helpers of TXmlImport on elements built in memory, without a file or a
// database. Qt Test runs each private slot on its own; a slot ending in _data fills a table first,
// and its partner then runs once per row. Elements are created from a local QDomDocument and never
// appended to it, so the helpers get nothing but the element itself. No state is shared between
// slots.
class TstXmlImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mapKeyMovesEachOldKeyOncePerColumn();
    void mapKeyRefusesASecondMappingEvenToTheSameKey();
    void addTags_data();
    void addTags();
    void attributeFlag_data();
    void attributeFlag();
    void parseTags();
};

void TstXmlImport::mapKeyMovesEachOldKeyOncePerColumn()
{
    QDomDocument document;
    QDomElement file = document.createElement(QStringLiteral("C_CONTENT_FILE"));
    file.setAttribute(QStringLiteral("FILE_NUM"), QStringLiteral("5"));
    QDomElement chord = document.createElement(QStringLiteral("C_CHORD"));
    chord.setAttribute(QStringLiteral("CHORD_NUM"), QStringLiteral("5"));
    TXmlImport::TKeyMap files;
    TXmlImport::TKeyMap chords;

    // The old key comes in as an argument and the new one is written to the attribute, so 5
    // becomes 1000010 in both the element and the map.
    TXmlImport::mapKey(file, QStringLiteral("FILE_NUM"), files, 5, 1000010);
    QCOMPARE(file.attribute(QStringLiteral("FILE_NUM")), QStringLiteral("1000010"));
    QCOMPARE(files.value(5), 1000010);
    // The same old key in another column's map is another record.
    TXmlImport::mapKey(chord, QStringLiteral("CHORD_NUM"), chords, 5, 1000020);
    QCOMPARE(chord.attribute(QStringLiteral("CHORD_NUM")), QStringLiteral("1000020"));
    // Still one entry: the chord's key 5 went into its own map and did not collide with the
    // file's.
    QCOMPARE(files.size(), 1);
}

void TstXmlImport::mapKeyRefusesASecondMappingEvenToTheSameKey()
{
    QDomDocument document;
    QDomElement first = document.createElement(QStringLiteral("C_CONTENT_FILE"));
    QDomElement second = document.createElement(QStringLiteral("C_CONTENT_FILE"));
    second.setAttribute(QStringLiteral("FILE_NUM"), QStringLiteral("5"));
    TXmlImport::TKeyMap files;
    // This element has no FILE_NUM at all, yet old key 5 is recorded, because the key is taken
    // from the argument and not from the attribute.
    TXmlImport::mapKey(first, QStringLiteral("FILE_NUM"), files, 5, 1000010);

    // Both rounds run against the entry left by the first mapping, so the second relies on the
    // first having changed nothing.
    for (const int newKey : {1000010, 1000011}) {
        try {
            TXmlImport::mapKey(second, QStringLiteral("FILE_NUM"), files, 5, newKey);
            QFAIL("a second mapping of an old key was taken");
        } catch (const EXmlError &error) {
            // The whole text is compared, including the blank after the closing quote; the field
            // is named as tag, dot, attribute.
            QCOMPARE(error.message(), QStringLiteral("Old key 5 already in map for field 'C_CONTENT_FILE.FILE_NUM' "));
        }
        // Nothing changed.
        QCOMPARE(second.attribute(QStringLiteral("FILE_NUM")), QStringLiteral("5"));
        QCOMPARE(files.value(5), 1000010);
    }
}

void TstXmlImport::addTags_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("expected");

    const QStringList two{QStringLiteral("exam"), QStringLiteral("grade 2")};
    // The trailing comma and blank are not doubled when tags are joined on, and the result ends in
    // a comma, unlike the row for an empty value.
    QTest::newRow("after a final comma") << QStringLiteral("piano, ") << two << 100
                                         << QStringLiteral("piano, exam, grade 2,");
    QTest::newRow("several final commas") << QStringLiteral("piano,,") << two << 100
                                          << QStringLiteral("piano, exam, grade 2,");
    QTest::newRow("empty value") << QString() << two << 100 << QStringLiteral("exam, grade 2");
    QTest::newRow("tag already there") << QStringLiteral("exam, piano") << QStringList{QStringLiteral("exam")}
                                       << 100 << QStringLiteral("exam, piano");
    // A tag counts as present when its text occurs anywhere in the value, so "exam" is not added
    // to "examination".
    QTest::newRow("tag inside a longer tag") << QStringLiteral("examination")
                                             << QStringList{QStringLiteral("exam")} << 100
                                             << QStringLiteral("examination");
    // The limit counts characters of the joined text: "piano, exam," is exactly 12, so the cut
    // falls before " grade 2".
    QTest::newRow("cut to the column") << QStringLiteral("piano") << two << 12 << QStringLiteral("piano, exam,");
    // With nothing to add, the value is not tidied either: its leading blank and final comma stay.
    QTest::newRow("no tags leaves the value") << QStringLiteral(" piano, ") << QStringList() << 100
                                              << QStringLiteral(" piano, ");
}

void TstXmlImport::addTags()
{
    QFETCH(QString, value);
    QFETCH(QStringList, tags);
    QFETCH(int, maxLength);
    QFETCH(QString, expected);

    QDomDocument document;
    QDomElement extract = document.createElement(QStringLiteral("C_CONTENT_EXTRACT"));
    // A null value stands for a missing attribute, so it is not set at all.
    if (!value.isNull())
        extract.setAttribute(QStringLiteral("TAGS"), value);
    TXmlImport::addTags(extract, tags, maxLength, QStringLiteral("TAGS"));
    QCOMPARE(extract.attribute(QStringLiteral("TAGS")), expected);
}

void TstXmlImport::attributeFlag_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("expected");
    QTest::newRow("missing") << QString() << false;
    // An empty literal is not null, so here the attribute exists with no text, unlike in the row
    // above.
    QTest::newRow("empty") << QStringLiteral("") << false;
    QTest::newRow("0") << QStringLiteral("0") << false;
    QTest::newRow("1") << QStringLiteral("1") << true;
    QTest::newRow("other text") << QStringLiteral("yes") << true;
}

void TstXmlImport::attributeFlag()
{
    QFETCH(QString, value);
    QFETCH(bool, expected);
    QDomDocument document;
    QDomElement course = document.createElement(QStringLiteral("G_COURSE"));
    if (!value.isNull())
        course.setAttribute(QStringLiteral("LOCK_WHEN_IMPORTED"), value);
    QCOMPARE(TXmlImport::attributeFlag(course, QStringLiteral("LOCK_WHEN_IMPORTED")), expected);
}

void TstXmlImport::parseTags()
{
    // Splitting at commas gives " exam ", "", " grade 2 " and " "; trimming and dropping empty
    // pieces leaves two tags, and the blank inside "grade 2" survives.
    QCOMPARE(TXmlImport::parseTags(QStringLiteral(" exam ,, grade 2 , ")),
             (QStringList{QStringLiteral("exam"), QStringLiteral("grade 2")}));
    QCOMPARE(TXmlImport::parseTags(QString()), QStringList());
}

QTEST_GUILESS_MAIN(TstXmlImport)
#include "tst_xml_import.moc"
