/*
 * Covers the path of a stored transposition choice before a score is involved: validation,
 * expansion into candidate keys and single choices, the texts shown for them, and the JSON of a
 * level course entry. Options can name several keys and clefs; StoredOptions::toSelectedOptions()
 * multiplies them out into SelectedOption values with one key and one clef each. The file-local
 * builders keep a case to one line, and the expected lists are compared in order, since the
 * position of a key or choice is part of the result.
 */
#include "../transpose_choice.h"
#include "notation/transpose/level_course_entry_options.h"
#include "notation/transpose/transpose_options.h"
#include "notation/transpose/transpose_selected_option.h"
#include "notation/transpose/transpose_stored_options.h"

#include <QtTest/QtTest>

using namespace TClefTypeNS;
using namespace TIntervalNameNS;
using namespace TTonalityNS;
using Transpose::Direction;
using Transpose::Type;

namespace {

// Sets each of the six members, so a row does not lean on a default. Tests with a local variable
// of the same name have to call it as ::options().
Transpose::Options options(Type type, Direction direction, TIntervalName interval, TTonality tonality,
                           const QList<int> &keySigs, const QList<TClefType> &clefs)
{
    Transpose::Options result;
    result.type = type;
    result.direction = direction;
    result.interval = interval;
    result.tonality = tonality;
    result.keySigs = keySigs;
    result.clefs = clefs;
    return result;
}

// The count is not negative here; sharps gives the side, so major(3, false) is Eb major with three
// flats.
TKey major(int accidentals, bool sharps)
{
    return TKey(tonMajor, accidentals, sharps);
}

// The count is that of the key signature, shared with the relative major: minor(3, true) is F#
// minor, as A major has three sharps too.
TKey minor(int accidentals, bool sharps)
{
    return TKey(tonHarmonicMinor, accidentals, sharps);
}

} // namespace

class tst_TransposeOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void validate_data();
    void validate();
    void keyCandidates_data();
    void keyCandidates();
    void optionsText_data();
    void optionsText();
    void selectedText_data();
    void selectedText();
    void storedChoices();
    void entryOptionsStored_data();
    void entryOptionsStored();
    void entryOptionsRead();
};

// Each failing row breaks a single rule, so the rows do not fix which message wins when several
// rules are broken.
void tst_TransposeOptions::validate_data()
{
    QTest::addColumn<Transpose::Options>("options");
    QTest::addColumn<QString>("error");

    const QList<TClefType> treble{ctTreble};
    QTest::newRow("interval up") << options(Type::Interval, Direction::Up, intMaj2, tonNone, {}, treble) << QString();
    QTest::newRow("interval down, no key needed") << options(Type::Interval, Direction::Down, intMin3, tonNone, {}, treble)
                                                  << QString();
    QTest::newRow("no interval") << options(Type::Interval, Direction::Up, intNone, tonNone, {}, treble)
                                 << "Please select an interval.";
    // Best fit and closest choose between ways to reach a target key; an interval has no such
    // choice, so it needs Up or Down.
    QTest::newRow("interval best fit") << options(Type::Interval, Direction::BestFit, intMaj2, tonNone, {}, treble)
                                       << "Please select direction Up or Down for interval.";
    QTest::newRow("interval closest") << options(Type::Interval, Direction::Closest, intMaj2, tonNone, {}, treble)
                                      << "Please select direction Up or Down for interval.";
    QTest::newRow("interval without clefs") << options(Type::Interval, Direction::Up, intMaj2, tonNone, {}, {})
                                            << "Please select at least one clef.";
    QTest::newRow("key") << options(Type::Key, Direction::BestFit, intNone, tonNone, {0}, treble) << QString();
    QTest::newRow("no key") << options(Type::Key, Direction::BestFit, intNone, tonNone, {}, treble)
                            << "Please select at least one key.";
    QTest::newRow("key without clefs") << options(Type::Key, Direction::BestFit, intNone, tonNone, {2}, {})
                                       << "Please select at least one clef.";
    QTest::newRow("original") << options(Type::Original, Direction::BestFit, intNone, tonNone, {}, {ctPercussion})
                              << QString();
    // The original has neither interval nor key to check, but still needs a clef.
    QTest::newRow("original without clefs") << options(Type::Original, Direction::BestFit, intNone, tonNone, {}, {})
                                            << "Please select at least one clef.";
    // Interval, key and clef are all filled in, so the type alone causes the error.
    QTest::newRow("instrument") << options(Type::Instrument, Direction::Up, intMaj2, tonNone, {0}, treble)
                                << "Please select a transpose type.";
    QTest::newRow("none") << options(Type::None, Direction::Up, intMaj2, tonNone, {0}, treble)
                          << "Please select a transpose type.";
}

