#include "content/melody/mel_note_set_list.h"
#include "content/topics/class.h"
#include "core/random/random.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_choices.h"
#include "z_scadeg_drill_fixture.h"

#include <QtCore/QSet>
#include <QtCore/QStringListModel>
#include <QtTest/QtTest>

// The scale-degree drill on seeded random numbers: the note question's note, octave and
// offered degrees, the degree names in each terminology and do style, the melody question
// with and without a stored note set, the terminologies a class allows, generation
// failures, and the verdict and counts of answers of both question types.

namespace {

constexpr int Seeds = 60;

QString joined(const QList<int> &values)
{
    QStringList texts;
    for (const int value : values)
        texts.append(QString::number(value));
    return texts.join(u' ');
}

} // namespace

class TstZScaDegDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void noteQuestion_data();
    void noteQuestion();
    void choicesStandInTwoColumns_data();
    void choicesStandInTwoColumns();
    void degreeNames_data();
    void degreeNames();
    void terminologyAllowedByClass_data();
    void terminologyAllowedByClass();
    void melodyQuestion_data();
    void melodyQuestion();
    void generationFailures_data();
    void generationFailures();
    void noteAnswers_data();
    void noteAnswers();
    void melodyAnswers_data();
    void melodyAnswers();

private:
    TPackagedTimeSignatures mSupplied;
};

