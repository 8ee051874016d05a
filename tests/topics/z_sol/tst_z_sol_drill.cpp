/*
 * Exercises the hand-sign drill without any window, from picking a degree to marking the answer. A
 * typical test hands a level to the drill, gives its options the default syllables, seeds the
 * random numbers and calls generateQuestion. What follows depends on the test: fillQuestion copies
 * the question into the records for display and later assessment, while a chosenDegree set by hand
 * goes through isAnswerCorrect and checkAnswer. The signs come from a list shared by the process,
 * so init puts all seven back before each test.
 */
#include "topics/z_sol/z_sol_drill.h"

#include "core/json/json_value.h"
#include "core/random/random.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/z_sol/z_sol_assessor.h"
#include "topics/z_sol/z_sol_level.h"
#include "z_sol_fixture.h"

#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtTest/QtTest>

namespace {

QStringList choiceTexts(const TDrill::Choices &choices)
{
    QStringList texts;
    for (const TDrill::Choice &choice : choices.list)
        texts.append(choice.text);
    return texts;
}

const QStringList MovableSyllables{QStringLiteral("do"), QStringLiteral("re"), QStringLiteral("mi"),
                                   QStringLiteral("fa"), QStringLiteral("sol"), QStringLiteral("la"),
                                   QStringLiteral("ti")};

} // namespace

class TstZSolDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void questionsAskSelectedDegrees_data();
    void questionsAskSelectedDegrees();
    void generationFailures_data();
    void generationFailures();
    void questionRecord_data();
    void questionRecord();
    void syllablesOfTheOptions_data();
    void syllablesOfTheOptions();
    void answerCheck_data();
    void answerCheck();
};

void TstZSolDrill::init()
{
    installFixtureSigns({1, 2, 3, 4, 5, 6, 7});
}

void TstZSolDrill::questionsAskSelectedDegrees_data()
{
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("do and sol") << "15" << 3u;
    QTest::newRow("do and sol, another seed") << "15" << 901u;
    QTest::newRow("the upper part") << "1567" << 12u;
    QTest::newRow("every degree") << "1234567" << 44u;
}

// Each question asks one of the level's degrees, the hand sign being the record of that
// degree; every selected degree comes up and each question starts afresh.
void TstZSolDrill::questionsAskSelectedDegrees()
{
    QFETCH(QString, degrees);
    QFETCH(unsigned, seed);
    TZSolLevel level;
    setDegrees(level, degrees);
    TZSolDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    setDefaultSyllables(drill.options.solfege);
    TRandom::seed(seed);
    QSet<int> asked;
    // The fixed seed makes these 200 draws the same on each run, so the count of distinct degrees
    // below cannot vary by chance.
    for (int i = 0; i < 200; ++i) {
        // A leftover choice from an earlier question; generateQuestion must put it back to 0.
        drill.chosenDegree = 3;
        QCOMPARE(drill.generateQuestion(), QString());
        // Degrees are single digits, so a substring search in a text such as "1567" is an exact
        // membership test.
        QVERIFY2(degrees.contains(QString::number(drill.questionDegree)), qPrintable(drill.drillInfo()));
        QVERIFY(drill.handSign);
        QCOMPARE(drill.handSign->solfegeNum, drill.questionDegree);
        QCOMPARE(drill.chosenDegree, 0);
        asked.insert(drill.questionDegree);
    }
    // The set counts distinct degrees and the text one character per degree, so "1567" needs four.
    // As only listed degrees got in, equal counts mean that none was left out; a digit repeated in
    // a row's text would break this.
    QCOMPARE(asked.size(), degrees.size());
    QCOMPARE(drill.drillInfo(), QStringLiteral("questionDegree = %1").arg(drill.questionDegree));
}

void TstZSolDrill::generationFailures_data()
{
    QTest::addColumn<QList<int>>("records");
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<bool>("withLevel");
    QTest::addColumn<QString>("error");

    QTest::newRow("no record of degree 7") << QList<int>{1, 2, 3, 4, 5, 6} << "7" << true
                                           << "TZSolDrill: Degree 7 not found in master list.";
    QTest::newRow("no hand signs at all") << QList<int>{} << "3" << true
                                          << "TZSolDrill: Degree 3 not found in master list.";
    QTest::newRow("no degrees") << QList<int>{1, 2, 3, 4, 5, 6, 7} << "" << true << "TZSolDrill: No degrees selected.";
    // The level has degrees but is never given to the drill, which must then report the same error
    // as for an empty selection.
    QTest::newRow("no level") << QList<int>{1, 2, 3, 4, 5, 6, 7} << "12" << false << "TZSolDrill: No degrees selected.";
}

