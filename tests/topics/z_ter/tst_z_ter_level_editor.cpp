/*
 * Runs the level editor as a real widget against the packaged terms, clicking its buttons and
 * reading its lists back. The term data is loaded once into a shared instance, while init() builds
 * a new drill and editor for each test function or data row. A test puts mLevel into the drill,
 * hands the drill to the editor, and has the editor show the level where its own terms matter.
 * Clicks then change the lists, and saveLevel() writes the choice back into mLevel, where the test
 * checks it.
 */
#include "content/reference/term.h"
#include "core/task_result.h"
#include "core/text/note_text_settings.h"
#include "packaged_test_database.h"
#include "topics/level_editor/select_available.h"
#include "topics/z_ter/z_ter_drill.h"
#include "topics/z_ter/z_ter_level.h"
#include "topics/z_ter/z_ter_level_editor.h"
#include "widget/forms/dpi_scale.h"
#include "widget/value/list_widget.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <memory>

// The musical terms level editor offscreen: the terms offered, sorted, the category
// filter, the language rule of a student's own level, and a level shown, changed with the
// picker's buttons and saved back.

namespace {

// Rows are taken in list order, so comparing the result checks the sorting as well as the content.
QStringList texts(const TListWidget *list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result.append(list->item(row)->text());
    return result;
}

// Takes its list by value, so the caller's list keeps its order; used where a test cares which
// numbers are there but not how they are ordered.
QList<int> sorted(QList<int> values)
{
    std::sort(values.begin(), values.end());
    return values;
}

} // namespace

class TstZTerLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void everyTermOfferedSorted();
    void categoryFilter_data();
    void categoryFilter();
    void languageRuleOfAStudentsOwnLevel_data();
    void languageRuleOfAStudentsOwnLevel();
    void roundTrip();

private:
    void move(int number, bool include);

    // Members are destroyed in reverse order, so the editor goes before the level and the drill it
    // works on, and the databases go last.
    TPackagedTestDatabase mDatabases{QStringLiteral("tereditor")};
    std::unique_ptr<TZTerDrill> mDrill;
    TZTerLevel mLevel;
    std::unique_ptr<TZTerLevelEditor> mEditor;
};