void tst_TransposeOptions::validate()
{
    QFETCH(Transpose::Options, options);
    QFETCH(QString, error);
    QCOMPARE(options.validate(), error);
    // An invalid choice describes itself by its problem.
    if (!error.isEmpty())
        QCOMPARE(options.toText(), error);
}

// In the first row, three signatures with no tonality set give six keys. Sorted by count they are
// none, then one flat, then two sharps, each as major and minor: C, A minor, F, D minor, D, B
// minor.
void tst_TransposeOptions::keyCandidates_data()
{
    QTest::addColumn<TTonality>("tonality");
    QTest::addColumn<QList<int>>("keySigs");
    QTest::addColumn<QList<TKey>>("keys");

    // Outward from no accidentals, sharps before flats, major before minor.
    QTest::newRow("both tonalities") << tonNone << QList<int>{0, 2, -1}
                                     << QList<TKey>{major(0, true), minor(0, true), major(1, false), minor(1, false),
                                                    major(2, true), minor(2, true)};
    // Both seven-accidental keys are asked for: C# major comes before Cb major because sharps go
    // first at an equal count.
    QTest::newRow("list order does not count") << tonMajor << QList<int>{-7, 7, 0, -3}
                                               << QList<TKey>{major(0, true), major(3, false), major(7, true),
                                                              major(7, false)};
    // One sharp precedes three flats, whatever their order in the list: E minor, then C minor.
    QTest::newRow("minor only") << tonHarmonicMinor << QList<int>{-3, 1}
                                << QList<TKey>{minor(1, true), minor(3, false)};
    // A tonality other than major and harmonic minor yields no keys here instead of falling back
    // to one of them.
    QTest::newRow("other tonality") << tonDorian << QList<int>{0, 1} << QList<TKey>{};
    // Signatures reach from seven flats to seven sharps; a count outside that is dropped.
    QTest::newRow("counts beyond seven") << tonMajor << QList<int>{8, -9} << QList<TKey>{};
}

void tst_TransposeOptions::keyCandidates()
{
    QFETCH(TTonality, tonality);
    QFETCH(QList<int>, keySigs);
    QFETCH(QList<TKey>, keys);
    const Transpose::KeyList candidates = options(Type::Key, Direction::BestFit, intNone, tonality, keySigs, {ctTreble})
                                              .keyCandidates();
    QCOMPARE(candidates.keys, keys);
}

void tst_TransposeOptions::optionsText_data()
{
    QTest::addColumn<Transpose::Options>("options");
    QTest::addColumn<QString>("text");

    QTest::newRow("interval") << options(Type::Interval, Direction::Up, intMaj2, tonNone, {}, {ctTreble})
                              << "Interval Major 2nd up; Clef Treble";
    // ctPercussion stands for keeping the music's own clefs and is shown as Original.
    QTest::newRow("one key, two clefs") << options(Type::Key, Direction::Closest, intNone, tonMajor, {-2}, {ctBass, ctPercussion})
                                        << "Key Bb Major closest; Clefs Bass, Original";
    QTest::newRow("five keys, all named") << options(Type::Key, Direction::Down, intNone, tonMajor, {0, 1, 2, 3, 4}, {ctAlto})
                                          << "Keys C Major, G Major, D Major, A Major, E Major down; Clef Alto";
    // Three signatures times two tonalities make six keys. The first four in keyCandidates() order
    // are named and the other two counted; with five, as above, the list is still written out.
    QTest::newRow("six keys, four named") << options(Type::Key, Direction::BestFit, intNone, tonNone, {0, 2, -1}, {ctTenor})
                                          << "Keys C Major, A Minor, F Major, D Minor, and 2 others best fit; Clef Tenor";
    QTest::newRow("original") << options(Type::Original, Direction::BestFit, intNone, tonNone, {}, {ctPercussion, ctTreble})
                              << " best fit; Clefs Original, Treble";
}

