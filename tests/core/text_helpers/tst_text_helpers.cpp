/*
 * Checks the free text functions of text_helpers by comparing their results with tables of
 * expected values. For most functions a slot ending in _data fills rows, and Qt Test then runs the
 * slot without that ending once per row, where QFETCH picks up the columns by name and type. The
 * affix functions change their argument in place, so they are tested without a table, as one chain
 * of edits on a single string.
 */
#include "core/text/text_helpers.h"

#include <QtTest/QtTest>

#include <climits>

class TTextHelpersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textToBool_data();
    void textToBool();
    void isAllDigits_data();
    void isAllDigits();
    void joinWithOr_data();
    void joinWithOr();
    void zeroPaddedNumber_data();
    void zeroPaddedNumber();
    void compareWithTolerance_data();
    void compareWithTolerance();
    void parseIntList_data();
    void parseIntList();
    void affixes();
    void stripPunctuation_data();
    void stripPunctuation();
    void wordCount_data();
    void wordCount();
};

// The whole text is compared with a few words for false, ignoring case, and other text counts as
// true. No number is parsed, so "00" is true. Blanks are not trimmed, so " n" is true, and "nope"
// shows that a matching start is not enough.
void TTextHelpersTest::textToBool_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("value");

    QTest::newRow("empty") << QString() << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("false") << "false" << false;
    QTest::newRow("FALSE") << "FALSE" << false;
    QTest::newRow("F") << "F" << false;
    QTest::newRow("No") << "No" << false;
    QTest::newRow("n") << "n" << false;
    QTest::newRow("yes") << "yes" << true;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("00") << "00" << true;
    QTest::newRow("blank before n") << " n" << true;
    QTest::newRow("nope") << "nope" << true;
}

void TTextHelpersTest::textToBool()
{
    QFETCH(QString, text);
    QFETCH(bool, value);
    // The leading :: is needed because the slot has the same name as the function and would hide
    // it inside the class.
    QCOMPARE(::textToBool(text), value);
    // boolText writes what textToBool reads back.
    QCOMPARE(::textToBool(boolText(value)), value);
}

void TTextHelpersTest::isAllDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("digits");

    // Empty text passes because it holds no character that is not a digit. A caller that needs a
    // number must test for emptiness itself.
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("digits") << "0123456789" << true;
    QTest::newRow("sign") << "-1" << false;
    QTest::newRow("blank") << "1 2" << false;
    QTest::newRow("letter at end") << "12a" << false;
}

void TTextHelpersTest::isAllDigits()
{
    QFETCH(QString, text);
    QFETCH(bool, digits);
    QCOMPARE(::isAllDigits(text), digits);
}

// Only the last two items are joined by "or", the earlier ones by commas. Two items therefore get
// no comma, and no comma stands before "or".
void TTextHelpersTest::joinWithOr_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("text");

    QTest::newRow("none") << QStringList() << QString();
    QTest::newRow("one") << QStringList{"a"} << "a";
    QTest::newRow("two") << QStringList{"a", "b"} << "a or b";
    QTest::newRow("three") << QStringList{"a", "b", "c"} << "a, b or c";
    QTest::newRow("four") << QStringList{"a", "b", "c", "d"} << "a, b, c or d";
}

void TTextHelpersTest::joinWithOr()
{
    QFETCH(QStringList, items);
    QFETCH(QString, text);
    QCOMPARE(::joinWithOr(items), text);
}

void TTextHelpersTest::zeroPaddedNumber_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");

    QTest::newRow("padded") << 7 << 3 << "007";
    QTest::newRow("never truncated") << 12345 << 3 << "12345";
    QTest::newRow("zero") << 0 << 2 << "00";
    // The width is a minimum for the whole text with the minus sign counted: -7 at width 3 gets
    // one zero, "-07", not "-007". Longer numbers are kept whole, so -123 takes four characters.
    QTest::newRow("negative") << -7 << 3 << "-07";
    QTest::newRow("negative wide") << -123 << 3 << "-123";
    // INT_MIN has no positive counterpart in int, so code that negated the value before formatting
    // it would overflow here.
    QTest::newRow("smallest int") << INT_MIN << 1 << "-2147483648";
}

void TTextHelpersTest::zeroPaddedNumber()
{
    QFETCH(int, value);
    QFETCH(int, width);
    QFETCH(QString, text);
    QCOMPARE(::zeroPaddedNumber(value, width), text);
}

