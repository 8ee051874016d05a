/*
 * Checks one data table of operations against TExtractPositions. initTestCase builds one set of
 * positions for each score plus one that has only a duration, and stores them by name. positions()
 * then looks up the set a row names, and the row's op decides which conversion runs. The sets must
 * therefore exist before the first row, and a row can only name a score that was stored. Expected
 * values are texts, so a refusal is compared in the same way as a result.
 */
#include "content/files/content_extract.h"
#include "extract_score_xml.h"
#include "forms/admin/content_extract/extract_positions.h"
#include "notation/model/notation_score.h"
#include "packaged_time_signatures.h"

#include <QtCore/QHash>
#include <QtTest/QtTest>

// The position texts of the extract editor and its beat arithmetic, on the beat tables of
// scores read from MusicXML: 4/4 (six bars), 3/4 with a one-beat anacrusis (three full
// bars) and 6/8 (three bars). Rows without a score work on a ten-minute duration.
class tst_ExtractPositions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void positions_data();
    void positions();

private:
    // The input of one group of rows: the timed fixture sets durationMs, while the score fixtures
    // fill the beat table.
    struct Fixture
    {
        TExtractPositions positions;
        // Kept beside the positions because endIndexOf takes it as an argument of its own.
        bool anacrusis = false;
    };
    TPackagedTimeSignatures mTimeSignatures;
    QHash<QString, Fixture> mFixtures;
};

namespace {

// Writes the columns in the order and form of the record rows' input, without blanks, so that the
// two can be compared as plain text.
QString columnsText(const TContentExtract &extract)
{
    return QStringLiteral("%1,%2,%3,%4").arg(extract.startPos).arg(extract.startBeat).arg(extract.endPos).arg(extract.endAfterBeat);
}

} // namespace

void tst_ExtractPositions::initTestCase()
{
    // load() and LoadData() return a text that must be empty. A failure here ends initTestCase,
    // and QtTest then skips the rows, which would have no tables to work on.
    QCOMPARE(mTimeSignatures.load(), QString());
    const struct
    {
        const char *name;
        int beats, beatType, anacrusis, bars;
    } scores[] = {{"4/4", 4, 4, 0, 6}, {"3/4 anacrusis", 3, 4, 1, 3}, {"6/8", 6, 8, 0, 3}};
    for (const auto &s : scores) {
        TNotationScore score;
        QCOMPARE(score.LoadData(extractScoreXml(s.beats, s.beatType, s.anacrusis, s.bars)), QString());
        Fixture fixture;
        score.BeatPositions(fixture.positions.beatTable);
        fixture.anacrusis = score.anacrusisLength > 0;
        QCOMPARE(fixture.anacrusis, s.anacrusis > 0);
        // One entry for each beat, and the anacrusis adds a single one: 4/4 gives 6 * 4 = 24, 3/4
        // gives 1 + 3 * 3 = 10, and 6/8 gives 3 * 6 = 18 because its beats are eighths.
        QCOMPARE(fixture.positions.beatTable.size(), s.anacrusis > 0 ? 1 + s.bars * s.beats : s.bars * s.beats);
        mFixtures.insert(QString::fromLatin1(s.name), fixture);
    }
    // Stored under the key that the rows with the score "none" look up. Its 600000 ms are the
    // upper limit of the parse rows: 10:00.000 is accepted and 10:00.001 refused.
    Fixture timed;
    timed.positions.durationMs = 600000;
    mFixtures.insert(QString(), timed);
}

