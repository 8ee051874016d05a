/*
 * Checks interval naming, measuring, inverting, transposing and answer-choice building against
 * expectations worked out here. The widest test, everyRow, splits each name into a quality and a
 * number, looks both up in the two local tables, and then confirms the result on a real pair of
 * notes. Other tests either read fixed rows from a data slot with the same name plus _data, or
 * loop over the note names and sizes. Where the code under test draws at random, the test reseeds
 * before each draw, so a run gives the same outcome each time. The translator and the logging
 * filter are shared by the whole application, so the tests that install them also take them out
 * again.
 */
#include "content/music/interval.h"
#include "content/music/interval_inverse.h"
#include "core/random/random.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QMetaEnum>
#include <QtCore/QTranslator>
#include <QtTest/QtTest>

using namespace TIntervalNameNS;
using namespace TNoteNameNS;

namespace {

// Music theory, written down here on its own: the size of each interval number (unison
// to fifteenth) in its perfect or major form, whether it is a perfect number, and the
// word that names it.
struct NumberFacts
{
    const char *word;
    // Letters moved, so one less than the number in the word: a 2nd moves 1, a 15th moves 14.
    int steps;
    bool perfect;
    int size; // perfect or major
};

// The position in the list equals the steps value. stepGroups relies on this when it calls
// numbers.at(steps), so entries must stay in order without gaps.
const QList<NumberFacts> numbers = {
    {"Unison", 0, true, 0},  {"2nd", 1, false, 2},    {"3rd", 2, false, 4},    {"4th", 3, true, 5},
    {"5th", 4, true, 7},     {"6th", 5, false, 9},    {"7th", 6, false, 11},   {"Octave", 7, true, 12},
    {"9th", 8, false, 14},   {"10th", 9, false, 16},  {"11th", 10, true, 17},  {"12th", 11, true, 19},
    {"13th", 12, false, 21}, {"14th", 13, false, 23}, {"15th", 14, true, 24},
};

// A quality word with how far it moves the size away from perfect (perfect numbers) or
// from major or minor (the others; diminished counts down from minor).
struct QualityFacts
{
    // Must match the start of the full interval name exactly, since everyRow compares it with what
    // is left once the number word is cut off.
    const char *word;
    // The form the short name uses. Where there is nothing to abbreviate it repeats the full word,
    // as with Diminished and Minor.
    const char *shortWord;
    int fromPerfect;
    // Counted from major, so minor is -1 and diminished -2. A diminished 7th is 11 - 2 = 9
    // semitones.
    int fromMajor;
};

// The 99 marks a quality that does not go with that kind of number: there is no perfect 3rd and no
// minor 5th. everyRow fails if a name leads to it.
const QList<QualityFacts> qualities = {
    {"Quintuple Diminished", "Quin. Dim.", -5, -6},
    {"Quadruple Diminished", "Quad. Dim.", -4, -5},
    {"Triple Diminished", "Triple Dim.", -3, -4},
    {"Double Diminished", "Double Dim.", -2, -3},
    {"Diminished", "Diminished", -1, -2},
    {"Perfect", "Perfect", 0, 99},
    {"Minor", "Minor", 99, -1},
    {"Major", "Major", 99, 0},
    {"Augmented", "Augmented", 1, 1},
    {"Double Augmented", "Double Aug.", 2, 2},
    {"Triple Augmented", "Triple Aug.", 3, 3},
    {"Quadruple Augmented", "Quad. Aug.", 4, 4},
    {"Quintuple Augmented", "Quin. Aug.", 5, 5},
};

// The enumerator's own name, which makes failing rows readable. It needs the enum to be known to
// Qt's meta-object system, and a value without an enumerator gives a null string.
QString key(int interval)
{
    return QString::fromLatin1(QMetaEnum::fromType<TIntervalName>().valueToKey(interval));
}

// Some start note from which the interval can be spelled upwards.
std::optional<std::pair<TPitch, TPitch>> spellableUp(int interval)
{
    // The 35 names are seven letters with five spellings each, from double flat to double sharp.
    // Trying them all matters for extreme intervals: a quadruple diminished unison fits only from
    // a double sharp down to the double flat on the same letter.
    for (int name = 0; name <= 34; ++name) {
        const TPitch start(TNoteName(name), 4);
        const TPitch end = spelledPitchAtInterval(start, interval, TDirectionNS::dirUp);
        if (!end.isNone())
            return std::make_pair(start, end);
    }
    // Reached when no name in octave 4 works. everyRow treats that as a failure, so each interval
    // it looks up by name must have at least one spelling.
    return std::nullopt;
}

// The tests run with debug output off; this category's is wanted here.
QLoggingCategory::CategoryFilter previousFilter = nullptr;

// Runs for each logging category. The earlier filter goes first so that its rules still hold for
// the others; the enabling comes last, because otherwise that filter could switch the category off
// again.
void showIntervalDebug(QLoggingCategory *category)
{
    // installFilter passes the existing categories through the new filter before it returns, and
    // previousFilter is assigned only after that, so the first calls arrive here with it still
    // null.
    if (previousFilter)
        previousFilter(category);
    if (qstrcmp(category->categoryName(), "kd.content.music.interval") == 0)
        category->setEnabled(QtDebugMsg, true);
}

// Puts letters on one continuous scale, so that a difference counts letter steps across octaves.
// With C as the first letter, B in octave 4 is 4 * 7 + 6 = 34 and C in octave 5 is 35. Dividing by
// 5 drops the accidental, so B sharp in octave 4 is 34 as well.
int letterIndex(const TPitch &pitch)
{
    return pitch.octave * 7 + pitch.noteName / 5;
}

} // namespace

