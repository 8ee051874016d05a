/*
 * Drives the note-reading level editor as a user would, with mouse clicks and keys, and checks
 * what it shows and what it saves. A test fills a level, showInEditor() hands it to the editor
 * through a drill, and run() carries out a list of short step words. saveLevel() then writes the
 * widgets' state back into the same level, which describe() turns into text for comparison. The
 * editor is rebuilt for each test, while the drill is shared.
 */
#include "topics/z_notrea/z_notrea_level_editor.h"

#include "topics/drill/drill.h"
#include "topics/level_editor/select_clefs.h"
#include "topics/level_editor/select_keys.h"
#include "topics/z_notrea/z_notrea_level.h"
#include "z_notrea_level_setup.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>

#include <memory>

namespace {

// The editor takes its level from a drill, so this is the least that can be instantiated:
// fillQuestion() is overridden to report success without making a question.
class TLevelOnlyDrill : public TDrill
{
public:
    TLevelOnlyDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

// The level in the setup's words: "clefs TB, places LS, above 2, below 0, # b, types 01".
QString describe(const TZNotReaLevel &level)
{
    QString clefs;
    if (level.clefs.treble)
        clefs += u'T';
    if (level.clefs.alto)
        clefs += u'A';
    if (level.clefs.tenor)
        clefs += u'N';
    if (level.clefs.bass)
        clefs += u'B';
    QString places;
    if (level.noteLine)
        places += u'L';
    if (level.noteSpace)
        places += u'S';
    QStringList accidentals;
    if (level.accSharp)
        accidentals << QStringLiteral("#");
    if (level.accDoubleSharp)
        accidentals << QStringLiteral("##");
    if (level.accFlat)
        accidentals << QStringLiteral("b");
    if (level.accDoubleFlat)
        accidentals << QStringLiteral("bb");
    QString types;
    // The digit is the array index, one less than the number in the box's name: the box question1
    // appears as 0, and the melody question as 2.
    for (int type = 0; type < TZNotReaLevel::QuestionTypeCount; ++type) {
        if (level.questionTypes[std::size_t(type)])
            types += QChar(u'0' + type);
    }
    // A ledger flag that disagrees with its count shows as "!".
    const auto ledger = [](bool flag, int count) {
        // A flag that is on with a count of 0 gives "!", as does a flag that is off with a count
        // of 2; otherwise the count itself is printed. Expected texts therefore check flag and
        // count together.
        return flag == (count > 0) ? QString::number(count) : QStringLiteral("!");
    };
    // All strings go into one arg() call, so text already inserted is not searched for markers
    // again. With no accidentals their place stays empty, hence the ", ," in some expected texts.
    return QStringLiteral("clefs %1, places %2, above %3, below %4, %5, types %6")
        .arg(clefs, places, ledger(level.ledgerAbove, level.lineAbove), ledger(level.ledgerBelow, level.lineBelow),
             accidentals.join(u' '), types);
}

// A failing QVERIFY returns from this function only, not from its caller, which is why run() asks
// currentTestFailed() after each step.
void clickBox(QCheckBox *box)
{
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QVERIFY(box->isEnabled());
    // The click lands near the left edge, on the tick mark. In a box stretched wider than its
    // label, the middle may lie outside the part that reacts to the mouse.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
}

} // namespace

class TstZNotReaLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void noLedgerLinesShown();
    void singleNoteOptionsFollowTheQuestions();
    void advancedDefaultsShowFourClefs();

private:
    void showInEditor(TZNotReaLevel &level);
    // "q1", "q2" a question box; "clefT", "clefA", "clefN", "clefB" a clef button;
    // "above", "below" a ledger box; "above=3" the combo's item of three ledger lines, chosen with the keys;
    // "#", "##", "b", "bb" an accidental box; "line", "space" a line or space box.
    void run(const QStringList &steps);

    // Declared before the editor and so destroyed after it, as the editor is given this drill's
    // address.
    TLevelOnlyDrill mDrill;
    std::unique_ptr<TZNotReaLevelEditor> mEditor;
};

void TstZNotReaLevelEditor::init()
{
    mEditor = std::make_unique<TZNotReaLevelEditor>();
}

void TstZNotReaLevelEditor::cleanup()
{
    mEditor.reset();
    // The level was a local variable of the test that has just ended, so the shared drill must not
    // keep its address.
    mDrill.setSingleLevel(nullptr, {});
}

void TstZNotReaLevelEditor::showInEditor(TZNotReaLevel &level)
{
    // The order matters: the drill needs its level before init() hands the drill to the editor,
    // and showLevel() fills the widgets from that level. The wait at the end is there because
    // clickBox() insists on visible boxes.
    mDrill.setSingleLevel(&level, {});
    mEditor->init(&mDrill);
    // The addresses are compared, not the contents: the editor has to work on the caller's level,
    // or the tests would look for saved values in the wrong object.
    QCOMPARE(mEditor->level(), &level);
    mEditor->showLevel();
    mEditor->show();
    QVERIFY(QTest::qWaitForWindowExposed(mEditor.get()));
}

