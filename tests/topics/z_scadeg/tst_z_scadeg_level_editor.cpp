/*
 * Drives the level editor as a user would and compares what it saves. A test fills a level from
 * short texts, showInEditor hands it over through mDrill, run turns step names into clicks and key
 * presses on boxes found by object name, and saveLevel writes the page back into that same level,
 * which levelText then spells out. init makes a new editor before each test function or data row,
 * and cleanup drops the level's address afterwards. A failed check inside a helper only ends that
 * helper, so run and its callers ask currentTestFailed before going on.
 */
#include "topics/z_scadeg/z_scadeg_level_editor.h"

#include "topics/drill/drill.h"
#include "topics/level_editor/select_clefs.h"
#include "topics/level_editor/select_key_sigs.h"
#include "topics/level_editor/select_tonalities.h"
#include "widget/controls/check_box_list.h"
#include "widget/value/combo_box.h"
#include "z_scadeg_level_text.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <memory>

// The scale-degree level editor driven by clicks offscreen: levels shown, changed and saved
// back, the bar count offered only with the melody question and its choices, the technical
// names taken away from a melody-only level, the solfege box's text, and the level's
// validation of what was saved.

namespace {

// Gives the editor a drill to take its level from. Its base gets two null pointers, and
// fillQuestion reports success without touching the question, since the tests here do not ask for
// one.
class TLevelOnlyDrill : public TDrill
{
public:
    TLevelOnlyDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

// Tenor is N because T already means treble; the letters are those that clefLetters gives back.
const std::pair<QChar, const char *> ClefBoxes[] = {
    {u'T', "clef_treble"}, {u'A', "clef_alto"}, {u'N', "clef_tenor"}, {u'B', "clef_bass"}};
const std::pair<QChar, const char *> TerminologyBoxes[] = {
    {u'T', "term_technical"}, {u'N', "term_numeric"}, {u'S', "term_solfege"}};

// Sorts the keys as text, so the expectations do not depend on the order in which the editor
// stores them.
QString sortedKeys(const TZScaDegLevel &level)
{
    QStringList texts = keysText(level).split(u',', Qt::SkipEmptyParts);
    texts.sort();
    return texts.join(u',');
}

// Every setting of a level as one text.
QString levelText(const TZScaDegLevel &level)
{
    return QStringLiteral("q%1 bars %2 deg %3 term %4 clefs %5 keys %6")
        .arg(digitsOf(level.questionTypes))
        .arg(level.numberOfBars)
        .arg(digitsOf(level.degrees), terminologyLetters(level), clefLetters(level.clefs), sortedKeys(level));
}

// A mouse click sent to a disabled box changes nothing, so being visible and enabled is checked
// first. A failed check leaves only this function.
void clickBox(QCheckBox *box)
{
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QVERIFY(box->isEnabled());
    // Clicks near the left edge, where the tick mark is: a check box wider than its text does not
    // react to a click in the empty part, which the centre may hit.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
}

} // namespace

class TstZScaDegLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void barChoices();
    void roundTrip_data();
    void roundTrip();
    void savedLevelCheck_data();
    void savedLevelCheck();

private:
    void showInEditor(TZScaDegLevel &level);
    // "q1"/"q2" a question box, "d<n>" a degree box, "tT"/"tN"/"tS" a terminology box,
    // "clefT" and the like a clef box, "bars+" the next bar count by the keyboard,
    // "row0"/"row1" the Major/Minor tonality, "sig<n>" a signed key signature.
    void run(const QStringList &steps);
    QCheckBox *box(const char *name) const { return mEditor->findChild<QCheckBox *>(QLatin1String(name)); }
    TComboBox *bars() const { return mEditor->findChild<TComboBox *>(QStringLiteral("question2_number_bar")); }

    // Declared before mEditor so that it outlives the editor that was given its address.
    TLevelOnlyDrill mDrill;
    std::unique_ptr<TZScaDegLevelEditor> mEditor;
};

void TstZScaDegLevelEditor::init()
{
    mEditor = std::make_unique<TZScaDegLevelEditor>();
}

void TstZScaDegLevelEditor::cleanup()
{
    // The editor goes first, then the drill forgets the level, which was a local variable of the
    // test function and no longer exists.
    mEditor.reset();
    mDrill.setSingleLevel(nullptr, {});
}

void TstZScaDegLevelEditor::showInEditor(TZScaDegLevel &level)
{
    // The drill has to hold the level before init, because the editor gets it from there. The
    // address comparison makes sure that saveLevel will write into the test's own variable and not
    // into a copy.
    mDrill.setSingleLevel(&level, {});
    mEditor->init(&mDrill);
    QCOMPARE(mEditor->level(), &level);
    mEditor->showLevel();
    mEditor->show();
    QVERIFY(QTest::qWaitForWindowExposed(mEditor.get()));
}

