/*
 * Drives the polyrhythm level editor through its controls and compares the level it saves, or the
 * details it shows, as text. For each test show() fills one shared level, hands it to a drill and
 * lets the editor display it from there; saveLevel then writes the controls back into that same
 * level. The included row decides which pattern the detail controls belong to, so several tests
 * change rows and check that no pattern's values are lost or mixed up.
 */
#include "topics/z_polrhy/z_polrhy_level_editor.h"

#include "content/rhythm/poly_rhythm.h"
#include "core/task_result.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "packaged_test_database.h"
#include "packaged_time_signatures.h"
#include "topics/level_editor/select_available.h"
#include "topics/level_editor/select_rhythm_accuracy.h"
#include "topics/z_polrhy/z_polrhy_drill.h"
#include "topics/z_polrhy/z_polrhy_level.h"
#include "widget/value/list_widget.h"
#include "z_polrhy_level_text.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <algorithm>
#include <memory>

class TstZPolRhyLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void shownLevel();
    void roundTrip_data();
    void roundTrip();
    void neverShownPatternKeepsDefaults();
    void switchingRowsKeepsDetails();
    void availableRowOnlyPreviews();
    void defaultTempos();
    void noQuestionTypeFailsCheck();

private:
    void show(const QStringList &patterns, bool single = true, bool both = false);
    QString details() const;
    // Finds a control at any depth below the current editor by type and object name together;
    // findChild gives null if either doesn't match, so the names used here have to agree with the
    // form's.
    template<class T>
    T *child(const char *name) const
    {
        return mEditor->findChild<T *>(QLatin1String(name));
    }

    TPackagedTestDatabase mDatabases{QStringLiteral("dev-polrhy-editor")};
    TPackagedTimeSignatures mTimeSignatures;
    // The drill is given this level's address, so the level is declared before the drill and
    // editor and is destroyed after them.
    TZPolRhyLevel mLevel;
    std::unique_ptr<TZPolRhyDrill> mDrill;
    std::unique_ptr<TZPolRhyLevelEditor> mEditor;
};

void TstZPolRhyLevelEditor::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    QCOMPARE(mTimeSignatures.load(), QString());
    TTaskResult result;
    QVERIFY2(TPolyRhythmData::instance().readDB(result, database), qPrintable(result.fullMessage()));
}

void TstZPolRhyLevelEditor::init()
{
    // Qt Test calls this before each test function and each data row, so no control values carry
    // over from one to the next.
    mDrill = std::make_unique<TZPolRhyDrill>(nullptr, nullptr);
    mEditor = std::make_unique<TZPolRhyLevelEditor>();
}

void TstZPolRhyLevelEditor::cleanup()
{
    // The editor was given a plain pointer to the drill, so it goes first.
    mEditor.reset();
    mDrill.reset();
}

void TstZPolRhyLevelEditor::show(const QStringList &patterns, bool single, bool both)
{
    setPolyrhythmLevel(mLevel, single, both, patterns);
    // The order matters: the drill needs its level before the editor is tied to the drill, and
    // showLevel comes last, when there is something to show.
    mDrill->setSingleLevel(&mLevel, {});
    mEditor->init(mDrill.get());
    mEditor->showLevel();
}

// The detail controls as "accuracy/repetitions@min-max".
QString TstZPolRhyLevelEditor::details() const
{
    return QStringLiteral("%1/%2@%3-%4")
        .arg(child<TSelectRhythmAccuracy>("selectRhythmAccuracy")->accuracy())
        .arg(child<QSpinBox>("repetitions")->value())
        .arg(child<QSpinBox>("tempo_min")->value())
        .arg(child<QSpinBox>("tempo_max")->value());
}