// A question that cannot be made says why and leaves no hand sign behind.
void TstZSolDrill::generationFailures()
{
    QFETCH(QList<int>, records);
    QFETCH(QString, degrees);
    QFETCH(bool, withLevel);
    QFETCH(QString, error);
    installFixtureSigns(records);
    TZSolLevel level;
    setDegrees(level, degrees);
    TZSolDrill drill(nullptr, nullptr);
    if (withLevel)
        drill.setSingleLevel(&level, {});
    setDefaultSyllables(drill.options.solfege);
    // Plants a sign, where the list has one, so that the null check at the end sees
    // generateQuestion clear it and not just a field that was never set.
    drill.handSign = TSolfegeData::instance().value(0);
    TRandom::seed(5);
    QCOMPARE(drill.generateQuestion(), error);
    QVERIFY(!drill.handSign);
}

void TstZSolDrill::questionRecord_data()
{
    QTest::addColumn<int>("degree");
    QTest::newRow("do") << 1;
    QTest::newRow("sol") << 5;
    QTest::newRow("ti") << 7;
}

// The question shows the fixed instruction, the hand sign's address as text with the
// picture's size, centred at half zoom, and the seven syllables; the assessor keeps the
// same choices and the right one's index. Both carry the address in their JSON.
void TstZSolDrill::questionRecord()
{
    QFETCH(int, degree);
    TZSolLevel level;
    // Two degrees are selected: "12" for do, "51" for sol, "71" for ti. The wanted one is thus
    // among those drawn, and the loop below can reach it.
    setDegrees(level, QString::number(degree) + (degree == 1 ? QStringLiteral("2") : QStringLiteral("1")));
    TZSolDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    setDefaultSyllables(drill.options.solfege);
    TRandom::seed(1);
    // Draws until the wanted degree comes up, so the row does not depend on which degree the seed
    // gives first.
    do
        QCOMPARE(drill.generateQuestion(), QString());
    while (drill.questionDegree != degree);

    TDrill::Question question;
    TZSolAssessor assessor;
    QVERIFY(drill.fillQuestion(question, &assessor));
    QCOMPARE(question.instructions, QStringLiteral("What scale degree does this hand sign represent?"));
    QVERIFY(question.image);
    const QString url = QStringLiteral("/static/img/solfege/solfege_%1_1.png").arg(degree);
    QCOMPARE(question.image->url, url);
    QCOMPARE(QSize(question.image->width, question.image->height), fixtureSignSize(degree));
    QCOMPARE(question.image->alignment, TDrill::Image::AlignCenter);
    QCOMPARE(question.image->zoom, 50);
    QCOMPARE(question.image->extractNum, 0);
    QVERIFY(question.image->shrink);
    QVERIFY(question.choices);
    QCOMPARE(choiceTexts(*question.choices), MovableSyllables);
    QCOMPARE(assessor.choice(), degree - 1);
    // Compares pointers: question and assessor share one list, not two equal ones.
    QCOMPARE(assessor.choices(), question.choices);
    QCOMPARE(assessor.questionType(), TZSolAssessor().questionType());

    const QJsonObject stored = variantToJson(QVariant::fromValue(question)).toObject();
    QCOMPARE(stored.value(QStringLiteral("image")).toObject().value(QStringLiteral("url")).toString(), url);
    QCOMPARE(stored.value(QStringLiteral("image")).toObject().value(QStringLiteral("width")).toInt(),
             fixtureSignSize(degree).width());
}

