/*
 * Generates cadence drill questions from fixed random seeds and checks what the drill offers,
 * asks, marks and shows. The cadence examples are loaded once for the whole run, while every test
 * function and data row gets a new level and a new drill. A test first writes its settings into
 * that level, then generates, and only then reads the drill's public fields or sets the user's
 * choices. Marking and result page tests go on from the generated question, so they depend on the
 * state that generation leaves in the drill.
 */
#include "z_cad_fixture.h"

#include "core/random/random.h"
#include "forms/results/result_form.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/widget/notation_widget.h"
#include "packaged_test_database.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/z_cad/z_cad_assessor.h"
#include "topics/z_cad/z_cad_drill.h"

#include <QtCore/QSet>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

#include <memory>

namespace {

// Seeds 1 to 60 are tried. The number has to be large enough for each cadence, mode and naming
// that a level allows to turn up at least once, since the tests compare what was seen with the
// full expected set.
constexpr unsigned Seeds = 60;

using Play = std::array<bool, 3>;

QStringList textsOf(const TIntTextList &list)
{
    return list.texts();
}

} // namespace

// Qt Test pairs each slot ending in _data with the slot of the same name without it, and runs that
// one once per row of the table.
class TstZCadDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void questions_data();
    void questions();
    void bothNamingsAlternate();
    void nothingToAsk_data();
    void nothingToAsk();
    void fillQuestion();
    void marking_data();
    void marking();
    void unselected();
    void resultPage_data();
    void resultPage();

private:
    // Generates until the question's kind is kind; false when 200 seeds never gave it.
    bool questionOfKind(int kind);

    TPackagedTestDatabase mDatabases{QStringLiteral("cad-drill")};
    // The drill is handed a raw pointer to this level, so the level must live as long as the drill
    // generates from it. Tests change it in place through setLevel and need not hand it over
    // again.
    std::unique_ptr<TZCadLevel> mLevel;
    std::unique_ptr<TZCadDrill> mDrill;
};

void TstZCadDrill::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QString error = loadCadences(mDatabases.open());
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// Qt Test calls this before each test function and again before each data row, so no choice or
// question of an earlier row is left in the drill.
void TstZCadDrill::init()
{
    mLevel = std::make_unique<TZCadLevel>();
    mDrill = std::make_unique<TZCadDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(mLevel.get(), {});
}

// Tries seeds 1 to 199 and stops at the first match, leaving the drill with that question for the
// caller to use. A generation error ends the search at once, so false can also mean that the level
// has nothing to ask.
bool TstZCadDrill::questionOfKind(int kind)
{
    for (unsigned seed = 1; seed < 200; ++seed) {
        TRandom::seed(seed);
        if (!mDrill->generateQuestion().isEmpty())
            return false;
        if (mDrill->questionKind == kind)
            return true;
    }
    return false;
}

