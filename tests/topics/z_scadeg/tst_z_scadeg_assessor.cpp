#include "core/json/json_value.h"
#include "core/task_result.h"
#include "notation/io/notation_score_json.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_parts.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_user_answer.h"
#include "z_scadeg_drill_fixture.h"

#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

// Stored scale-degree questions, made by the drill and read back from JSON, marked by the
// assessor: chosen degrees with their message and moved note, melody answers typed into
// the boxes under the notes with their marked labels, counts and moved notes, the drill's
// and the assessor's verdicts on the same answers, and stored data or answers it cannot
// mark.

namespace {

// The drill's question for a level of one type in one key, and its assessor as stored:
// written to JSON and read back into a fresh one.
struct TStoredQuestion
{
    TStoredQuestion(const QString &questions, const QString &degrees, const QString &terminology, const QString &key,
                    unsigned seed, const QString &clefs = QStringLiteral("T"))
    {
        setLevel(fixture.level, questions, degrees, terminology, key, 2);
        setClefs(fixture.level.clefs, clefs);
        error = fixture.generate(seed);
        if (!error.isEmpty())
            return;
        fixture.fill();
        json = qobjectToJson(fixture.assessor.get(), jsonExcludedNames()).toObject();
        if (json.isEmpty() || !qobjectFromJson(json, &assessor))
            error = QStringLiteral("the assessor did not come back from JSON");
    }

    // The answer notation a client returns: the question's notation, through JSON, with
    // the texts in its boxes.
    QSharedPointer<TNotationScore> typedAnswer(const QStringList &texts) const
    {
        QSharedPointer<TNotationScore> answer = scoreFromJson(scoreToJson(fixture.question.notation));
        if (!answer)
            return answer;
        const QList<TNotationBarWidget *> boxes = answer->CurrentRowWidgets();
        for (qsizetype i = 0; i < boxes.size() && i < texts.size(); ++i)
            boxes.at(i)->TextSet(texts.at(i));
        return answer;
    }

    TScaDegDrillFixture fixture;
    QJsonObject json;
    TZScaDegAssessor assessor;
    QString error;
};

// The sounding notes of a score's parts, as "C5,E5".
QString scoreNotes(const TNotationScore &score)
{
    TMidiPlayParts parts;
    score.SMFBuild(parts, -1, true);
    return parts.isEmpty() ? QString() : parts.first().notes().pitches().toString();
}

} // namespace

class TstZScaDegAssessor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void chosenDegree_data();
    void chosenDegree();
    void typedDegrees_data();
    void typedDegrees();
    void drillAndAssessorAgree_data();
    void drillAndAssessorAgree();
    void cannotMark_data();
    void cannotMark();

private:
    TPackagedTimeSignatures mSupplied;
};

void TstZScaDegAssessor::initTestCase()
{
    const QString error = loadMelodyMaterial(mSupplied);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstZScaDegAssessor::chosenDegree_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("terminology");
    QTest::addColumn<QString>("clefs");
    // The chosen choice's place after the correct one's; 0 right.
    QTest::addColumn<int>("shift");

    QTest::newRow("right, C major") << "1:0#" << "T" << "T" << 0;
    QTest::newRow("wrong, G major") << "1:1#" << "T" << "T" << 1;
    QTest::newRow("wrong, E flat major, bass") << "1:3b" << "N" << "B" << 3;
    QTest::newRow("wrong, F sharp minor, alto") << "2:3#" << "T" << "A" << 5;
    QTest::newRow("right, solfege, D minor") << "2:1b" << "S" << "T" << 0;
    QTest::newRow("wrong, solfege, B flat major") << "1:2b" << "S" << "N" << 2;
}

