/*
 * Drives the drill directly over many random seeds and checks the questions it makes, the wrong
 * parts it offers and the way it marks answers. Expected parts are worked out separately from key
 * ranges and scale degrees, so the drill is not compared only with itself. A typical test sets up
 * a level, hands it to the drill, seeds the generator, generates a question, places an answer in
 * the drill's public fields and asks isAnswerCorrect, where an empty text means right. The seed
 * must be set before each generation for a failure to be repeatable.
 */
#include "core/random/random.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "topics/z_instra/z_instra_transposition.h"
#include "z_instra_drill_fixture.h"

#include <QtCore/QSet>
#include <QtTest/QTest>

namespace {

// Every key a level can choose: each signature of the key-signature block in major and
// minor.
QList<TKey> everyConcertKey()
{
    // Gives 1 + 2 * MaxAccidentals keys for each of the two tonalities. The last argument of TKey
    // selects sharps when true and flats when false, as in (major, 7, true) for C sharp major and
    // (major, 3, false) for E flat major.
    QList<TKey> keys;
    for (const TTonality tonality : {TTonalityNS::tonMajor, TTonalityNS::tonMinor}) {
        // Added once, outside the loop: without accidentals the sharp or flat flag makes no
        // difference to the key's name.
        keys.append(TKey(tonality, 0, true));
        for (int count = 1; count <= TLevelKeySigs::MaxAccidentals; ++count) {
            keys.append(TKey(tonality, count, true));
            keys.append(TKey(tonality, count, false));
        }
    }
    return keys;
}

QString keyText(const TKey &key)
{
    return key.name();
}

} // namespace

// Tests with a _data slot run once per row of its table; the others run once. Each test builds its
// own level and drill, so no test depends on another apart from the material loaded at the start.
class TstZInsTraDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void writtenDegreesInWrittenKey_data();
    void writtenDegreesInWrittenKey();
    void correctlyWrittenPartAccepted_data();
    void correctlyWrittenPartAccepted();
    void sameSoundOtherSpellingRefused();
    void distractors_data();
    void distractors();
    void singleNote();
    void keyShownInName_data();
    void keyShownInName();
    void generationErrors_data();
    void generationErrors();
    void noDistinctWrongPart();
    void choiceAnswers_data();
    void choiceAnswers();
    void writtenMelodyCounts();
    void drillInfo();

private:
    // Handed to loadInsTraMaterial in initTestCase and kept until the test object is destroyed.
    TPackagedTimeSignatures mSupplied;
};

