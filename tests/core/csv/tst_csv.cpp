// The quoting of CSV fields, their reading back, and (writeForReaders) records that the
// Python reader of tests/support/read_back_csv.py must read back as written.

#include "core/text/csv.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

// One sample record, shared by the round trip and the files written for other readers; the name
// serves as the row tag.
struct TRecord
{
    const char *name;
    QStringList fields;
};

// Records that must read back as they were written, by this reader and by others.
const QList<TRecord> &records()
{
    // Built once and returned by reference, so both users go through the same records in the same
    // order.
    static const QList<TRecord> list = {
        {"none", {}},
        {"one empty", {""}},
        {"all empty", {"", "", ""}},
        {"empty first", {"", "x"}},
        {"empty last", {"x", ""}},
        {"blanks outside", {" lead", "trail ", " both ", " "}},
        {"other white space outside", {"\t", "\ttab", "nbsp\u00a0", "\u2003em"}},
        {"quotes", {"\"", "\"\"", "a\"b", "\"quoted\" then"}},
        {"commas", {",", ",,", "a,b", " , "}},
        {"quotes, commas and blanks together", {" \"", "a, \"b\", c ", "\" ,\""}},
        {"line breaks", {"a\nb", "c\r\nd", "e\rf", "\n", "g"}},
        {"line break with quotes and commas", {"say \"hi\",\nthen go", "x"}},
        {"plain", {"plain", "inner  blanks", "ünïcödé", "semi;colon"}},
    };
    return list;
}

} // namespace

class TCsvTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void csvLine_data();
    void csvLine();
    void parseCsvLine_data();
    void parseCsvLine();
    void roundTrip_data();
    void roundTrip();
    void writeForReaders();
};

void TCsvTest::csvLine_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("line");

    QTest::newRow("no fields") << QStringList() << QString();
    // An empty field is written as a pair of quotes, which keeps a record of one empty field apart
    // from a record with no fields, whose line is empty.
    QTest::newRow("empty and comma are quoted")
        << QStringList{"a", "", "x,y"} << QStringLiteral("a,\"\",\"x,y\"");
    // Of the three quotes at the end, two are the doubled quote of the text and the last closes
    // the field.
    QTest::newRow("quote is doubled")
        << QStringList{"say \"hi\""} << QStringLiteral("\"say \"\"hi\"\"\"");
    // Blanks call for quotes only at the ends of a field, where the reader would trim them;
    // between words they survive bare.
    QTest::newRow("inner blanks stay bare") << QStringList{"a  b", "c"} << QStringLiteral("a  b,c");
    QTest::newRow("line feed is quoted") << QStringList{"a\nb", "c"} << QStringLiteral("\"a\nb\",c");
    QTest::newRow("carriage return is quoted") << QStringList{"a\r\nb"} << QStringLiteral("\"a\r\nb\"");
    QTest::newRow("line break and quote")
        << QStringList{"say\n\"hi\""} << QStringLiteral("\"say\n\"\"hi\"\"\"");
    QTest::newRow("leading blank is quoted") << QStringList{" a"} << QStringLiteral("\" a\"");
    QTest::newRow("trailing tab is quoted") << QStringList{"a\t"} << QStringLiteral("\"a\t\"");
}

void TCsvTest::csvLine()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, line);
    // The leading `::` reaches the free function, which this method's own name would otherwise
    // hide.
    QCOMPARE(::csvLine(fields), line);
}