// A stored note question marked by the chosen choice: the message the drill stored, and
// for a wrong choice its caption, the note moved to the chosen degree next to the asked
// one, and the sound of both.
void TstZScaDegAssessor::chosenDegree()
{
    QFETCH(QString, key);
    QFETCH(QString, terminology);
    QFETCH(QString, clefs);
    QFETCH(int, shift);

    for (unsigned seed = 1; seed <= 12; ++seed) {
        TStoredQuestion stored(QStringLiteral("1"), QStringLiteral("1234567"), terminology, key, seed, clefs);
        QVERIFY2(stored.error.isEmpty(), qPrintable(stored.error));
        const TZScaDegDrill &d = stored.fixture.drill;
        TZScaDegAssessor &assessor = stored.assessor;
        QCOMPARE(assessor.questionType(), 0);
        QCOMPARE(assessor.values(), stored.fixture.assessor->values());
        QCOMPARE(assessor.choice(), stored.fixture.assessor->choice());
        QCOMPARE(assessor.correctMessage(), stored.fixture.assessor->correctMessage());
        QVERIFY(assessor.choices());
        QCOMPARE(assessor.choices()->list.size(), 7);

        TDrill::UserAnswer answer;
        answer.choice = (assessor.choice() + shift) % 7;
        TDrill::Feedback feedback;
        TTaskResult result;
        QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
        QVERIFY(result.isOk());
        QCOMPARE(feedback.correct, shift == 0);
        QCOMPARE(feedback.message, assessor.correctMessage());
        QCOMPARE(feedback.questionNotation, assessor.notation());
        QVERIFY(feedback.questionSMF);
        const QString asked = soundingNotes(d.notes);
        QCOMPARE(scoreNotes(*feedback.questionNotation), asked);
        if (shift == 0) {
            QVERIFY(feedback.answerCaption.isEmpty());
            QVERIFY(!feedback.answerNotation);
            continue;
        }
        const int expected = d.expectedDegrees.constFirst();
        const int chosen = assessor.values().at(answer.choice);
        QCOMPARE(feedback.answerCaption, QStringLiteral("You chose %1.").arg(d.degreeText(chosen)));
        QVERIFY(feedback.answerNotation && feedback.answerNotation != assessor.notation());
        const TPitch moved = d.key.degreePitchNear(d.notes.constFirst().pitch(), TScaDeg(expected), TScaDeg(chosen));
        QCOMPARE(moved.noteName, d.key.degreeNoteName(chosen));
        QCOMPARE(scoreNotes(*feedback.answerNotation), moved.toString());
        QVERIFY(feedback.answerSMF);
        // The stored question is left as it was.
        QCOMPARE(scoreNotes(*assessor.notation()), asked);
    }
}

void TstZScaDegAssessor::typedDegrees_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("terminology");
    // What goes into the boxes: "=" the correct entries, a place and a degree ("0:5") a
    // wrong degree there, a place and "?" a text that names no degree, a place and "" an
    // empty box.
    QTest::addColumn<QStringList>("changes");

    QTest::newRow("all right, digits") << "1:1#" << "N" << QStringList{};
    QTest::newRow("all right, solfege") << "2:0#" << "S" << QStringList{};
    QTest::newRow("first wrong") << "1:2b" << "T" << QStringList{"0:?"};
    QTest::newRow("first and last wrong, minor") << "2:2#" << "N" << QStringList{"0:7", "-1:1"};
    QTest::newRow("an empty box") << "1:0#" << "T" << QStringList{"1:"};
    QTest::newRow("solfege, a wrong syllable") << "1:3b" << "S" << QStringList{"1:6"};
    QTest::newRow("solfege, a digit") << "2:1b" << "S" << QStringList{"0:#1"};
}

