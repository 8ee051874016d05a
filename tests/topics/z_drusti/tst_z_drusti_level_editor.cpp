#include "topics/z_drusti/z_drusti_level_editor.h"

#include "content/content_settings.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/drill/drill.h"
#include "topics/z_drusti/z_drusti_level.h"
#include "widget/controls/check_box_list.h"
#include "z_drusti_level_text.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <memory>

namespace {

class TLevelOnlyDrill : public TDrill
{
public:
    TLevelOnlyDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

QList<int> numbersOf(const QString &text)
{
    QList<int> numbers;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts))
        numbers.append(part.toInt());
    return numbers;
}

} // namespace

class TstZDruStiLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void offeredPatterns();
    void roundTrip_data();
    void roundTrip();
    void switchingKeepsChoices();
    void uncheckedNoteValueIsNotSaved();
    void noUsedNoteValue();
    void allAndNone();

private:
    void show(TZDruStiLevel &level);
    template<class T>
    T *child(const char *name) const
    {
        return mEditor->findChild<T *>(QLatin1String(name));
    }

    TPackagedTestDatabase mDatabases{QStringLiteral("dev-drusti-editor")};
    TLevelOnlyDrill mDrill;
    std::unique_ptr<TZDruStiLevelEditor> mEditor;
};

void TstZDruStiLevelEditor::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    QVERIFY2(TDrumStickingData::instance().readDB(result, database), qPrintable(result.fullMessage()));
    TContentSettings::instance().americanRhythmNames = false;
}

void TstZDruStiLevelEditor::init()
{
    mEditor = std::make_unique<TZDruStiLevelEditor>();
}

void TstZDruStiLevelEditor::cleanup()
{
    mDrill.setSingleLevel(nullptr, {});
    mEditor.reset();
}

void TstZDruStiLevelEditor::show(TZDruStiLevel &level)
{
    mDrill.setSingleLevel(&level, {});
    mEditor->init(&mDrill);
    mEditor->showLevel();
}

// The note values by name, and for each its left-lead and right-lead patterns: unnamed ones
// first, then by name.
void TstZDruStiLevelEditor::offeredPatterns()
{
    auto *values = child<TCheckBoxList>("availableNoteValues");
    QCOMPARE(values->count(), 4);
    QCOMPARE(values->item(0)->text(), QStringLiteral("Quavers"));
    QCOMPARE(values->item(3)->text(), QStringLiteral("Semiquaver Triplets"));
    TZDruStiLevel level;
    setStickingPatterns(level, {1});
    show(level);
    auto *left = child<TCheckBoxList>("lbPatternsLeft");
    auto *right = child<TCheckBoxList>("lbPatternsRight");
    QStringList leftNames;
    for (int row = 0; row < left->count(); ++row)
        leftNames.append(left->item(row)->text());
    QCOMPARE(leftNames, QStringList({QStringLiteral("LRLL"), QStringLiteral("Single Paradiddle (left lead)")}));
    QCOMPARE(right->count(), 6);
    QCOMPARE(right->item(0)->text(), QStringLiteral("RLRR"));
    QCOMPARE(right->checkedValues(), QList<int>({1}));
}

void TstZDruStiLevelEditor::roundTrip_data()
{
    QTest::addColumn<int>("repetitions");
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("combine");
    QTest::addColumn<int>("bars");
    QTest::addColumn<int>("accuracy");
    QTest::addColumn<QString>("patterns");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one note value") << 4 << true << false << 1 << 3 << QStringLiteral("3,4")
                                    << QStringLiteral("rep4 single1 combine0 bars1 acc3 1@64[4,3] -1@80[] -1@96[] -1@112[]");
    QTest::newRow("every note value")
        << 16 << false << true << 8 << 0 << QStringLiteral("2,9,17,24")
        << QStringLiteral("rep16 single0 combine1 bars8 acc0 1@64[2] 2@80[9] 3@96[17] 4@112[24]");
}