void tst_TransposeOptions::optionsText()
{
    QFETCH(Transpose::Options, options);
    QFETCH(QString, text);
    QCOMPARE(options.toText(), text);
}

void tst_TransposeOptions::selectedText_data()
{
    QTest::addColumn<Transpose::SelectedOption>("option");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("text");

    QTest::newRow("interval") << transposeChoice(Type::Interval, Direction::Down, intMin3, TKey(), ctBass) << true
                              << "Interval Minor 3rd down; Clef Bass";
    QTest::newRow("key") << transposeChoice(Type::Key, Direction::BestFit, intNone, minor(3, true), ctPercussion) << true
                         << "Key F# Minor best fit; Clef Original";
    // Direction and clef of a selected original are left out of its text, unlike those of an
    // interval or key.
    QTest::newRow("original") << transposeChoice(Type::Original, Direction::Up, intNone, TKey(), ctTreble) << true << "Original";
    QTest::newRow("interval closest") << transposeChoice(Type::Interval, Direction::Closest, intMin3, TKey(), ctBass) << false
                                      << QString();
    QTest::newRow("no interval") << transposeChoice(Type::Interval, Direction::Up, intNone, TKey(), ctBass) << false << QString();
    // Eight sharps lie beyond the seven a key signature can hold.
    QTest::newRow("key of eight sharps") << transposeChoice(Type::Key, Direction::Up, intNone, major(8, true), ctBass) << false
                                         << QString();
    // A selected key needs a tonality here, while Options may leave it open and get both major and
    // minor.
    QTest::newRow("key without tonality") << transposeChoice(Type::Key, Direction::Up, intNone, TKey(tonNone, 0, true), ctBass)
                                          << false << QString();
    QTest::newRow("instrument") << transposeChoice(Type::Instrument, Direction::Up, intMaj2, TKey(), ctBass) << false << QString();
}

// An invalid choice gives an empty text here, whereas Options::toText() gives the error message.
void tst_TransposeOptions::selectedText()
{
    QFETCH(Transpose::SelectedOption, option);
    QFETCH(bool, valid);
    QFETCH(QString, text);
    QCOMPARE(option.isValid(), valid);
    QCOMPARE(option.toText(), text);
}

// Choices expand per valid stored entry, per clef and per candidate key, in order.
void tst_TransposeOptions::storedChoices()
{
    Transpose::StoredOptions stored;
    QCOMPARE(stored.toText(), QStringLiteral("None - original key and clef"));
    // Without stored choices even the original is not offered.
    QVERIFY(stored.toSelectedOptions().isEmpty());

    // The first entry gives two choices, one per clef. The second is invalid, an interval with
    // best fit, and gives none. The third gives C major before F major, though the list has -1
    // first. The fourth adds nothing: the original is offered once, at the front, through
    // transposeOriginal.
    stored.transposeList = {
        options(Type::Interval, Direction::Up, intMin3, tonNone, {}, {ctTreble, ctBass}),
        options(Type::Interval, Direction::BestFit, intMaj2, tonNone, {}, {ctTreble}),
        options(Type::Key, Direction::Closest, intNone, tonMajor, {-1, 0}, {ctPercussion}),
        options(Type::Original, Direction::BestFit, intNone, tonNone, {}, {ctAlto}),
    };
    QCOMPARE(stored.toText(), QStringLiteral("Will be applied"));

    const QList<Transpose::SelectedOption> expected{
        transposeChoice(Type::Original, Direction::BestFit, intNone, TKey(), ctPercussion),
        transposeChoice(Type::Interval, Direction::Up, intMin3, TKey(), ctTreble),
        transposeChoice(Type::Interval, Direction::Up, intMin3, TKey(), ctBass),
        transposeChoice(Type::Key, Direction::Closest, intNone, major(0, true), ctPercussion),
        transposeChoice(Type::Key, Direction::Closest, intNone, major(1, false), ctPercussion),
    };
    QCOMPARE(stored.toSelectedOptions(), expected);
    QCOMPARE(stored.toSelectedOptions().constFirst().toText(), QStringLiteral("Original"));

    // Turning the flag off removes the leading original and leaves the rest in place.
    stored.transposeOriginal = false;
    QCOMPARE(stored.toSelectedOptions(), expected.mid(1));
}