void TstZScaDegDrill::initTestCase()
{
    const QString error = loadMelodyMaterial(mSupplied);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstZScaDegDrill::noteQuestion_data()
{
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QString>("instructions");
    // The lowest and highest octave of the note.
    QTest::addColumn<int>("lowOctave");
    QTest::addColumn<int>("highOctave");

    const QString major = QStringLiteral("This is a major key.  What is the scale degree?");
    const QString minor = QStringLiteral("This is a minor key.  What is the scale degree?");
    QTest::newRow("C major, treble") << "1357" << "1:0#" << "T" << major << 5 << 6;
    QTest::newRow("E flat major, bass") << "12345" << "1:3b" << "B" << major << 3 << 4;
    QTest::newRow("A minor, alto") << "1234567" << "2:0#" << "A" << minor << 3 << 4;
    QTest::newRow("B minor, tenor") << "27" << "2:2#" << "N" << minor << 3 << 4;
    QTest::newRow("natural minor reads as minor") << "1234567" << "3:1b" << "T" << minor << 5 << 6;
}

// Every question of a note level: one whole note of an enabled degree, spelled in the key,
// in the clef's two octaves, on a staff with the key's signature; the question's choices
// and the assessor's values name the enabled degrees and the stored answer is the asked one.
void TstZScaDegDrill::noteQuestion()
{
    QFETCH(QString, degrees);
    QFETCH(QString, key);
    QFETCH(QString, clefs);
    QFETCH(QString, instructions);
    QFETCH(int, lowOctave);
    QFETCH(int, highOctave);

    TScaDegDrillFixture f;
    setLevel(f.level, QStringLiteral("1"), degrees, QStringLiteral("T"), key);
    setClefs(f.level.clefs, clefs);
    const TKey levelKey = f.level.keys.keys.constFirst();
    QSet<int> asked;
    QSet<int> octaves;
    for (unsigned seed = 1; seed <= Seeds; ++seed) {
        QCOMPARE(f.generate(seed), QString());
        const TZScaDegDrill &d = f.drill;
        QCOMPARE(d.questionType, TZScaDegDrill::NoteQuestion);
        QCOMPARE(d.key, levelKey);
        QCOMPARE(d.instructions, instructions);
        QCOMPARE(d.expectedDegrees.size(), 1);
        const int degree = d.expectedDegrees.constFirst();
        QVERIFY(degrees.contains(QString::number(degree)));
        asked.insert(degree);
        QCOMPARE(d.notes.size(), 1);
        const TPitch pitch = d.notes.constFirst().pitch();
        QCOMPARE(pitch.noteName, levelKey.degreeNoteName(degree));
        QVERIFY2(pitch.octave >= lowOctave && pitch.octave <= highOctave, qPrintable(pitch.toString()));
        octaves.insert(pitch.octave);
        QVERIFY(!d.options.solfege.visible);
        QVERIFY(!d.expandForm);
        QCOMPARE(d.score->PartCount(), 1);
        QCOMPARE(d.score->Part(0)->clefType, clefs == u"T" ? 0 : clefs == u"B" ? 1 : clefs == u"A" ? 2 : 3);
        QVERIFY(sameSignature(d.score->Part(0)->KeySigGet(), levelKey.keySignature));

        f.fill();
        QCOMPARE(f.question.instructions, instructions);
        QVERIFY(f.question.submitEnabled);
        QCOMPARE(f.question.notation, d.score);
        QVERIFY(f.question.choices);
        QCOMPARE(f.question.choices->fixed, 2);
        QCOMPARE(f.assessor->questionType(), 0);
        QCOMPARE(f.assessor->values().size(), qsizetype(degrees.size()));
        QCOMPARE(f.assessor->choices(), f.question.choices);
        QCOMPARE(f.assessor->notation(), d.score);
        QCOMPARE(f.assessor->values().at(f.assessor->choice()), degree);
        const QString correctText = TScaDeg::degreeText(degree, 0);
        QCOMPARE(f.question.choices->list.at(f.assessor->choice()).text, correctText);
        QCOMPARE(f.assessor->correctMessage(), QStringLiteral("The key was %1.  The correct answer was %2.")
                                                   .arg(levelKey.name(), correctText));
        QVERIFY(f.assessor->degreeTexts().isEmpty());
    }
    // Every degree and both octaves come up over the seeds.
    QCOMPARE(asked.size(), qsizetype(degrees.size()));
    QCOMPARE(octaves, (QSet<int>{lowOctave, highOctave}));
}

void TstZScaDegDrill::choicesStandInTwoColumns_data()
{
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<QString>("order");

    QTest::newRow("five degrees") << "12357" << "1 5 2 7 3";
    QTest::newRow("all seven") << "1234567" << "1 5 2 6 3 7 4";
    QTest::newRow("two") << "15" << "1 5";
    QTest::newRow("four") << "2467" << "2 6 4 7";
}

// Filled row by row into two columns, the first column lists the first half of the
// degrees and the second the rest.
void TstZScaDegDrill::choicesStandInTwoColumns()
{
    QFETCH(QString, degrees);
    QFETCH(QString, order);

    TScaDegDrillFixture f;
    setLevel(f.level, QStringLiteral("1"), degrees, QStringLiteral("N"), QStringLiteral("1:0#"));
    QCOMPARE(f.generate(3), QString());
    f.fill();
    QCOMPARE(joined(f.assessor->values()), order);
    QStringList texts;
    QStringList expected;
    for (const TDrill::Choice &choice : std::as_const(f.question.choices->list))
        texts.append(choice.text);
    for (const QString &degree : order.split(u' '))
        expected.append(TScaDeg::degreeText(degree.toInt(), 1));
    QCOMPARE(texts, expected);
}

void TstZScaDegDrill::degreeNames_data()
{
    QTest::addColumn<QString>("terminology");
    QTest::addColumn<int>("doStyle");
    QTest::addColumn<QString>("key");
    // The names of degrees 1 to 7, "|" between them.
    QTest::addColumn<QString>("names");

    const int fixed = TSolfegeEnumNS::fixedDo;
    const int movable = TSolfegeEnumNS::movableDo;
    const int movableLa = TSolfegeEnumNS::movableDoLa;
    QTest::newRow("technical, A minor") << "T" << movable << "2:0#"
                                        << "Tonic|Supertonic|Mediant|Sub Dominant|Dominant|Sub Mediant|Leading Note";
    QTest::newRow("numeric, D major") << "N" << movable << "1:2#"
                                      << "First|Second|Third|Fourth|Fifth|Sixth|Seventh";
    QTest::newRow("movable do, D major") << "S" << movable << "1:2#" << "do|re|mi|fa|sol|la|ti";
    QTest::newRow("movable do, A minor") << "S" << movable << "2:0#" << "do|re|me|fa|sol|le|ti";
    QTest::newRow("movable do la, A minor") << "S" << movableLa << "2:0#" << "la|ti|do|re|mi|fa|si";
    QTest::newRow("movable do la, E flat major") << "S" << movableLa << "1:3b" << "do|re|mi|fa|sol|la|ti";
    QTest::newRow("fixed do, D major") << "S" << fixed << "1:2#" << "Re|Mi|Fa #|Sol|La|Si|Do #";
    QTest::newRow("fixed do, A minor") << "S" << fixed << "2:0#" << "La|Si|Do|Re|Mi|Fa|Sol #";
    // E sharp and B sharp have no fixed-do slot.
    QTest::newRow("fixed do, C sharp major") << "S" << fixed << "1:7#" << "Do #|Re #||Fa #|Sol #|La #|";
}

// The names of the degrees in the question's terminology and key: the degree-name tables,
// or the syllable the do style gives the degree's note; the offered choices use them.
void TstZScaDegDrill::degreeNames()
{
    QFETCH(QString, terminology);
    QFETCH(int, doStyle);
    QFETCH(QString, key);
    QFETCH(QString, names);

    TScaDegDrillFixture f{TSolfegeDoStyle(doStyle)};
    setLevel(f.level, QStringLiteral("1"), QStringLiteral("1234567"), terminology, key);
    QCOMPARE(f.generate(7), QString());
    QStringList texts;
    for (int degree = 1; degree <= 7; ++degree)
        texts.append(f.drill.degreeText(degree));
    QCOMPARE(texts.join(u'|'), names);

    f.fill();
    const QList<int> values = f.assessor->values();
    for (qsizetype i = 0; i < values.size(); ++i)
        QCOMPARE(f.question.choices->list.at(i).text, texts.at(values.at(i) - 1));
}

void TstZScaDegDrill::terminologyAllowedByClass_data()
{
    QTest::addColumn<QString>("terminology");
    // 0 no class, 1 a class with the ladder, 2 a class without it.
    QTest::addColumn<int>("schoolClass");
    QTest::addColumn<QList<int>>("used");

    QTest::newRow("technical and solfege, no class") << "TS" << 0 << QList<int>{0, 2};
    QTest::newRow("technical and solfege, class with the ladder") << "TS" << 1 << QList<int>{0, 2};
    QTest::newRow("technical and solfege, class without it") << "TS" << 2 << QList<int>{0};
    QTest::newRow("solfege only, class without it") << "S" << 2 << QList<int>{1};
    QTest::newRow("none chosen") << "" << 0 << QList<int>{1};
    QTest::newRow("all three") << "TNS" << 1 << QList<int>{0, 1, 2};
}

// The terminology of a question is drawn among the level's flags; a class that may not
// use the solfege ladder takes the solfege flag away, and nothing left means numeric.
void TstZScaDegDrill::terminologyAllowedByClass()
{
    QFETCH(QString, terminology);
    QFETCH(int, schoolClass);
    QFETCH(QList<int>, used);

    TScaDegDrillFixture f;
    setLevel(f.level, QStringLiteral("12"), QStringLiteral("12345"), terminology, QStringLiteral("1:0#"));
    if (schoolClass > 0) {
        f.drill.schoolClass = QSharedPointer<TClass>::create();
        f.drill.schoolClass->useSolfege = schoolClass == 1;
    }
    QSet<int> seen;
    for (unsigned seed = 1; seed <= Seeds; ++seed) {
        QCOMPARE(f.generate(seed), QString());
        seen.insert(f.drill.terminology);
        const bool ladder = f.drill.questionType == TZScaDegDrill::MelodyQuestion && f.drill.terminology == 2;
        QCOMPARE(f.drill.options.solfege.visible, ladder);
        QCOMPARE(f.drill.options.solfege.enabled, ladder);
    }
    QList<int> sorted = seen.values();
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(sorted, used);
}

void TstZScaDegDrill::melodyQuestion_data()
{
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("bars");
    QTest::addColumn<QString>("terminology");
    QTest::addColumn<bool>("noteSetMatches");
    QTest::addColumn<QString>("instructions");
    QTest::addColumn<QString>("clefs");

    const QString majorDigits = QStringLiteral("This is a melody in a MAJOR key.  Enter the scale degree under each note.");
    const QString minorDigits = QStringLiteral("This is a melody in a MINOR key.  Enter the scale degree under each note.");
    const QString majorSolfege =
        QStringLiteral("This is a melody in a MAJOR key.  Enter the solfege syllable under each note.");
    const QString minorSolfege =
        QStringLiteral("This is a melody in a MINOR key.  Enter the solfege syllable under each note.");
    QTest::newRow("first five in G major, one bar") << "12345" << "1:1#" << 1 << "T" << true << majorDigits << "T";
    QTest::newRow("all seven in B flat major, eight bars") << "1234567" << "1:2b" << 8 << "N" << true << majorDigits << "B";
    QTest::newRow("first three in E minor, solfege") << "123" << "2:1#" << 2 << "S" << true << minorSolfege << "A";
    QTest::newRow("first six in D minor, four bars") << "123456" << "2:1b" << 4 << "T" << true << minorDigits << "N";
    QTest::newRow("triad notes in F major, no note set") << "135" << "1:1b" << 2 << "N" << false << majorDigits << "B";
    QTest::newRow("upper degrees in C minor, solfege, no note set")
        << "4567" << "2:3b" << 4 << "S" << false << minorSolfege << "T";
    QTest::newRow("two degrees in A major, solfege, no note set") << "15" << "1:3#" << 1 << "S" << false
                                                                  << majorSolfege << "T";
}

// A melody question over many seeds: a melody of the level's degrees, with or without a
// stored note set, in the key and the clef's range; the question notation carries one
// drop-down per note offering the degrees, the assessor's copy one label per note holding
// the correct entry, and the expected degrees follow the notes.
void TstZScaDegDrill::melodyQuestion()
{
    QFETCH(QString, degrees);
    QFETCH(QString, key);
    QFETCH(int, bars);
    QFETCH(QString, terminology);
    QFETCH(bool, noteSetMatches);
    QFETCH(QString, instructions);
    QFETCH(QString, clefs);

    TScaDegDrillFixture f;
    setLevel(f.level, QStringLiteral("2"), degrees, terminology, key, bars);
    setClefs(f.level.clefs, clefs);
    const int clef = clefs == u"T" ? 0 : clefs == u"B" ? 1 : clefs == u"A" ? 2 : 3;
    const TKey levelKey = f.level.keys.keys.constFirst();
    QList<int> enabled;
    f.level.enabledDegrees(enabled);
    QCOMPARE(noteSetsWith(TMel_NoteSetList::instance(), int(levelKey.keyTonality), enabled).isEmpty(),
             !noteSetMatches);
    const bool solfege = terminology == u"S";
    QSet<int> used;
    for (unsigned seed = 1; seed <= Seeds / 2; ++seed) {
        QCOMPARE(f.generate(seed), QString());
        const TZScaDegDrill &d = f.drill;
        QCOMPARE(d.questionType, TZScaDegDrill::MelodyQuestion);
        QCOMPARE(d.instructions, instructions);
        QCOMPARE(d.options.solfege.visible, solfege);
        QVERIFY(d.expandForm && d.autoFitForm);
        const TPitchList pitches = d.notes.pitches();
        QVERIFY(!pitches.isEmpty());
        QCOMPARE(d.expectedDegrees.size(), pitches.size());
        for (qsizetype i = 0; i < pitches.size(); ++i) {
            const int degree = d.expectedDegrees.at(i);
            QVERIFY2(enabled.contains(degree), qPrintable(joined(d.expectedDegrees)));
            QCOMPARE(pitches.at(i).noteName, levelKey.degreeNoteName(degree));
            used.insert(degree);
        }
        // Moved by octaves towards the clef: most notes lie in its range.
        QCOMPARE(d.clef, clef);
        QCOMPARE(d.score->Part(0)->clefType, clef);
        QVERIFY2(d.notes.countInClefRange(clef) * 2 > pitches.size(), qPrintable(d.notes.toDisplayString()));
        QCOMPARE(d.score->Part(0)->MeasureCount(), bars);
        QCOMPARE(d.score->KeyGet().keyTonality, levelKey.keyTonality);
        QVERIFY(sameSignature(d.score->KeyGet().keySignature, levelKey.keySignature));

        f.fill();
        QCOMPARE(f.assessor->questionType(), 1);
        QCOMPARE(f.assessor->values(), d.expectedDegrees);
        QVERIFY(!f.assessor->choices());
        QVERIFY(f.assessor->correctMessage().isEmpty());
        QStringList entries{QString()};
        for (int degree = 1; degree <= 7; ++degree)
            entries.append(solfege ? d.degreeText(degree) : QString::number(degree));
        QCOMPARE(f.assessor->degreeTexts(), entries);

        const QSharedPointer<TNotationScore> shown = f.question.notation;
        QVERIFY(shown && shown != d.score);
        QCOMPARE(shown->RowIndexOf(false, TNotationBarWidgetTypeNS::bwtLibraryCombo), 0);
        QVERIFY(!shown->currentRowAbove);
        QCOMPARE(shown->currentRow, 0);
        QCOMPARE(shown->CurrentRowWidgets().size(), pitches.size());
        QVERIFY(shown->libraryTextModel);
        QStringList offered;
        for (const int degree : std::as_const(enabled))
            offered.append(entries.at(degree));
        QCOMPARE(shown->libraryTextModel->stringList(), offered);

        QVERIFY(f.assessor->notation() && f.assessor->notation() != d.score && f.assessor->notation() != shown);
        QCOMPARE(f.assessor->notation()->RowIndexOf(false, TNotationBarWidgetTypeNS::bwtLabel), 0);
        QStringList labelled;
        for (const int degree : std::as_const(d.expectedDegrees))
            labelled.append(entries.at(degree));
        QCOMPARE(rowTexts(*f.assessor->notation()), labelled);
    }
    // The melodies use more than one degree.
    QVERIFY(used.size() > 1);
}

void TstZScaDegDrill::generationFailures_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<int>("bars");
    QTest::addColumn<QString>("error");

    const QString noBars = QStringLiteral("melody.generate_notes: No bars in melody.");
    QTest::newRow("no clef") << "1" << "123" << "" << 1 << "TZScaDegDrill.generateQuestion: Unable to choose clef type";
    QTest::newRow("melody without clef")
        << "2" << "123" << "" << 1 << "TZScaDegDrill.generateQuestion: Unable to choose clef type";
    QTest::newRow("three bars from a note set") << "2" << "123" << "T" << 3 << noBars;
    QTest::newRow("three bars without a note set") << "2" << "135" << "T" << 3 << noBars;
    QTest::newRow("no bars from a note set") << "2" << "12345" << "T" << 0 << noBars;
    QTest::newRow("no bars without a note set") << "2" << "246" << "T" << 0 << noBars;
    QTest::newRow("a note question ignores the bars") << "1" << "246" << "T" << 3 << "";
}

