/*
 * Pins down the arithmetic, comparison and naming of a single note value, and the replacement of
 * duration tags in text by such names. Most tests are driven by a table of rows whose expected
 * numbers were worked out in ticks, with 1024 ticks to a whole note. Names depend on the language
 * held in the shared content settings, so the tests of names and tags set it through a scope
 * object that puts the old one back.
 */
#include "content/content_settings.h"
#include "content/music/duration.h"

#include <QtTest/QtTest>

namespace {

// Builds an undotted note and sets its tuplet fields afterwards. For example, (8, 8, 3, 2) is an
// eighth in a group of three in the time of two.
TDuration tuplet(int code, int base, int left, int right)
{
    TDuration d(code, 0, false);
    d.tupletBase = base;
    d.tupletLeft = left;
    d.tupletRight = right;
    return d;
}

// Runs a test body in a program language and restores the previous one.
class LanguageScope
{
public:
    // The old code is copied in the initialiser, before the body overwrites the shared setting.
    explicit LanguageScope(const QString &code)
        : mPrevious(TContentSettings::instance().languageCode)
    {
        TContentSettings::instance().languageCode = code;
    }
    // Runs on every way out of a test, including the early return of a failed QCOMPARE, so no
    // language leaks into the next row.
    ~LanguageScope() { TContentSettings::instance().languageCode = mPrevious; }

private:
    QString mPrevious;
};

} // namespace

class TestDuration : public QObject
{
    Q_OBJECT

private slots:
    void ticks_data();
    void ticks();
    void tupletLengths_data();
    void tupletLengths();
    void equality();
    void countToFill_data();
    void countToFill();
    void name_data();
    void name();
    void expandTag_data();
    void expandTag();
    void expandTags_data();
    void expandTags();
    void expandTagsInHtmlKeepsUtf8();
    void metaTypeName();
};

// A code is the denominator of the note value, so 4 lasts 1024 / 4 = 256 ticks; 5 is the exception
// and stands for the breve. The index counts the halvings from the whole note, giving 0 for 1 and
// 6 for 64. It is -1 for the breve and -2 for anything that is no note value.
void TestDuration::ticks_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("dots");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("index");

    QTest::newRow("breve") << 5 << 0 << 2048 << -1;
    QTest::newRow("dotted breve") << 5 << 1 << 3072 << -1;
    QTest::newRow("whole") << 1 << 0 << 1024 << 0;
    QTest::newRow("half") << 2 << 0 << 512 << 1;
    // Each dot adds half of what was added before: 256 + 128 + 64 = 448.
    QTest::newRow("double-dotted quarter") << 4 << 2 << 448 << 2;
    QTest::newRow("dotted eighth") << 8 << 1 << 192 << 3;
    QTest::newRow("sixty-fourth") << 64 << 0 << 16 << 6;
    // Code 0 has no length, and it must not end in a division by zero.
    QTest::newRow("no value") << 0 << 0 << 0 << -2;
    // The length is still worked out, 1024 / 3 cut down to 341, so only the index tells that the
    // code is not valid.
    QTest::newRow("code 3 is no note value") << 3 << 0 << 341 << -2;
    QTest::newRow("negative dots add nothing") << 4 << -1 << 256 << 2;
    // The halving runs out after ten dots of a whole note.
    QTest::newRow("many dots") << 1 << 40 << 2047 << 0;
}

void TestDuration::ticks()
{
    QFETCH(int, code);
    QFETCH(int, dots);
    QFETCH(int, ticks);
    QFETCH(int, index);

    const TDuration d(code, dots, false);
    QCOMPARE(noteValueTicks(code, dots), ticks);
    QCOMPARE(d.ticks(), ticks);
    // Without a tuplet the effective length is the written one.
    QCOMPARE(d.effectiveTicks(), ticks);
    // Dividing a small whole number by 1024 is exact in a float, so no rounding gets in the way.
    QCOMPARE(d.wholeNoteFraction(), float(ticks) / 1024.0f);
    QCOMPARE(d.noteValueIndex(), index);
}