// The level's question types and patterns: every other reference pattern is available (the
// lists sort by name), and the first included one is shown with its details and notation
// on the hands' drums.
void TstZPolRhyLevelEditor::shownLevel()
{
    show({QStringLiteral("3:4/5@55-65"), QStringLiteral("1:1/2@70-80")}, false, true);
    QCOMPARE(mEditor->objectName(), QStringLiteral("TZPolRhyEditForm"));
    QVERIFY(!child<QCheckBox>("qtypeTapSingle")->isChecked());
    QVERIFY(child<QCheckBox>("qtypeTapBoth")->isChecked());
    auto *select = child<TSelectAvailable>("selectPatterns");
    // "3 against 2" before "4 against 3".
    QCOMPARE(select->selectedValues(), (QList<int>{1, 3}));
    QStringList available;
    for (int row = 0; row < select->availableList()->count(); ++row)
        available.append(select->availableList()->item(row)->text());
    QStringList expected;
    // The expected names come from the reference table, so the test holds for a table of any
    // length.
    for (const QSharedPointer<TPolyRhythmPattern> &pattern : TPolyRhythmData::instance()) {
        if (pattern->number != 3 && pattern->number != 1)
            expected.append(pattern->name.text());
    }
    expected.sort();
    QCOMPARE(available, expected);
    QCOMPARE(mEditor->shownPattern(), 1);
    QVERIFY(child<QGroupBox>("patternDetails")->isEnabled());
    QCOMPARE(details(), QStringLiteral("1/2@70-80"));
    auto *notation = child<TNotation>("notation");
    QCOMPARE(notation->PartCount(), 2);
    // The drums are compared with the drill's own options rather than with fixed numbers.
    QCOMPARE(notation->Part(0)->playInstrument, mDrill->options.drumNumberTapRight);
    QCOMPARE(notation->Part(1)->playInstrument, mDrill->options.drumNumberTapLeft);
}

void TstZPolRhyLevelEditor::roundTrip_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("both");
    QTest::addColumn<QStringList>("patterns");
    QTest::newRow("two patterns, both types")
        << true << true << QStringList{QStringLiteral("2:5/16@100-120"), QStringLiteral("6:0/3@40-60")};
    QTest::newRow("one hand, one pattern") << true << false << QStringList{QStringLiteral("7:5/2@50-66")};
    QTest::newRow("nothing included") << false << true << QStringList();
}

// Showing a level and saving it gives the same level.
void TstZPolRhyLevelEditor::roundTrip()
{
    QFETCH(bool, single);
    QFETCH(bool, both);
    QFETCH(QStringList, patterns);
    show(patterns, single, both);
    const QString before = polyrhythmLevelText(mLevel);
    // The level is emptied and its single-hand type reversed after the text is taken, so a save
    // that wrote nothing back would leave a visible difference.
    mLevel.patterns.clear();
    mLevel.setQuestionType(0, !single);
    mEditor->saveLevel();
    QCOMPARE(polyrhythmLevelText(mLevel), before);
    // With no pattern included there is nothing for the detail controls to edit, so their group is
    // disabled.
    QCOMPARE(child<QGroupBox>("patternDetails")->isEnabled(), !patterns.isEmpty());
}

// A pattern included without ever being shown keeps the defaults: semi-strict accuracy,
// once, the pattern's default tempos.
void TstZPolRhyLevelEditor::neverShownPatternKeepsDefaults()
{
    show({QStringLiteral("1:0/3@60-70")});
    auto *select = child<TSelectAvailable>("selectPatterns");
    // Pattern 5 joins the selection while its row is never made current, so its details never pass
    // through the controls.
    select->setSelectedValues({1, 5});
    mEditor->saveLevel();
    const TPolyRhythmPattern *five = TZPolRhyLevel::referencePattern(5);
    QCOMPARE(polyrhythmLevelText(mLevel), QStringLiteral("single1 both0 [1:0/3@60-70 5:2/1@%1-%2]")
                                              .arg(five->defaultTempoMin)
                                              .arg(five->defaultTempoMax));
}