void TstZScaDegLevelEditor::run(const QStringList &steps)
{
    for (const QString &step : steps) {
        if (step.startsWith(u'q')) {
            clickBox(mEditor->findChild<QCheckBox *>(QStringLiteral("question") + step.mid(1)));
        } else if (step.startsWith(u'd')) {
            clickBox(mEditor->findChild<QCheckBox *>(QStringLiteral("deg_") + step.mid(1)));
        } else if (step.startsWith(u't')) {
            const QChar letter = step.at(1);
            const auto found = std::find_if(std::begin(TerminologyBoxes), std::end(TerminologyBoxes),
                                            [letter](const auto &entry) { return entry.first == letter; });
            QVERIFY(found != std::end(TerminologyBoxes));
            clickBox(box(found->second));
        } else if (step.startsWith(QLatin1String("clef"))) {
            const QChar letter = step.at(4);
            const auto found = std::find_if(std::begin(ClefBoxes), std::end(ClefBoxes),
                                            [letter](const auto &entry) { return entry.first == letter; });
            QVERIFY(found != std::end(ClefBoxes));
            clickBox(box(found->second));
        } else if (step == QLatin1String("bars+")) {
            // The key press moves to the next entry of the list, from 2 bars to 4 in the row that
            // uses it.
            QVERIFY(bars()->isEnabled());
            bars()->setFocus();
            QTest::keyClick(bars(), Qt::Key_Down);
        } else if (step.startsWith(QLatin1String("row"))) {
            auto *tonalities = mEditor->findChild<TSelectTonalities *>(QStringLiteral("tonalities"));
            QVERIFY(tonalities);
            auto *list = tonalities->findChild<TCheckBoxList *>(QStringLiteral("tonalities"));
            QVERIFY(list);
            const QRect rect = list->visualItemRect(list->item(step.mid(3).toInt()));
            // visualItemRect is given in the viewport's coordinates, so the click goes to the
            // viewport and not to the list.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(rect.right() - 10, rect.center().y()));
        } else if (step.startsWith(QLatin1String("sig"))) {
            // The sign picks the kind of accidental: sig-2 gives key_flat_2, sig3 would give
            // key_sharp_3, and sig0 gives key_nothing.
            const int signedCount = step.mid(3).toInt();
            const QString name = signedCount == 0 ? QStringLiteral("key_nothing")
                                 : signedCount > 0 ? QStringLiteral("key_sharp_%1").arg(signedCount)
                                                   : QStringLiteral("key_flat_%1").arg(-signedCount);
            auto *keySigs = mEditor->findChild<TSelectKeySigs *>(QStringLiteral("key_sigs"));
            QVERIFY(keySigs);
            clickBox(keySigs->findChild<QCheckBox *>(name));
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
        // A failed check in clickBox returns from clickBox alone, so the remaining steps are
        // stopped here.
        if (QTest::currentTestFailed())
            return;
    }
}

// The bar counts offered are the shared choices, each carrying its number, the first one
// current in a new editor.
void TstZScaDegLevelEditor::barChoices()
{
    TComboBox *combo = bars();
    QVERIFY(combo);
    QStringList texts;
    QList<int> values;
    for (int i = 0; i < combo->count(); ++i) {
        texts.append(combo->itemText(i));
        values.append(combo->valueAt(i));
    }
    QCOMPARE(texts, (QStringList{"1", "2", "4", "8"}));
    QCOMPARE(values, (QList<int>{1, 2, 4, 8}));
    QCOMPARE(combo->currentIndex(), 0);
}

void TstZScaDegLevelEditor::roundTrip_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<int>("numberOfBars");
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<QString>("terminology");
    QTest::addColumn<QString>("clefs");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("saved");
    // The state of the page after the steps: bars enabled, technical enabled, the solfege
    // box's text.
    QTest::addColumn<bool>("barsEnabled");
    QTest::addColumn<bool>("technicalEnabled");
    QTest::addColumn<QString>("solfegeText");

    const QString ladder = QStringLiteral("Solfege - using ladder for entry");
    const QString plain = QStringLiteral("Solfege");
    QTest::newRow("unchanged level comes back as it was")
        << "12" << 4 << "1357" << "TNS" << "TB" << "1:1#,2:0#" << QStringList{}
        << "q12 bars 4 deg 1357 term TNS clefs TB keys 1:1#,2:0#" << true << true << ladder;
    // The combo box has no entry for 3, so it stands at its first one and saving replaces 3 with
    // 1, unlike reading and writing the database, which leave such a count alone.
    QTest::newRow("three bars show the first choice and save it")
        << "2" << 3 << "12345" << "N" << "T" << "1:0#" << QStringList{}
        << "q2 bars 1 deg 12345 term N clefs T keys 1:0#" << true << false << plain;
    QTest::newRow("the next bar count by the keyboard")
        << "2" << 2 << "123" << "S" << "T" << "1:0#" << QStringList{"bars+"}
        << "q2 bars 4 deg 123 term S clefs T keys 1:0#" << true << false << ladder;
    // Unticking question 1 leaves the melody alone: the technical box is disabled and its tick is
    // lost, so TN is saved as N.
    QTest::newRow("melody only takes the technical names away")
        << "12" << 1 << "123" << "TN" << "T" << "1:0#" << QStringList{"q1"}
        << "q2 bars 1 deg 123 term N clefs T keys 1:0#" << true << false << plain;
    // The second click brings question 1 back and enables the box, but the tick lost in between
    // does not return.
    QTest::newRow("the note question gives them back unticked")
        << "12" << 1 << "123" << "TN" << "T" << "1:0#" << QStringList{"q1", "q1"}
        << "q12 bars 1 deg 123 term N clefs T keys 1:0#" << true << true << plain;
    // The combo box is disabled by now, yet saving still gives the 8 bars.
    QTest::newRow("without the melody the bars stay as they were")
        << "12" << 8 << "123" << "TS" << "T" << "1:0#" << QStringList{"q2"}
        << "q1 bars 8 deg 123 term TS clefs T keys 1:0#" << false << true << plain;
    QTest::newRow("ladder named only with the melody and solfege")
        << "1" << 1 << "123" << "N" << "T" << "1:0#" << QStringList{"q2", "tS"}
        << "q12 bars 1 deg 123 term NS clefs T keys 1:0#" << true << true << ladder;
    QTest::newRow("solfege unticked")
        << "2" << 1 << "123" << "S" << "T" << "1:0#" << QStringList{"tS", "tN"}
        << "q2 bars 1 deg 123 term N clefs T keys 1:0#" << true << false << plain;
    // d1 unticks the degree that was set while d4 and d7 tick theirs, so 1 becomes 47. row1 picks
    // Minor before sig-2 is clicked, and the key is saved as 2:2b.
    QTest::newRow("degrees, clefs and keys clicked")
        << "1" << 1 << "1" << "T" << "T" << "" << QStringList{"d1", "d4", "d7", "clefA", "clefN", "row1", "sig-2"}
        << "q1 bars 1 deg 47 term T clefs TAN keys 2:2b" << false << true << plain;
}