// The effective length is the written one times right over left, cut to whole ticks. The group
// length is the base value times right. Three triplet eighths of 85 add up to 255 only, while the
// group gives the full 128 * 2 = 256.
void TestDuration::tupletLengths_data()
{
    QTest::addColumn<TDuration>("duration");
    QTest::addColumn<int>("effective");
    QTest::addColumn<int>("group");

    // 3:2 means three notes in the time of two: 128 * 2 / 3.
    QTest::newRow("triplet eighth") << tuplet(8, 8, 3, 2) << 85 << 256;
    QTest::newRow("triplet quarter") << tuplet(4, 4, 3, 2) << 170 << 512;
    // The scaling can lengthen too: 128 * 3 / 2 = 192, and the group lasts 128 * 3 = 384.
    QTest::newRow("duplet eighth in 6/8") << tuplet(8, 8, 2, 3) << 192 << 384;
    QTest::newRow("quintuplet sixteenth") << tuplet(16, 16, 5, 4) << 51 << 256;
    // Only -1 turns the tuplet off for lengths; a base of 0 still scales.
    QTest::newRow("base 0 scales") << tuplet(8, 0, 3, 2) << 85 << 0;
    // With the tuplet off, both the note and its group fall back to the written 128 ticks.
    QTest::newRow("base -1 does not") << tuplet(8, -1, 3, 2) << 128 << 128;
    // A count of zero on either side also leaves the written length; a zero on the left could not
    // be divided by.
    QTest::newRow("left count missing") << tuplet(8, 8, 0, 2) << 128 << 128;
    QTest::newRow("right count missing") << tuplet(8, 8, 3, 0) << 128 << 128;
}

void TestDuration::tupletLengths()
{
    QFETCH(TDuration, duration);
    QFETCH(int, effective);
    QFETCH(int, group);

    QCOMPARE(duration.effectiveTicks(), effective);
    QCOMPARE(duration.tupletGroupTicks(), group);
    // ticks() keeps to the written value and dots, whatever the tuplet fields say.
    QCOMPARE(duration.ticks(), noteValueTicks(duration.duration, duration.dotted));
}

// Equality looks at value, dots, rest and tuplet ratio. Equal does not mean equally long: bases 0
// and -1 compare equal here, while tupletLengths() expects 85 ticks for the one and 128 for the
// other.
void TestDuration::equality()
{
    // Every base below 1 means "no tuplet" when comparing.
    QVERIFY(tuplet(8, 0, 3, 2) == tuplet(8, -1, 3, 2));
    // These three differ in one tuplet field each: the base, the left count and the right count.
    QVERIFY(!(tuplet(8, 8, 3, 2) == tuplet(8, -1, 3, 2)));
    QVERIFY(!(tuplet(8, 8, 3, 2) == tuplet(8, 8, 2, 2)));
    QVERIFY(!(tuplet(8, 8, 3, 2) == tuplet(8, 8, 3, 3)));

    // Position in a tuplet and partner index are left out of the comparison, so a note that
    // carries them still equals a plain one.
    TDuration carried(4, 1, false);
    carried.tupletPosition = TDuration::TupletLast;
    carried.partnerIndex = 3;
    QVERIFY(carried == TDuration(4, 1, false));
    QVERIFY(!(TDuration(4, 1, false) == TDuration(4, 0, false)));
    QVERIFY(!(TDuration(4, 0, false) == TDuration(8, 0, false)));

    const TDuration rest(4, 0, true);
    QVERIFY(!(rest == TDuration(4, 0, false)));
    QVERIFY(rest.equalsIgnoringRest(TDuration(4, 0, false)));
    // Only the rest flag is ignored; the dots still have to agree, even between two rests.
    QVERIFY(!rest.equalsIgnoringRest(TDuration(4, 1, true)));
}

// The count is how many parts fill the whole exactly, or -1 if they never do.
void TestDuration::countToFill_data()
{
    QTest::addColumn<TDuration>("whole");
    QTest::addColumn<TDuration>("part");
    QTest::addColumn<int>("count");

    QTest::newRow("half by quarters") << TDuration(2) << TDuration(4) << 2;
    // One dotted quarter is 384 ticks and two are 768, which passes the 512 of the half without
    // meeting it.
    QTest::newRow("half by dotted quarters") << TDuration(2) << TDuration(4, 1) << -1;
    QTest::newRow("dotted half by quarters") << TDuration(2, 1) << TDuration(4) << 3;
    QTest::newRow("breve by sixteenths") << TDuration(5) << TDuration(16) << 32;
    QTest::newRow("quarter by itself") << TDuration(4) << TDuration(4) << 1;
    QTest::newRow("quarter by a half") << TDuration(4) << TDuration(2) << -1;
    // Nothing needs filling, so the answer is 0 and not the -1 of a failure.
    QTest::newRow("no length to fill") << TDuration(0) << TDuration(4) << 0;
    // A part without length would never fill anything: refused instead of looping.
    QTest::newRow("part without length") << TDuration(2) << TDuration(0) << -1;
}