// Qt Test runs the private slots in the order declared here and calls a slot whose name ends in
// _data first, to fill the rows for its partner. Q_OBJECT in a source file is why the generated
// moc file is included at the end.
class tst_Interval : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyRow_data();
    void everyRow();
    void exactRows_data();
    void exactRows();
    void simpleInversion_data();
    void simpleInversion();
    void outsideTheTable();
    void translatedNames();
    void stepGroups();
    void fromSemitones_data();
    void fromSemitones();
    void between_data();
    void between();
    void withDirection_data();
    void withDirection();
    void spelledAtInterval_data();
    void spelledAtInterval();
    void soundAtInterval_data();
    void soundAtInterval();
    void soundAtIntervalAgreesWithSpelling();
    void noteTranspose_data();
    void noteTranspose();
    void noteTransposeThereAndBack();
    void tritoneTransposesEitherWay();
    void choicesWithoutPartners_data();
    void choicesWithoutPartners();
    void randomChoicesKeepOneOfAPair_data();
    void randomChoicesKeepOneOfAPair();
};

// One row per enum value from 0 up to NUM_INTERVALS, so an interval added below that limit is
// tested without a change here.
void tst_Interval::everyRow_data()
{
    QTest::addColumn<int>("interval");
    for (int interval = 0; interval < NUM_INTERVALS; ++interval)
        QTest::addRow("%s", qPrintable(key(interval))) << interval;
}

void tst_Interval::everyRow()
{
    QFETCH(int, interval);
    const int semitones = intervalSemitones(interval);
    const int steps = intervalSteps(interval);
    const QString name = intervalName(interval);
    const QString shortName = intervalShortName(interval);

    // These two names hold no number word, so the lookups below would fail on them. They are
    // checked by themselves and the test returns early.
    if (interval == intTritone || interval == intCompTritone) {
        // Six semitones on four letters, or an octave more.
        QCOMPARE(semitones, interval == intTritone ? 6 : 18);
        QCOMPARE(steps, interval == intTritone ? 3 : 10);
        // Half an octave is its own inversion: 12 - 6 = 6. The compound form also answers with the
        // simple tritone.
        QCOMPARE(intervalInversion(interval), intTritone);
        QCOMPARE(intervalToSimple(interval), intTritone);
        QCOMPARE(intervalIsCompound(interval), interval == intCompTritone);
        return;
    }

    // The name says the size: the number gives the letter steps and the quality moves the
    // size away from perfect or major.
    const NumberFacts *number = nullptr;
    for (const NumberFacts &facts : numbers) {
        // The space in front of the word matters: without it an "Augmented 15th" would match "5th"
        // as well as "15th".
        if (name.endsWith(QLatin1Char(' ') + QLatin1String(facts.word)))
            number = &facts;
    }
    QVERIFY2(number, qPrintable(name));
    // Cuts the number word and the space before it: "Minor 2nd" loses 3 + 1 characters and leaves
    // "Minor".
    const QString qualityWord = name.chopped(int(qstrlen(number->word)) + 1);
    const QualityFacts *quality = nullptr;
    for (const QualityFacts &facts : qualities) {
        if (qualityWord == QLatin1String(facts.word))
            quality = &facts;
    }
    QVERIFY2(quality, qPrintable(name));
    const int move = number->perfect ? quality->fromPerfect : quality->fromMajor;
    // Catches a name that pairs a quality with the wrong kind of number, such as a perfect 3rd.
    QVERIFY2(move != 99, qPrintable(name));
    QCOMPARE(steps, number->steps);
    // A diminished 5th is 7 - 1 = 6; a minor 9th is 14 - 1 = 13.
    QCOMPARE(semitones, number->size + move);
    QCOMPARE(shortName, QLatin1String(quality->shortWord) + QLatin1Char(' ') + QLatin1String(number->word));
    // The quality offset counts from perfect, or from minor downwards and major upwards.
    const int expectedOffset = number->perfect || move > 0 ? move : std::min(move + 1, 0);
    // Major and minor both count as 0, so below major the move is shifted by one: minor is min(-1
    // + 1, 0) = 0 and diminished min(-2 + 1, 0) = -1. For major, min(0 + 1, 0) keeps the result at
    // 0. Perfect numbers and augmented qualities use the move as it is.
    QCOMPARE(intervalQualityOffset(interval), expectedOffset);

    // The letter arithmetic and the measuring agree with the table: from a note that can
    // take the interval, the note reached lies that many letters and semitones away, and
    // measuring the two gives the interval back.
    const auto pair = spellableUp(interval);
    QVERIFY2(pair, qPrintable(name));
    const auto &[start, end] = *pair;
    // The difference can be zero or negative, since a diminished unison ends below its start
    // although the interval is taken upwards.
    QCOMPARE(end.midiNote() - start.midiNote(), semitones);
    QCOMPARE(letterIndex(end) - letterIndex(start), steps);
    QCOMPARE(start.intervalTo(end, false), TIntervalName(interval));
    // Going down by the same interval must land on the very same spelling, not just on the same
    // sound.
    QCOMPARE(spelledPitchAtInterval(end, interval, TDirectionNS::dirDown), start);

    const TIntervalName inversion = intervalInversion(interval);
    if (steps <= 7) {
        // Inverting within the octave: the sizes add up to an octave, the letters to eight,
        // qualities mirror, and inverting twice gives the interval back.
        QVERIFY(!intervalIsCompound(interval));
        QCOMPARE(intervalToSimple(interval), TIntervalName(interval));
        // Holds for sizes outside the octave too: a quadruple diminished unison is -4 and its
        // inversion, a quadruple augmented octave, is 16, which again makes 12.
        QCOMPARE(semitones + intervalSemitones(inversion), 12);
        QCOMPARE(steps + intervalSteps(inversion), 7);
        QCOMPARE(intervalInversion(inversion), TIntervalName(interval));
        QCOMPARE(intervalQualityOffset(inversion), -intervalQualityOffset(interval));
    } else {
        // A compound interval: its simple form is the same quality an octave smaller.
        QVERIFY(intervalIsCompound(interval));
        // For a compound interval the inversion function only takes an octave off and does not
        // turn the interval over: a minor 9th gives a minor 2nd. Turning it over as well is the
        // job of intervalSimpleInversion.
        QCOMPARE(inversion, intervalToSimple(interval));
        QCOMPARE(intervalSemitones(inversion), semitones - 12);
        QCOMPARE(intervalSteps(inversion), steps - 7);
        QVERIFY(intervalName(inversion).startsWith(qualityWord + QLatin1Char(' ')));
    }
}

