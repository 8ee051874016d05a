#include "core/json/json_value.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_sca/z_sca_assessor.h"
#include "topics/z_sca/z_sca_drill.h"
#include "z_sca_level_text.h"
#include "z_sca_test_scales.h"

#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

#include <memory>

namespace {

// A one-part, one-measure score of the notes in the clef, with the signature when given.
QSharedPointer<TNotationScore> scoreOf(const QString &notes, int accidentals = 0, bool sharps = true, int parts = 1,
                                       int measures = 1)
{
    auto score = QSharedPointer<TNotationScore>::create();
    score->timeSigDraw = false;
    for (int p = 0; p < parts; ++p) {
        TNotationPart *part = score->PartAdd(-1);
        part->ClefSet(TClefTypeNS::ctTreble);
        part->MeasureAdd(-1);
        if (accidentals > 0)
            part->KeySigApply(TKeySignature(accidentals, sharps), -1);
        part->PlayNotesLoad(notesOfText(notes), nullptr, 0, TNotationStemDirectionNS::StemEither, true);
        for (int m = 1; m < measures; ++m)
            part->MeasureAdd(-1);
    }
    score->Relayout();
    return score;
}

QString scoreNotes(const QSharedPointer<TNotationScore> &score)
{
    if (!score || score->PartCount() < 1)
        return QStringLiteral("<none>");
    TMidiPlayList notes;
    score->Part(0)->PlayNotesGet(notes, 0);
    return spelledNotes(notes);
}

// A stored question of a scale topic.
struct Stored
{
    int type = 0;
    int scaleNum = 1;
    int direction = 0;
    QString notes;
    int accidentals = 0;
    bool sharps = true;
    bool showKeySig = false;
    QList<int> offered; // identify only
    int correct = -1;
};

// The question as JSON, read back into an assessor made by its type name.
std::unique_ptr<TZScaAssessor> roundTripped(const TZScaAssessor &assessor)
{
    const QJsonObject json = qobjectToJson(&assessor, jsonExcludedNames()).toObject();
    const QMetaType type = QMetaType::fromName("TZScaAssessor");
    if (!type.isValid())
        return nullptr;
    std::unique_ptr<TZScaAssessor> made(static_cast<TZScaAssessor *>(type.create()));
    if (!qobjectFromJson(json, made.get()))
        return nullptr;
    return made;
}

std::unique_ptr<TZScaAssessor> storedAssessor(const Stored &stored)
{
    TZScaAssessor assessor;
    assessor.setTopicNum(112);
    assessor.setQuestionType(stored.type);
    assessor.setQuestionValue(stored.scaleNum);
    assessor.setQuestionDirection(stored.direction);
    assessor.setQuestionShowKeySig(stored.showKeySig);
    assessor.setNotation(scoreOf(stored.notes, stored.showKeySig ? stored.accidentals : 0, stored.sharps));
    if (stored.type == 2) {
        auto choices = QSharedPointer<TDrill::Choices>::create();
        for (const int num : stored.offered) {
            const auto scale = TScaleData::instance()->findScale(num);
            choices->list.append(TDrill::Choice(scale ? scale->displayName() : QStringLiteral("Gone")));
        }
        assessor.setChoices(choices);
        assessor.setValues(stored.offered);
        assessor.setChoice(stored.correct);
    }
    return roundTripped(assessor);
}

} // namespace

Q_DECLARE_METATYPE(Stored)

class TstZScaAssessor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void roundTrip();
    void storedAnswer_data();
    void storedAnswer();
    void invalid_data();
    void invalid();
    void drillAgrees_data();
    void drillAgrees();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("dev-sca-assessor")};
};

void TstZScaAssessor::initTestCase()
{
    QString problem;
    QVERIFY2(loadPackagedScales(mDatabases, &problem), qPrintable(problem));
}