void TstZCadDrill::questions_data()
{
    QTest::addColumn<QList<int>>("names");
    QTest::addColumn<QList<int>>("numbers");
    // Selects the set of names: 0 gives the UK ones, 1 the US ones, whose five-name list puts Half
    // at 3 and Deceptive at 4.
    QTest::addColumn<int>("terminology");
    // "M" stands for major and "m" for minor. The count of letters is also the count of modes that
    // must be seen over the seeds.
    QTest::addColumn<QString>("keys");
    // Indexed by question kind: 0 is one cadence without melody, 1 one cadence with melody, 2 two
    // cadences with melody.
    QTest::addColumn<Play>("play");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    // Must be in ascending order, because the cadences seen are sorted before the comparison.
    QTest::addColumn<QList<int>>("asked");

    QTest::newRow("UK names alone") << QList<int>{2, 3} << QList<int>() << 0 << "M" << Play{true, false, false}
                                    << QStringList{"Imperfect", "Interrupted"} << QStringList() << QList<int>{2, 3};
    // The names are given as 3, 2 to show that the choices follow index order and not the level's
    // order. The second list gains Perfect and Plagal, which the level does not hold.
    QTest::newRow("two cadences end perfect or plagal")
        << QList<int>{3, 2} << QList<int>() << 0 << "Mm" << Play{false, false, true}
        << QStringList{"Imperfect", "Interrupted"} << QStringList{"Perfect", "Plagal", "Imperfect", "Interrupted"}
        << QList<int>{2, 3};
    QTest::newRow("US names at the end of a melody")
        << QList<int>{4, 3} << QList<int>() << 1 << "m" << Play{false, true, false}
        << QStringList{"Half", "Deceptive"} << QStringList() << QList<int>{3, 4};
    // Index 7 is still offered, as "IV6 - V", but in major it is never the right answer, so only 0
    // and 5 are asked.
    QTest::newRow("chord numbers in major never the minor-only one")
        << QList<int>() << QList<int>{0, 5, 7} << 0 << "M" << Play{true, false, false}
        << QStringList{"V - I", "IV - V", "IV6 - V"} << QStringList() << QList<int>{0, 5};
    QTest::newRow("chord numbers in minor") << QList<int>() << QList<int>{0, 7} << 2 << "m" << Play{true, false, false}
                                            << QStringList{"V - i", "iv6 - V"} << QStringList() << QList<int>{0, 7};
    // With 7 ruled out as an answer in major, 2 is the one first cadence left to ask, though both
    // are offered.
    QTest::newRow("chord numbers, two cadences in major")
        << QList<int>() << QList<int>{7, 2} << 0 << "M" << Play{false, false, true} << QStringList{"V - vi", "IV6 - V"}
        << QStringList{"V - I", "IV - I", "V - vi", "IV6 - V"} << QList<int>{2};
}

// Every question is of an allowed kind, in a key of the level's mode with up to three
// accidentals, offers the level's cadences in index order (a final cadence also perfect
// and plagal), has its right answer among them, and over the seeds asks each cadence the
// level may ask and no other.
void TstZCadDrill::questions()
{
    QFETCH(QList<int>, names);
    QFETCH(QList<int>, numbers);
    QFETCH(int, terminology);
    QFETCH(QString, keys);
    QFETCH(Play, play);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QList<int>, asked);
    // The search is case-sensitive, so "m" switches on minor alone.
    setLevel(*mLevel, keys.contains(u'M'), keys.contains(u'm'), names, numbers, terminology, play);

    QSet<int> seen;
    QSet<bool> modes;
    for (unsigned seed = 1; seed <= Seeds; ++seed) {
        TRandom::seed(seed);
        // An empty string means that a question was made; anything else is the error text.
        QCOMPARE(mDrill->generateQuestion(), QString());
        const TZCadDrill &d = *mDrill;
        QVERIFY(play[size_t(d.questionKind)]);
        const bool major = !d.questionKey.isMinor();
        modes.insert(major);
        QVERIFY(major ? mLevel->major : mLevel->minor);
        QVERIFY(d.questionKey.keySignature.accidentals <= 3);
        QCOMPARE(d.filter.useMajor, major);
        QCOMPARE(d.filter.useMelody, d.questionKind != 0);
        QVERIFY(!d.questionFileName.isEmpty());
        QVERIFY(d.questionSMF.eventCount() > 0);
        QCOMPARE(d.questionSMF.timeSig(), 8);
        QCOMPARE(textsOf(d.choices1), first);
        // correctChoice1 is a position in the list and cadence1 a cadence index, and the two
        // differ when the level leaves names out. With names 2 and 3, cadence 3 stands at position
        // 1.
        QCOMPARE(d.choices1.at(d.correctChoice1).value, d.cadence1);
        seen.insert(d.cadence1);
        if (d.questionKind == 2) {
            QCOMPARE(d.choices2.size(), second.size());
            // The final cadence is perfect or plagal even when the list also offers others, which
            // are there as wrong choices.
            QVERIFY(d.cadence2 == 0 || d.cadence2 == 1);
            QCOMPARE(d.choices2.at(d.correctChoice2).value, d.cadence2);
            QCOMPARE(d.instructions, QStringLiteral("Identify both cadences."));
        } else {
            // -1 stands for no second cadence.
            QCOMPARE(d.cadence2, -1);
            QVERIFY(d.choices2.isEmpty());
            QCOMPARE(d.instructions, QStringLiteral("Identify the cadence."));
        }
    }
    // A QSet has no fixed order, so the values are sorted to compare them with the expected list.
    QList<int> seenSorted(seen.begin(), seen.end());
    std::sort(seenSorted.begin(), seenSorted.end());
    QCOMPARE(seenSorted, asked);
    QCOMPARE(modes.size(), keys.size());
}

