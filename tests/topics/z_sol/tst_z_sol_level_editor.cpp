/*
 * Uses the level editor as a person would: a level is put into a bare drill, the editor takes it
 * from there, boxes are clicked with mouse events and the result is saved back into the level.
 * showInEditor keeps the order of these steps: setSingleLevel, init, showLevel, show. The editor
 * is new for each test function and data row, while mDrill stays and gives up its level in
 * cleanup. Boxes are found by object name, so renaming one in the editor breaks these tests.
 */
#include "topics/z_sol/z_sol_level_editor.h"

#include "topics/drill/drill.h"
#include "topics/z_sol/z_sol_level.h"
#include "z_sol_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>

#include <memory>

namespace {

class TLevelOnlyDrill : public TDrill
{
public:
    TLevelOnlyDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    // Leaves the question untouched and reports success; the drill serves here as the holder of
    // the level.
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

} // namespace

class TstZSolLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void fixedTexts();

private:
    QCheckBox *box(const QString &name) const { return mEditor->findChild<QCheckBox *>(name); }
    void showInEditor(TZSolLevel &level);

    TLevelOnlyDrill mDrill;
    std::unique_ptr<TZSolLevelEditor> mEditor;
};

void TstZSolLevelEditor::init()
{
    mEditor = std::make_unique<TZSolLevelEditor>();
}

void TstZSolLevelEditor::cleanup()
{
    // The editor goes first because it was given the drill's address. The level was a local
    // variable of the test function and no longer exists, so the drill must drop its pointer
    // before the next test.
    mEditor.reset();
    mDrill.setSingleLevel(nullptr, {});
}

void TstZSolLevelEditor::showInEditor(TZSolLevel &level)
{
    mDrill.setSingleLevel(&level, {});
    mEditor->init(&mDrill);
    QCOMPARE(mEditor->level(), &level);
    mEditor->showLevel();
    mEditor->show();
    // The mouse clicks that follow need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(mEditor.get()));
}

void TstZSolLevelEditor::roundTrip_data()
{
    QTest::addColumn<bool>("question");
    QTest::addColumn<QString>("degrees");
    // Degree boxes clicked in the editor.
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("check");

    const QString fewDegrees = QStringLiteral("You must select at least two scale degrees!");
    QTest::newRow("kept as shown") << true << "135" << "" << "135" << "";
    // The clicks come out of order and turn on 7, 2 and 4, yet the saved digits read in ascending
    // order: 135 becomes 123457.
    QTest::newRow("degrees added and taken off") << true << "135" << "724" << "123457" << "";
    QTest::newRow("question off in the row, saved on") << false << "1234567" << "" << "1234567" << "";
    QTest::newRow("all but one taken off") << true << "12" << "2" << "1" << fewDegrees;
    QTest::newRow("nothing left") << true << "5" << "5" << "" << fewDegrees;
}

// The editor shows the level's degrees and its one question type ticked and fixed, and
// saves what was clicked, always with the question type on; the level's check judges it.
void TstZSolLevelEditor::roundTrip()
{
    QFETCH(bool, question);
    QFETCH(QString, degrees);
    QFETCH(QString, clicks);
    QFETCH(QString, saved);
    QFETCH(QString, check);
    TZSolLevel level;
    level.question = question;
    setDegrees(level, degrees);
    showInEditor(level);

    QCheckBox *questionBox = box(QStringLiteral("question1"));
    QVERIFY(questionBox);
    QVERIFY(questionBox->isChecked());
    QVERIFY(!questionBox->isEnabled());
    for (int degree = 1; degree <= 7; ++degree) {
        QCheckBox *degreeBox = box(QStringLiteral("deg_%1").arg(degree));
        QVERIFY(degreeBox);
        QCOMPARE(degreeBox->isChecked(), degrees.contains(QString::number(degree)));
    }
    for (const QChar digit : clicks) {
        QCheckBox *degreeBox = box(QStringLiteral("deg_") + digit);
        // A check box reacts within its indicator and text, and the centre of a wide box can lie
        // beyond them, so the click goes near the left edge.
        QTest::mouseClick(degreeBox, Qt::LeftButton, Qt::NoModifier, QPoint(5, degreeBox->height() / 2));
    }
    // Cleared first, so that a true value below can come only from saveLevel.
    level.valuesModified = false;
    mEditor->saveLevel();
    QVERIFY(level.valuesModified);
    QVERIFY(level.question);
    QCOMPARE(degreeDigits(level), saved);
    QCOMPARE(level.check(), check);
}

// The degree boxes keep the usual syllables whatever the syllabus calls them, in tab order
// after the question type; the page is the Custom Level tab.
void TstZSolLevelEditor::fixedTexts()
{
    TZSolLevel level;
    showInEditor(level);
    QCOMPARE(mEditor->count(), 1);
    QCOMPARE(mEditor->tabText(0), QStringLiteral("Custom Level"));
    const QStringList texts{"1 (Do)", "2 (Re)", "3 (Mi)", "4 (Fa)", "5 (So)", "6 (La)", "7 (Ti)"};
    QWidget *previous = box(QStringLiteral("question1"));
    for (int degree = 1; degree <= 7; ++degree) {
        QCheckBox *degreeBox = box(QStringLiteral("deg_%1").arg(degree));
        QCOMPARE(degreeBox->text(), texts.at(degree - 1));
        // The focus chain is a ring of all the window's widgets, so those that are not check boxes
        // are passed over. Coming back to previous ends the loop if there is no other check box.
        QWidget *next = previous->nextInFocusChain();
        while (next != previous && !qobject_cast<QCheckBox *>(next))
            next = next->nextInFocusChain();
        QCOMPARE(next, degreeBox);
        previous = degreeBox;
    }
}

QTEST_MAIN(TstZSolLevelEditor)
#include "tst_z_sol_level_editor.moc"