// Ties enum numbers to their contents. The other tests mostly go by enumerator or by name, so a
// row that moved to another number would show up here. The rows include both ends of the table,
// the change from 4th to 5th at 38 and 39, and the two tritones after the 15ths.
void tst_Interval::exactRows_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("semitones");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("inversion");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shortName");

    QTest::newRow("0") << 0 << -4 << 0 << -4 << 77 << "Quadruple Diminished Unison" << "Quad. Dim. Unison";
    QTest::newRow("4") << 4 << 0 << 0 << 0 << 73 << "Perfect Unison" << "Perfect Unison";
    QTest::newRow("13") << 13 << 1 << 1 << 0 << 64 << "Minor 2nd" << "Minor 2nd";
    QTest::newRow("34") << 34 << 6 << 3 << 1 << 43 << "Augmented 4th" << "Augmented 4th";
    QTest::newRow("38") << 38 << 10 << 3 << 5 << 39 << "Quintuple Augmented 4th" << "Quin. Aug. 4th";
    QTest::newRow("39") << 39 << 2 << 4 << -5 << 38 << "Quintuple Diminished 5th" << "Quin. Dim. 5th";
    QTest::newRow("73") << 73 << 12 << 7 << 0 << 4 << "Perfect Octave" << "Perfect Octave";
    QTest::newRow("82") << 82 << 13 << 8 << 0 << 13 << "Minor 9th" << "Minor 9th";
    QTest::newRow("123") << 123 << 21 << 12 << 0 << 54 << "Major 13th" << "Major 13th";
    QTest::newRow("146") << 146 << 28 << 14 << 4 << 77 << "Quadruple Augmented 15th" << "Quad. Aug. 15th";
    QTest::newRow("147") << 147 << 6 << 3 << 0 << 147 << "Tritone" << "Tritone";
    QTest::newRow("148") << 148 << 18 << 10 << 0 << 147 << "Compound Tritone" << "Comp. Tritone";
}

void tst_Interval::exactRows()
{
    QFETCH(int, interval);
    QFETCH(int, semitones);
    QFETCH(int, steps);
    QFETCH(int, offset);
    QFETCH(int, inversion);
    QFETCH(QString, name);
    QFETCH(QString, shortName);
    QCOMPARE(intervalSemitones(interval), semitones);
    QCOMPARE(intervalSteps(interval), steps);
    QCOMPARE(intervalQualityOffset(interval), offset);
    QCOMPARE(int(intervalInversion(interval)), inversion);
    QCOMPARE(intervalName(interval), name);
    QCOMPARE(intervalShortName(interval), shortName);
}