// Changing the included row stores the details of the pattern shown before, and shows the
// new one's; going back shows the stored values.
void TstZPolRhyLevelEditor::switchingRowsKeepsDetails()
{
    show({QStringLiteral("1:0/3@60-70"), QStringLiteral("2:1/4@80-90")});
    auto *select = child<TSelectAvailable>("selectPatterns");
    QCOMPARE(mEditor->shownPattern(), select->includedValue(0));
    // Which of the two comes first depends on the names, so the expected texts below cover either
    // order.
    const int first = mEditor->shownPattern();
    const int second = first == 1 ? 2 : 1;
    child<QSpinBox>("repetitions")->setValue(12);
    child<TSelectRhythmAccuracy>("selectRhythmAccuracy")->setAccuracy(5);
    // This row change has to store accuracy 5 and 12 repetitions for the first pattern before the
    // controls are filled with the second one's values.
    select->includedList()->setCurrentRow(select->includedRow(second));
    QCOMPARE(mEditor->shownPattern(), second);
    QCOMPARE(details(), second == 2 ? QStringLiteral("1/4@80-90") : QStringLiteral("0/3@60-70"));
    // An edit to the second pattern too, which must end up in its own record and not in the first
    // one's.
    child<QSpinBox>("tempo_max")->setValue(99);
    select->includedList()->setCurrentRow(select->includedRow(first));
    QCOMPARE(mEditor->shownPattern(), first);
    QCOMPARE(details(), first == 2 ? QStringLiteral("5/12@80-90") : QStringLiteral("5/12@60-70"));
    mEditor->saveLevel();
    // The saved patterns are put in number order, since the list order is not fixed here.
    std::sort(mLevel.patterns.begin(), mLevel.patterns.end(),
              [](const auto &a, const auto &b) { return a.patternNum < b.patternNum; });
    // If pattern 1 was shown first, it has 5/12 with its old tempos 60 to 70, and pattern 2 keeps
    // 1/4 with only its upper tempo moved from 90 to 99.
    QCOMPARE(polyrhythmLevelText(mLevel), first == 1 ? QStringLiteral("single1 both0 [1:5/12@60-70 2:1/4@80-99]")
                                                     : QStringLiteral("single1 both0 [1:0/3@60-99 2:5/12@80-90]"));
}

// Choosing an available pattern draws it but leaves the shown pattern and its details.
void TstZPolRhyLevelEditor::availableRowOnlyPreviews()
{
    show({QStringLiteral("1:0/3@60-70")});
    auto *select = child<TSelectAvailable>("selectPatterns");
    auto *notation = child<TNotation>("notation");
    const int row = select->availableList()->rowOfValue(7);
    QVERIFY(row >= 0);
    select->availableList()->setCurrentRow(row);
    // The included pattern stays the one being edited, so a later save can't put its details under
    // pattern 7.
    QCOMPARE(mEditor->shownPattern(), 1);
    QCOMPARE(details(), QStringLiteral("0/3@60-70"));
    QCOMPARE(notation->PartCount(), 2);
    // Five against two: five notes above.
    int upper = 0;
    TMidiPlayParts parts;
    // The preview is judged by the notes it would play: the score is built into MIDI parts, and
    // part 0 is the upper hand. Entries that are not notes are passed over, which leaves five for
    // pattern 7.
    notation->SMFBuild(parts, -1, false);
    for (const auto &entry : parts.at(0).notes()) {
        if (entry.isNote())
            ++upper;
    }
    QCOMPARE(upper, 5);
}

// The default-tempo button takes the shown pattern's default tempos.
void TstZPolRhyLevelEditor::defaultTempos()
{
    show({QStringLiteral("6:2/1@100-110")});
    child<QPushButton>("btnTempoDefault")->click();
    const TPolyRhythmPattern *six = TZPolRhyLevel::referencePattern(6);
    // Only the tempos change from 100-110; accuracy 2 and the single repetition stay as they were.
    QCOMPARE(details(), QStringLiteral("2/1@%1-%2").arg(six->defaultTempoMin).arg(six->defaultTempoMax));
}

// A level saved with both question types cleared fails the level check.
void TstZPolRhyLevelEditor::noQuestionTypeFailsCheck()
{
    // The pattern is valid and included, so the missing question type is the only thing left for
    // the check to report.
    show({QStringLiteral("1:2/1@90-90")}, true, true);
    child<QCheckBox>("qtypeTapSingle")->setChecked(false);
    child<QCheckBox>("qtypeTapBoth")->setChecked(false);
    mEditor->saveLevel();
    QCOMPARE(mLevel.check(), QStringLiteral("You haven't chosen a question type."));
}

QTEST_MAIN(TstZPolRhyLevelEditor)
#include "tst_z_polrhy_level_editor.moc"