void TestDuration::countToFill()
{
    QFETCH(TDuration, whole);
    QFETCH(TDuration, part);
    QFETCH(int, count);

    QCOMPARE(whole.countToFill(part), count);
}

// Terminology 0 gives British names, 1 American and 2 numeric ones. The word "note" follows
// American and numeric names only, while "rest" follows in all three.
void TestDuration::name_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("rest");
    QTest::addColumn<int>("dots");
    QTest::addColumn<int>("terminology");
    QTest::addColumn<QString>("name");

    const QString en = QStringLiteral("en_US");
    QTest::newRow("British crotchet") << en << 4 << false << 0 << 0 << "crotchet";
    QTest::newRow("British dotted crotchet") << en << 4 << false << 1 << 0 << "dotted crotchet";
    QTest::newRow("British double dotted minim") << en << 2 << false << 2 << 0 << "double dotted minim";
    // Only one or two dots have a word; with three the name shows none at all.
    QTest::newRow("British three dots show none") << en << 2 << false << 3 << 0 << "minim";
    QTest::newRow("British breve rest") << en << 5 << true << 0 << 0 << "breve rest";
    QTest::newRow("British sixty-fourth") << en << 64 << false << 0 << 0 << "hemi-demi-semiquaver";
    QTest::newRow("American quarter rest") << en << 4 << true << 0 << 1 << "quarter rest";
    QTest::newRow("American breve") << en << 5 << false << 0 << 1 << "double-whole note";
    QTest::newRow("American dotted eighth") << en << 8 << false << 1 << 1 << "dotted eighth note";
    QTest::newRow("numeric sixteenth") << en << 16 << false << 0 << 2 << "1/16 note";
    // The numeric style writes fractions, but a whole stays a word.
    QTest::newRow("numeric whole rest") << en << 1 << true << 0 << 2 << "whole rest";
    QTest::newRow("empty language is English") << QString() << 2 << false << 0 << 1 << "half note";
    // Other languages name values through the British column's translations; no
    // catalogue is installed here, so the source text shows.
    QTest::newRow("German American rest") << "de_DE" << 4 << true << 0 << 1 << "crotchet rest";
    // Outside English the choice of terminology has no effect, so the numeric request still gives
    // the British name.
    QTest::newRow("German numeric") << "de_DE" << 32 << false << 0 << 2 << "demi-semiquaver";
    QTest::newRow("code 3 has no name") << en << 3 << false << 0 << 0 << "";
    QTest::newRow("code 3 has no American name") << en << 3 << false << 1 << 1 << "";
    // An unknown value gives an empty name, without a stray "rest" after it.
    QTest::newRow("code 0 has no name") << en << 0 << true << 0 << 2 << "";
}

void TestDuration::name()
{
    QFETCH(QString, language);
    QFETCH(int, code);
    QFETCH(bool, rest);
    QFETCH(int, dots);
    QFETCH(int, terminology);
    QFETCH(QString, name);

    const LanguageScope scope(language);
    QCOMPARE(TDuration::name(code, rest, dots, terminology), name);
    // The arguments are ordered differently: name() takes the rest before the dots, the
    // constructor the dots before the rest. A bool and an int convert silently, so a swap would
    // compile.
    QCOMPARE(TDuration(code, dots, rest).toString(terminology), name);
}

