/*
 * Checks the text that the user reads after answering. For each row messages generates one seeded
 * question, writes the answer straight into the drill without a form, calls checkAnswer and looks
 * up the message label on the page that resultForm returns. Texts that depend on the drawn tonic
 * are named by a marker in the row and built in the slot.
 */
#include "content/music/note_desc.h"
#include "core/random/random.h"
#include "forms/results/result_form.h"
#include "packaged_test_database.h"
#include "topics/z_scahomkey/z_scahomkey_drill.h"
#include "topics/z_scahomkey/z_scahomkey_level.h"
#include "z_scahomkey_fixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

// The scale home key drill's result page: the statement after a right answer, the
// statement with what was chosen after a wrong one, and "Answer not selected." when
// nothing was ticked.

class TstZScaHomKeyDrillResult : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void messages_data();
    void messages();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("scahomkey-result")};
};

void TstZScaHomKeyDrillResult::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    QVERIFY(readScaleHomeKeys(mDatabases.open()));
}

void TstZScaHomKeyDrillResult::messages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("first");  // type 1: offset from the right choice; type 2: degree position
    QTest::addColumn<int>("second"); // type 2: scale position
    QTest::addColumn<QString>("message");
    const QString statement = QStringLiteral("The Lydian scale originates from the 4th degree of the Major scale.");
    // The texts statement and statement and choice are markers that messages replaces, since the
    // tonic and the choices are known only after the draw.
    QTest::newRow("type 1 right") << 1 << 0 << 0 << "statement";
    QTest::newRow("type 1 wrong") << 1 << 2 << 0 << "statement and choice";
    QTest::newRow("type 1 none") << 1 << -1 << 0 << "Answer not selected.";
    QTest::newRow("type 2 right") << 2 << 3 << 0 << statement;
    // Position 3 is the 4th degree, which is right, and position 1 is Natural minor, which is not;
    // the message names both parts of the choice.
    QTest::newRow("type 2 wrong scale")
        << 2 << 3 << 1 << statement + "\n\nYou chose the 4th degree of the Natural minor scale.";
    // A right degree without a scale is reported like an empty answer, with no statement that
    // would give the solution away.
    QTest::newRow("type 2 no scale") << 2 << 3 << -1 << "Answer not selected.";
}

void TstZScaHomKeyDrillResult::messages()
{
    QFETCH(int, type);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, message);
    TZScaHomKeyLevel level;
    level.questionTypes = {type == 1, type == 2};
    level.setModeScaleNums({7, 7}); // Lydian
    TZScaHomKeyDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TRandom::seed(21);
    QCOMPARE(drill.generateQuestion(), QString());
    if (type == 1) {
        // With the right choice at position 4, offset 2 wraps round to 0; a negative offset stores
        // -1 for no selection.
        drill.answer = first < 0 ? -1 : (drill.correctIndex + first) % 6;
        const QString tonic = TNoteDesc::name(drill.modeTonic);
        const QString article = QStringLiteral("AEF").contains(tonic.at(0)) ? QStringLiteral("an") : QStringLiteral("a");
        const QString statement = QStringLiteral("The home scale of %1 %2 Lydian scale is %3.")
                                      .arg(article, tonic, drill.choiceTexts.at(drill.correctIndex));
        // Any other row text, such as the one for no selection, is already the full message and is
        // compared as it stands.
        if (message == QLatin1String("statement"))
            message = statement;
        else if (message == QLatin1String("statement and choice"))
            message = statement + QStringLiteral("\n\nYou chose %1.").arg(drill.choiceTexts.at(drill.answer));
    } else {
        drill.answerDegree = first;
        drill.answerScale = second;
    }
    // The answer has to be marked before the page is asked for, as the page shows the outcome.
    drill.checkAnswer();
    QWidget parent;
    auto *page = qobject_cast<TResultForm *>(drill.resultForm(&parent));
    // qobject_cast gives null for a page of another class, and the slot stops here before using
    // it.
    QVERIFY(page);
    const auto *label = page->findChild<QLabel *>(QStringLiteral("messageText"));
    QVERIFY(label);
    QCOMPARE(label->text(), message);
    // AlignCenter joins horizontal and vertical centring, and both have to be set. The conversion
    // gives the two sides of the comparison the same type.
    QCOMPARE(label->alignment(), Qt::Alignment(Qt::AlignCenter));
}

QTEST_MAIN(TstZScaHomKeyDrillResult)
#include "tst_z_scahomkey_drill_result.moc"