// Every property of the scale assessor survives its stored JSON form, the optional solfege
// options included.
void TstZScaAssessor::roundTrip()
{
    TZScaAssessor assessor;
    assessor.setQuestionType(1);
    assessor.setQuestionValue(4);
    assessor.setQuestionDirection(2);
    assessor.setQuestionShowKeySig(true);
    TSolfegeOptions solfege;
    solfege.doStyle = TSolfegeEnumNS::fixedDo;
    solfege.doNoteName = TNoteNameNS::nnD;
    solfege.octaveBase = 4;
    solfege.ascending = true;
    assessor.setSolfege(solfege);
    assessor.setNotation(scoreOf(QStringLiteral("A5 B5 C6")));
    const QJsonObject json = qobjectToJson(&assessor, jsonExcludedNames()).toObject();
    for (const char *name : {"questionDirection", "questionShowKeySig", "solfege"})
        QVERIFY2(json.contains(QLatin1String(name)), name);
    const std::unique_ptr<TZScaAssessor> restored = roundTripped(assessor);
    QVERIFY(restored);
    QCOMPARE(restored->questionType(), 1);
    QCOMPARE(restored->questionValue(), 4);
    QCOMPARE(restored->questionDirection(), 2);
    QCOMPARE(restored->questionShowKeySig(), true);
    QCOMPARE(restored->solfege(), std::optional<TSolfegeOptions>(solfege));
    QCOMPARE(scoreNotes(restored->notation()), QStringLiteral("A5 B5 C6"));
    // The score is compared by its notes above: a score read back writes its palette too.
    const QJsonObject again = qobjectToJson(restored.get(), jsonExcludedNames()).toObject();
    for (auto it = json.constBegin(); it != json.constEnd(); ++it) {
        if (it.key() != QLatin1String("notation"))
            QVERIFY2(again.value(it.key()) == it.value(), qPrintable(it.key()));
    }
    QCOMPARE(again.keys(), json.keys());

    TZScaAssessor without;
    const std::unique_ptr<TZScaAssessor> restoredWithout = roundTripped(without);
    QVERIFY(restoredWithout);
    QVERIFY(!restoredWithout->solfege().has_value());
}

void TstZScaAssessor::storedAnswer_data()
{
    QTest::addColumn<Stored>("stored");
    QTest::addColumn<QString>("entered"); // notes, or a choice index
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QString>("questionCaption");
    QTest::addColumn<QString>("answerCaption");
    QTest::addColumn<QString>("answerNotes"); // "<none>" without an answer score
    QTest::addColumn<QList<int>>("counts");  // expected, correct, incorrect

    Stored major;
    major.notes = QStringLiteral("D5 E5 F#5 G5 A5 B5 C#6 D6");
    major.accidentals = 2;
    major.showKeySig = true;
    const QString majorCaption = QStringLiteral("D Major");
    QTest::newRow("click in, right") << major << major.notes << true << majorCaption << "" << "<none>"
                                     << QList<int>{7, 7, 0};
    QTest::newRow("click in, two wrong") << major << "D5 E5 F5 G5 A5 B5 C6 D6" << false << majorCaption << ""
                                         << "D5 E5 F5 G5 A5 B5 C6 D6" << QList<int>{7, 5, 2};
    QTest::newRow("click in, spelled otherwise")
        << major << "D5 E5 Gb5 G5 A5 B5 C#6 D6" << false << majorCaption
        << "Your answer would sound correct, but the notes on the staff weren't correct."
        << "D5 E5 Gb5 G5 A5 B5 C#6 D6" << QList<int>{7, 6, 1};
    QTest::newRow("click in, extra") << major << major.notes + " E6" << false << majorCaption << ""
                                     << major.notes + " E6" << QList<int>{7, 7, 1};
    Stored fix = major;
    fix.type = 1;
    fix.showKeySig = false;
    QTest::newRow("fix, right: every note counts") << fix << major.notes << true << majorCaption << "" << "<none>"
                                                   << QList<int>{8, 8, 0};
    QTest::newRow("fix, one left wrong") << fix << "D5 E5 F#5 G#5 A5 B5 C#6 D6" << false << majorCaption << ""
                                         << "D5 E5 F#5 G#5 A5 B5 C#6 D6" << QList<int>{8, 7, 1};
    Stored whole;
    whole.scaleNum = 14;
    whole.notes = QStringLiteral("C5 D5 E5 F#5 G#5 A#5 C6");
    QTest::newRow("whole tone, enharmonic entry") << whole << "C5 D5 E5 Gb5 Ab5 Bb5 C6" << true << "C Whole tone"
                                                  << "" << "<none>" << QList<int>{6, 6, 0};

    Stored identify;
    identify.type = 2;
    identify.notes = QStringLiteral("C5 D5 E5 F5 G5 A5 B5 C6");
    identify.offered = {4, 1, 2};
    identify.correct = 1;
    identify.showKeySig = true;
    QTest::newRow("identify, right") << identify << "1" << true << "C Major" << "" << "<none>" << QList<int>{0, 0, 0};
    QTest::newRow("identify, harmonic minor chosen")
        << identify << "0" << false << "C Major" << "C Harmonic minor" << "C5 D5 Eb5 F5 G5 Ab5 B5 C6"
        << QList<int>{0, 0, 0};
    Stored down = identify;
    down.direction = 1;
    down.notes = QStringLiteral("C6 B5 A5 G5 F5 E5 D5 C5");
    QTest::newRow("identify descending, natural minor chosen")
        << down << "2" << false << "C Major" << "C Natural minor" << "C6 Bb5 Ab5 G5 F5 Eb5 D5 C5"
        << QList<int>{0, 0, 0};
}