// A stored melody question marked by the texts in the boxes: each label of the answer
// notation shows the student's text, a wrong one is marked and its note moved to the
// degree given (none for a text that names no degree); with no wrong box there is no
// answer notation.
void TstZScaDegAssessor::typedDegrees()
{
    QFETCH(QString, key);
    QFETCH(QString, terminology);
    QFETCH(QStringList, changes);

    for (unsigned seed = 1; seed <= 8; ++seed) {
        TStoredQuestion stored(QStringLiteral("2"), QStringLiteral("12345"), terminology, key, seed);
        QVERIFY2(stored.error.isEmpty(), qPrintable(stored.error));
        const TZScaDegDrill &d = stored.fixture.drill;
        TZScaDegAssessor &assessor = stored.assessor;
        QCOMPARE(assessor.values(), d.expectedDegrees);
        QCOMPARE(assessor.degreeTexts(), stored.fixture.assessor->degreeTexts());
        const QStringList entries = assessor.degreeTexts();
        const int n = int(d.expectedDegrees.size());

        QStringList typed;
        for (const int degree : d.expectedDegrees)
            typed.append(entries.at(degree));
        // The degree each box names, -1 none.
        QList<int> given = d.expectedDegrees;
        for (const QString &change : changes) {
            const int colon = int(change.indexOf(u':'));
            const int place = (change.left(colon).toInt() + n) % n;
            const QString what = change.mid(colon + 1);
            if (what == u"?") {
                typed[place] = QStringLiteral("x");
                given[place] = -1;
            } else if (what.isEmpty()) {
                typed[place].clear();
                given[place] = -1;
            } else if (what.startsWith(u'#')) {
                typed[place] = what.mid(1);
                given[place] = -1;
            } else {
                const int degree = what.toInt() == d.expectedDegrees.at(place) ? what.toInt() % 7 + 1 : what.toInt();
                typed[place] = entries.at(degree);
                given[place] = degree;
            }
        }
        int wrong = 0;
        TMidiPlayList moved = d.notes;
        for (int i = 0; i < n; ++i) {
            if (given.at(i) == d.expectedDegrees.at(i))
                continue;
            ++wrong;
            if (given.at(i) > 0) {
                moved[i].setNoteNameOctave(
                    d.key.degreePitchNear(moved.at(i).pitch(), TScaDeg(d.expectedDegrees.at(i)), TScaDeg(given.at(i)))
                        .noteName,
                    d.key.degreePitchNear(moved.at(i).pitch(), TScaDeg(d.expectedDegrees.at(i)), TScaDeg(given.at(i)))
                        .octave);
            }
        }

        TDrill::UserAnswer answer;
        answer.notation = stored.typedAnswer(typed);
        QVERIFY(answer.notation);
        TDrill::Feedback feedback;
        TTaskResult result;
        QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
        QCOMPARE(feedback.correct, wrong == 0);
        QCOMPARE(feedback.complexExpected, n);
        QCOMPARE(feedback.complexIncorrect, wrong);
        QCOMPARE(feedback.complexCorrect, n - wrong);
        QVERIFY(feedback.questionSMF);
        QCOMPARE(scoreNotes(*feedback.questionNotation), soundingNotes(d.notes));
        if (wrong == 0) {
            QVERIFY(!feedback.answerNotation);
            continue;
        }
        QVERIFY(feedback.answerNotation);
        QVERIFY(feedback.answerSMF);
        QCOMPARE(rowTexts(*feedback.answerNotation), typed);
        const QList<TNotationBarWidget *> labels = feedback.answerNotation->RowWidgets(false, 0);
        for (int i = 0; i < n; ++i)
            QCOMPARE(labels.at(i)->isCorrect, given.at(i) == d.expectedDegrees.at(i));
        QCOMPARE(scoreNotes(*feedback.answerNotation), soundingNotes(moved));
    }
}

void TstZScaDegAssessor::drillAndAssessorAgree_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("terminology");
    QTest::addColumn<QString>("key");

    QTest::newRow("note, technical, major") << "1" << "T" << "1:4#";
    QTest::newRow("note, solfege, minor") << "1" << "S" << "2:4b";
    QTest::newRow("melody, digits, major") << "2" << "N" << "1:1b";
    QTest::newRow("melody, solfege, minor") << "2" << "S" << "2:1#";
}

// The same answers given to the drill and, as stored, to the assessor get the same verdict
// and counts.
void TstZScaDegAssessor::drillAndAssessorAgree()
{
    QFETCH(QString, questions);
    QFETCH(QString, terminology);
    QFETCH(QString, key);

    int right = 0;
    int wrongs = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        TStoredQuestion stored(questions, QStringLiteral("123456"), terminology, key, seed);
        QVERIFY2(stored.error.isEmpty(), qPrintable(stored.error));
        TZScaDegDrill &d = stored.fixture.drill;
        TDrill::UserAnswer answer;
        // An answer of its own from the seed: each degree right or one step off.
        TRandom::seed(1000 + seed);
        d.answerDegrees.clear();
        for (const int degree : std::as_const(d.expectedDegrees))
            d.answerDegrees.append(TRandom::randomInt(3) == 0 ? degree % 6 + 1 : degree);
        if (d.questionType == TZScaDegDrill::NoteQuestion) {
            answer.choice = int(stored.assessor.values().indexOf(d.answerDegrees.constFirst()));
        } else {
            QStringList typed;
            for (const int degree : std::as_const(d.answerDegrees))
                typed.append(stored.assessor.degreeTexts().at(degree));
            answer.notation = stored.typedAnswer(typed);
        }
        d.checkAnswer();
        TDrill::Feedback feedback;
        TTaskResult result;
        QVERIFY2(stored.assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
        QCOMPARE(feedback.correct, d.correct);
        QCOMPARE(feedback.complexExpected, d.complexExpected > 0 ? d.complexExpected : 0);
        QCOMPARE(feedback.complexIncorrect, d.complexIncorrect);
        QCOMPARE(feedback.complexCorrect, d.complexCorrect);
        (d.correct ? right : wrongs) += 1;
    }
    QVERIFY(right > 0 && wrongs > 0);
}