void TstZInsTraDrill::initTestCase()
{
    const QString error = loadInsTraMaterial(mSupplied);
    // If this fails, Qt Test runs none of the tests below, which all look up instruments or
    // generate questions from the material.
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstZInsTraDrill::writtenDegreesInWrittenKey_data()
{
    QTest::addColumn<int>("rangeNum");
    TInstrumentList transposing;
    TInstrumentData::instance().instruments.transposing(transposing);
    // An empty list would produce a table without rows, and the test would check nothing.
    QVERIFY(!transposing.isEmpty());
    for (const auto &instrument : transposing) {
        // The range number at the end of the row name tells apart ranges whose names read the
        // same.
        for (const auto &range : instrument->keyRanges)
            QTest::newRow(qPrintable(instrument->keyRangeName(range) + QStringLiteral(" #%1").arg(range->number)))
                << range->number;
    }
}

// For every concert key and every key of a transposing instrument, the written scale is
// the written key's scale, each degree at the pitch the instrument reads for the sound.
void TstZInsTraDrill::writtenDegreesInWrittenKey()
{
    QFETCH(int, rangeNum);
    const QSharedPointer<TInstrumentKeyRange> range = TInstrumentData::instance().findKeyRange(rangeNum);
    QVERIFY(range);
    for (const TKey &concertKey : everyConcertKey()) {
        const TKey writtenKey = range->transposeKey(concertKey);
        QVERIFY2(writtenKey.isValid(), qPrintable(keyText(concertKey)));
        TMidiPlayList scale;
        // The octave number stays 5 for all degrees, so the scale need not rise from note to note;
        // that does no harm, as each degree is compared only with its own written note.
        for (int degree = 1; degree <= 7; ++degree)
            scale.addNote(concertKey.degreeNoteName(degree), 5, 4);
        const TMidiPlayList written = insTraWrittenPart(scale, *range, concertKey, writtenKey);
        // Guards the at() calls below, which need one written note for each degree.
        QCOMPARE(written.size(), scale.size());
        for (int degree = 1; degree <= 7; ++degree) {
            const TMidiPlayNote &note = written.at(degree - 1);
            const QString where = QStringLiteral("%1, degree %2").arg(keyText(concertKey)).arg(degree);
            // Name and pitch are checked apart, because the right sound can have the wrong
            // spelling. For a B flat clarinet in concert C sharp major, degree 1 must be written E
            // flat, two semitones above C sharp; D sharp would pass the pitch check and fail this
            // one.
            QVERIFY2(note.noteName == writtenKey.degreeNoteName(degree), qPrintable(where));
            QVERIFY2(note.noteNum == scale.at(degree - 1).noteNum + writtenDistance(*range), qPrintable(where));
        }
    }
}

void TstZInsTraDrill::correctlyWrittenPartAccepted_data()
{
    QTest::addColumn<int>("instrument");
    QTest::addColumn<int>("bars");
    TInstrumentList transposing;
    TInstrumentData::instance().instruments.transposing(transposing);
    // Two rows per instrument: 0 bars asks for a single note, 2 bars for a melody.
    for (const auto &instrument : transposing) {
        QTest::newRow(qPrintable(instrument->name.text() + QStringLiteral(", a note"))) << instrument->number << 0;
        QTest::newRow(qPrintable(instrument->name.text() + QStringLiteral(", two bars"))) << instrument->number << 2;
    }
}

// Whatever concert key and key of the instrument is drawn, the instrument's part written
// correctly in the written key, and the concert part written back, are accepted.
void TstZInsTraDrill::correctlyWrittenPartAccepted()
{
    QFETCH(int, instrument);
    QFETCH(int, bars);
    TZInsTraLevel level;
    // "34" enables both writing types, so the seed also decides in which direction the part is
    // transposed; the last argument admits the instrument's less common keys.
    setUpLevel(level, QStringLiteral("34"), {instrument}, allKeySigs(), bars, true);
    TZInsTraDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    QSet<QString> keysSeen;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        TRandom::seed(seed);
        const QString error = drill.generateQuestion();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // A check on the set-up: the level lists one instrument, so no other may be drawn.
        QCOMPARE(drill.instrument->number, instrument);
        // A key without accidentals may carry either side's flag.
        QCOMPARE(drill.writtenKey.name(), drill.keyRange->transposeKey(drill.concertKey).name());
        keysSeen.insert(keyText(drill.concertKey));

        // The written part is built here from the keys and the distance, not taken from
        // drill.writtenPart, so an error in the drill's own transposition cannot confirm itself.
        const TMidiPlayList byHand =
            writtenByHand(drill.concertPart, drill.concertKey, drill.writtenKey, writtenDistance(*drill.keyRange));
        // The answer depends on the direction: the instrument's part for NotateWritten, the
        // concert part for NotateConcert.
        const TMidiPlayList &given = drill.questionType == TZInsTraDrill::NotateWritten ? byHand : drill.concertPart;
        // For NotateConcert the written part is the question and not the answer, so marking would
        // never look at it; it is compared here, spelling included.
        if (drill.questionType == TZInsTraDrill::NotateConcert)
            QVERIFY2(byHand.equals(drill.writtenPart, false), qPrintable(QString::number(seed)));
        // One drill serves all 60 seeds, so the notes of the previous answer are cleared before
        // the next are loaded.
        drill.answerPart.Clear();
        drill.answerPart.PlayNotesLoadMeter(given, drill.timeSig, 0, TNotationStemDirectionNS::StemEither, true);
        QVERIFY2(drill.isAnswerCorrect().isEmpty(),
                 qPrintable(QStringLiteral("seed %1, %2 in %3").arg(seed).arg(drill.displayName,
                                                                            keyText(drill.concertKey))));
    }
    // Proves that the sweep really varied the key. The set holds names, so a key without
    // accidentals counts once whichever flag it carries.
    QVERIFY(keysSeen.size() > 10);
}

