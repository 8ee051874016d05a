#include "content/melody/mel_note_set.h"
#include "content/melody/mel_params.h"
#include "content/melody/mel_phrase.h"
#include "core/random/random.h"

#include <QtTest/QTest>

class TstMelPhrase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chordNotes_data();
    void chordNotes();
    void chordPlan_data();
    void chordPlan();
    void pickupOfFourNotesIsRefused();
    void pickupWithoutNotesEnds_data();
    void pickupWithoutNotesEnds();
};

void TstMelPhrase::chordNotes_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QList<int>>("notes");
    QTest::addColumn<QString>("error");
    QTest::newRow("I") << "I" << QList<int>{1, 3, 5} << QString();
    QTest::newRow("II") << "II" << QList<int>{2, 4, 6} << QString();
    QTest::newRow("IV wraps") << "IV" << QList<int>{4, 6, 1} << QString();
    QTest::newRow("V wraps") << "V" << QList<int>{5, 7, 2} << QString();
    QTest::newRow("VI") << "VI" << QList<int>{6, 1, 3} << QString();
    QTest::newRow("VII") << "VII" << QList<int>{7, 2, 4} << QString();
    QTest::newRow("blanks around") << "  III " << QList<int>{3, 5, 7} << QString();
    QTest::newRow("lower case") << " v" << QList<int>{} << "melody.chordNotes: Invalid chord 'v'";
    QTest::newRow("VIII") << "VIII" << QList<int>{} << "melody.chordNotes: Invalid chord 'VIII'";
    QTest::newRow("empty") << "" << QList<int>{} << "melody.chordNotes: Invalid chord ''";
}

void TstMelPhrase::chordNotes()
{
    QFETCH(QString, label);
    QFETCH(QList<int>, notes);
    QFETCH(QString, error);
    QList<int> found;
    QCOMPARE(TMel_Phrase::chordNotes(label, found), error);
    QCOMPARE(found, notes);
}

void TstMelPhrase::chordPlan_data()
{
    QTest::addColumn<int>("numBars");
    QTest::addColumn<bool>("anacrusis");
    QTest::addColumn<bool>("singleTonicChord");
    QTest::addColumn<QList<int>>("notesPerBar");
    // Start bar, start note, end bar, end note of each span.
    QTest::addColumn<QList<int>>("positions");
    // The chords each span may take, start and end chord joined: "I-V".
    QTest::addColumn<QList<QStringList>>("chords");
    const QStringList middle = {"I-I", "I-V", "V-I", "V-V", "II-V", "IV-V", "V-VI"};
    QTest::newRow("one bar") << 1 << false << false << QList<int>{3} << QList<int>{1, 1, 1, 3}
                             << QList<QStringList>{{"I-I"}};
    QTest::newRow("two bars: no end chord")
        << 2 << false << false << QList<int>{4, 2} << QList<int>{1, 1, 2, 2} << QList<QStringList>{{"I-"}};
    QTest::newRow("two bars after a pickup")
        << 2 << true << false << QList<int>{1, 4, 3} << QList<int>{1, 1, 3, 3} << QList<QStringList>{{"I-"}};
    QTest::newRow("four bars") << 4 << false << false << QList<int>{4, 3, 4, 1} << QList<int>{1, 1, 2, 3, 3, 1, 4, 1}
                               << QList<QStringList>{{"I-I", "I-V"}, {"V-I", "I-I"}};
    QTest::newRow("four bars after a pickup")
        << 4 << true << false << QList<int>{2, 4, 3, 4, 2} << QList<int>{1, 1, 3, 3, 4, 1, 5, 2}
        << QList<QStringList>{{"I-I", "I-V"}, {"V-I", "I-I"}};
    QTest::newRow("eight bars") << 8 << false << false << QList<int>{2, 2, 2, 2, 2, 2, 2, 1}
                                << QList<int>{1, 1, 2, 2, 3, 1, 4, 2, 5, 1, 6, 2, 7, 1, 8, 1}
                                << QList<QStringList>{{"I-I", "I-V"}, middle, middle, {"V-I", "I-I"}};
    QTest::newRow("eight bars after a pickup")
        << 8 << true << false << QList<int>{1, 2, 2, 2, 2, 2, 2, 2, 3}
        << QList<int>{1, 1, 3, 2, 4, 1, 5, 2, 6, 1, 7, 2, 8, 1, 9, 3}
        << QList<QStringList>{{"I-I", "I-V"}, middle, middle, {"V-I", "I-I"}};
    QTest::newRow("one tonic chord") << 4 << false << true << QList<int>{4, 3, 4, 1} << QList<int>{1, 1, 4, 1}
                                     << QList<QStringList>{{"I-I"}};
    QTest::newRow("three bars: no plan") << 3 << false << false << QList<int>{4, 4, 4} << QList<int>{}
                                         << QList<QStringList>{};
}