// Compound intervals are brought within the octave first and then inverted: a major 9th becomes a
// major 2nd and then a minor 7th. A double octave goes by way of the octave to the unison.
void tst_Interval::simpleInversion_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("inversion");

    QTest::newRow("major 2nd") << int(intMaj2) << int(intMin7);
    QTest::newRow("perfect octave") << int(intPer8) << int(intUnison);
    QTest::newRow("tritone") << int(intTritone) << int(intTritone);
    QTest::newRow("major 9th") << int(intMaj9) << int(intMin7);
    QTest::newRow("major 10th") << int(intMaj10) << int(intMin6);
    QTest::newRow("compound tritone") << int(intCompTritone) << int(intTritone);
    QTest::newRow("double octave") << int(intPer15) << int(intUnison);
    QTest::newRow("none") << int(intNone) << int(intNone);
}

void tst_Interval::simpleInversion()
{
    QFETCH(int, interval);
    QFETCH(int, inversion);
    QCOMPARE(int(intervalSimpleInversion(interval)), inversion);
}

// Numbers that are no interval get neutral answers: zero sizes, the name "None" and no inversion.
// intervalToSimple differs in that it hands the number back unchanged, so 500 stays 500 and does
// not become intNone.
void tst_Interval::outsideTheTable()
{
    for (int interval : {int(intNone), int(NUM_INTERVALS), 500}) {
        QCOMPARE(intervalSemitones(interval), 0);
        QCOMPARE(intervalSteps(interval), 0);
        QCOMPARE(intervalQualityOffset(interval), 0);
        QCOMPARE(intervalInversion(interval), intNone);
        QVERIFY(!intervalIsCompound(interval));
        QCOMPARE(int(intervalToSimple(interval)), interval);
        QCOMPARE(intervalName(interval), QStringLiteral("None"));
        QCOMPARE(intervalShortName(interval), QStringLiteral("None"));
    }
}

void tst_Interval::translatedNames()
{
    // Answers each lookup with its context and source text joined by a bar, so the comparisons
    // show which context and which English text the name functions pass to the translation system.
    class Translator : public QTranslator
    {
    public:
        // A QTranslator with no file loaded reports itself as empty; this one has answers without
        // a file, so it says otherwise.
        bool isEmpty() const override { return false; }
        QString translate(const char *context, const char *sourceText, const char *, int) const override
        {
            return QString::fromLatin1(context) + QLatin1Char('|') + QString::fromLatin1(sourceText);
        }
    } translator;
    QCoreApplication::installTranslator(&translator);
    QCOMPARE(intervalName(intMin3), QStringLiteral("c_interval.interval_name|Minor 3rd"));
    QCOMPARE(intervalShortName(intDblAug2), QStringLiteral("c_interval.short_name|Double Aug. 2nd"));
    QCOMPARE(intervalName(intNone), QStringLiteral("c_interval.interval_name|None"));
    // The translator is a local object and the English names are compared elsewhere, so it must
    // not stay installed.
    QCoreApplication::removeTranslator(&translator);
}

void tst_Interval::stepGroups()
{
    // Every letter-step count names each size it can have once, and nothing beyond.
    for (int steps = 0; steps <= 14; ++steps) {
        int found = 0;
        // Wider than any size in the table, which runs from -4 for the quadruple diminished unison
        // to 28 for the quadruple augmented 15th. An entry with a stray size just outside that
        // range would be counted too.
        for (int semitones = -10; semitones <= 40; ++semitones) {
            const TIntervalName interval = intervalFromStepsAndSemitones(steps, semitones);
            if (interval == intNone)
                continue;
            ++found;
            QCOMPARE(intervalSteps(interval), steps);
            QCOMPARE(intervalSemitones(interval), semitones);
        }
        const bool perfect = numbers.at(steps).perfect;
        // The 4th and 5th, with their compounds, go one quality further on one side. F to B is
        // already an augmented 4th, so F double flat to B double sharp makes ten semitones, a
        // quintuple augmented 4th. The 5th mirrors this with a quintuple diminished form.
        const bool fiveWays = steps == 3 || steps == 4 || steps == 10 || steps == 11;
        // Other perfect numbers have four diminished forms, the perfect one and four augmented
        // ones, which makes 9. The imperfect ones have both minor and major in the middle, which
        // makes 10.
        QCOMPARE(found, perfect && !fiveWays ? 9 : 10);
    }
    // With the letters given, six semitones on a 4th are an augmented 4th and not the tritone
    // entry, although that has the same steps and size.
    QCOMPARE(intervalFromStepsAndSemitones(3, 6), intAug4);
    // The widest 4th has 10 semitones, so 11 finds nothing. The next two lines ask for letter
    // steps on either side of the allowed 0 to 14.
    QCOMPARE(intervalFromStepsAndSemitones(3, 11), intNone);
    QCOMPARE(intervalFromStepsAndSemitones(15, 26), intNone);
    QCOMPARE(intervalFromStepsAndSemitones(-1, 0), intNone);
}