// A level with both namings asks by name and by chord numbers.
void TstZCadDrill::bothNamingsAlternate()
{
    setLevel(*mLevel, true, false, {0, 1}, {0, 1}, 0, {true, false, false});
    QSet<bool> namings;
    for (unsigned seed = 1; seed <= Seeds; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
        namings.insert(mDrill->filter.useNames);
        QCOMPARE(textsOf(mDrill->choices1),
                 mDrill->filter.useNames ? QStringList({"Perfect", "Plagal"}) : QStringList({"V - I", "IV - I"}));
    }
    // Two entries in a set of bool mean that both naming by name and naming by chord number came
    // up.
    QCOMPARE(namings.size(), 2);
}

void TstZCadDrill::nothingToAsk_data()
{
    QTest::addColumn<QList<int>>("names");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<QString>("error");

    QTest::newRow("names switched on without names")
        << QList<int>() << QList<int>() << false << "TZCadDrill.generateQuestion: No cadence_names to choose from";
    QTest::newRow("major keys and only the minor-only chord numbers")
        << QList<int>() << QList<int>{7} << false << "TZCadDrill.generateQuestion: No cadence_numbers to choose from";
}

// Stored levels that bypassed the check fail with a text, and never hang.
void TstZCadDrill::nothingToAsk()
{
    QFETCH(QList<int>, names);
    QFETCH(QList<int>, numbers);
    QFETCH(bool, minor);
    QFETCH(QString, error);
    setLevel(*mLevel, true, minor, names, numbers, 0, {true, false, false});
    // Set after setLevel so that this value stands. With both lists empty the level asks by name
    // and finds no names; with numbers given it asks by number, and 7 drops out in major.
    mLevel->cadenceNames = numbers.isEmpty();
    TRandom::seed(1);
    QCOMPARE(mDrill->generateQuestion(), error);
}

// The question record and the assessor's properties the form and the marking read.
void TstZCadDrill::fillQuestion()
{
    // Plagal is left out on purpose, so that the two lists differ: the first holds 0, 2, 3 and the
    // second 0, 1, 2, 3. A mix-up of the two would then show in the sizes and values below.
    setLevel(*mLevel, true, true, {0, 2, 3}, {}, 0, {false, false, true});
    QVERIFY(questionOfKind(2));
    TDrill::Question question;
    TZCadAssessor assessor;
    QVERIFY(mDrill->fillQuestion(question, &assessor));
    QCOMPARE(question.instructions, QStringLiteral("Identify both cadences."));
    QVERIFY(question.notation);
    QCOMPARE(question.notation->justified, int(TNotationJustifyNS::JustifyMulti));
    QCOMPARE(question.choices->list.size(), 3);
    QCOMPARE(question.choices->title, QStringLiteral("First cadence"));
    QCOMPARE(question.choices2->title, QStringLiteral("Second cadence"));
    QCOMPARE(question.choices2->list.at(1).text, QStringLiteral("Plagal"));
    QCOMPARE(assessor.questionType(), 2);
    QCOMPARE(assessor.values(), (QList<int>{0, 2, 3}));
    QCOMPARE(assessor.values2(), (QList<int>{0, 1, 2, 3}));
    QCOMPARE(assessor.choice(), mDrill->correctChoice1);
    QCOMPARE(assessor.choice2(), mDrill->correctChoice2);
    QCOMPARE(assessor.cadenceFilter(), mDrill->filter);
    QCOMPARE(assessor.questionKey(), mDrill->questionKey);
    QCOMPARE(assessor.answerGroupingNums(), mDrill->groupingNums);
    QVERIFY(assessor.questionSMF());
    QCOMPARE(assessor.questionSMF()->events(), mDrill->questionSMF.events());
    QVERIFY(assessor.notation());
}