// op: "text" (milliseconds to text), "parse" (time text to milliseconds), "bar:beat" (the
// index a text resolves to, shown as its text), "length" ("start-end" bar:beat texts), and
// "record" (the columns START_POS,START_BEAT,END_POS,END_AFTER_BEAT to the index range,
// then the columns written back from that range). "invalid": the text is refused.
void tst_ExtractPositions::positions_data()
{
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    const QString none;
    const QString common = QStringLiteral("4/4");
    const QString pickup = QStringLiteral("3/4 anacrusis");
    const QString compound = QStringLiteral("6/8");
    const auto row = [](const char *name, const QString &score, const char *op, const char *input, const char *expected) {
        QTest::newRow(name) << score << QString::fromLatin1(op) << QString::fromLatin1(input) << QString::fromLatin1(expected);
    };

    row("text 83456", none, "text", "83456", "1:23.456");
    row("text 0", none, "text", "0", "0:00.000");
    row("text 59999", none, "text", "59999", "0:59.999");
    row("text 60000", none, "text", "60000", "1:00.000");
    row("text 600000", none, "text", "600000", "10:00.000");

    row("parse plain", none, "parse", "1:05.000", "65000");
    row("parse with blanks", none, "parse", "  1:05.000 ", "65000");
    row("parse the duration", none, "parse", "10:00.000", "600000");
    row("parse one-digit seconds", none, "parse", "1:5.000", "invalid");
    row("parse one-digit milliseconds", none, "parse", "1:05.5", "invalid");
    row("parse four-digit milliseconds", none, "parse", "1:05.0000", "invalid");
    row("parse 60 seconds", none, "parse", "1:60.000", "invalid");
    row("parse above the duration", none, "parse", "10:00.001", "invalid");
    row("parse without colon", none, "parse", "105.000", "invalid");
    row("parse negative minutes", none, "parse", "-1:05.000", "invalid");
    row("parse letters", none, "parse", "a:05.000", "invalid");

    row("4/4 beat in its bar", common, "bar:beat", "2:3", "2:3");
    // The surplus is not carried over: 2:7 becomes the first beat of bar 3, not its third.
    row("4/4 beat the bar lacks goes to the next bar", common, "bar:beat", "2:7", "3:1");
    row("4/4 with blanks", common, "bar:beat", " 4 : 2 ", "4:2");
    row("4/4 before the first beat", common, "bar:beat", "0:0", "1:1");
    row("4/4 after the last beat", common, "bar:beat", "7:1", "invalid");
    row("4/4 without colon", common, "bar:beat", "21", "invalid");
    row("4/4 negative beat", common, "bar:beat", "2:-1", "invalid");
    // The one beat of the anacrusis is numbered as the last beat of a 3/4 bar, so its entry is
    // 0:3, and 0:1 resolves forward to it.
    row("3/4 anacrusis entry", pickup, "bar:beat", "0:1", "0:3");
    row("3/4 first full bar", pickup, "bar:beat", "1:1", "1:1");
    row("6/8 beat the bar lacks", compound, "bar:beat", "1:7", "2:1");

    // Lengths read as whole bars, a colon and the remaining beats, and both end beats are
    // included.
    row("4/4 two whole bars", common, "length", "2:1-3:4", "2:0");
    row("4/4 lead and tail make a bar", common, "length", "2:3-3:2", "1:0");
    row("4/4 beats within a bar", common, "length", "2:2-2:3", "0:2");
    row("4/4 one whole bar", common, "length", "1:1-1:4", "1:0");
    row("4/4 lead, a bar and a tail", common, "length", "1:2-3:1", "2:0");
    // One beat of bar 1, the whole of bar 2 and two beats of bar 3: the 1 + 2 = 3 loose beats do
    // not fill a bar, hence 1:3.
    row("4/4 lead and tail short of a bar", common, "length", "1:4-3:2", "1:3");
    row("4/4 one beat", common, "length", "5:2-5:2", "0:1");
    // Alone, the anacrusis counts as a bar. Once full bars follow, it adds nothing: 0:3-1:3 spans
    // four beats and still reads 1:0.
    row("3/4 anacrusis alone", pickup, "length", "0:3-0:3", "1:0");
    row("3/4 anacrusis to the end of bar 1", pickup, "length", "0:3-1:3", "1:0");
    row("3/4 anacrusis to bar 2 beat 2", pickup, "length", "0:3-2:2", "1:2");
    row("3/4 whole score", pickup, "length", "0:3-3:3", "3:0");
    row("6/8 lead and tail make a bar", compound, "length", "1:4-2:3", "1:0");
    row("6/8 whole score", compound, "length", "1:1-3:6", "3:0");
    row("6/8 beats within a bar", compound, "length", "2:2-2:5", "0:4");

    // An end of 0,0 means the end of the score, and a start of 0,0 its first entry. Both are
    // written back as explicit numbers.
    row("4/4 whole score", common, "record", "0,0,0,0", "1:1-6:4 1,1,6,4");
    row("4/4 start beat 0 and a whole bar", common, "record", "2,0,5,0", "2:1-5:4 2,1,5,0");
    // An end on the last beat of a bar is written back with beat 0, meaning the whole bar. The
    // score's last bar is the exception and keeps its beat number, as 6,4 does below.
    row("4/4 last beat of a bar stored as the whole bar", common, "record", "2,3,4,4", "2:3-4:4 2,3,4,0");
    row("4/4 beats inside bars", common, "record", "2,3,4,2", "2:3-4:2 2,3,4,2");
    row("4/4 last bar of the score", common, "record", "3,1,6,0", "3:1-6:4 3,1,6,4");
    row("4/4 end past the score", common, "record", "3,1,9,2", "3:1-6:4 3,1,6,4");
    row("4/4 start past the score", common, "record", "9,1,2,0", "1:1-2:4 1,1,2,0");
    row("3/4 whole score", pickup, "record", "0,0,0,0", "0:3-3:3 0,3,3,3");
    // End bar 0 has two readings: with beat 0 it is the end of the score, as in the row above, and
    // with beat 1 here it is the anacrusis.
    row("3/4 anacrusis alone", pickup, "record", "0,0,0,1", "0:3-0:3 0,3,0,3");
    row("3/4 from the anacrusis to bar 2", pickup, "record", "0,3,2,0", "0:3-2:3 0,3,2,0");
    row("3/4 inside full bars", pickup, "record", "1,2,2,1", "1:2-2:1 1,2,2,1");
    row("6/8 from bar 2", compound, "record", "2,4,0,0", "2:4-3:6 2,4,3,6");
}