// Without letters, each size gets one usual name, and 6 and 18 get the tritones instead of a 4th
// or 5th. The sign is dropped, so -7 is a fifth. Sizes up to 24 keep their compound name; above
// that only the part within an octave counts: 25 % 12 = 1 gives a minor 2nd and 36 % 12 = 0 a
// unison.
void tst_Interval::fromSemitones_data()
{
    QTest::addColumn<int>("semitones");
    QTest::addColumn<int>("interval");

    QTest::newRow("fifth down") << -7 << int(intPer5);
    QTest::newRow("tritone") << 6 << int(intTritone);
    QTest::newRow("compound tritone") << 18 << int(intCompTritone);
    QTest::newRow("unison") << 0 << int(intUnison);
    QTest::newRow("minor 3rd") << 3 << int(intMin3);
    QTest::newRow("octave") << 12 << int(intPer8);
    QTest::newRow("minor 9th") << 13 << int(intMin9);
    QTest::newRow("two octaves") << 24 << int(intPer15);
    QTest::newRow("three octaves") << 36 << int(intUnison);
    QTest::newRow("beyond two octaves") << 25 << int(intMin2);
}

void tst_Interval::fromSemitones()
{
    QFETCH(int, semitones);
    QFETCH(int, interval);
    QCOMPARE(int(intervalFromSemitones(semitones)), interval);
}

// When not absolute, a second note on a lower letter gives intNone, yet the same letter lowered by
// a flat still counts as a diminished unison. Beyond a 15th two octaves come off: C in octave 5 to
// D in octave 7 is 15 letters and 26 semitones, so 1 and 2 remain, a major 2nd. The letter steps
// themselves are not reduced and carry no sign.
void tst_Interval::between_data()
{
    QTest::addColumn<TPitch>("first");
    QTest::addColumn<TPitch>("second");
    QTest::addColumn<bool>("absolute");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("letterSteps");

    QTest::newRow("major 3rd") << TPitch(nnC, 5) << TPitch(nnE, 5) << false << int(intMaj3) << 2;
    QTest::newRow("diminished 4th") << TPitch(nnC, 5) << TPitch(nnFfl, 5) << false << int(intDim4) << 3;
    QTest::newRow("octave") << TPitch(nnC, 5) << TPitch(nnC, 6) << false << int(intPer8) << 7;
    QTest::newRow("diminished 2nd across the octave") << TPitch(nnBsh, 4) << TPitch(nnC, 5) << false << int(intDim2)
                                                      << 1;
    QTest::newRow("fifth below, not absolute") << TPitch(nnG, 5) << TPitch(nnC, 5) << false << int(intNone) << 4;
    QTest::newRow("fifth below, absolute") << TPitch(nnG, 5) << TPitch(nnC, 5) << true << int(intPer5) << 4;
    QTest::newRow("diminished unison below") << TPitch(nnC, 5) << TPitch(nnCfl, 5) << false << int(intDim1) << 0;
    QTest::newRow("a sixteenth loses two octaves") << TPitch(nnC, 5) << TPitch(nnD, 7) << false << int(intMaj2)
                                                   << 15;
    QTest::newRow("major 13th") << TPitch(nnC, 4) << TPitch(nnA, 5) << false << int(intMaj13) << 12;
    QTest::newRow("augmented 15th") << TPitch(nnF, 3) << TPitch(nnFsh, 5) << false << int(intAug15) << 14;
    QTest::newRow("another letter below") << TPitch(nnE, 5) << TPitch(nnC, 5) << false << int(intNone) << 2;
    QTest::newRow("no note") << TPitch(nnC, 5) << TPitch() << true << int(intNone) << 35;
}

void tst_Interval::between()
{
    QFETCH(TPitch, first);
    QFETCH(TPitch, second);
    QFETCH(bool, absolute);
    QFETCH(int, interval);
    QFETCH(int, letterSteps);
    QCOMPARE(int(intervalBetween(first.noteName, second.noteName, first.octave, second.octave, absolute)), interval);
    // Letter steps mean nothing without a second note, so the 35 in the "no note" row is never
    // compared.
    if (!second.isNone())
        QCOMPARE(letterStepsBetween(first.noteName, second.noteName, first.octave, second.octave), letterSteps);
}

