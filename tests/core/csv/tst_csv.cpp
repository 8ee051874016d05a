#include "core/text/csv.h"

#include <QtTest/QtTest>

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
};

void TCsvTest::csvLine_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("line");

    QTest::newRow("no fields") << QStringList() << QString();
    QTest::newRow("empty and comma are quoted")
        << QStringList{"a", "", "x,y"} << QStringLiteral("a,\"\",\"x,y\"");
    QTest::newRow("quote is doubled")
        << QStringList{"say \"hi\""} << QStringLiteral("\"say \"\"hi\"\"\"");
    QTest::newRow("inner blanks stay bare") << QStringList{"a  b", "c"} << QStringLiteral("a  b,c");
    QTest::newRow("line feed stays bare") << QStringList{"a\nb"} << QStringLiteral("a\nb");
    QTest::newRow("leading blank is quoted") << QStringList{" a"} << QStringLiteral("\" a\"");
    QTest::newRow("trailing tab is quoted") << QStringList{"a\t"} << QStringLiteral("\"a\t\"");
}

void TCsvTest::csvLine()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, line);
    QCOMPARE(::csvLine(fields), line);
}

void TCsvTest::parseCsvLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("empty line") << QString() << QStringList();
    QTest::newRow("only blanks") << QStringLiteral("   ") << QStringList();
    QTest::newRow("unquoted fields are trimmed")
        << QStringLiteral("  a ,  b c  ") << QStringList{"a", "b c"};
    QTest::newRow("quoted comma") << QStringLiteral("\"x,y\",z") << QStringList{"x,y", "z"};
    QTest::newRow("doubled quote") << QStringLiteral("\"say \"\"hi\"\"\"")
                                   << QStringList{"say \"hi\""};
    QTest::newRow("quoted blanks kept") << QStringLiteral(" \"  p  \" ,b")
                                        << QStringList{"  p  ", "b"};
    QTest::newRow("two commas") << QStringLiteral("a,,b") << QStringList{"a", "", "b"};
    QTest::newRow("lone comma") << QStringLiteral(",") << QStringList{"", ""};
    QTest::newRow("comma at end") << QStringLiteral("a,") << QStringList{"a", ""};
    QTest::newRow("blank after comma at end") << QStringLiteral("a, ") << QStringList{"a", ""};
    QTest::newRow("quote inside unquoted field")
        << QStringLiteral("a\"b,c") << QStringList{"a\"b", "c"};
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

    QTest::newRow("none") << QStringList();
    QTest::newRow("one empty") << QStringList{""};
    QTest::newRow("all empty") << QStringList{"", "", ""};
    QTest::newRow("empty first") << QStringList{"", "x"};
    QTest::newRow("empty last") << QStringList{"x", ""};
    QTest::newRow("blanks outside") << QStringList{" lead", "trail ", " both ", " "};
    QTest::newRow("other white space outside")
        << QStringList{"\t", "\ttab", "nbsp\u00a0", "\u2003em"};
    QTest::newRow("quotes") << QStringList{"\"", "\"\"", "a\"b", "\"quoted\" then"};
    QTest::newRow("commas") << QStringList{",", ",,", "a,b", " , "};
    QTest::newRow("quotes, commas and blanks together")
        << QStringList{" \"", "a, \"b\", c ", "\" ,\""};
    QTest::newRow("plain") << QStringList{"plain", "inner  blanks", "ünïcödé", "cr\rinside"};
}

void TCsvTest::roundTrip()
{
    QFETCH(QStringList, fields);
    QCOMPARE(::parseCsvLine(::csvLine(fields)), fields);
}

QTEST_APPLESS_MAIN(TCsvTest)
#include "tst_csv.moc"