// A level shown and saved back unchanged keeps its values; the patterns of a block come
// back left-lead first.
void TstZDruStiLevelEditor::roundTrip()
{
    QFETCH(int, repetitions);
    QFETCH(bool, single);
    QFETCH(bool, combine);
    QFETCH(int, bars);
    QFETCH(int, accuracy);
    QFETCH(QString, patterns);
    QFETCH(QString, expected);
    TZDruStiLevel level;
    level.repetitions = repetitions;
    level.patternSingle = single;
    level.patternCombine = combine;
    level.patternCombineBars = bars;
    level.accuracy = accuracy;
    setStickingPatterns(level, numbersOf(patterns));
    for (int i = 0; i < TZDruStiLevel::BlockCount; ++i)
        level.blocks[i].tempo = 64 + 16 * i;
    show(level);
    QCOMPARE(child<QSpinBox>("numBars")->isEnabled(), combine);
    // Every used note value visited before saving.
    auto *values = child<TCheckBoxList>("availableNoteValues");
    for (int row = 0; row < values->count(); ++row)
        values->setCurrentRow(row);
    mEditor->saveLevel();
    QCOMPARE(stickingLevelText(level), expected);
    QCOMPARE(level.check(), QString());
}

// The tempo and patterns set for one note value stay when another one is edited; the saved
// patterns follow the lists' order (Double Stroke Roll before Single Stroke Roll).
void TstZDruStiLevelEditor::switchingKeepsChoices()
{
    TZDruStiLevel level;
    setStickingPatterns(level, {1, 14});
    show(level);
    auto *values = child<TCheckBoxList>("availableNoteValues");
    QCOMPARE(values->currentRow(), 0);
    child<QSpinBox>("tempo")->setValue(100);
    auto *right = child<TCheckBoxList>("lbPatternsRight");
    right->setValueChecked(2, true);
    values->setCurrentRow(2);
    QCOMPARE(child<QSpinBox>("tempo")->value(), 60);
    QCOMPARE(child<TCheckBoxList>("lbPatternsRight")->checkedValues(), QList<int>({14}));
    values->setCurrentRow(0);
    QCOMPARE(child<QSpinBox>("tempo")->value(), 100);
    mEditor->saveLevel();
    QCOMPARE(stickingLevelText(level),
             QStringLiteral("rep2 single1 combine1 bars1 acc2 1@100[2,1] -1@60[] 3@60[14] -1@60[]"));
}

// Patterns of a note value whose row is unchecked are kept in the editor but saved with
// note value -1, so they are not written.
void TstZDruStiLevelEditor::uncheckedNoteValueIsNotSaved()
{
    TZDruStiLevel level;
    setStickingPatterns(level, {1, 14});
    show(level);
    auto *values = child<TCheckBoxList>("availableNoteValues");
    values->setRowChecked(2, false);
    mEditor->saveLevel();
    QCOMPARE(level.blocks[2].noteValue, -1);
    QCOMPARE(level.blocks[2].size(), 1);
    QCOMPARE(level.blocks[0].noteValue, 1);
}

// A level without a used note value selects the first row with the pattern group disabled.
void TstZDruStiLevelEditor::noUsedNoteValue()
{
    TZDruStiLevel level;
    show(level);
    QCOMPARE(child<TCheckBoxList>("availableNoteValues")->currentRow(), 0);
    QVERIFY(!child<QGroupBox>("grpNVTempoPatterns")->isEnabled());
    QCOMPARE(child<TCheckBoxList>("availableNoteValues")->checkedCount(), 0);
}

void TstZDruStiLevelEditor::allAndNone()
{
    TZDruStiLevel level;
    setStickingPatterns(level, {1});
    show(level);
    auto *left = child<TCheckBoxList>("lbPatternsLeft");
    auto *right = child<TCheckBoxList>("lbPatternsRight");
    child<QPushButton>("btnLeftSelect")->click();
    QVERIFY(left->allChecked());
    QCOMPARE(right->checkedCount(), 1);
    child<QPushButton>("btnRightSelect")->click();
    QVERIFY(right->allChecked());
    child<QPushButton>("btnLeftClear")->click();
    QCOMPARE(left->checkedCount(), 0);
    child<QPushButton>("btnRightClear")->click();
    QCOMPARE(right->checkedCount(), 0);
}

QTEST_MAIN(TstZDruStiLevelEditor)
#include "tst_z_drusti_level_editor.moc"