// The interval is measured without regard to order, and the direction is reported beside it. One
// letter can still have a direction: F sharp to F is an augmented unison downwards, and only equal
// notes are stationary.
void tst_Interval::withDirection_data()
{
    QTest::addColumn<TPitch>("p");
    QTest::addColumn<TPitch>("q");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("direction");

    QTest::newRow("up") << TPitch(nnC, 5) << TPitch(nnG, 5) << int(intPer5) << int(TDirectionNS::dirUp);
    QTest::newRow("down") << TPitch(nnG, 5) << TPitch(nnC, 5) << int(intPer5) << int(TDirectionNS::dirDown);
    QTest::newRow("down across octaves") << TPitch(nnD, 6) << TPitch(nnB, 5) << int(intMin3)
                                         << int(TDirectionNS::dirDown);
    QTest::newRow("same note") << TPitch(nnE, 4) << TPitch(nnE, 4, true) << int(intUnison)
                               << int(TDirectionNS::dirStationary);
    QTest::newRow("augmented unison") << TPitch(nnFsh, 4) << TPitch(nnF, 4) << int(intAug1)
                                      << int(TDirectionNS::dirDown);
}

void tst_Interval::withDirection()
{
    QFETCH(TPitch, p);
    QFETCH(TPitch, q);
    QFETCH(int, interval);
    QFETCH(int, direction);
    const TTranspositionInterval got = intervalWithDirection(p, q);
    QCOMPARE(int(got.interval), interval);
    QCOMPARE(int(got.direction), direction);
}

// The letter is fixed first, then the accidental that makes the size right. Augmented 6th down
// from E flat: five letters down is G, 8 semitones below, and 10 are needed, so G takes two flats.
// The result is an empty pitch when more than a double accidental would be needed, or when the
// note would leave octaves 1 to 9.
void tst_Interval::spelledAtInterval_data()
{
    QTest::addColumn<TPitch>("start");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("direction");
    QTest::addColumn<TPitch>("result");

    QTest::newRow("B# up augmented unison") << TPitch(nnBsh, 4) << int(intAug1) << 0 << TPitch(nnBshsh, 4);
    QTest::newRow("B## cannot go higher") << TPitch(nnBshsh, 4) << int(intAug1) << 0 << TPitch();
    QTest::newRow("C down minor 2nd") << TPitch(nnC, 5) << int(intMin2) << 1 << TPitch(nnB, 4);
    QTest::newRow("above octave 9") << TPitch(nnC, 9) << int(intPer8) << 0 << TPitch();
    QTest::newRow("below octave 1") << TPitch(nnC, 1) << int(intMin2) << 1 << TPitch();
    QTest::newRow("E up major 10th") << TPitch(nnE, 4, true) << int(intMaj10) << 0 << TPitch(nnGsh, 5);
    QTest::newRow("Eb down augmented 6th") << TPitch(nnEfl, 5) << int(intAug6) << 1 << TPitch(nnGflfl, 4);
    QTest::newRow("direction 2 goes up") << TPitch(nnA, 4) << int(intMin3) << 2 << TPitch(nnC, 5);
    QTest::newRow("no note") << TPitch() << int(intMin3) << 0 << TPitch();
    QTest::newRow("no interval") << TPitch(nnA, 4) << int(intNone) << 0 << TPitch();
}

void tst_Interval::spelledAtInterval()
{
    QFETCH(TPitch, start);
    QFETCH(int, interval);
    QFETCH(int, direction);
    QFETCH(TPitch, result);
    QCOMPARE(spelledPitchAtInterval(start, interval, direction), result);
}

// Here the size in semitones must come out right even where the interval's own letter cannot carry
// it. The tritones have a preferred letter as well: from F sharp upwards the answer is B sharp and
// not C.
void tst_Interval::soundAtInterval_data()
{
    QTest::addColumn<TPitch>("start");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("direction");
    QTest::addColumn<TPitch>("result");

    QTest::newRow("C down major 3rd") << TPitch(nnC, 5) << int(intMaj3) << 1 << TPitch(nnAfl, 4);
    QTest::newRow("C up major 3rd") << TPitch(nnC, 5) << int(intMaj3) << 0 << TPitch(nnE, 5);
    QTest::newRow("C down octave") << TPitch(nnC, 5) << int(intPer8) << 1 << TPitch(nnC, 4);
    QTest::newRow("C down major 9th") << TPitch(nnC, 5) << int(intMaj9) << 1 << TPitch(nnBfl, 3);
    QTest::newRow("F# up tritone, on the letter of a 4th") << TPitch(nnFsh, 4) << int(intTritone) << 0
                                                          << TPitch(nnBsh, 4);
    QTest::newRow("C down compound tritone") << TPitch(nnC, 5) << int(intCompTritone) << 1 << TPitch(nnGfl, 3);
    // A quadruple augmented unison needs four sharps: the next letter spells it.
    QTest::newRow("beyond double sharps") << TPitch(nnC, 5) << int(intQuadAug1) << 0 << TPitch(nnDshsh, 5);
}

void tst_Interval::soundAtInterval()
{
    QFETCH(TPitch, start);
    QFETCH(int, interval);
    QFETCH(int, direction);
    QFETCH(TPitch, result);
    QCOMPARE(pitchAtInterval(start, interval, direction), result);
}