void TstMelPhrase::chordPlan()
{
    QFETCH(int, numBars);
    QFETCH(bool, anacrusis);
    QFETCH(bool, singleTonicChord);
    QFETCH(QList<int>, notesPerBar);
    QFETCH(QList<int>, positions);
    QFETCH(QList<QStringList>, chords);
    QSet<QString> seen;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        TRandom::seed(seed);
        TMel_Params params;
        params.numBars = numBars;
        params.anacrusis = anacrusis;
        params.singleTonicChord = singleTonicChord;
        for (int notes : notesPerBar)
            params.bars.append(TMel_Bar::fromRhythm(QString(notes, QLatin1Char('Q'))));
        TMel_Phrase::buildChordPlan(params);
        QCOMPARE(params.chords.size() * 4, positions.size());
        for (qsizetype i = 0; i < params.chords.size(); ++i) {
            const TMel_ChordSpan &span = params.chords.at(i);
            QCOMPARE((QList<int>{span.startBar, span.startNote, span.endBar, span.endNote}), positions.mid(i * 4, 4));
            const QString pair = span.startChord + QLatin1Char('-') + span.endChord;
            QVERIFY2(chords.at(i).contains(pair), qPrintable(pair));
            seen.insert(QString::number(i) + pair);
        }
    }
    // Over the seeds every allowed chord pair turns up.
    qsizetype allowed = 0;
    for (const QStringList &pairs : std::as_const(chords))
        allowed += pairs.size();
    QCOMPARE(seen.size(), allowed);
}

void TstMelPhrase::pickupOfFourNotesIsRefused()
{
    TMel_Params params;
    params.anacrusis = true;
    params.bars = {TMel_Bar::fromRhythm(QStringLiteral("SSSS")), TMel_Bar::fromRhythm(QStringLiteral("M.C"))};
    QCOMPARE(TMel_Phrase::generate_anacrusis(params),
             QStringLiteral("melody.generate_anacrusis:  Note 1 has invalid scale degree -1."));
}

void TstMelPhrase::pickupWithoutNotesEnds_data()
{
    QTest::addColumn<QString>("pickup");
    QTest::addColumn<QList<int>>("noteSet"); // (degree, octave) pairs
    QTest::addColumn<QString>("error");
    QTest::newRow("one note, none offered")
        << "C" << QList<int>{4, 5, 6, 5}
        << "melody.generate_anacrusis: The note set has no note for a one-note anacrusis.";
    QTest::newRow("one note, no downbeat after it")
        << "C" << QList<int>{2, 5, 4, 5} << "melody.generate_anacrusis: The note set has no downbeat after degree 2.";
    QTest::newRow("two notes, no pattern")
        << "QQ" << QList<int>{1, 5, 3, 5, 5, 5}
        << "melody.generate_anacrusis: The note set has no notes for a two-note anacrusis.";
    QTest::newRow("two notes, one pattern") << "QQ" << QList<int>{1, 5, 2, 5} << QString();
}

void TstMelPhrase::pickupWithoutNotesEnds()
{
    QFETCH(QString, pickup);
    QFETCH(QList<int>, noteSet);
    QFETCH(QString, error);
    TMel_NoteSet set;
    for (qsizetype i = 0; i < noteSet.size(); i += 2)
        set.appendDegree(TMel_ScaDeg(noteSet[i], 0, noteSet[i + 1]));
    for (unsigned seed = 1; seed <= 20; ++seed) {
        TRandom::seed(seed);
        TMel_Params params;
        params.anacrusis = true;
        params.noteSet = &set;
        params.bars = {TMel_Bar::fromRhythm(pickup), TMel_Bar::fromRhythm(QStringLiteral("MM"))};
        QCOMPARE(TMel_Phrase::generate_anacrusis(params), error);
        if (error.isEmpty()) {
            // Only 1 2 (1) fits the set.
            QCOMPARE(params.bars.at(0).at(0).degree.scaleDegree, 1);
            QCOMPARE(params.bars.at(0).at(1).degree.scaleDegree, 2);
            QCOMPARE(params.bars.at(1).at(0).degree.scaleDegree, 1);
            QCOMPARE(params.anacrusisTicks, 256);
        }
    }
}

QTEST_GUILESS_MAIN(TstMelPhrase)
#include "tst_mel_phrase.moc"