void tst_ExtractPositions::positions()
{
    QFETCH(QString, score);
    QFETCH(QString, op);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    // Checked first because operator[] on a non-const QHash would insert an empty fixture for an
    // unknown name.
    QVERIFY(mFixtures.contains(score));
    const Fixture &fixture = mFixtures[score];
    const TExtractPositions &p = fixture.positions;
    const QString invalid = QStringLiteral("invalid");

    if (op == QLatin1String("text")) {
        QCOMPARE(TExtractPositions::msecsText(input.toInt()), expected);
    } else if (op == QLatin1String("parse")) {
        // A value no row expects, so the check after a refusal shows that parseMsecsText left the
        // output untouched.
        int msecs = -7;
        const bool ok = p.parseMsecsText(input, msecs);
        QCOMPARE(ok ? QString::number(msecs) : invalid, expected);
        if (!ok)
            QCOMPARE(msecs, -7);
    } else if (op == QLatin1String("bar:beat")) {
        int index = -7;
        const bool ok = p.parseBarBeat(input, index);
        QCOMPARE(ok ? p.barBeatText(index) : invalid, expected);
    } else if (op == QLatin1String("length")) {
        const QStringList ends = input.split(QLatin1Char('-'));
        int s = -1;
        int e = -1;
        QVERIFY(p.parseBarBeat(ends.at(0), s));
        QVERIFY(p.parseBarBeat(ends.at(1), e));
        // A text such as 2:7 would resolve to another beat without complaint, and the row would
        // then measure a different range from the one it names.
        QCOMPARE(p.barBeatText(s), ends.at(0)); // the texts name entries of the table
        QCOMPARE(p.barBeatText(e), ends.at(1));
        QCOMPARE(p.barBeatLengthText(s, e), expected);
    } else if (op == QLatin1String("record")) {
        const QStringList columns = input.split(QLatin1Char(','));
        TContentExtract extract;
        extract.startPos = columns.at(0).toInt();
        extract.startBeat = columns.at(1).toInt();
        extract.endPos = columns.at(2).toInt();
        extract.endAfterBeat = columns.at(3).toInt();
        const int s = p.startIndexOf(extract);
        const int e = p.endIndexOf(extract, fixture.anacrusis);
        // Both indices must be usable before they are written back. A start after the end would
        // make the range meaningless.
        QVERIFY(s >= 0 && e >= s);
        p.storeStartIndex(extract, s);
        p.storeEndIndex(extract, e);
        const QString stored = columnsText(extract);
        QCOMPARE(QStringLiteral("%1-%2 %3").arg(p.barBeatText(s), p.barBeatText(e), stored), expected);
        // The flag must follow a real change of the columns: 0,0,0,0 becomes 1,1,6,4 and counts as
        // modified, while 2,3,4,2 is written back unchanged and does not.
        QCOMPARE(extract.modifiedFlag(), stored != input);
        // The written columns read back as the same range.
        QCOMPARE(p.startIndexOf(extract), s);
        QCOMPARE(p.endIndexOf(extract, fixture.anacrusis), e);
    } else {
        // A mistyped op would otherwise match no branch and pass without checking anything.
        QFAIL(qPrintable(op));
    }
}

// The conversions need no window, so the test runs on a core application without a display.
QTEST_GUILESS_MAIN(tst_ExtractPositions)
#include "tst_extract_positions.moc"