void tst_Interval::soundAtIntervalAgreesWithSpelling()
{
    // Wherever the letter arithmetic can spell the note, finding it by its sound gives the
    // same note, up and down.
    for (int interval = 0; interval < NUM_INTERVALS; ++interval) {
        for (int name = 0; name <= 34; ++name) {
            for (int direction : {0, 1}) {
                // Octave 5 leaves room for two octaves either way, as results stay within octaves
                // 3 to 7.
                const TPitch start(TNoteName(name), 5);
                const TPitch spelled = spelledPitchAtInterval(start, interval, direction);
                if (spelled.isNone())
                    continue;
                QVERIFY2(pitchAtInterval(start, interval, direction) == spelled,
                         qPrintable(QStringLiteral("%1 %2 %3").arg(start.toString(), key(interval)).arg(direction)));
            }
        }
    }
}

// Works on names without an octave, so an augmented octave acts like an augmented unison: B flat
// gives B. Unison, octave and intervals it does not handle return the name unchanged, while a
// spelling past double sharp gives nnNone. Direction 3 goes down like 1, and 2 leaves the note
// alone, unlike spelledPitchAtInterval, where 2 goes up.
void tst_Interval::noteTranspose_data()
{
    QTest::addColumn<int>("noteName");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("result");

    QTest::newRow("C# up major 2nd") << int(nnCsh) << int(intMaj2) << 0 << int(nnDsh);
    QTest::newRow("C# down major 2nd") << int(nnCsh) << int(intMaj2) << 1 << int(nnB);
    QTest::newRow("D up minor 2nd") << int(nnD) << int(intMin2) << 0 << int(nnEfl);
    QTest::newRow("D up major 3rd") << int(nnD) << int(intMaj3) << 0 << int(nnFsh);
    QTest::newRow("D up minor 7th") << int(nnD) << int(intMin7) << 0 << int(nnC);
    QTest::newRow("Bb up augmented octave") << int(nnBfl) << int(intAug8) << 0 << int(nnB);
    QTest::newRow("F down perfect 4th") << int(nnF) << int(intPer4) << 3 << int(nnC);
    QTest::newRow("beyond double sharps") << int(nnFshsh) << int(intAug1) << 0 << int(nnNone);
    QTest::newRow("not supported") << int(nnCsh) << int(intMaj9) << 0 << int(nnCsh);
    QTest::newRow("unison") << int(nnCsh) << int(intUnison) << 0 << int(nnCsh);
    QTest::newRow("octave") << int(nnCsh) << int(intPer8) << 1 << int(nnCsh);
    QTest::newRow("stationary") << int(nnCsh) << int(intMaj3) << 2 << int(nnCsh);
    QTest::newRow("no note") << int(nnNone) << int(intMaj3) << 0 << int(nnNone);
}

void tst_Interval::noteTranspose()
{
    QFETCH(int, noteName);
    QFETCH(int, interval);
    QFETCH(int, direction);
    QFETCH(int, result);
    QCOMPARE(int(NoteTransposeInterval(noteName, interval, direction)), result);
}

void tst_Interval::noteTransposeThereAndBack()
{
    // The tritone is left out because its answer is drawn at random, so the way back would not be
    // fixed.
    const QList<TIntervalName> supported = {intDim1, intAug1, intMin2, intMaj2, intMin3, intMaj3, intPer4, intAug4,
                                            intDim5, intPer5, intMin6, intMaj6, intMin7, intMaj7, intDim8, intAug8};
    for (TIntervalName interval : supported) {
        for (int name = 0; name <= 34; ++name) {
            const TNoteName up = NoteTransposeInterval(name, interval, TDirectionNS::dirUp);
            if (up == nnNone)
                continue;
            // The name reached sounds the interval's size away, on the interval's letter.
            const int letters = ((up / 5 - name / 5) % 7 + 7) % 7;
            // The remainder of a negative number is negative in C++, hence the added 7 above: B up
            // to C is 0 - 6 = -6, which becomes 1. The steps are reduced as well because the
            // octaves in the list have 7.
            QCOMPARE(letters, intervalSteps(interval) % 7);
            // Both names are placed in octave 5, so a step past B looks like a drop: B up a minor
            // 2nd measures -11, and -11 - 1 = -12 is a whole octave, which the next line accepts.
            const int size = noteNameToMidi(up, 5) - noteNameToMidi(name, 5);
            QCOMPARE(((size - intervalSemitones(interval)) % 12 + 12) % 12, 0);
            QCOMPARE(int(NoteTransposeInterval(up, interval, TDirectionNS::dirDown)), name);
        }
    }
}