// Clarinet in B flat, concert C sharp major: the part is in E flat major, not in D sharp
// spelled with E sharp and F double sharp; the same sounds spelled that way are wrong.
void TstZInsTraDrill::sameSoundOtherSpellingRefused()
{
    const QSharedPointer<TInstrument> clarinet = TInstrumentData::instance().instruments.findByNum(Instrument::Clarinet);
    QVERIFY(clarinet);
    const QSharedPointer<TInstrumentKeyRange> range = clarinet->commonKeyRange();
    QVERIFY(range);
    // Seven sharps. A major second up by letters would lead to D sharp major, which needs double
    // sharps; transposeKey gives its equivalent with three flats instead.
    const TKey concert(TTonalityNS::tonMajor, 7, true);
    const TKey written = range->transposeKey(concert);
    QCOMPARE(written.name(), TKey(TTonalityNS::tonMajor, 3, false).name());
    // C sharp to E flat spans three letters but only two semitones, hence a diminished third in
    // place of the range's usual major second.
    QCOMPARE(insTraWrittenInterval(*range, concert, written), TIntervalNameNS::intDim3);

    TMidiPlayList scale;
    for (int degree = 1; degree <= 7; ++degree)
        scale.addNote(concert.degreeNoteName(degree), 5, 4);
    TMidiPlayList byLetters = scale;
    // Moves each note by the range's fixed interval, whatever the written key: C sharp becomes D
    // sharp, where the written key has E flat.
    byLetters.transposeByInterval(TIntervalName(range->transposeInterval), TDirectionNS::dirUp);
    const TMidiPlayList inKey = insTraWrittenPart(scale, *range, concert, written);
    // These two checks keep the example honest: the parts must sound the same and still differ
    // once spelling counts, which is what the false argument of equals asks for.
    QCOMPARE(midiNumbers(byLetters), midiNumbers(inKey));
    QVERIFY(!byLetters.equals(inKey, false));

    // No level and no generated question: the keys, range and parts are set by hand, so that
    // marking works on exactly this case.
    TZInsTraDrill drill(nullptr, nullptr);
    drill.questionType = TZInsTraDrill::NotateWritten;
    drill.keyRange = range;
    drill.concertKey = concert;
    drill.writtenKey = written;
    drill.concertPart = scale;
    drill.writtenPart = inKey;
    drill.answerPart.PlayNotesLoadMeter(byLetters, 8, 0, TNotationStemDirectionNS::StemEither, true);
    QCOMPARE(drill.isAnswerCorrect(), QStringLiteral("Incorrect."));
    // Without clearing, the refused answer's notes could remain in the part and affect the second
    // marking.
    drill.answerPart.Clear();
    drill.answerPart.PlayNotesLoadMeter(inKey, 8, 0, TNotationStemDirectionNS::StemEither, true);
    QCOMPARE(drill.isAnswerCorrect(), QString());
}

void TstZInsTraDrill::distractors_data()
{
    // The column holds QList<int>, so the rows have to spell the type out; a bare braced list
    // could not be streamed into the table.
    QTest::addColumn<QList<int>>("instruments");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<int>("bars");

    using namespace Instrument;
    QTest::newRow("keys apart, single notes") << QList<int>{Clarinet, Horn, AltoSax, Piccolo} << false << 0;
    QTest::newRow("keys apart, melodies") << QList<int>{Clarinet, Horn, AltoSax, Guitar} << false << 2;
    QTest::newRow("every key of two instruments") << QList<int>{Clarinet, Trumpet} << true << 1;
    // The same key everywhere: no other key range is found.
    QTest::newRow("one key only") << QList<int>{Clarinet, Trumpet} << false << 0;
    // Unison ranges: only other keys and random intervals.
    QTest::newRow("octave instruments") << QList<int>{Piccolo, Guitar, Xylophone} << false << 1;
}