void TstZScaDegAssessor::cannotMark_data()
{
    QTest::addColumn<QString>("questions");
    // What is spoilt: "choices" the stored choices dropped, "values" one value too many,
    // "choice" the user's choice given below, "no notation" the stored score dropped,
    // "labels" a value without label, "answer" the user's notation given below.
    QTest::addColumn<QString>("spoilt");
    QTest::addColumn<int>("userChoice");
    // For "answer": "none", "two parts", "labels" (a label row in place of the boxes),
    // "other" (the boxes of a melody with another number of notes).
    QTest::addColumn<QString>("userNotation");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("errorType");

    const int general = TErrorTypeNS::etGeneralError;
    const int invalidAnswer = TErrorTypeNS::etInvalidUserAnswer;
    QTest::newRow("choices dropped") << "1" << "choices" << 0 << "" << "Invalid assessor data choices" << general;
    QTest::newRow("a value too many") << "1" << "values" << 0 << "" << "Invalid assessor data choices" << general;
    QTest::newRow("no choice") << "1" << "choice" << -1 << "" << "Invalid user answer choices" << invalidAnswer;
    QTest::newRow("choice past the end") << "1" << "choice" << 5 << "" << "Invalid user answer choices"
                                         << invalidAnswer;
    QTest::newRow("note question without score") << "1" << "no notation" << 0 << "" << "Invalid answer data"
                                                 << general;
    QTest::newRow("melody without score") << "2" << "no notation" << 0 << "" << "Invalid answer data" << general;
    QTest::newRow("a degree without label") << "2" << "labels" << 0 << "" << "Invalid assessor data notate"
                                            << general;
    QTest::newRow("no answer notation") << "2" << "answer" << 0 << "none" << "Invalid user answer notate"
                                        << invalidAnswer;
    QTest::newRow("two parts") << "2" << "answer" << 0 << "two parts" << "Invalid user answer notate"
                               << invalidAnswer;
    QTest::newRow("labels instead of boxes") << "2" << "answer" << 0 << "labels" << "Invalid user answer notate"
                                             << invalidAnswer;
    QTest::newRow("another melody's boxes") << "2" << "answer" << 0 << "other" << "Invalid user answer notate"
                                            << invalidAnswer;
}

// Stored data or answers that cannot be marked give the error and its type, and no verdict.
void TstZScaDegAssessor::cannotMark()
{
    QFETCH(QString, questions);
    QFETCH(QString, spoilt);
    QFETCH(int, userChoice);
    QFETCH(QString, userNotation);
    QFETCH(QString, error);
    QFETCH(int, errorType);

    TStoredQuestion stored(questions, QStringLiteral("12345"), QStringLiteral("N"), QStringLiteral("1:0#"), 4);
    QVERIFY2(stored.error.isEmpty(), qPrintable(stored.error));
    TZScaDegAssessor &assessor = stored.assessor;
    TDrill::UserAnswer answer;
    answer.choice = userChoice;
    QStringList typed;
    for (const int degree : stored.fixture.drill.expectedDegrees)
        typed.append(QString::number(degree));
    answer.notation = stored.typedAnswer(typed);
    if (spoilt == u"choices") {
        assessor.setChoices({});
    } else if (spoilt == u"values") {
        assessor.setValues(assessor.values() << 6);
    } else if (spoilt == u"no notation") {
        assessor.setNotation({});
    } else if (spoilt == u"labels") {
        assessor.setValues(assessor.values() << 1);
    } else if (userNotation == u"none") {
        answer.notation.reset();
    } else if (userNotation == u"two parts") {
        answer.notation->PartAdd(-1);
    } else if (userNotation == u"labels") {
        answer.notation = QSharedPointer<TNotationScore>(assessor.notation()->Clone(false, false, true));
    } else if (userNotation == u"other") {
        for (unsigned seed = 5; seed < 50 && answer.notation->CurrentRowWidgets().size() == typed.size(); ++seed) {
            const TStoredQuestion other(questions, QStringLiteral("12345"), QStringLiteral("N"),
                                        QStringLiteral("1:0#"), seed);
            answer.notation = other.typedAnswer(typed);
        }
        QVERIFY(answer.notation->CurrentRowWidgets().size() != typed.size());
    }

    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor.assessAnswer(answer, feedback, result));
    QCOMPARE(result.message(), error);
    QCOMPARE(int(result.errorType()), errorType);
    QVERIFY(!feedback.correct);
}

QTEST_MAIN(TstZScaDegAssessor)
#include "tst_z_scadeg_assessor.moc"