void TTextHelpersTest::compareWithTolerance_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<int>("result");

    QTest::newRow("equal") << 1.0 << 1.0 << 0.0 << 0;
    // The tolerance itself still counts as equal. 1.0, 1.5 and 0.5 are exact in binary, so this
    // row tests the limit and not a rounding error.
    QTest::newRow("at tolerance") << 1.0 << 1.5 << 0.5 << 0;
    QTest::newRow("below") << 1.0 << 1.6 << 0.5 << -1;
    QTest::newRow("above") << 1.6 << 1.0 << 0.5 << 1;
}

void TTextHelpersTest::compareWithTolerance()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, tolerance);
    QFETCH(int, result);
    QCOMPARE(::compareWithTolerance(a, b, tolerance), result);
}

void TTextHelpersTest::parseIntList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("values");

    QTest::newRow("empty") << QString() << QList<int>();
    QTest::newRow("trimmed parts") << " 1, 2 ,3 " << QList<int>{1, 2, 3};
    QTest::newRow("empty parts skipped") << ",4,,5," << QList<int>{4, 5};
    // Parts that are no integer vanish without a placeholder, and 7.5 is not cut to 7. Four parts
    // give two values here, so a position in the result says nothing about the position in the
    // text.
    QTest::newRow("non-numbers dropped") << "6,x,7.5,-8" << QList<int>{6, -8};
}

void TTextHelpersTest::parseIntList()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, values);
    QCOMPARE(::parseIntList(text), values);
}

// Each function is called twice, first in a way that must leave the text alone and then in a way
// that must change it. The steps build on each other, so moving one changes what the later ones
// start from.
void TTextHelpersTest::affixes()
{
    QString text = QStringLiteral("file.TXT");
    appendIfMissing(text, QStringLiteral(".txt"), Qt::CaseInsensitive);
    QCOMPARE(text, QStringLiteral("file.TXT"));
    appendIfMissing(text, QStringLiteral(".txt"), Qt::CaseSensitive);
    QCOMPARE(text, QStringLiteral("file.TXT.txt"));

    chopIfEndsWith(text, QStringLiteral(".TXT"), Qt::CaseSensitive);
    QCOMPARE(text, QStringLiteral("file.TXT.txt"));
    // One call removes one suffix: "file.TXT.txt" becomes "file.TXT", though that still ends with
    // the suffix asked for.
    chopIfEndsWith(text, QStringLiteral(".TXT"), Qt::CaseInsensitive);
    QCOMPARE(text, QStringLiteral("file.TXT"));

    prependIfMissing(text, QStringLiteral("FILE"), Qt::CaseInsensitive);
    QCOMPARE(text, QStringLiteral("file.TXT"));
    prependIfMissing(text, QStringLiteral("/"), Qt::CaseSensitive);
    QCOMPARE(text, QStringLiteral("/file.TXT"));

    removePrefixIfPresent(text, QStringLiteral("/FILE"), Qt::CaseSensitive);
    QCOMPARE(text, QStringLiteral("/file.TXT"));
    // The match ignores case, and the five characters of the prefix are cut from the text,
    // whatever their own case: "/file.TXT" leaves ".TXT".
    removePrefixIfPresent(text, QStringLiteral("/FILE"), Qt::CaseInsensitive);
    QCOMPARE(text, QStringLiteral(".TXT"));
}

void TTextHelpersTest::stripPunctuation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stripped");

    QTest::newRow("every listed character")
        << QStringLiteral("a`~!@#$%^&*()+={}[]<>:;\"'?/,.b") << QStringLiteral("ab");
    QTest::newRow("kept characters") << QStringLiteral("a-b_c\\d|e") << QStringLiteral("a-b_c\\d|e");
    // Punctuation is removed without leaving a gap, so "O'Brien" becomes one word. White space
    // must be simplified after that: dropping the comma from "Brien ,  Mary" leaves three blanks,
    // which then shrink to one. In the other order two blanks would remain.
    QTest::newRow("white space simplified")
        << QStringLiteral("  O'Brien ,  Mary.  \t Ann ") << QStringLiteral("OBrien Mary Ann");
}

void TTextHelpersTest::stripPunctuation()
{
    QFETCH(QString, text);
    QFETCH(QString, stripped);
    QCOMPARE(::stripPunctuation(text), stripped);
}

void TTextHelpersTest::wordCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");

    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("punctuation between") << QStringLiteral("one, two;three") << 3;
    // Letters outside ASCII belong to words. A test for ASCII letters alone would split this text
    // into "bung", "f", "r", "Anf" and "nger" and count five.
    QTest::newRow("accented letters") << QStringLiteral("Übung für Anfänger") << 3;
}

void TTextHelpersTest::wordCount()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QCOMPARE(::wordCount(text), count);
}

QTEST_APPLESS_MAIN(TTextHelpersTest)
#include "tst_text_helpers.moc"