void TCsvTest::parseCsvLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");

    // An empty line or one of blanks gives no fields at all, unlike a line holding just a pair of
    // quotes, which gives one empty field.
    QTest::newRow("empty line") << QString() << QStringList();
    QTest::newRow("only blanks") << QStringLiteral("   ") << QStringList();
    QTest::newRow("unquoted fields are trimmed")
        << QStringLiteral("  a ,  b c  ") << QStringList{"a", "b c"};
    QTest::newRow("quoted comma") << QStringLiteral("\"x,y\",z") << QStringList{"x,y", "z"};
    QTest::newRow("doubled quote") << QStringLiteral("\"say \"\"hi\"\"\"")
                                   << QStringList{"say \"hi\""};
    // Trimming stops at the quotes: the blanks around them go, the two on each side of "p" stay.
    QTest::newRow("quoted blanks kept") << QStringLiteral(" \"  p  \" ,b")
                                        << QStringList{"  p  ", "b"};
    QTest::newRow("two commas") << QStringLiteral("a,,b") << QStringList{"a", "", "b"};
    // Commas outside quotes separate fields and do not end them, so one comma gives two fields and
    // "a," gives a second, empty one.
    QTest::newRow("lone comma") << QStringLiteral(",") << QStringList{"", ""};
    QTest::newRow("comma at end") << QStringLiteral("a,") << QStringList{"a", ""};
    QTest::newRow("blank after comma at end") << QStringLiteral("a, ") << QStringList{"a", ""};
    // A quote opens a quoted field only at the field's start; here it follows "a" and is ordinary
    // text, so the comma after "b" still separates.
    QTest::newRow("quote inside unquoted field")
        << QStringLiteral("a\"b,c") << QStringList{"a\"b", "c"};
    // With no closing quote the field runs to the end of the line, so its comma is text and the
    // result is two fields, not three.
    QTest::newRow("unterminated quote keeps text")
        << QStringLiteral("a,\"b,c") << QStringList{"a", "b,c"};
    // A quoted field ends at its closing quote wherever the line goes on.
    QTest::newRow("quoted empty at end") << QStringLiteral("a,\"\"") << QStringList{"a", ""};
    QTest::newRow("only quoted empty") << QStringLiteral("\"\"") << QStringList{""};
    QTest::newRow("comma after quoted field at end")
        << QStringLiteral("\"a\",") << QStringList{"a", ""};
    QTest::newRow("blanks after closing quote")
        << QStringLiteral("\"a\"  ,b") << QStringList{"a", "b"};
    QTest::newRow("blanks after closing quote at end")
        << QStringLiteral("\"a\"   ") << QStringList{"a"};
    // The "x" between closing quote and comma belongs to no field, and reading goes on after the
    // comma with "b".
    QTest::newRow("text after closing quote is dropped")
        << QStringLiteral("\"a\"x,b") << QStringList{"a", "b"};
}

void TCsvTest::parseCsvLine()
{
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QCOMPARE(::parseCsvLine(line), fields);
}

void TCsvTest::roundTrip_data()
{
    QTest::addColumn<QStringList>("fields");

    for (const TRecord &record : records())
        QTest::newRow(record.name) << record.fields;
}

void TCsvTest::roundTrip()
{
    QFETCH(QStringList, fields);
    // Only writing and then reading is an identity. The other way round is not: "  a ,  b c  "
    // would come back as "a,b c", without its outer blanks.
    QCOMPARE(::parseCsvLine(::csvLine(fields)), fields);
}

void TCsvTest::writeForReaders()
{
    // Every record on a line of its own ending in a line feed, as the exports write them.
    QTemporaryDir temporary;
    // If the variable is set, the files go to that folder and outlast the test; it has to exist,
    // since opening a file creates no folder. Otherwise they go to the temporary folder, which is
    // removed at the end of the function.
    const QString folder = qEnvironmentVariable("KD_CSV_READBACK_DIR", temporary.path());
    QByteArray text;
    QJsonArray expected;
    for (const TRecord &record : records()) {
        // Some fields hold line breaks themselves, so a reader has to follow the quotes and cannot
        // simply split at line feeds. The record without fields becomes a blank line.
        text += ::csvLine(record.fields).toUtf8() + '\n';
        // The array keeps one entry per record in file order, with an empty array for the record
        // without fields, so both files can be compared by position.
        expected.append(QJsonArray::fromStringList(record.fields));
    }
    QFile csv(folder + QStringLiteral("/records.csv"));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    // Both sides count bytes of the UTF-8 text, in which a letter such as "ü" takes two, so a
    // short write shows as a difference.
    QCOMPARE(csv.write(text), text.size());
    QFile json(folder + QStringLiteral("/expected.json"));
    QVERIFY(json.open(QIODevice::WriteOnly));
    QVERIFY(json.write(QJsonDocument(expected).toJson()) > 0);
}

QTEST_APPLESS_MAIN(TCsvTest)
#include "tst_csv.moc"
