/*
 * Drives the level editor by mouse clicks and checks both its widget states and what it writes
 * back into a level. A test fills a local level with setUpLevel, passes it to the editor through
 * showInEditor, clicks through run, then calls saveLevel or looks at the widgets. One drill serves
 * all tests and carries the level's address to the editor, while the editor itself is built anew
 * for each test. Widgets are looked up by object name, so the names in the steps must match those
 * in the editor.
 */
#include "topics/drill/drill.h"
#include "topics/level_editor/select_key_sigs.h"
#include "topics/z_instra/z_instra_level_editor.h"
#include "widget/value/list_widget.h"
#include "widget/value/combo_box.h"
#include "z_instra_drill_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

#include <QtCore/QSet>

#include <algorithm>
#include <memory>

namespace {

// The editor's init takes a drill and not a level, so this one exists to carry the level there. No
// test asks it a question; fillQuestion just reports success and leaves the question as it was.
class TLevelOnlyDrill : public TDrill
{
public:
    TLevelOnlyDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

// A failed QVERIFY returns from this helper only, not from the test that called it. The failure is
// recorded, so callers have to look at QTest::currentTestFailed() to stop. A hidden or disabled
// button fails here instead of swallowing the click unnoticed.
void click(QAbstractButton *button)
{
    QVERIFY(button);
    QVERIFY(button->isVisible());
    QVERIFY(button->isEnabled());
    // Clicks near the left edge, at mid height. A check box or radio button stretched by its
    // layout reacts over its indicator and text only, which the default position, the centre,
    // could miss.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, button->height() / 2));
}

} // namespace

class TstZInsTraLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void lessCommonKeysNameTheKey();
    void answerKeyOnlyForWriting_data();
    void answerKeyOnlyForWriting();
    void barCountOnlyForMelodies();
    void offersTransposingInstruments();

private:
    void showInEditor(TZInsTraLevel &level);
    // A check box or radio button by name, "bars<n>" the bar count, "sig<n>" a signed key
    // signature.
    void run(const QStringList &steps);
    QAbstractButton *button(const QString &name) const { return mEditor->findChild<QAbstractButton *>(name); }

    // Filled once by initTestCase and kept for all tests, unlike the level in the drill and the
    // editor, which cleanup clears.
    TPackagedTimeSignatures mSupplied;
    // Declared before the editor, so it is destroyed after it: the editor was initialised with
    // this drill's address.
    TLevelOnlyDrill mDrill;
    std::unique_ptr<TZInsTraLevelEditor> mEditor;
};

void TstZInsTraLevelEditor::initTestCase()
{
    // The text is empty on success. A failure here in initTestCase makes Qt Test skip all the test
    // functions, which need the instruments and melodies.
    const QString error = loadInsTraMaterial(mSupplied);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstZInsTraLevelEditor::init()
{
    // Qt Test calls init before each data row as well, so widget states left by one row's clicks
    // cannot reach the next.
    mEditor = std::make_unique<TZInsTraLevelEditor>();
}

void TstZInsTraLevelEditor::cleanup()
{
    // The level was a local of the test function and is already destroyed when this runs, so the
    // drill must not carry its address into the next test.
    mEditor.reset();
    mDrill.setSingleLevel(nullptr, {});
}

void TstZInsTraLevelEditor::showInEditor(TZInsTraLevel &level)
{
    // The level has to be in the drill before init, because that is where the editor gets it. The
    // comparison below confirms that the editor works on this very object and not on a copy, so
    // the level must outlive the editing.
    mDrill.setSingleLevel(&level, {});
    mEditor->init(&mDrill);
    QCOMPARE(mEditor->level(), &level);
    mEditor->showLevel();
    // click() insists on isVisible(), which is false for the children of a window that was never
    // shown.
    mEditor->show();
    QVERIFY(QTest::qWaitForWindowExposed(mEditor.get()));
}

// Steps run in the order given, and the order can matter: a box that another step enables must
// come after that step. The first failure ends the run, and the test still has to check for it.
void TstZInsTraLevelEditor::run(const QStringList &steps)
{
    for (const QString &step : steps) {
        // The prefix decides the kind of step before any widget is looked up, so a button whose
        // name began with "bars" or "sig" could not be clicked through this function.
        if (step.startsWith(QLatin1String("bars"))) {
            auto *bars = mEditor->findChild<TComboBox *>(QStringLiteral("lbNumberBar"));
            QVERIFY(bars);
            // The number is the value behind the entry, not its row: "bars4" looks for the value
            // 4. A bar count the box lacks gives a negative index and fails on the next line.
            const int index = bars->indexOfValue(step.mid(4).toInt());
            QVERIFY(index >= 0);
            // Set by code and not by mouse, so this step works even while the box is disabled,
            // unlike the steps that go through click().
            bars->setCurrentIndex(index);
        } else if (step.startsWith(QLatin1String("sig"))) {
            const int signedCount = step.mid(3).toInt();
            // "sig3" becomes key_sharp_3, "sig-1" becomes key_flat_1 and "sig0" becomes
            // key_nothing. The minus sign is dropped because the flat names count upwards.
            const QString name = signedCount == 0 ? QStringLiteral("key_nothing")
                                 : signedCount > 0 ? QStringLiteral("key_sharp_%1").arg(signedCount)
                                                   : QStringLiteral("key_flat_%1").arg(-signedCount);
            auto *keySigs = mEditor->findChild<TSelectKeySigs *>(QStringLiteral("selectKeySigs"));
            QVERIFY(keySigs);
            // A click toggles, so a signature already in the level is removed by its step and not
            // added.
            click(keySigs->findChild<QCheckBox *>(name));
        } else {
            click(button(step));
        }
        if (QTest::currentTestFailed())
            return;
    }
}

void TstZInsTraLevelEditor::roundTrip_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("savedQuestions");
    QTest::addColumn<QString>("savedOptions"); // extended reveal answer-key melody
    QTest::addColumn<int>("savedBars");
    QTest::addColumn<QString>("savedKeys");

    QTest::newRow("unchanged") << "13" << "0 2b shown" << QStringList{} << "13" << "0000" << 1 << "0 2b shown";
    // The concert writing type is digit 4, so "1" becomes "14". It has to be ticked before
    // optionShowAnswerKey, which is disabled until a writing type is on. "0011" then stands for
    // answer key and melody set, the other two flags clear.
    QTest::newRow("types, the answer key and a melody of four bars")
        << "1" << "0 shown"
        << QStringList{QStringLiteral("questionNotateForConcert"), QStringLiteral("optionShowAnswerKey"),
                       QStringLiteral("rbMelody"), QStringLiteral("bars4")}
        << "14" << "0011" << 4 << "0 shown";
    // The natural signature stays ticked from the start and 3 sharps and 1 flat join it. The
    // question key starts shown, so its click hides it, while the click on the instrument key sets
    // the reveal flag, the second digit of "0100".
    QTest::newRow("key signatures and the question key hidden")
        << "2" << "0 shown"
        << QStringList{QStringLiteral("sig3"), QStringLiteral("sig-1"), QStringLiteral("optionShowQuestionKey"),
                       QStringLiteral("optionShowInstrumentKey")}
        << "2" << "0100" << 1 << "0 1b 3# hidden";
    // A single note still saves the bar count shown.
    QTest::newRow("back to a single note") << "3" << "0 shown"
                                           << QStringList{QStringLiteral("rbMelody"), QStringLiteral("bars8"),
                                                          QStringLiteral("rbSingleNote")}
                                           << "3" << "0000" << 8 << "0 shown";
}