void TstZSolDrill::syllablesOfTheOptions_data()
{
    QTest::addColumn<int>("doStyle");
    QTest::addColumn<QStringList>("renamed");
    QTest::addColumn<QStringList>("choices");

    QTest::newRow("movable do") << int(TSolfegeEnumNS::movableDo) << QStringList() << MovableSyllables;
    QTest::newRow("fixed do") << int(TSolfegeEnumNS::fixedDo) << QStringList()
                              << QStringList{"Do", "Re", "Mi", "Fa", "Sol", "La", "Si"};
    // An empty entry in renamed leaves the default syllable, so here only the fifth and seventh
    // change.
    QTest::newRow("movable do, So and Si")
        << int(TSolfegeEnumNS::movableDo) << QStringList{"", "", "", "", "So", "", "Si"}
        << QStringList{"do", "re", "mi", "fa", "So", "la", "Si"};
    // Movable do from la reads the same block of slots as plain movable do, and its list still
    // starts at do.
    QTest::newRow("movable do from la, Sol renamed")
        << int(TSolfegeEnumNS::movableDoLa) << QStringList{"", "", "", "", "Soh", "", ""}
        << QStringList{"do", "re", "mi", "fa", "Soh", "la", "ti"};
}

// The choices are the base syllables of the options' do style, renamed ones included; the
// sharp and flat syllables never appear.
void TstZSolDrill::syllablesOfTheOptions()
{
    QFETCH(int, doStyle);
    QFETCH(QStringList, renamed);
    QFETCH(QStringList, choices);
    TZSolLevel level;
    TZSolDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    setDefaultSyllables(drill.options.solfege);
    drill.options.solfege.doStyle = TSolfegeDoStyle(doStyle);
    // The fixed-do texts start at slot 0 and the movable ones DegreeSlotCount later. Writing to
    // the wrong block would leave the choices unchanged.
    const int block = doStyle == int(TSolfegeEnumNS::fixedDo) ? 0 : TSolfegeOptions::DegreeSlotCount;
    for (int i = 0; i < renamed.size(); ++i) {
        // Within a block a degree owns SOLFEGE_ACCS_PER_DEGREE slots, the base syllable first, so
        // the fifth entry (i = 4) goes to block + 12. The slots after it belong to the sharp and
        // flat forms.
        if (!renamed.at(i).isEmpty())
            drill.options.solfege.syllableTexts[std::size_t(block + i * TSolfegeEnumNS::SOLFEGE_ACCS_PER_DEGREE)] =
                renamed.at(i);
    }
    QCOMPARE(drill.generateQuestion(), QString());
    TDrill::Question question;
    QVERIFY(drill.fillQuestion(question, nullptr));
    QCOMPARE(choiceTexts(*question.choices), choices);
    for (int degree = 1; degree <= 7; ++degree)
        QCOMPARE(drill.syllable(degree), choices.at(degree - 1));
    // Degrees run from 1 to 7; just outside them the lookup gives an empty text.
    QCOMPARE(drill.syllable(0), QString());
    QCOMPARE(drill.syllable(8), QString());
}

void TstZSolDrill::answerCheck_data()
{
    // A code, not a degree: 0 stands for the degree asked, 1 for the level's other degree and -1
    // for no tick, since the degree asked is known only after generating.
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("right");
    QTest::newRow("the degree asked") << 0 << true;
    QTest::newRow("another degree") << 1 << false;
    QTest::newRow("nothing ticked") << -1 << false;
}

// The degree asked is right with no text; anything else is wrong without a message of its
// own.
void TstZSolDrill::answerCheck()
{
    QFETCH(int, chosen);
    QFETCH(bool, right);
    TZSolLevel level;
    setDegrees(level, QStringLiteral("36"));
    TZSolDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    setDefaultSyllables(drill.options.solfege);
    TRandom::seed(2);
    QCOMPARE(drill.generateQuestion(), QString());
    const int asked = drill.questionDegree;
    // With degrees 3 and 6 selected, 9 - asked swaps them: 3 gives 6 and 6 gives 3.
    drill.chosenDegree = chosen == 0 ? asked : chosen == 1 ? 9 - asked : -1;
    QCOMPARE(drill.isAnswerCorrect(), right ? QString() : QStringLiteral("Incorrect."));
    drill.checkAnswer();
    QCOMPARE(drill.correct, right);
    // The "Incorrect." of isAnswerCorrect must not end up in the feedback text.
    QCOMPARE(drill.feedbackText, QString());
}

QTEST_MAIN(TstZSolDrill)
#include "tst_z_sol_drill.moc"