// What cannot be asked is not asked: no clef, or a melody whose stored bar count the
// melody generator cannot make, whether a note set matches or not.
void TstZScaDegDrill::generationFailures()
{
    QFETCH(QString, questions);
    QFETCH(QString, degrees);
    QFETCH(QString, clefs);
    QFETCH(int, bars);
    QFETCH(QString, error);

    TScaDegDrillFixture f;
    setLevel(f.level, questions, degrees, QStringLiteral("N"), QStringLiteral("1:0#"), bars);
    setClefs(f.level.clefs, clefs);
    for (unsigned seed = 1; seed <= 5; ++seed) {
        QCOMPARE(f.generate(seed), error);
        if (!error.isEmpty())
            QVERIFY(f.drill.expectedDegrees.isEmpty());
    }
}

void TstZScaDegDrill::noteAnswers_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("terminology");
    // The answer as a place among the offered degrees; -1 none.
    QTest::addColumn<int>("answerShift");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("format");

    const QString wrong = QStringLiteral("The key was %1.  The correct answer was %2.  You chose %3.");
    QTest::newRow("right") << "1:1#" << "T" << 0 << true << "";
    QTest::newRow("wrong, technical") << "1:1#" << "T" << 1 << true << wrong;
    QTest::newRow("wrong, numeric, minor") << "2:2b" << "N" << 2 << true << wrong;
    QTest::newRow("not selected") << "1:0#" << "T" << 0 << false << "Answer not selected.";
}

