/*
 * Drives the level editor with real mouse clicks and checks what it writes back into the level.
 * Each data row describes a starting level in short text codes plus a list of steps; fillLevel
 * builds the level, showInEditor passes it to the editor through a drill, and run turns the steps
 * into clicks. Two of the tests then call saveLevel and inspect the level object, while the third
 * looks at the enabled state of the clef selector without saving. A failed check inside a helper
 * leaves just that helper, so callers ask currentTestFailed before going on.
 */
#include "topics/z_keysig/z_keysig_level_editor.h"

#include "topics/drill/drill.h"
#include "topics/level_editor/select_clefs.h"
#include "topics/level_editor/select_key_sigs.h"
#include "topics/level_editor/select_tonalities.h"
#include "topics/z_keysig/z_keysig_level.h"
#include "widget/controls/check_box_list.h"
#include "z_keysig_level_text.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>

#include <algorithm>
#include <memory>

namespace {

// The editor gets its level from a drill, so this supplies one without a real topic behind it.
// fillQuestion reports success and leaves the question untouched, as no test here generates one.
class TLevelOnlyDrill : public TDrill
{
public:
    TLevelOnlyDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

// Clefs as letters: T treble, A alto, N tenor, B bass.
const std::pair<QChar, const char *> ClefBoxes[] = {
    {u'T', "clef_treble"}, {u'A', "clef_alto"}, {u'N', "clef_tenor"}, {u'B', "clef_bass"}};

// Makes the comparison independent of the order in which the level holds its keys. The sort is by
// text, so expected values must be written that way: "1:1b" stands before "1:2#", and tonality 1
// before tonality 2.
QString sortedKeys(const TZKeySigLevel &level)
{
    QStringList texts = keysText(level).split(u',', Qt::SkipEmptyParts);
    texts.sort();
    return texts.join(u',');
}

// A level given as clef letters, question digits, the final bar line and keys.
void fillLevel(TZKeySigLevel &level, const QString &clefs, const QString &questions, bool barLine,
               const QString &keys)
{
    setClefs(level.clefs, clefs);
    // Digit n switches on entry n - 1, and a missing digit switches its entry off, so nothing from
    // the level's earlier state remains. "23" gives false, true, true, false.
    for (int i = 0; i < TZKeySigLevel::QuestionTypeCount; ++i)
        level.questionTypes[i] = questions.contains(QChar(u'1' + i));
    level.showBarLineFinal = barLine;
    setKeys(level, keys);
}

// The point is in the widget's own coordinates.
void leftClick(QWidget *widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

// Checks first that the box can take a click, because Qt drops mouse input to a disabled widget
// and the step would pass unnoticed. The click lands near the left edge, on the indicator: a check
// box reacts on its indicator and label, so the centre of a wide box with a short label could
// miss.
void clickBox(QCheckBox *box)
{
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QVERIFY(box->isEnabled());
    leftClick(box, QPoint(5, box->height() / 2));
}

} // namespace

class TstZKeySigLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void clefsFollowStaffQuestions_data();
    void clefsFollowStaffQuestions();
    void savedLevelCheck_data();
    void savedLevelCheck();

private:
    // Shows the level in a fresh editor.
    void showInEditor(TZKeySigLevel &level);
    // "q1".."q4" a question box, "clefT" and the like a clef box, "bar" the final bar
    // line, "row0"/"row1" the Major/Minor tonality, "sig<n>" a signed key signature.
    void run(const QStringList &steps);