// A level shown, changed by clicks and saved back: every field from its own widget, the
// instruments kept.
void TstZInsTraLevelEditor::roundTrip()
{
    QFETCH(QString, questions);
    QFETCH(QString, keys);
    QFETCH(QStringList, steps);
    QFETCH(QString, savedQuestions);
    QFETCH(QString, savedOptions);
    QFETCH(int, savedBars);
    QFETCH(QString, savedKeys);
    TZInsTraLevel level;
    setUpLevel(level, questions, {Instrument::Horn, Instrument::AltoSax}, keys);
    showInEditor(level);
    run(steps);
    if (QTest::currentTestFailed())
        return;
    mEditor->saveLevel();
    QCOMPARE(questionDigits(level), savedQuestions);
    // The four flags are joined as 0 or 1 in the column's order, so a single mismatch shows all of
    // them at once.
    QCOMPARE(QStringLiteral("%1%2%3%4")
                 .arg(int(level.keyExtended))
                 .arg(int(level.keyReveal))
                 .arg(int(level.answerKeySig))
                 .arg(int(level.melody)),
             savedOptions);
    QCOMPARE(level.melodyBars, savedBars);
    QCOMPARE(keySigsText(level.keySigs), savedKeys);
    QList<int> instruments = instrumentNumbers(level);
    // Only the set of instruments matters here, not the order in which the editor saves them. The
    // expected numbers below are ascending, 15 and 17.
    std::sort(instruments.begin(), instruments.end());
    QCOMPARE(instruments, (QList<int>{Instrument::Horn, Instrument::AltoSax}));
    // Expected in the "unchanged" row too, where no click came before the save.
    QVERIFY(level.valuesModified && level.childrenModified);
}

// While less common keys are allowed the key is always named; unticking them gives the box
// back with the state it has.
void TstZInsTraLevelEditor::lessCommonKeysNameTheKey()
{
    TZInsTraLevel level;
    setUpLevel(level, QStringLiteral("1"), {Instrument::Clarinet});
    showInEditor(level);
    QAbstractButton *showKey = button(QStringLiteral("optionShowInstrumentKey"));
    QVERIFY(showKey->isEnabled() && !showKey->isChecked());
    // This first click turns less common keys on, which ticks the key box and locks it. The same
    // step further down turns them off: the box is free again but keeps its tick, so one more
    // click is needed to clear it before saving.
    run({QStringLiteral("optionAllowLessCommonKeys")});
    QVERIFY(!showKey->isEnabled());
    QVERIFY(showKey->isChecked());
    run({QStringLiteral("optionAllowLessCommonKeys")});
    QVERIFY(showKey->isEnabled());
    QVERIFY(showKey->isChecked());
    run({QStringLiteral("optionShowInstrumentKey")});
    mEditor->saveLevel();
    QVERIFY(!level.keyExtended);
    QVERIFY(!level.keyReveal);

    // A stored level with less common keys shows the key box ticked and fixed.
    level.keyExtended = true;
    // The two stored flags disagree here, so the ticked box below can only come from keyExtended.
    // It also shows that showLevel reads the level again without another init.
    level.keyReveal = false;
    mEditor->showLevel();
    QVERIFY(!showKey->isEnabled());
    QVERIFY(showKey->isChecked());
}