// The note question's verdict names the key and both degrees; it counts no items.
void TstZScaDegDrill::noteAnswers()
{
    QFETCH(QString, key);
    QFETCH(QString, terminology);
    QFETCH(int, answerShift);
    QFETCH(bool, answered);
    QFETCH(QString, format);

    TScaDegDrillFixture f;
    setLevel(f.level, QStringLiteral("1"), QStringLiteral("1234567"), terminology, key);
    for (unsigned seed = 1; seed <= 10; ++seed) {
        QCOMPARE(f.generate(seed), QString());
        TZScaDegDrill &d = f.drill;
        const int expected = d.expectedDegrees.constFirst();
        const int chosen = (expected - 1 + answerShift) % 7 + 1;
        if (answered)
            d.answerDegrees = {chosen};
        d.checkAnswer();
        const QString text = format.contains(u'%')
            ? format.arg(d.key.name(), d.degreeText(expected), d.degreeText(chosen))
            : format;
        QCOMPARE(d.correct, format.isEmpty());
        QCOMPARE(d.feedbackText, text);
        QCOMPARE(d.complexExpected, 0);
        QCOMPARE(d.complexCorrect, 0);
        QCOMPARE(d.complexIncorrect, 0);
    }
}

void TstZScaDegDrill::melodyAnswers_data()
{
    // How the student's degrees differ from the expected ones: "=" as expected, a digit
    // for a degree at that place, "+" one more answer than notes, "-" the last one missing.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("extra");

    QTest::newRow("every degree right") << "=" << true << 0 << 0;
    QTest::newRow("first box empty") << "0" << false << 1 << 0;
    QTest::newRow("first degree wrong") << "w" << false << 1 << 0;
    QTest::newRow("one more than the notes") << "+" << false << 0 << 1;
    QTest::newRow("last one missing") << "-" << false << 1 << 0;
    QTest::newRow("degree 8 is no degree") << "8" << false << 1 << 0;
}

