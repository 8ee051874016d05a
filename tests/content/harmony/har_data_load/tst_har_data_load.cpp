/*
 * Turns everything read by a load of the supplied harmony content into lines of text and compares
 * them with a stored record. loadRecord walks the lists of THarData in their own order and hands
 * chords, sequences and phrases to the append functions, which build their lines from the small
 * formatters at the top. The format is a contract with the record file: changing a label, the
 * order of fields or a formatter changes the lines and calls for a new record.
 */
#include "content/harmony/har_data.h"
#include "../supplied_harmony.h"
#include "test_paths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>

namespace {

QString degree(const TScaDeg &value)
{
    return QStringLiteral("%1,%2").arg(value.scaleDegree).arg(value.accidental);
}

// Takes any list whose elements QString::number accepts, so lists of different integer types share
// one format. An empty list gives an empty text.
template<typename List>
QString numbers(const List &values)
{
    QStringList texts;
    for (const auto value : values)
        texts.append(QString::number(value));
    return texts.join(QLatin1Char(' '));
}

// Writes the numbers of the chords in place of the pointers, which would differ from run to run.
QString chordNumbers(const THar_DBChordList &chords)
{
    QStringList texts;
    for (const THar_DBChord *chord : chords)
        texts.append(QString::number(chord->chordNum));
    return texts.join(QLatin1Char(' '));
}

// Each text in brackets, so that a text moved to the next field shows.
QString texts(std::initializer_list<QString> values)
{
    QString text;
    for (const QString &value : values)
        text.append(QLatin1Char('[') + value + QLatin1Char(']'));
    return text;
}

// One digit for each flag, so true, false, true gives "101". Only the position tells which flag a
// digit means, so a new flag put in the middle shifts those after it.
QString flags(std::initializer_list<bool> values)
{
    QString text;
    for (const bool value : values)
        text.append(value ? QLatin1Char('1') : QLatin1Char('0'));
    return text;
}

// The notes keep the order of the construction and holds or empty places are not filtered out, so
// the record also shows where in the voicing a note stands.
QString construction(const THar_DBConstruction &value)
{
    QStringList notes;
    for (const TScaDeg &note : value.notes)
        notes.append(degree(note));
    return QStringLiteral("voicing=%1 octave=%2 ranking=%3 valid=%4 notes=%5")
        .arg(value.voicingNum)
        .arg(value.lessonsOctaveAdjust)
        .arg(value.ranking)
        .arg(int(value.valid))
        .arg(notes.join(QLatin1Char(' ')));
}

void appendChord(const THar_DBChord &chord, QStringList &lines)
{
    // Each arg() call fills the lowest place numbers still open: the chord number takes %1, the
    // call with three texts takes %2 to %4, then the root and the flags follow. The calls must
    // therefore stay in the order of the numbers.
    lines.append(QStringLiteral("chord %1 groups=%2 nameBase=%3 names=%4 root=%5 flags=%6")
                     .arg(chord.chordNum)
                     .arg(numbers(chord.groupNums),
                          texts({chord.chordNameBase.source(), chord.chordNameBase.text(),
                                 QString::number(int(chord.chordNameBase.translateFlag()))}),
                          texts({chord.chordName1, chord.chordName2}))
                     .arg(chord.rootChordNum)
                     .arg(flags({chord.major, chord.minor, chord.seventh, chord.sequenceStart, chord.sequenceInt,
                                 chord.standalone, chord.advanced, chord.allowDim5Major, chord.allowDim5Minor,
                                 chord.majDiatonic, chord.minDiatonic})));
    lines.append(QStringLiteral("  degrees bass=%1 root=%2 seventh=%3 resolution=%4 up=%5 down=%6 inversion=%7")
                     .arg(degree(chord.bass), degree(chord.root), degree(chord.seventhNote),
                          degree(chord.seventhResolution), degree(chord.seventhStepUp),
                          degree(chord.seventhStepDown))
                     .arg(chord.inversion));
    // The base and applied chords appear as the stored number with the number of the linked chord
    // in brackets, or -1 where the pointer is null. A link that was not resolved thus shows even
    // when the stored number is right.
    lines.append(QStringLiteral("  palette=%1,%2 equivalent=%3 base=%4(%5) applied=%6(%7)")
                     .arg(chord.majPalSeq)
                     .arg(chord.minPalSeq)
                     .arg(chord.equivalentChordNum)
                     .arg(chord.chordNumBase)
                     .arg(chord.baseChord ? chord.baseChord->chordNum : -1)
                     .arg(chord.chordNumApplied)
                     .arg(chord.appliedChord ? chord.appliedChord->chordNum : -1));
    lines.append(QStringLiteral("  symbols major=%1 minor=%2")
                     .arg(texts({chord.csSym1Maj, chord.csSym2Maj, chord.csTxt1Maj, chord.csTxt2Maj}),
                          texts({chord.csSym1Min, chord.csSym2Min, chord.csTxt1Min, chord.csTxt2Min})));
    // Pure, usable and invalid constructions get different labels, so a construction that moves
    // from one list to the other changes the record.
    lines.append(QStringLiteral("  pure %1").arg(construction(chord.pureConstruction)));
    for (const THar_DBConstruction *value : chord.constructions)
        lines.append(QStringLiteral("  construction %1").arg(construction(*value)));
    for (const THar_DBConstruction *value : chord.invalidConstructions)
        lines.append(QStringLiteral("  invalid %1").arg(construction(*value)));
    for (const THar_DBGroupPerc *perc : chord.groupPercs)
        lines.append(QStringLiteral("  group %1: %2").arg(perc->groupNum).arg(numbers(perc->percentages)));
    lines.append(QStringLiteral("  noRepeat=%1 reversed=%2").arg(numbers(chord.noRepeat), numbers(chord.noRepeatReversed)));
    lines.append(QStringLiteral("  noPair major=%1 minor=%2").arg(numbers(chord.noPairMajor), numbers(chord.noPairMinor)));
}

void appendSequence(const THar_DBSequence &sequence, QStringList &lines)
{
    // Besides what the tables hold, this line covers values worked out by the load, such as the
    // largest note counts over the voicings.
    lines.append(QStringLiteral("sequence %1 cadence=%2 flags=%3 chords=%4 groupIndexes=%5 max=%6,%7,%8")
                     .arg(sequence.sequenceNum)
                     .arg(sequence.cadence)
                     .arg(flags({sequence.major, sequence.minor, sequence.startBeatStrong, sequence.startBeatWeak}),
                          chordNumbers(sequence.chords), numbers(sequence.chordGroupIndexes))
                     .arg(sequence.maxNotesBefore)
                     .arg(sequence.maxNotesWithin)
                     .arg(sequence.maxNotesAfter));
    for (const THar_DBVoicing *voicing : sequence.voicings) {
        QStringList notes;
        for (const TScaDeg &note : voicing->notes)
            notes.append(degree(note));
        // The voice leading is written both as the raw text in brackets and as the parsed notes,
        // so a difference shows whether the reading or the parsing changed.
        lines.append(QStringLiteral("  voicing position=%1 voice=%2 [%3] notes=%4 counts=%5,%6,%7")
                         .arg(voicing->vlPosition)
                         .arg(voicing->voice)
                         .arg(voicing->voiceleading, notes.join(QLatin1Char(' ')))
                         .arg(voicing->notesBefore)
                         .arg(voicing->notesWithin)
                         .arg(voicing->notesAfter));
    }
}

void appendPhrase(const THar_DBPhrase &phrase, QStringList &lines)
{
    // The bar count is a double and prints in its short form: 1.5 stays "1.5" and 2.0 becomes "2".
    lines.append(QStringLiteral("phrase %1 time=%2 rhythm=[%3] bars=%4 chords=%5 flags=%6")
                     .arg(phrase.phraseNum)
                     .arg(phrase.timeSignature)
                     .arg(phrase.rhythm)
                     .arg(phrase.barCount)
                     .arg(phrase.chordCount)
                     .arg(flags({phrase.anacrusis, phrase.standalonePhrase, phrase.startExercise,
                                 phrase.startExerciseOnlyAural, phrase.endExercise, phrase.endPhrase,
                                 phrase.endPhraseAural, phrase.endsMidBar, phrase.startsMidBar})));
}

// Every field the load fills, one line a record, in the order of the lists.
QStringList loadRecord(const THarData &data)
{
    QStringList lines{QStringLiteral("rows %1").arg(data.loadedCount),
                      QStringLiteral("basic chords %1").arg(numbers(data.basicChordNums))};
    for (const THar_DBChord *chord : data.chords) {
        appendChord(*chord, lines);
        // The index must lead to the very same object. value() gives null for a missing number, so
        // a missing entry and a wrong one both add this line, which then differs from the record.
        if (data.chordIndex.value(chord->chordNum) != chord)
            lines.append(QStringLiteral("  not indexed by its number"));
    }
    // Finds what the loop cannot: index entries for chords that are not in the list.
    if (data.chordIndex.size() != data.chords.size())
        lines.append(QStringLiteral("index of %1 chords").arg(data.chordIndex.size()));
    for (const THar_DBSequence *sequence : data.sequences)
        appendSequence(*sequence, lines);
    for (const THar_DBVocab *vocab : data.vocabs)
        lines.append(QStringLiteral("vocab %1 flags=%2 chords=%3")
                         .arg(vocab->vocabNum)
                         .arg(flags({vocab->major, vocab->minor, vocab->allowRepeatPairs}), chordNumbers(vocab->chords)));
    for (const THar_DBPhrase *phrase : data.phrases)
        appendPhrase(*phrase, lines);
    return lines;
}

} // namespace

class TstHarDataLoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void suppliedContentLoadsAsRecorded();
};

// The whole supplied content, field by field, against the record of an earlier load: a change
// to how the tables are read may not change what is read. When the supplied content itself
// changes, the record is written again from the file this test leaves beside it.
void TstHarDataLoad::suppliedContentLoadsAsRecorded()
{
    TPackagedTestDatabase databases;
    THarData data;
    const QStringList errors = loadSuppliedHarmony(databases, data);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    const QStringList actual = loadRecord(data);

    QFile recordFile(kdTestPath(KD_HARMONY_LOAD_RECORD));
    QVERIFY2(recordFile.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(recordFile.fileName()));
    // The newline at the end of the record would leave an empty last part, which is dropped. No
    // line is lost by this, since each line built above has fixed text in it.
    const QStringList expected = QString::fromUtf8(recordFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    // The new record has to be written before the comparisons, because the first QCOMPARE that
    // fails leaves the function. The name is fixed, so a later run replaces the file.
    if (actual != expected) {
        QFile written(QDir::temp().filePath(QStringLiteral("supplied_harmony_load.txt")));
        if (written.open(QIODevice::WriteOnly | QIODevice::Text))
            written.write(actual.join(QLatin1Char('\n')).append(QLatin1Char('\n')).toUtf8());
        qInfo("This load is written to %s", qPrintable(written.fileName()));
    }
    // Only the lines that both sides have can be compared by index; the shorter list sets the
    // limit.
    const qsizetype common = std::min(actual.size(), expected.size());
    // Going line by line makes the failure name the first record that differs instead of two whole
    // lists.
    for (qsizetype i = 0; i < common; ++i)
        QCOMPARE(actual.at(i), expected.at(i));
    // Comes last, for the case where one list is the beginning of the other and all the shared
    // lines agree.
    QCOMPARE(actual.size(), expected.size());
}

// The test only reads data and files, so it runs without a graphical application object.
QTEST_GUILESS_MAIN(TstHarDataLoad)
#include "tst_har_data_load.moc"