// Digits 3 and 4 are the writing types. Clicks toggle, so the same two names that tick a type in
// the middle rows take both off in the last one, which starts from "34".
void TstZInsTraLevelEditor::answerKeyOnlyForWriting_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("choosing types only") << "12" << QStringList{} << false;
    QTest::newRow("writing the instrument's part") << "1" << QStringList{QStringLiteral("questionNotateForInstrument")}
                                                   << true;
    QTest::newRow("writing the concert part") << "2" << QStringList{QStringLiteral("questionNotateForConcert")} << true;
    QTest::newRow("both writing types unticked")
        << "34" << QStringList{QStringLiteral("questionNotateForInstrument"), QStringLiteral("questionNotateForConcert")}
        << false;
}

// "Show answer key signature" is offered only while a writing type is ticked, and is
// unticked when it is not.
void TstZInsTraLevelEditor::answerKeyOnlyForWriting()
{
    QFETCH(QString, questions);
    QFETCH(QStringList, clicks);
    QFETCH(bool, enabled);
    TZInsTraLevel level;
    setUpLevel(level, questions, {Instrument::Horn});
    // Set in every row, so that an unticked box in the disabled rows shows that the editor cleared
    // it, and not that it was off from the start.
    level.answerKeySig = true;
    showInEditor(level);
    run(clicks);
    if (QTest::currentTestFailed())
        return;
    QAbstractButton *answerKey = button(QStringLiteral("optionShowAnswerKey"));
    QCOMPARE(answerKey->isEnabled(), enabled);
    // The enabled rows make no claim about the tick itself. The comparison after saving still
    // requires the level to agree with the box, whichever way it stands.
    if (!enabled)
        QVERIFY(!answerKey->isChecked());
    mEditor->saveLevel();
    QCOMPARE(level.answerKeySig, answerKey->isChecked());
}

// The bar count is offered for melodies only.
void TstZInsTraLevelEditor::barCountOnlyForMelodies()
{
    TZInsTraLevel level;
    // A bar count above 0 makes setUpLevel turn melody on as well, so the editor has to open with
    // rbMelody ticked and 2 in the box.
    setUpLevel(level, QStringLiteral("1"), {Instrument::Horn}, QStringLiteral("0 shown"), 2);
    showInEditor(level);
    auto *bars = mEditor->findChild<TComboBox *>(QStringLiteral("lbNumberBar"));
    auto *label = mEditor->findChild<QLabel *>(QStringLiteral("lblNumberBar"));
    QVERIFY(bars && label);
    QVERIFY(button(QStringLiteral("rbMelody"))->isChecked());
    QCOMPARE(bars->currentText(), QStringLiteral("2"));
    QVERIFY(bars->isEnabled() && label->isEnabled());
    run({QStringLiteral("rbSingleNote")});
    QVERIFY(!bars->isEnabled() && !label->isEnabled());
    run({QStringLiteral("rbMelody")});
    QVERIFY(bars->isEnabled() && label->isEnabled());
}

// The instrument page offers the transposing instruments of the catalogue only.
void TstZInsTraLevelEditor::offersTransposingInstruments()
{
    TZInsTraLevel level;
    setUpLevel(level, QStringLiteral("1"), {});
    showInEditor(level);
    auto *families = mEditor->findChild<TListWidget *>(QStringLiteral("groupList"));
    auto *available = mEditor->findChild<TListWidget *>(QStringLiteral("availableList"));
    QVERIFY(families && available);
    QSet<QString> offered;
    // The second list depends on the family chosen in the first, so it is read again after each
    // change of row. Collecting names in a set keeps an instrument found under two families from
    // counting twice.
    for (int row = 0; row < families->count(); ++row) {
        families->setCurrentRow(row);
        for (int i = 0; i < available->count(); ++i)
            offered.insert(available->item(i)->text());
    }
    QSet<QString> expected;
    TInstrumentList transposing;
    TInstrumentData::instance().instruments.transposing(transposing);
    for (const auto &instrument : transposing)
        expected.insert(instrument->name.text());
    QCOMPARE(offered, expected);
    // Two empty sets would pass the comparison above; these fixed names make sure that the lists
    // held something and that the filter worked.
    QVERIFY(offered.contains(QStringLiteral("Clarinet")));
    QVERIFY(!offered.contains(QStringLiteral("Violin")));
}

// Widgets need a QApplication, which this macro creates. The moc file is included below because a
// class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TstZInsTraLevelEditor)
#include "tst_z_instra_level_editor.moc"