void TstZNotReaLevelEditor::run(const QStringList &steps)
{
    // Maps each step word to the object name of its check box. Renaming a widget in the form
    // breaks the lookup, and clickBox() then fails on a null pointer.
    const QMap<QString, QString> boxes{{QStringLiteral("q1"), QStringLiteral("question1")},
                                       {QStringLiteral("q2"), QStringLiteral("question2")},
                                       {QStringLiteral("above"), QStringLiteral("use_ledger_above")},
                                       {QStringLiteral("below"), QStringLiteral("use_ledger_below")},
                                       {QStringLiteral("#"), QStringLiteral("acc_sharp")},
                                       {QStringLiteral("##"), QStringLiteral("acc_2sharp")},
                                       {QStringLiteral("b"), QStringLiteral("acc_flat")},
                                       {QStringLiteral("bb"), QStringLiteral("acc_2flat")},
                                       {QStringLiteral("line"), QStringLiteral("note_line")},
                                       {QStringLiteral("space"), QStringLiteral("note_space")},
                                       {QStringLiteral("clefT"), QStringLiteral("clef_treble")},
                                       {QStringLiteral("clefA"), QStringLiteral("clef_alto")},
                                       {QStringLiteral("clefN"), QStringLiteral("clef_tenor")},
                                       {QStringLiteral("clefB"), QStringLiteral("clef_bass")}};
    for (const QString &step : steps) {
        if (boxes.contains(step)) {
            clickBox(mEditor->findChild<QCheckBox *>(boxes.value(step)));
        } else if (step.contains(u'=')) {
            // The part before the equals sign names the combo box, so "above=4" looks for
            // line_above. It must already be enabled, so a side without ledger lines needs its box
            // ticked in an earlier step.
            auto *combo = mEditor->findChild<QComboBox *>(QStringLiteral("line_") + step.section(u'=', 0, 0));
            QVERIFY(combo && combo->isVisible() && combo->isEnabled());
            // Items count from 0 and lines from 1: "above=4" gives item 3, reached by Home and
            // three presses of Down. A number that cannot be parsed gives -1, which the index
            // comparison below rejects.
            const int item = step.section(u'=', 1).toInt() - 1;
            // Chosen from the keyboard, as the popup list takes no clicks offscreen.
            QTest::keyClick(combo, Qt::Key_Home);
            for (int i = 0; i < item; ++i)
                QTest::keyClick(combo, Qt::Key_Down);
            QCOMPARE(combo->currentIndex(), item);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
        // Stops at the first failed step, since later steps would act on a state that was never
        // reached.
        if (QTest::currentTestFailed())
            return;
    }
}

void TstZNotReaLevelEditor::roundTrip_data()
{
    QTest::addColumn<TNotReaLevelSetup>("setup");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("saved");

    QTest::newRow("unchanged, the level comes back as it was")
        << TNotReaLevelSetup{"TB", "LS", 2, 3, "# b", "01"} << QStringList{}
        << "clefs TB, places LS, above 2, below 3, # b, types 01";
    // Ticking the box stores 1 because the combo box already stands at one ledger line while the
    // count is 0.
    QTest::newRow("ledger lines above switched on store one")
        << TNotReaLevelSetup{"T", "L", 0, 0, "", "0"} << QStringList{"above"}
        << "clefs T, places L, above 1, below 0, , types 0";
    QTest::newRow("ledger lines below switched off store none")
        << TNotReaLevelSetup{"T", "L", 0, 3, "", "0"} << QStringList{"below"}
        << "clefs T, places L, above 0, below 0, , types 0";
    // The level starts with one line above, so that combo box is usable at once; below starts at
    // 0, so its box is ticked before a number is picked.
    QTest::newRow("four ledger lines picked above, two below")
        << TNotReaLevelSetup{"A", "S", 1, 0, "#", "1"} << QStringList{"above=4", "below", "below=2"}
        << "clefs A, places S, above 4, below 2, #, types 1";
    // Starting from # and b, the clicks switch ## on, b off, bb on and # off, leaving "## bb".
    // Space is ticked before line is cleared, leaving S.
    QTest::newRow("accidentals and places ticked and cleared")
        << TNotReaLevelSetup{"T", "L", 0, 0, "# b", "0"} << QStringList{"##", "b", "bb", "#", "space", "line"}
        << "clefs T, places S, above 0, below 0, ## bb, types 0";
    QTest::newRow("question boxes swapped")
        << TNotReaLevelSetup{"B", "L", 0, 0, "", "0"} << QStringList{"q2", "q1"}
        << "clefs B, places L, above 0, below 0, , types 1";
    // The melody question has no visible box, so saving must keep the stored type 2 while the
    // click adds type 1.
    QTest::newRow("a stored melody question survives")
        << TNotReaLevelSetup{"T", "L", 0, 0, "", "02"} << QStringList{"q2"}
        << "clefs T, places L, above 0, below 0, , types 012";
    QTest::newRow("alto and tenor are offered")
        << TNotReaLevelSetup{"TB", "L", 0, 0, "", "0"} << QStringList{"clefA", "clefN", "clefT"}
        << "clefs ANB, places L, above 0, below 0, , types 0";
}

void TstZNotReaLevelEditor::roundTrip()
{
    QFETCH(TNotReaLevelSetup, setup);
    QFETCH(QStringList, steps);
    QFETCH(QString, saved);
    TZNotReaLevel level;
    applySetup(level, setup);
    showInEditor(level);
    run(steps);
    // A failure inside run() has only left run(), so without this check the test would go on to
    // save a half-edited level.
    if (QTest::currentTestFailed())
        return;
    mEditor->saveLevel();
    QCOMPARE(describe(level), saved);
    // Expected in every row, including the one without steps: saving marks the level as modified
    // even when its settings are unchanged.
    QVERIFY(level.valuesModified);
}

// A level without ledger lines: both boxes clear, one ledger line offered, the combo boxes
// off; the melody question and the key signatures are not shown.
void TstZNotReaLevelEditor::noLedgerLinesShown()
{
    TZNotReaLevel level;
    showInEditor(level);
    for (const char *side : {"above", "below"}) {
        auto *box = mEditor->findChild<QCheckBox *>(QStringLiteral("use_ledger_") + QLatin1String(side));
        auto *combo = mEditor->findChild<QComboBox *>(QStringLiteral("line_") + QLatin1String(side));
        QVERIFY(box && combo);
        QVERIFY(!box->isChecked());
        // The stored count is 0, but the list has no entry for zero: its four items begin at one
        // line, and the cleared box is what stands for none.
        QCOMPARE(combo->currentText(), QStringLiteral("1 Ledger Line"));
        QCOMPARE(combo->count(), 4);
        QVERIFY(!combo->isEnabled());
    }
    QVERIFY(!mEditor->findChild<QCheckBox *>(QStringLiteral("question3"))->isVisible());
    QVERIFY(!mEditor->findChild<TSelectKeys *>(QStringLiteral("selectKeys"))->isVisible());
    // Ticking one side must enable that side's combo box alone.
    clickBox(mEditor->findChild<QCheckBox *>(QStringLiteral("use_ledger_above")));
    QVERIFY(mEditor->findChild<QComboBox *>(QStringLiteral("line_above"))->isEnabled());
    QVERIFY(!mEditor->findChild<QComboBox *>(QStringLiteral("line_below"))->isEnabled());
}

void TstZNotReaLevelEditor::singleNoteOptionsFollowTheQuestions()
{
    TZNotReaLevel level;
    applySetup(level, {"T", "L", 0, 0, "", "01"});
    showInEditor(level);
    auto *options = mEditor->findChild<QGroupBox *>(QStringLiteral("grpSingleNoteOptions"));
    QVERIFY(options->isEnabled());
    run({"q1"});
    QVERIFY(options->isEnabled());
    // With q1 already cleared, this removes the last single-note question, so the group goes grey;
    // ticking q2 again brings it back.
    run({"q2"});
    QVERIFY(!options->isEnabled());
    run({"q2"});
    QVERIFY(options->isEnabled());
}

void TstZNotReaLevelEditor::advancedDefaultsShowFourClefs()
{
    // Both topics pass through the same editor object, so the second round also checks that clefs
    // shown for the first level are replaced.
    for (const int topicNum : {123, 125}) {
        TZNotReaLevel level;
        level.topicNum = topicNum;
        level.initDefaults();
        showInEditor(level);
        auto *clefs = mEditor->findChild<TSelectClefs *>(QStringLiteral("clefs"));
        QVERIFY(clefs);
        QVERIFY(clefs->isClefChecked(TClefTypeNS::ctTreble));
        QVERIFY(clefs->isClefChecked(TClefTypeNS::ctBass));
        // The expected value is itself a condition: for 123 both clefs must be clear, for 125 both
        // must be ticked.
        QCOMPARE(clefs->isClefChecked(TClefTypeNS::ctAlto), topicNum == 125);
        QCOMPARE(clefs->isClefChecked(TClefTypeNS::ctTenor), topicNum == 125);
    }
}

// Widgets need a full application object, which this main creates, unlike the guiless one.
QTEST_MAIN(TstZNotReaLevelEditor)
#include "tst_z_notrea_level_editor.moc"