// Over a sweep of seeds the three options are distinct by sound, the right one stands at
// the correct index, and each wrong one is the concert part moved by a distance the rules
// allow: down by the own transposition, up or down by the transposition of a level
// instrument's key range in another key with its octaves, or by 1 to 11 semitones either
// way with the own octaves.
void TstZInsTraDrill::distractors()
{
    QFETCH(QList<int>, instruments);
    QFETCH(bool, extended);
    QFETCH(int, bars);
    TZInsTraLevel level;
    setUpLevel(level, QStringLiteral("12"), instruments, QStringLiteral("0 1# 1b 2# 2b 3# 3b shown"), bars, extended);
    TZInsTraDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // The seed picks the instrument, key, type and wrong parts, so the rules are tested over many
    // combinations and a failure names the seed that repeats it.
    for (unsigned seed = 1; seed <= 200; ++seed) {
        TRandom::seed(seed);
        const QString error = drill.generateQuestion();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QString where = QStringLiteral("seed %1").arg(seed);
        // Checked first because the index is used on optionParts in the next statement.
        QVERIFY(drill.correctIndex >= 0 && drill.correctIndex < 3);
        const TMidiPlayList &right = drill.optionParts[std::size_t(drill.correctIndex)];
        QVERIFY(right.equals(drill.questionType == TZInsTraDrill::ChooseWritten ? drill.writtenPart : drill.concertPart,
                             false));

        const TInstrumentKeyRange &own = *drill.keyRange;
        // Built anew for each seed, since the drawn key range decides which distances are allowed.
        // Distances are in semitones from the concert part, positive upwards.
        QSet<int> allowed;
        // Transposing the wrong way: an interval of 2 semitones with octave 0 gives -2. A unison
        // is left out because there is no interval to turn round, only octaves.
        if (own.transposeInterval != TIntervalNameNS::intUnison)
            allowed.insert(-intervalSemitones(own.transposeInterval) + 12 * own.octave);
        for (const auto &instrument : level.instruments.instruments) {
            for (const auto &range : instrument->keyRanges) {
                // Ranges in the instrument's own key are no source of wrong parts here, as their
                // interval could lead to the right answer.
                if (range->key == own.key)
                    continue;
                // The octaves are added with the same sign in both directions: 7 semitones with
                // octave 0 gives 7 and -7, but with octave 1 it gives 19 and 5.
                allowed.insert(intervalSemitones(range->transposeInterval) + 12 * range->octave);
                allowed.insert(-intervalSemitones(range->transposeInterval) + 12 * range->octave);
            }
        }
        // With own.octave 0 this allows -11 to 11 without 0; with 1 it allows 1 to 11 and 13 to
        // 23, leaving out 12, the plain octave shift.
        for (int semitones = 1; semitones <= 11; ++semitones) {
            allowed.insert(semitones + 12 * own.octave);
            allowed.insert(-semitones + 12 * own.octave);
        }
        for (int i = 0; i < 3; ++i) {
            // Compares the pairs 0-1, 0-2 and 1-2 by sound alone, so two options that differ only
            // in spelling count as the same. This also keeps the right part from appearing twice:
            // its distance, such as 2, is in the allowed set, so the distance check would let it
            // through. It has to come before the continue below, or pairs that start with the
            // right option would be missed.
            for (int j = i + 1; j < 3; ++j)
                QVERIFY2(!drill.optionParts[std::size_t(i)].equals(drill.optionParts[std::size_t(j)], true),
                         qPrintable(where));
            if (i == drill.correctIndex)
                continue;
            const int distance = commonDistance(drill.concertPart, drill.optionParts[std::size_t(i)]);
            QVERIFY2(allowed.contains(distance), qPrintable(where + QStringLiteral(": %1").arg(distance)));
        }
    }
}

// A single note is a whole note on a degree of the concert key, moved by octaves into the
// key range's regular range, in the clef the range allows that suits it best.
void TstZInsTraDrill::singleNote()
{
    using namespace Instrument;
    TZInsTraLevel level;
    setUpLevel(level, QStringLiteral("1234"), {Clarinet, Horn, AltoSax, Piccolo, DoubleBass, BassClarinet},
               allKeySigs(), 0, true);
    TZInsTraDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    QSet<int> degrees;
    // The level has all four types and extended keys, so the rules for a single note are checked
    // whichever way the question runs.
    for (unsigned seed = 1; seed <= 150; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        QCOMPARE(drill.concertPart.size(), 1);
        const TMidiPlayNote &note = drill.concertPart.first();
        // A duration of 1 is a whole note, so the one note fills the bar.
        QCOMPARE(note.duration, 1);
        QCOMPARE(note.dotted, 0);
        // Looks the note up by its exact name, so a note that only sounds like a scale degree
        // gives no degree from 1 to 7 and fails.
        const int degree = drill.concertKey.degreeOfExact(note.noteName);
        QVERIFY2(degree >= 1 && degree <= 7, qPrintable(QString::number(seed)));
        degrees.insert(degree);
        // The second argument selects the end of the range: true for the lowest note, false for
        // the highest. Both ends are allowed, and it is the concert note that has to lie between
        // them.
        const int low = drill.keyRange->rangeMidiNote(false, true);
        const int high = drill.keyRange->rangeMidiNote(false, false);
        QVERIFY2(note.noteNum >= low && note.noteNum <= high, qPrintable(QString::number(seed)));
        // The clef is judged from the concert part, with the clefs the key range permits.
        QCOMPARE(drill.clef, drill.concertPart.bestClef(drill.keyRange->clefBass, drill.keyRange->clefTenor,
                                                          drill.keyRange->clefAlto, drill.keyRange->clefTreble));
        QCOMPARE(drill.writtenPart.first().noteNum, note.noteNum + writtenDistance(*drill.keyRange));
    }
    // Every value in the set was checked to be from 1 to 7, so a size of 7 means that each degree
    // was drawn at least once.
    QCOMPARE(degrees.size(), 7);
}