void TstZCadDrill::marking_data()
{
    QTest::addColumn<Play>("play");
    QTest::addColumn<bool>("firstRight");
    // Has no effect in the rows with one cadence, where the second choice is set to -1.
    QTest::addColumn<bool>("secondRight");
    QTest::addColumn<QString>("verdict");
    // Counts marks for questions of two cadences only; a single cadence leaves it at 0 even when
    // answered right.
    QTest::addColumn<int>("complexCorrect");

    QTest::newRow("one cadence right") << Play{true, false, false} << true << true << "" << 0;
    QTest::newRow("one cadence wrong") << Play{false, true, false} << false << true << "Incorrect." << 0;
    QTest::newRow("two cadences right") << Play{false, false, true} << true << true << "" << 2;
    // One right answer of two scores one mark, yet the question as a whole is still incorrect.
    QTest::newRow("second cadence wrong") << Play{false, false, true} << true << false << "Incorrect." << 1;
    QTest::newRow("both cadences wrong") << Play{false, false, true} << false << false << "Incorrect." << 0;
}

// A wrong choice is marked wrong without a message of its own and the chosen cadence is
// loaded for the result page; two cadences count as two marks.
void TstZCadDrill::marking()
{
    QFETCH(Play, play);
    QFETCH(bool, firstRight);
    QFETCH(bool, secondRight);
    QFETCH(QString, verdict);
    QFETCH(int, complexCorrect);
    setLevel(*mLevel, true, false, {0, 1, 2, 3}, {}, 0, play);
    // Each row switches on one kind of play, so this is the one kind the level can generate.
    const int kind = play[0] ? 0 : play[1] ? 1 : 2;
    QVERIFY(questionOfKind(kind));
    TZCadDrill &d = *mDrill;
    // A wrong answer is the next choice, wrapping at the end: of four choices, a correct 3 gives
    // (3 + 1) % 4 = 0. As the list has more than one entry, the result always differs from the
    // correct one.
    d.userChoice1 = firstRight ? d.correctChoice1 : (d.correctChoice1 + 1) % int(d.choices1.size());
    d.userChoice2 = kind < 2 ? -1 : secondRight ? d.correctChoice2 : (d.correctChoice2 + 1) % int(d.choices2.size());
    d.checkAnswer();
    QCOMPARE(d.correct, verdict.isEmpty());
    QCOMPARE(d.isAnswerCorrect(), verdict);
    QCOMPARE(d.complexExpected, kind == 2 ? 2 : 0);
    QCOMPARE(d.complexCorrect, complexCorrect);
    QCOMPARE(d.complexIncorrect, kind == 2 ? 2 - complexCorrect : 0);
    const QString correctText = kind == 2 ? d.choices1.at(d.correctChoice1).text + QStringLiteral(", ")
                                                + d.choices2.at(d.correctChoice2).text
                                          : d.choices1.at(d.correctChoice1).text;
    QCOMPARE(d.correctAnswer, correctText);
    if (verdict.isEmpty()) {
        QCOMPARE(d.userAnswer, correctText);
        // A right answer loads no second example, so there is no answer file to name.
        QVERIFY(d.answerFileName.isEmpty());
        QVERIFY(!d.drillInfo().contains(QStringLiteral("Answer file")));
        return;
    }
    QVERIFY(d.userAnswer != correctText);
    // Only the start is compared, because with two cadences the second choice's text follows the
    // first.
    QVERIFY(d.userAnswer.startsWith(d.choices1.at(d.userChoice1).text));
    // The chosen cadence has an example of its own, in the question's key.
    const TCadenceFilter chosen = [&] {
        // Copying the question's filter keeps its mode, naming and melody setting; only the
        // cadences are replaced by the chosen ones.
        TCadenceFilter f = d.filter;
        f.cadType1 = d.choices1.at(d.userChoice1).value;
        f.cadType2 = kind == 2 ? d.choices2.at(d.userChoice2).value : -1;
        return f;
    }();
    // Only whether a matching example exists counts here; its name is not compared with the
    // drill's. Some combinations may have none, and then the drill must hold neither events nor a
    // score for the answer.
    if (TCadenceMidiData::instance().randomFile(chosen)) {
        QVERIFY(!d.answerFileName.isEmpty());
        QVERIFY(d.answerSMF.eventCount() > 0);
        QCOMPARE(d.answerTimeSig, 8);
        QVERIFY(d.drillInfo().endsWith(QStringLiteral("\nAnswer file ") + d.answerFileName));
    } else {
        QCOMPARE(d.answerSMF.eventCount(), 0);
        QVERIFY(!d.answerScore);
    }
}