void tst_TransposeOptions::entryOptionsStored_data()
{
    QTest::addColumn<TLevelCourseEntryOptions>("options");
    QTest::addColumn<QString>("json");

    TLevelCourseEntryOptions defaults;
    QTest::newRow("defaults") << defaults << QString();
    // With an empty list the flag has no choices to add to, as storedChoices() shows, so this
    // still counts as the defaults and is stored as empty text.
    TLevelCourseEntryOptions noOriginal;
    noOriginal.transposeOriginal = false;
    QTest::newRow("only the original flag differs") << noOriginal << QString();
    TLevelCourseEntryOptions noInversions;
    noInversions.choproAssessInversions = false;
    QTest::newRow("inversions not assessed")
        << noInversions << R"({"choproAssessInversions":false,"transposeList":[],"transposeOriginal":true})";
    TLevelCourseEntryOptions interval;
    interval.transposeList = {options(Type::Interval, Direction::Up, intMin3, tonNone, {}, {ctTreble, ctPercussion})};
    QTest::newRow("one interval")
        << interval
        << R"({"choproAssessInversions":true,"transposeList":[{"clefs":["ctTreble","ctPercussion"],"direction":"Up",)"
           R"("interval":"intMin3","keySigs":[],"tonality":"tonNone","type":"Interval"}],"transposeOriginal":true})";
}

void tst_TransposeOptions::entryOptionsStored()
{
    QFETCH(TLevelCourseEntryOptions, options);
    QFETCH(QString, json);
    const std::optional<QString> stored = options.toJson();
    QVERIFY(stored);
    QCOMPARE(*stored, json);

    // Starts from contents that differ from the defaults, so reading has to replace the list
    // instead of adding to it. value(0) gives a default entry when the row's list is empty.
    TLevelCourseEntryOptions read;
    read.choproAssessInversions = false;
    read.transposeList = {options.transposeList.value(0), Transpose::Options()};
    QVERIFY(read.fromJson(*stored));
    if (json.isEmpty()) {
        // The empty text stands for the defaults.
        QCOMPARE(read, TLevelCourseEntryOptions());
    } else {
        QCOMPARE(read, options);
    }
}

void tst_TransposeOptions::entryOptionsRead()
{
    TLevelCourseEntryOptions options;
    // Older data named the direction in "location"; members read by name in any order.
    QVERIFY(options.fromJson(QStringLiteral(
        R"({"transposeList":[{"type":"Key","keySigs":[3],"tonality":"tonMajor","clefs":["ctBass"],"location":"Down"}],)"
        R"("transposeOriginal":false})")));
    // The text has no such member, so the default of true stays.
    QVERIFY(options.choproAssessInversions);
    QVERIFY(!options.transposeOriginal);
    // The missing interval reads as intNone. The :: is needed because the local variable options
    // hides the helper.
    QCOMPARE(options.transposeList,
             QList<Transpose::Options>{::options(Type::Key, Direction::Down, intNone, tonMajor, {3}, {ctBass})});

    // The copy shows whether a refused text leaves a trace. The three below are an array, a
    // cut-off object, and an object whose second member has the wrong type.
    const TLevelCourseEntryOptions before = options;
    QVERIFY(!options.fromJson(QStringLiteral("[1, 2]")));
    QVERIFY(!options.fromJson(QStringLiteral(R"({"choproAssessInversions":false,)")));
    // The first member reads, the second does not: nothing is taken over.
    QVERIFY(!options.fromJson(QStringLiteral(R"({"choproAssessInversions":false,"transposeOriginal":{}})")));
    QCOMPARE(options, before);
}

QTEST_GUILESS_MAIN(tst_TransposeOptions)
#include "tst_transpose_options.moc"