void TstZInsTraDrill::keyShownInName_data()
{
    QTest::addColumn<bool>("extended");
    QTest::addColumn<bool>("reveal");
    // The captions are listed in sorted order, because the test sorts what it has collected before
    // comparing.
    QTest::addColumn<QStringList>("captions");

    QTest::newRow("common key, not revealed") << false << false << QStringList{QStringLiteral("Clarinet")};
    QTest::newRow("common key, revealed") << false << true << QStringList{QStringLiteral("Bb Clarinet")};
    // A less common key is always named, and so is the common one then.
    QTest::newRow("less common keys") << true << false
                                      << QStringList{QStringLiteral("A Clarinet"), QStringLiteral("Bb Clarinet")};
}

void TstZInsTraDrill::keyShownInName()
{
    QFETCH(bool, extended);
    QFETCH(bool, reveal);
    QFETCH(QStringList, captions);
    TZInsTraLevel level;
    setUpLevel(level, QStringLiteral("1"), {Instrument::Clarinet}, QStringLiteral("0 shown"), 0, extended);
    // Assigned after setUpLevel, so the row's value is the one the drill sees.
    level.keyReveal = reveal;
    TZInsTraDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // Gathers the different captions over 40 seeds. With extended keys both clarinets have to turn
    // up; without them the single caption must never vary.
    QSet<QString> seen;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        // Extended keys switch the name on for every question, including those that draw the
        // common B flat, since "Clarinet" alone would no longer say which key is meant.
        QCOMPARE(drill.revealKey, extended || reveal);
        seen.insert(drill.caption());
    }
    QStringList sorted(seen.begin(), seen.end());
    sorted.sort();
    // A QSet has no fixed order, hence the sorted list.
    QCOMPARE(sorted, captions);
}

void TstZInsTraDrill::generationErrors_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QList<int>>("instruments");
    QTest::addColumn<QString>("error");

    QTest::newRow("no question type") << "" << QList<int>{Instrument::Clarinet}
                                      << "TZInsTraTopic.generateQuestion: No question types selected.";
    // The violin is in the level but does not transpose, so nothing is left to draw from and the
    // error is the same as for a level without instruments.
    QTest::newRow("no transposing instrument") << "12" << QList<int>{Instrument::Violin}
                                               << "TZInsTraDrill.generateQuestion: Available list is empty.";
    QTest::newRow("no instrument") << "3" << QList<int>{}
                                   << "TZInsTraDrill.generateQuestion: Available list is empty.";
}

void TstZInsTraDrill::generationErrors()
{
    QFETCH(QString, types);
    QFETCH(QList<int>, instruments);
    QFETCH(QString, error);
    TZInsTraLevel level;
    setUpLevel(level, types, instruments);
    TZInsTraDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(3);
    // Failure is reported as the returned text, so the exact message is compared; an empty text
    // would mean that a question was made.
    QCOMPARE(drill.generateQuestion(), error);
}