// Stored questions read back from JSON and marked, with what the result shows.
void TstZScaAssessor::storedAnswer()
{
    QFETCH(Stored, stored);
    QFETCH(QString, entered);
    QFETCH(bool, correct);
    QFETCH(QString, questionCaption);
    QFETCH(QString, answerCaption);
    QFETCH(QString, answerNotes);
    QFETCH(QList<int>, counts);
    const std::unique_ptr<TZScaAssessor> assessor = storedAssessor(stored);
    QVERIFY(assessor);
    TDrill::UserAnswer answer;
    if (stored.type == 2)
        answer.choice = entered.toInt();
    else
        answer.notation = scoreOf(entered);
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor->assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.correct, correct);
    QCOMPARE(feedback.questionCaption, questionCaption);
    QCOMPARE(feedback.answerCaption, answerCaption);
    QCOMPARE(scoreNotes(feedback.questionNotation), stored.notes);
    QCOMPARE(feedback.questionNotation->mouseMode, int(TNotationMouseModeNS::SelectToPlay));
    QCOMPARE(scoreNotes(feedback.answerNotation), answerNotes);
    if (feedback.answerNotation)
        QCOMPARE(feedback.answerNotation->mouseMode, int(TNotationMouseModeNS::SelectToPlay));
    QCOMPARE((QList<int>{feedback.complexExpected, feedback.complexCorrect, feedback.complexIncorrect}), counts);
    QVERIFY(feedback.questionSMF);
    QCOMPARE(bool(feedback.answerSMF), !correct);
    if (stored.type == 2 && !correct && stored.showKeySig)
        QCOMPARE(feedback.answerNotation->Part(0)->KeySigGet(), TKeySignature(3, false));
}

void TstZScaAssessor::invalid_data()
{
    QTest::addColumn<Stored>("stored");
    QTest::addColumn<QString>("entered"); // notes, a choice index; "parts" or "measures" for two of them
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("errorType");

    Stored notate;
    notate.notes = QStringLiteral("C5 D5 E5 F5 G5 A5 B5 C6");
    Stored identify = notate;
    identify.type = 2;
    identify.offered = {1, 2};
    identify.correct = 0;
    const int invalidAnswer = TErrorTypeNS::etInvalidUserAnswer;
    const int general = TErrorTypeNS::etGeneralError;
    QTest::newRow("no choice") << identify << "-1" << "Invalid user answer" << invalidAnswer;
    QTest::newRow("choice past the last") << identify << "2" << "Invalid user answer" << invalidAnswer;
    QTest::newRow("two parts") << notate << "parts" << "Invalid user answer notation" << invalidAnswer;
    QTest::newRow("two measures") << notate << "measures" << "Invalid user answer notation" << invalidAnswer;
    QTest::newRow("no notation") << notate << "" << "Invalid user answer notation" << invalidAnswer;
    Stored missing = notate;
    missing.scaleNum = 9999;
    QTest::newRow("asked scale missing") << missing << "C5" << "Invalid answer data" << general;
    Stored chosenMissing = identify;
    chosenMissing.offered = {1, 9999};
    QTest::newRow("chosen scale missing") << chosenMissing << "1" << "Invalid answer data" << general;
}