void tst_Interval::tritoneTransposesEitherWay()
{
    QSet<int> answers;
    for (unsigned seed = 1; seed <= 32; ++seed) {
        TRandom::seed(seed);
        answers.insert(NoteTransposeInterval(nnC, intTritone, TDirectionNS::dirUp));
    }
    // Both spellings of the note six semitones from C must turn up within the 32 seeds, and no
    // third one.
    QCOMPARE(answers, QSet<int>({nnFsh, nnGfl}));

    const QLoggingCategory::CategoryFilter previous = QLoggingCategory::installFilter(showIntervalDebug);
    previousFilter = previous;
    // Qt Test fails the test if an announced message does not arrive, so this proves that the
    // debug line is written, with the enumerator's name in it. The category must be enabled before
    // the call below.
    QTest::ignoreMessage(QtDebugMsg, "NoteTransposeInterval: unregistered interval intMaj9");
    NoteTransposeInterval(nnCsh, intMaj9, TDirectionNS::dirUp);
    // Putting the old filter back runs it over the existing categories again, so the rest of the
    // run follows its rules.
    QLoggingCategory::installFilter(previous);
}

// The third value is the right answer, and a choice that would compete with it is left out:
// another form of the tritone, or the augmented form of a number whose diminished form is the
// answer, and the reverse. The answer itself is always added, even beside a tritone already in the
// list, and a choice already present is not added twice.
void tst_Interval::choicesWithoutPartners_data()
{
    QTest::addColumn<QList<TIntervalName>>("choices");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("excluded");
    QTest::addColumn<QList<TIntervalName>>("result");

    const QList<TIntervalName> thirds = {intMin3, intMaj3};
    QTest::newRow("new one") << thirds << int(intPer5) << int(intNone)
                             << QList<TIntervalName>{intMin3, intMaj3, intPer5};
    QTest::newRow("already there") << thirds << int(intMaj3) << int(intNone) << thirds;
    QTest::newRow("the answer itself") << QList<TIntervalName>{intTritone} << int(intAug4) << int(intAug4)
                                       << QList<TIntervalName>{intTritone, intAug4};
    QTest::newRow("tritone beside the answer") << thirds << int(intTritone) << int(intDim5) << thirds;
    QTest::newRow("augmented 4th beside the tritone answer")
        << thirds << int(intAug4) << int(intTritone) << thirds;
    QTest::newRow("compound tritone beside the answer")
        << thirds << int(intCompTritone) << int(intAug11) << thirds;
    QTest::newRow("augmented unison beside the answer")
        << thirds << int(intAug1) << int(intDim1) << thirds;
    QTest::newRow("diminished 3rd beside the answer")
        << thirds << int(intDim3) << int(intAug3) << thirds;
    QTest::newRow("augmented 4th beside a diminished 4th answer")
        << thirds << int(intAug4) << int(intDim4) << thirds;
}

void tst_Interval::choicesWithoutPartners()
{
    QFETCH(QList<TIntervalName>, choices);
    QFETCH(int, interval);
    QFETCH(int, excluded);
    QFETCH(QList<TIntervalName>, result);
    addIntervalChoice(choices, TIntervalName(interval), TIntervalName(excluded));
    QCOMPARE(choices, result);
}

// Here neither interval of the pair is the answer, so nothing decides between them in advance. The
// rows cover the tritone forms and diminished against augmented on one number, with the pair
// arriving in differing order.
void tst_Interval::randomChoicesKeepOneOfAPair_data()
{
    QTest::addColumn<int>("present");
    QTest::addColumn<int>("interval");

    QTest::newRow("tritone and augmented 4th") << int(intAug4) << int(intTritone);
    QTest::newRow("tritone and diminished 5th") << int(intDim5) << int(intTritone);
    QTest::newRow("diminished 5th and tritone") << int(intTritone) << int(intDim5);
    QTest::newRow("compound tritone and diminished 12th") << int(intDim12) << int(intCompTritone);
    QTest::newRow("diminished 2nd and augmented 2nd") << int(intAug2) << int(intDim2);
    QTest::newRow("augmented 4th and diminished 4th") << int(intDim4) << int(intAug4);
}

void tst_Interval::randomChoicesKeepOneOfAPair()
{
    QFETCH(int, present);
    QFETCH(int, interval);
    QSet<int> kept;
    for (unsigned seed = 1; seed <= 32; ++seed) {
        TRandom::seed(seed);
        QList<TIntervalName> choices = {intMaj3, TIntervalName(present)};
        // The answer is the major 3rd, which has no part in the pair. The list must therefore keep
        // its size and its first entry, with the last entry either left as it was or replaced by
        // the newcomer.
        addIntervalChoice(choices, TIntervalName(interval), intMaj3);
        QCOMPARE(choices.size(), 2);
        QCOMPARE(choices.first(), intMaj3);
        QVERIFY(choices.last() == present || choices.last() == interval);
        kept.insert(choices.last());
    }
    // Either of the pair may stay.
    QCOMPARE(kept.size(), 2);
}

// Creates a QCoreApplication without any GUI, which is enough here: installing the translator
// needs an application object, but nothing is drawn.
QTEST_GUILESS_MAIN(tst_Interval)
#include "tst_interval.moc"