    // Declared before the editor that is given its address, so it is destroyed after it.
    TLevelOnlyDrill mDrill;
    std::unique_ptr<TZKeySigLevelEditor> mEditor;
};

void TstZKeySigLevelEditor::init()
{
    mEditor = std::make_unique<TZKeySigLevelEditor>();
}

// Qt Test calls this after the test function has returned, when the level local to that function
// is gone. The editor is destroyed first, and then the drill is handed null in place of the level.
void TstZKeySigLevelEditor::cleanup()
{
    mEditor.reset();
    mDrill.setSingleLevel(nullptr, {});
}

// The drill must hold the level before init, since the editor takes it from there. The level is
// passed by reference and must outlive the editor's use of it; the wait for exposure comes last so
// that the clicks that follow reach a window on screen.
void TstZKeySigLevelEditor::showInEditor(TZKeySigLevel &level)
{
    mDrill.setSingleLevel(&level, {});
    mEditor->init(&mDrill);
    // The editor has to work on this very object, because the tests read the saved values straight
    // from it.
    QCOMPARE(mEditor->level(), &level);
    mEditor->showLevel();
    mEditor->show();
    QVERIFY(QTest::qWaitForWindowExposed(mEditor.get()));
}

// Runs the steps in order and stops at the first that fails. Boxes toggle, so the same step ticks
// or clears depending on the state before it: "q1" on a level with questions "14" leaves "4".
void TstZKeySigLevelEditor::run(const QStringList &steps)
{
    for (const QString &step : steps) {
        if (step.startsWith(u'q')) {
            clickBox(mEditor->findChild<QCheckBox *>(QStringLiteral("question") + step.mid(1)));
        } else if (step.startsWith(QLatin1String("clef"))) {
            const QChar letter = step.at(4);
            const auto found = std::find_if(std::begin(ClefBoxes), std::end(ClefBoxes),
                                            [letter](const auto &entry) { return entry.first == letter; });
            // Without this, a letter missing from ClefBoxes would dereference the end of the
            // table.
            QVERIFY(found != std::end(ClefBoxes));
            clickBox(mEditor->findChild<QCheckBox *>(QLatin1String(found->second)));
        } else if (step == QLatin1String("bar")) {
            clickBox(mEditor->findChild<QCheckBox *>(QStringLiteral("show_bar_line_final")));
        } else if (step.startsWith(QLatin1String("row"))) {
            // The selector and the list inside it share the object name "tonalities", so the
            // widget type and the two nested searches tell them apart.
            auto *tonalities = mEditor->findChild<TSelectTonalities *>(QStringLiteral("tonalities"));
            QVERIFY(tonalities);
            auto *list = tonalities->findChild<TCheckBoxList *>(QStringLiteral("tonalities"));
            QVERIFY(list);
            // Item rectangles are in viewport coordinates, and the viewport is the widget that
            // receives a list's mouse events. The click goes 10 pixels in from the right end of
            // the row, away from the check box at its start.
            const QRect rect = list->visualItemRect(list->item(step.mid(3).toInt()));
            leftClick(list->viewport(), QPoint(rect.right() - 10, rect.center().y()));
        } else if (step.startsWith(QLatin1String("sig"))) {
            // The sign selects sharps or flats: "sig2" clicks key_sharp_2, "sig-1" clicks
            // key_flat_1 and "sig0" clicks key_nothing. The click applies to the tonality row
            // chosen last.
            const int signedCount = step.mid(3).toInt();
            const QString name = signedCount == 0 ? QStringLiteral("key_nothing")
                                 : signedCount > 0 ? QStringLiteral("key_sharp_%1").arg(signedCount)
                                                   : QStringLiteral("key_flat_%1").arg(-signedCount);
            auto *keySigs = mEditor->findChild<TSelectKeySigs *>(QStringLiteral("key_sigs"));
            QVERIFY(keySigs);
            clickBox(keySigs->findChild<QCheckBox *>(name));
        } else {
            // A misspelt step fails the test instead of being skipped.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
        // A failure in clickBox returns here as usual, so the loop has to notice it before
        // clicking further.
        if (QTest::currentTestFailed())
            return;
    }
}

void TstZKeySigLevelEditor::roundTrip_data()
{
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QString>("questions");
    QTest::addColumn<bool>("barLine");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("savedClefs");
    QTest::addColumn<QString>("savedQuestions");
    QTest::addColumn<bool>("savedBarLine");
    QTest::addColumn<QString>("savedKeys");

    QTest::newRow("unchanged level comes back as it was")
        << "TANB" << "1234" << true << "1:1#,1:3b,2:0#,2:7b" << QStringList{} << "TANB" << "1234" << true
        << "1:1#,1:3b,2:0#,2:7b";
    // q1 clears the question the level started with and q3 ticks another, leaving "3". A box wired
    // to the wrong column would leave a different digit.
    QTest::newRow("each question box sets its own column")
        << "T" << "1" << false << "1:1#" << QStringList{"q1", "q3"} << "T" << "3" << false << "1:1#";
    QTest::newRow("fourth question box is the fourth column")
        << "T" << "1" << false << "1:1#" << QStringList{"q4", "q2"} << "T" << "124" << false << "1:1#";
    // The level starts with treble, so clefT clears it while the other three are ticked, which
    // leaves "ANB".
    QTest::newRow("alto and tenor are offered beside treble and bass")
        << "T" << "1" << false << "1:1#" << QStringList{"clefA", "clefN", "clefT", "clefB"} << "ANB" << "1"
        << false << "1:1#";
    QTest::newRow("final bar line set")
        << "T" << "1" << false << "1:1#" << QStringList{"bar"} << "T" << "1" << true << "1:1#";
    QTest::newRow("final bar line cleared")
        << "B" << "4" << true << "2:3b" << QStringList{"bar"} << "B" << "4" << false << "2:3b";
    // sig2 and sig-1 follow row0 and become major keys, sig0 follows row1 and becomes a minor one.
    // The saved text is in sorted order, so 1:1b precedes 1:2#.
    QTest::newRow("keys of both tonalities ticked through the selector")
        << "T" << "23" << false << "" << QStringList{"row0", "sig2", "sig-1", "row1", "sig0"} << "T" << "23"
        << false << "1:1b,1:2#,2:0#";
    // Questions 2 and 3 leave the clef selector disabled, yet saving must still keep "AN" rather
    // than empty the clefs.
    QTest::newRow("clefs of a level without staff questions are kept")
        << "AN" << "23" << false << "1:1#,2:1#" << QStringList{"q2"} << "AN" << "3" << false << "1:1#,2:1#";
}

void TstZKeySigLevelEditor::roundTrip()
{
    QFETCH(QString, clefs);
    QFETCH(QString, questions);
    QFETCH(bool, barLine);
    QFETCH(QString, keys);
    QFETCH(QStringList, steps);

    TZKeySigLevel level;
    fillLevel(level, clefs, questions, barLine, keys);
    showInEditor(level);
    run(steps);
    if (QTest::currentTestFailed())
        return;
    mEditor->saveLevel();

    // QTEST compares with the named column of the current data row.
    QTEST(clefLetters(level.clefs), "savedClefs");
    QTEST(questionDigits(level), "savedQuestions");
    QTEST(level.showBarLineFinal, "savedBarLine");
    QTEST(sortedKeys(level), "savedKeys");
    // Expected for each row, including the first, which has no steps.
    QVERIFY(level.valuesModified);
}

// The clef selector is enabled exactly when question 1 or 4 is ticked. Starting from "14",
// clearing 1 leaves 4 and the selector stays enabled; starting from "12", it leaves 2 and the
// selector is disabled.
void TstZKeySigLevelEditor::clefsFollowStaffQuestions_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("first question shows a staff") << "1" << QStringList{} << true;
    QTest::newRow("fourth question shows a staff") << "4" << QStringList{} << true;
    QTest::newRow("relative questions show none") << "23" << QStringList{} << false;
    QTest::newRow("clearing the first question disables") << "12" << QStringList{"q1"} << false;
    QTest::newRow("clearing the first with the fourth ticked keeps enabled") << "14" << QStringList{"q1"} << true;
    QTest::newRow("ticking the fourth enables again") << "1" << QStringList{"q1", "q4"} << true;
    QTest::newRow("relative question ticked changes nothing") << "2" << QStringList{"q3"} << false;
}

void TstZKeySigLevelEditor::clefsFollowStaffQuestions()
{
    QFETCH(QString, questions);
    QFETCH(QStringList, steps);

    TZKeySigLevel level;
    fillLevel(level, "T", questions, false, "1:1#");
    showInEditor(level);
    run(steps);
    if (QTest::currentTestFailed())
        return;

    // Read from the widget without a save, so the state must follow the clicks themselves.
    auto *clefs = mEditor->findChild<TSelectClefs *>(QStringLiteral("clefs"));
    QVERIFY(clefs);
    QTEST(clefs->isEnabled(), "enabled");
}

// Each row ends in a level that is valid, with an empty message, or that breaks one rule and gets
// that rule's message.
void TstZKeySigLevelEditor::savedLevelCheck_data()
{
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("message");

    QTest::newRow("valid level") << "T" << "1" << "1:1#" << QStringList{} << "";
    QTest::newRow("last clef cleared") << "T" << "1" << "1:1#" << QStringList{"clefT"}
                                       << "You must select at least one clef!";
    QTest::newRow("every question box cleared")
        << "T" << "14" << "1:1#" << QStringList{"q1", "q4"} << "You must select at least one question type!";
    // No row step comes first, so this relies on the editor opening with the major keys showing:
    // sig1 then clears 1:1#, the one key there is.
    QTest::newRow("last key cleared") << "T" << "1" << "1:1#" << QStringList{"sig1"}
                                      << "You must select at least one tonality and some key signatures!";
    QTest::newRow("relative major without minor keys")
        << "T" << "1" << "1:1#" << QStringList{"q2"}
        << "Because you have selected the Relative Major question type, you must select the minor tonality and "
           "some minor key signatures.";
    QTest::newRow("relative minor without major keys")
        << "T" << "1" << "2:1#" << QStringList{"q3"}
        << "Because you have selected the Relative Minor question type, you must select the major tonality and "
           "some major key signatures.";
    // Questions 1 and 2 with a major key alone would draw the relative major message; the minor
    // key added by row1 and sig2 satisfies it.
    QTest::newRow("minor key ticked for the relative major") << "T" << "12" << "1:1#"
                                                             << QStringList{"row1", "sig2"} << "";
}

void TstZKeySigLevelEditor::savedLevelCheck()
{
    QFETCH(QString, clefs);
    QFETCH(QString, questions);
    QFETCH(QString, keys);
    QFETCH(QStringList, steps);

    TZKeySigLevel level;
    fillLevel(level, clefs, questions, false, keys);
    showInEditor(level);
    run(steps);
    if (QTest::currentTestFailed())
        return;
    mEditor->saveLevel();

    // The check runs on the saved level, so it covers the editor's output and the level's rules
    // together.
    QTEST(level.check(), "message");
}

QTEST_MAIN(TstZKeySigLevelEditor)

#include "tst_z_keysig_level_editor.moc"