// The tag is the text between the double brackets, split at blanks, and each word switches one
// option on.
void TestDuration::expandTag_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("terminology");
    QTest::addColumn<QString>("text");

    // The article follows the name, "An" before "eighth" and "A" before "quaver". A heading also
    // capitalises "Note", though "rest" stays small in the numeric heading row.
    QTest::newRow("heading American") << "duration=8 an_prefix heading" << 1 << "An eighth Note";
    QTest::newRow("heading British") << "duration=8 an_prefix heading" << 0 << "A quaver";
    QTest::newRow("plural British") << "duration=4 plural" << 0 << "crotchets";
    QTest::newRow("plural American") << "duration=4 plural" << 1 << "quarter notes";
    // The word "number" changes only the American name; the British one stays as it is.
    QTest::newRow("number British") << "duration=2 number" << 0 << "minim";
    QTest::newRow("number American") << "duration=2 number" << 1 << "1/2 note";
    QTest::newRow("rest sentence") << "duration=1 rest sentence" << 1 << "Whole rest";
    QTest::newRow("upper") << "duration=16 upper" << 0 << "SEMIQUAVER";
    QTest::newRow("last case style wins") << "duration=16 upper sentence" << 0 << "Semiquaver";
    // Article and plural are applied independently, so asking for both gives both.
    QTest::newRow("case-insensitive words") << "DURATION=4 An_Prefix PLURAL" << 0 << "a crotchets";
    QTest::newRow("heading numeric") << "duration=4 rest heading" << 2 << "1/4 rest";
    QTest::newRow("unknown words ignored") << "  duration=4   loud  " << 0 << "crotchet";
    // A code that cannot be read yields an empty name, but the article and its blank still come
    // out.
    QTest::newRow("unparsable code") << "duration=x an_prefix" << 0 << "a ";
    QTest::newRow("no code") << "duration" << 0 << "";
}

void TestDuration::expandTag()
{
    QFETCH(QString, tag);
    QFETCH(int, terminology);
    QFETCH(QString, text);

    // American and numeric names appear only in English, so the language must be fixed for these
    // rows.
    const LanguageScope scope(QStringLiteral("en_US"));
    QCOMPARE(TDuration::expandTag(tag, terminology), text);
}

// Scanning runs from an opening pair to the next closing pair. In the "no rescan" row the first
// tag is therefore "[[x", which loses its outer brackets, and the remaining "]]" follows as plain
// text.
void TestDuration::expandTags_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expanded");

    QTest::newRow("one tag") << "Tap [[duration=4 plural]] now." << "Tap crotchets now.";
    QTest::newRow("two tags") << "[[duration=2]] or [[ duration=8 ]]" << "minim or quaver";
    QTest::newRow("foreign tag loses brackets") << "[[ foo ]] bar" << "foo bar";
    // The scan accepts only the lower-case word, although expandTag() itself ignores case.
    // Anything else is treated as a foreign tag.
    QTest::newRow("only lower-case duration") << "[[Duration=4]]" << "Duration=4";
    // A single bracket does not close a tag, so the text stays untouched.
    QTest::newRow("unclosed tag") << "a [[duration=4] b" << "a [[duration=4] b";
    QTest::newRow("unclosed tag after a good one") << "[[duration=4]] [[duration=2" << "crotchet [[duration=2";
    // The scan goes on after the inserted text, so brackets it leaves are not read again.
    QTest::newRow("no rescan") << "[[[[x]]]]" << "[[x]]";
    QTest::newRow("no tags") << "plain" << "plain";
}

void TestDuration::expandTags()
{
    QFETCH(QString, text);
    QFETCH(QString, expanded);

    const LanguageScope scope(QStringLiteral("en_US"));
    QCOMPARE(TDuration::expandTags(text, 0), expanded);
    // The HTML variant takes and returns UTF-8 bytes and must agree with the string variant on
    // every row.
    QCOMPARE(TDuration::expandTagsInHtml(text.toUtf8(), 0), expanded.toUtf8());
}

void TestDuration::expandTagsInHtmlKeepsUtf8()
{
    // The u-umlaut takes two bytes in UTF-8 and the dash three, before and after the tag. Mixing
    // up byte and character positions, or decoding as Latin-1, would damage the result.
    const QByteArray html = QStringLiteral("<p>Noten\u00fcbung: [[duration=8 an_prefix sentence]] \u2013 \u00e9</p>").toUtf8();
    const LanguageScope scope(QStringLiteral("en_US"));
    QCOMPARE(QString::fromUtf8(TDuration::expandTagsInHtml(html, 1)),
             QStringLiteral("<p>Noten\u00fcbung: An eighth note \u2013 \u00e9</p>"));
}

void TestDuration::metaTypeName()
{
    // fromName() finds only registered names, so this fails if the type is not known under
    // "TDuration".
    QCOMPARE(QMetaType::fromName("TDuration"), QMetaType::fromType<TDuration>());
    const QVariant value = QVariant::fromValue(tuplet(8, 8, 3, 2));
    // A result of 85 shows that the tuplet fields survive the trip through QVariant; without them
    // it would be 128.
    QCOMPARE(value.value<TDuration>().effectiveTicks(), 85);
}

QTEST_GUILESS_MAIN(TestDuration)
#include "tst_duration.moc"