void TstZTerLevelEditor::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    // Fills the shared term instance for the whole run; the test functions only read from it.
    QVERIFY2(TTermData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZTerLevelEditor::init()
{
    // The minimum size of 600 by 300 checked in everyTermOfferedSorted() is expected at this
    // resolution, whatever screen the tests run on.
    setSimulatedDpi(96);
    mDrill = std::make_unique<TZTerDrill>(nullptr, nullptr);
    mEditor = std::make_unique<TZTerLevelEditor>();
    mEditor->show();
}

void TstZTerLevelEditor::cleanup()
{
    // The editor goes first because its init() was given a plain pointer to the drill.
    mEditor.reset();
    mDrill.reset();
    // mLevel lives as long as the test object, so terms and the changed mark would otherwise carry
    // over into the next test function.
    mLevel.terms.clear();
    mLevel.childrenModified = false;
    // Drops the German setting that the language test installs; cleanup() also runs after a failed
    // test, so the setting cannot leak.
    TNoteTextSettings::setReader(nullptr);
    setSimulatedDpi(0);
}

// Moves one term the way a user does: select its row, then press the button. With include true the
// term is looked for among the available ones, otherwise among the included ones. A failed check
// leaves only this helper, and the calling test goes on with its next line.
void TstZTerLevelEditor::move(int number, bool include)
{
    TSelectAvailable *picker = mEditor->termSelector();
    TListWidget *from = include ? picker->availableList() : picker->includedList();
    // Rows shift with every move, so the row is looked up by term number each time; a negative row
    // means the term is not in that list.
    const int row = from->rowOfValue(number);
    QVERIFY2(row >= 0, qPrintable(QString::number(number)));
    QListWidgetItem *item = from->item(row);
    // The click position is relative to the visible part of the list, so a row scrolled out of
    // view could not be hit.
    from->scrollToItem(item);
    QTest::mouseClick(from->viewport(), Qt::LeftButton, Qt::NoModifier, from->visualItemRect(item).center());
    // The buttons are found by object name, so these names must match the ones the picker sets.
    auto *button = picker->findChild<QToolButton *>(include ? QStringLiteral("btnInclude") : QStringLiteral("btnExclude"));
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

void TstZTerLevelEditor::everyTermOfferedSorted()
{
    const TListWidget *available = mEditor->termSelector()->availableList();
    QStringList expected;
    for (const auto &term : *TTermData::instance())
        expected.append(term->question);
    // Plain string order, which compares character codes and not the rules of a locale.
    std::sort(expected.begin(), expected.end());
    QCOMPARE(texts(available), expected);
    QVERIFY(mEditor->allTermsButton()->isChecked());
    QVERIFY(!mEditor->categoryFilter()->isEnabled());
    QCOMPARE(mEditor->categoryFilter()->count(), 4);
    QCOMPARE(mEditor->tabText(0), QStringLiteral("Custom Level"));
    QCOMPARE(mEditor->termSelector()->minimumSize(), QSize(600, 300));
}

void TstZTerLevelEditor::categoryFilter_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QList<int>>("levelTerms");
    QTest::addColumn<QStringList>("available");
    QTest::addColumn<QStringList>("included");

    QTest::newRow("dynamics") << 1 << QList<int>{} << QStringList{"Crescendo", "Pianissimo"} << QStringList{};
    // Adagio, number 3, is outside category 2 but belongs to the level, so it is expected in the
    // included list while the available list holds only Legato and Staccato.
    QTest::newRow("style keeps the level's tempo term") << 2 << QList<int>{3} << QStringList{"Legato", "Staccato"}
                                                        << QStringList{"Adagio"};
}

// A category click lists that category's terms; the level's own terms stay listed.
void TstZTerLevelEditor::categoryFilter()
{
    QFETCH(int, category);
    QFETCH(QList<int>, levelTerms);
    QFETCH(QStringList, available);
    QFETCH(QStringList, included);
    TTermData::instance()->termsByNumbers(mLevel.terms, levelTerms);
    mDrill->setSingleLevel(&mLevel, {});
    mEditor->init(mDrill.get());
    mEditor->showLevel();
    // A radio button reacts only on its indicator and text, so the click goes near the top left
    // corner; the default, the centre of the widget, may lie beside them.
    QTest::mouseClick(mEditor->filteredTermsButton(), Qt::LeftButton, {}, QPoint(4, 4));
    QVERIFY(mEditor->categoryFilter()->isEnabled());
    mEditor->categoryFilter()->setCurrentIndex(category);
    QCOMPARE(texts(mEditor->termSelector()->availableList()), available);
    QCOMPARE(texts(mEditor->termSelector()->includedList()), included);
    QTest::mouseClick(mEditor->allTermsButton(), Qt::LeftButton, {}, QPoint(4, 4));
    QVERIFY(!mEditor->categoryFilter()->isEnabled());
    // With the filter off again, each term must be in one of the two lists: the sum falls short if
    // the filter lost one.
    QCOMPARE(mEditor->termSelector()->availableList()->count() + mEditor->termSelector()->includedList()->count(),
             TTermData::instance()->count());
}

void TstZTerLevelEditor::languageRuleOfAStudentsOwnLevel_data()
{
    QTest::addColumn<bool>("ownLevel");
    QTest::addColumn<bool>("langsamListed");
    QTest::newRow("a student's own level") << true << false;
    QTest::newRow("a syllabus level") << false << true;
}

// In a German program a student's own level lists no German term; a syllabus level does.
void TstZTerLevelEditor::languageRuleOfAStudentsOwnLevel()
{
    QFETCH(bool, ownLevel);
    QFETCH(bool, langsamListed);
    // Installed before the editor's init(), since the lists are checked right after that call.
    TNoteTextSettings::setReader([] {
        TNoteTextSettings settings;
        settings.germanLanguage = true;
        return settings;
    });
    mDrill->setSingleLevel(&mLevel, {});
    // The only difference between the two data rows; level, settings and terms are the same.
    mDrill->fixedLevel = ownLevel;
    mEditor->init(mDrill.get());
    QCOMPARE(mEditor->termSelector()->availableList()->rowOfValue(10) >= 0, langsamListed);
    // Guards against a false pass: an empty list would also lack term 10.
    QVERIFY(mEditor->termSelector()->availableList()->rowOfValue(1) >= 0);
}

// The level's terms come up included; what the buttons move is saved back, marked as
// changed, and a new round starts.
void TstZTerLevelEditor::roundTrip()
{
    TTermData::instance()->termsByNumbers(mLevel.terms, {1, 2});
    // Puts something in the bag, so that finding it empty after saving shows that saveLevel()
    // cleared it.
    mLevel.bag.take(mLevel.terms);
    mDrill->setSingleLevel(&mLevel, {});
    mEditor->init(mDrill.get());
    mEditor->showLevel();
    QCOMPARE(sorted(mEditor->termSelector()->selectedValues()), (QList<int>{1, 2}));
    move(13, true);
    move(1, false);
    mEditor->saveLevel();
    // From {1, 2}, adding 13 and taking away 1 leaves {2, 13}.
    QCOMPARE(sorted(TTermData::termNumbers(mLevel.terms)), (QList<int>{2, 13}));
    QVERIFY(mLevel.childrenModified);
    QVERIFY(mLevel.bag.isEmpty());
    QCOMPARE(mLevel.check(), QString());
    move(2, false);
    move(13, false);
    // An empty choice is still saved; it is check() that then reports it, where a usable level
    // gives an empty string.
    mEditor->saveLevel();
    QCOMPARE(mLevel.check(), QStringLiteral("You must select some terms!"));
}

QTEST_MAIN(TstZTerLevelEditor)
#include "tst_z_ter_level_editor.moc"