void TstZScaDegLevelEditor::roundTrip()
{
    QFETCH(QString, questions);
    QFETCH(int, numberOfBars);
    QFETCH(QString, degrees);
    QFETCH(QString, terminology);
    QFETCH(QString, clefs);
    QFETCH(QString, keys);
    QFETCH(QStringList, steps);
    QFETCH(QString, saved);
    QFETCH(bool, barsEnabled);
    QFETCH(bool, technicalEnabled);
    QFETCH(QString, solfegeText);

    TZScaDegLevel level;
    setLevel(level, questions, degrees, terminology, keys, numberOfBars);
    setClefs(level.clefs, clefs);
    showInEditor(level);
    run(steps);
    if (QTest::currentTestFailed())
        return;
    // The page is looked at before saving, so these are the effects of the clicks alone.
    QCOMPARE(bars()->isEnabled(), barsEnabled);
    QCOMPARE(box("term_technical")->isEnabled(), technicalEnabled);
    QCOMPARE(box("term_solfege")->text(), solfegeText);
    mEditor->saveLevel();
    QCOMPARE(levelText(level), saved);
    // Saving sets the flag even in the row without steps, where the level comes back unchanged.
    QVERIFY(level.valuesModified);
}

void TstZScaDegLevelEditor::savedLevelCheck_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("message");

    // From a valid level of one question type, two degrees, numeric names, treble, C major.
    QTest::newRow("valid") << QStringList{} << "";
    // The clicked box was ticked in the starting level, so the step unticks it, here and in the
    // rows below; d5 leaves degree 1 alone, one short of the two needed.
    QTest::newRow("no question type") << QStringList{"q1"} << "You must select at least one question type!";
    QTest::newRow("no naming") << QStringList{"tN"} << "You must select at least one terminology option!";
    QTest::newRow("one degree") << QStringList{"d5"} << "You must select at least two scale degrees!";
    QTest::newRow("no clef") << QStringList{"clefT"} << "You must select at least one clef!";
    QTest::newRow("no key") << QStringList{"sig0"}
                            << "You must select at least one tonality and key signature!";
}

// What the editor saved is judged by the level's own check, message by message.
void TstZScaDegLevelEditor::savedLevelCheck()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, message);

    TZScaDegLevel level;
    // No clefs are set because the constructor already turns on treble, which is what the clefT
    // step unticks.
    setLevel(level, QStringLiteral("1"), QStringLiteral("15"), QStringLiteral("N"), QStringLiteral("1:0#"));
    showInEditor(level);
    run(steps);
    if (QTest::currentTestFailed())
        return;
    mEditor->saveLevel();
    QCOMPARE(level.check(), message);
}

QTEST_MAIN(TstZScaDegLevelEditor)
#include "tst_z_scadeg_level_editor.moc"