// A part that no transposition changes (a bar's rest) offers no wrong part that differs
// from the right one: the draws stop and the question fails with a text, not a hang.
void TstZInsTraDrill::noDistinctWrongPart()
{
    TZInsTraLevel level;
    setUpLevel(level, QStringLiteral("1"), {Instrument::Clarinet, Instrument::Horn});
    TZInsTraDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // A normal question is generated first, so the level, key range and correct index are all in
    // place before its parts are replaced.
    TRandom::seed(4);
    QCOMPARE(drill.generateQuestion(), QString());
    TMidiPlayList rest;
    rest.addNote(TNoteNameNS::nnNone, 5, 1, true);
    // The rest has to go into all three places: the concert part that wrong options are derived
    // from, the written part, and the right option they are compared with. If one kept its notes,
    // a distinct wrong part could be found.
    drill.concertPart = rest;
    drill.writtenPart = rest;
    drill.optionParts[std::size_t(drill.correctIndex)] = rest;
    // Called directly, because generating again would replace the rest with a new part.
    QCOMPARE(drill.buildDistractors(),
             QStringLiteral("TZInsTraDrill.generateQuestion: Unable to find distinct wrong answers."));
}

void TstZInsTraDrill::choiceAnswers_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("feedback");
    QTest::newRow("the right part") << 0 << "";
    QTest::newRow("the next part") << 1 << "Incorrect.";
    QTest::newRow("the part after") << 2 << "Incorrect.";
    QTest::newRow("none chosen") << -1 << "Answer not selected.";
}

// A chosen option is judged by its position, and the chosen part becomes the answer part.
void TstZInsTraDrill::choiceAnswers()
{
    QFETCH(int, offset);
    QFETCH(QString, feedback);
    TZInsTraLevel level;
    setUpLevel(level, QStringLiteral("12"), {Instrument::Horn, Instrument::Clarinet}, QStringLiteral("0 2b shown"), 1);
    TZInsTraDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    for (unsigned seed = 1; seed <= 10; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        // A negative offset must not go through the remainder: with correctIndex 2, (2 - 1) % 3 is
        // 1, a valid wrong option, and not the -1 that means nothing was chosen.
        drill.answerIndex = offset < 0 ? -1 : (drill.correctIndex + offset) % 3;
        QCOMPARE(drill.isAnswerCorrect(), feedback);
        // Without a choice there is no option to copy, and -1 must not be used as an index.
        if (offset >= 0) {
            TMidiPlayList given;
            drill.answerPart.PlayNotesGet(given, 0);
            // Reads the part back from the notation, which shows that marking has loaded the
            // chosen option, whether it is right or wrong.
            QCOMPARE(midiNumbers(given), midiNumbers(drill.optionParts[std::size_t(drill.answerIndex)]));
        }
    }
}

// A written melody is marked note by note: one note a semitone off counts as one wrong
// event of all compared.
void TstZInsTraDrill::writtenMelodyCounts()
{
    TZInsTraLevel level;
    setUpLevel(level, QStringLiteral("3"), {Instrument::Horn}, QStringLiteral("0 shown"), 2);
    TZInsTraDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(11);
    QCOMPARE(drill.generateQuestion(), QString());
    // A copy, so drill.writtenPart stays correct while the first note of the answer is raised by a
    // semitone.
    TMidiPlayList given = drill.writtenPart;
    TMidiPlayNote &first = given[given.firstNoteIndex()];
    first.setNoteNum(first.noteNum + 1, true);
    drill.answerPart.PlayNotesLoadMeter(given, 8, 0, TNotationStemDirectionNS::StemEither, true);
    QCOMPARE(drill.isAnswerCorrect(), QStringLiteral("Incorrect."));
    // The counts come from the isAnswerCorrect call above, with one event for each entry of the
    // list: 10 entries with one wrong give 10, 1 and 9.
    QCOMPARE(drill.complexExpected, int(given.size()));
    QCOMPARE(drill.complexIncorrect, 1);
    QCOMPARE(drill.complexCorrect, drill.complexExpected - 1);
}

void TstZInsTraDrill::drillInfo()
{
    TZInsTraLevel level;
    setUpLevel(level, QStringLiteral("2"), {Instrument::AltoSax});
    TZInsTraDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(5);
    QCOMPARE(drill.generateQuestion(), QString());
    // The level asks only for type "2", where the user picks the concert part, so the correct part
    // in the text is concertPart and not the alto saxophone's written one.
    QCOMPARE(drill.drillInfo(), QStringLiteral("correctMP = ") + drill.concertPart.toNoteString(false));
}

// Expands to the main function that runs the slots; the moc output included after it holds the
// meta-object code for the class above.
QTEST_MAIN(TstZInsTraDrill)
#include "tst_z_instra_drill.moc"