void TstZScaAssessor::invalid()
{
    QFETCH(Stored, stored);
    QFETCH(QString, entered);
    QFETCH(QString, error);
    QFETCH(int, errorType);
    const std::unique_ptr<TZScaAssessor> assessor = storedAssessor(stored);
    QVERIFY(assessor);
    TDrill::UserAnswer answer;
    if (stored.type == 2)
        answer.choice = entered.toInt();
    else if (entered == QLatin1String("parts"))
        answer.notation = scoreOf(stored.notes, 0, true, 2);
    else if (entered == QLatin1String("measures"))
        answer.notation = scoreOf(stored.notes, 0, true, 1, 2);
    else if (!entered.isEmpty())
        answer.notation = scoreOf(entered);
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY(!assessor->assessAnswer(answer, feedback, result));
    QCOMPARE(result.message(), error);
    QCOMPARE(int(result.errorType()), errorType);
}

void TstZScaAssessor::drillAgrees_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<bool>("ladder");
    QTest::newRow("click in") << "1" << false;
    QTest::newRow("fix") << "2" << false;
    QTest::newRow("identify") << "3" << false;
    QTest::newRow("all, with the solfege ladder") << "123" << true;
}

// Questions the drill made, stored as JSON and marked by an assessor read back from it, get
// the drill's verdict on right and wrong answers; the ladder's options come along.
void TstZScaAssessor::drillAgrees()
{
    QFETCH(QString, questions);
    QFETCH(bool, ladder);
    TZScaLevel level;
    setQuestions(level, questions);
    setDirections(level.scales, QStringLiteral("UDB"));
    setScaleNums(level.scales, QStringLiteral("1,2,3,4,5,12,13"));
    setKeySigs(level.keySigs, QStringLiteral("0,1,-1,3,-4"));
    setClefs(level.clefs, QStringLiteral("TB"));
    level.controllers.controllers[TLevelControllers::SolfegeLadder] = ladder;
    TZScaDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    for (int seed = 1; seed <= 40; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        TDrill::Question question;
        TZScaAssessor filled;
        QVERIFY(drill.fillQuestion(question, &filled));
        const std::unique_ptr<TZScaAssessor> assessor = roundTripped(filled);
        QVERIFY(assessor);
        QCOMPARE(assessor->solfege().has_value(), ladder);
        for (const bool right : {true, false}) {
            TDrill::UserAnswer answer;
            if (drill.questionType == TZScaDrill::IdentifyQuestion) {
                drill.answerIndex = right ? drill.correctIndex : (drill.correctIndex + 1) % int(drill.choiceScales.size());
                answer.choice = drill.answerIndex;
            } else {
                // A notation question has no wrong list: its wrong answer is the right one
                // without its last note.
                const bool notate = drill.questionType == TZScaDrill::NotateQuestion;
                TMidiPlayList entered = right || notate ? drill.correctList : drill.wrongList;
                if (!right && notate)
                    entered.removeLast();
                drill.answerList = entered;
                answer.notation = QSharedPointer<TNotationScore>(question.notation->Clone(false, false, true));
                TNotationMeasure *measure = answer.notation->Part(0)->MeasureAt(0);
                measure->VoicesClear();
                measure->VoicePlayNotesLoad(entered, 0, TNotationStemDirectionNS::StemEither);
            }
            const bool drillRight = drill.isAnswerCorrect().isEmpty();
            TDrill::Feedback feedback;
            TTaskResult result;
            QVERIFY2(assessor->assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
            QCOMPARE(feedback.correct, drillRight);
            // A fix question with nothing planted is right as it stands.
            if (drill.questionType != TZScaDrill::FixQuestion || !drill.wrongNoteIndexes.isEmpty())
                QCOMPARE(drillRight, right);
            if (ladder && feedback.questionNotation)
                QCOMPARE(feedback.questionNotation->Part(0)->solfegeOptions, *assessor->solfege());
        }
    }
}

QTEST_MAIN(TstZScaAssessor)
#include "tst_z_sca_assessor.moc"