// A melody answer is right only when every note has its degree and no more are given; the
// counts are the notes, those right, and those wrong with the extra ones.
void TstZScaDegDrill::melodyAnswers()
{
    QFETCH(QString, change);
    QFETCH(bool, right);
    QFETCH(int, wrong);
    QFETCH(int, extra);

    TScaDegDrillFixture f;
    setLevel(f.level, QStringLiteral("2"), QStringLiteral("12345"), QStringLiteral("N"), QStringLiteral("1:0#"), 2);
    for (unsigned seed = 1; seed <= 10; ++seed) {
        QCOMPARE(f.generate(seed), QString());
        TZScaDegDrill &d = f.drill;
        const int n = int(d.expectedDegrees.size());
        QVERIFY(n > 1);
        d.answerDegrees = d.expectedDegrees;
        if (change == u"0" || change == u"8")
            d.answerDegrees[0] = change.toInt();
        else if (change == u"w")
            d.answerDegrees[0] = d.expectedDegrees.at(0) % 5 + 1;
        else if (change == u"+")
            d.answerDegrees.append(1);
        else if (change == u"-")
            d.answerDegrees.removeLast();
        d.checkAnswer();
        QCOMPARE(d.correct, right);
        QCOMPARE(d.feedbackText, QString());
        QCOMPARE(d.complexExpected, n);
        QCOMPARE(d.complexCorrect, n - wrong);
        QCOMPARE(d.complexIncorrect, wrong + extra);
    }
}

QTEST_MAIN(TstZScaDegDrill)
#include "tst_z_scadeg_drill.moc"