void TstZCadDrill::unselected()
{
    setLevel(*mLevel, true, false, {0, 1}, {}, 0, {false, false, true});
    QVERIFY(questionOfKind(2));
    // -1 means nothing selected. The second choice is not set in this test either, so the first
    // message also shows that a missing first answer is reported before a missing second one.
    mDrill->userChoice1 = -1;
    QCOMPARE(mDrill->isAnswerCorrect(), QStringLiteral("Answer not selected."));
    mDrill->userChoice1 = 0;
    QCOMPARE(mDrill->isAnswerCorrect(), QStringLiteral("Second answer not selected."));
}

void TstZCadDrill::resultPage_data()
{
    QTest::addColumn<bool>("right");
    QTest::newRow("right") << true;
    QTest::newRow("wrong") << false;
}

// The page shows the question's example above and the chosen one below with their texts.
void TstZCadDrill::resultPage()
{
    QFETCH(bool, right);
    setLevel(*mLevel, true, false, {0, 1, 2, 3}, {}, 0, {true, false, false});
    QVERIFY(questionOfKind(0));
    TZCadDrill &d = *mDrill;
    d.userChoice1 = right ? d.correctChoice1 : (d.correctChoice1 + 1) % int(d.choices1.size());
    d.checkAnswer();
    QWidget parent;
    // The cast gives null for a page of another class, so it is checked before the page is used.
    auto *page = qobject_cast<TResultForm *>(d.resultForm(&parent));
    QVERIFY(page);
    // Labels are looked up by object name, so the names passed here must match those set in the
    // form.
    const auto caption = [page](const char *name) { return page->findChild<QLabel *>(QLatin1String(name))->text(); };
    QCOMPARE(caption("scoreTwoTopCaption"), QStringLiteral("Correct answer - ") + d.choices1.at(d.correctChoice1).text);
    QCOMPARE(caption("scoreTwoBottomCaption"), QStringLiteral("Your answer - ") + d.choices1.at(d.userChoice1).text);
    QCOMPARE(page->scoreTwoTop()->BarCount(), d.questionScore->BarCount());
    QVERIFY(page->scoreTwoTop()->PartCount() > 0);
    // The lower score is checked only after a wrong answer, since a right one loads no example of
    // its own.
    if (!right)
        QVERIFY(page->scoreTwoBottom()->PartCount() > 0);
}

QTEST_MAIN(TstZCadDrill)
#include "tst_z_cad_drill.moc"
