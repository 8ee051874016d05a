// The name and default table: one record shown, several merged into partly checked boxes,
// the user's clicks on inclusion and default boxes, scraping back only what was decided,
// and the class and user editors' fix-ups of a lost default.

#include "widget/editors/class_syllabus_editor.h"
#include "widget/editors/name_default_editor.h"
#include "widget/editors/user_class_editor.h"

#include "core/int_text_list.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

namespace {

const TIntTextList Names{{1, QStringLiteral("One")}, {2, QStringLiteral("Two")}, {3, QStringLiteral("Three")}};

char stateChar(const QTableWidgetItem *cell)
{
    const QVariant state = cell->data(Qt::CheckStateRole);
    if (!state.isValid())
        return ' ';
    switch (Qt::CheckState(state.toInt())) {
    case Qt::Unchecked:
        return '-';
    case Qt::PartiallyChecked:
        return '~';
    case Qt::Checked:
        return 'X';
    }
    return '?';
}

// Each row as "<inclusion><default>": X checked, ~ partly checked, - unchecked, and a
// blank where no box is drawn.
QStringList rowStates(const TNameDefaultEditor &editor)
{
    QStringList rows;
    for (int row = 0; row < editor.rowCount(); ++row)
        rows << QString(QLatin1Char(stateChar(editor.item(row, 0)))) + QLatin1Char(stateChar(editor.item(row, 1)));
    return rows;
}

QSet<int> setOf(const QList<int> &values)
{
    return QSet<int>(values.cbegin(), values.cend());
}

} // namespace

class tst_NameDefaultEditor : public QObject
{
    Q_OBJECT

private slots:
    void filledRowsCarryNoBoxes();
    void showsOneRecord();
    void mergedRecordsShowPartlyChecked();
    void userClicks_data();
    void userClicks();
    void scrapeKeepsUndecidedRows();
    void lostDefaultTakesTheSmallestMember_data();
    void lostDefaultTakesTheSmallestMember();
    void renameChangesTextOnly();
    void reloadOfSyllabusNamesKeepsTicks();
};

void tst_NameDefaultEditor::filledRowsCarryNoBoxes()
{
    TNameDefaultEditor editor;
    editor.setNames(Names, QStringLiteral("Name"));
    QCOMPARE(editor.rowCount(), 3);
    QCOMPARE(editor.columnCount(), 2);
    QCOMPARE(editor.horizontalHeaderItem(0)->text(), QStringLiteral("Name"));
    QCOMPARE(editor.horizontalHeaderItem(1)->text(), QStringLiteral("Primary"));
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(editor.cellValue(row, 0), Names.at(row).value);
        QCOMPARE(editor.item(row, 0)->text(), Names.at(row).text);
        QCOMPARE(int(editor.item(row, 0)->flags()), 49);
        QCOMPARE(int(editor.item(row, 1)->flags()), 49);
    }
    QCOMPARE(rowStates(editor), QStringList({"  ", "  ", "  "}));

    TUserClassEditor classes;
    classes.setClassNames(Names);
    QCOMPARE(classes.horizontalHeaderItem(0)->text(), QStringLiteral("Class"));
}

void tst_NameDefaultEditor::showsOneRecord()
{
    TNameDefaultEditor editor;
    editor.setNames(Names, QStringLiteral("Name"));
    const QSet<int> values{2, 3, 9};
    editor.showValues(&values, 3);
    QCOMPARE(rowStates(editor), QStringList({"- ", "X-", "XX"}));
    editor.showValues(nullptr, 3);
    QCOMPARE(rowStates(editor), QStringList({"- ", "- ", "- "}));
}

// Two classes shown together: {1, 2} with default 1 and {2, 3} with default 2.
void tst_NameDefaultEditor::mergedRecordsShowPartlyChecked()
{
    TClassSyllabusEditor editor;
    editor.loadSyllabi(Names);
    QSignalSpy changed(&editor, &TNameDefaultEditor::detailsChanged);
    TClassPtr first = TClassPtr::create();
    first->setSyllabi({1, 2}, 1);
    TClassPtr second = TClassPtr::create();
    second->setSyllabi({2, 3}, 2);
    first->setModified(false);
    second->setModified(false);

    editor.showClass(first);
    editor.mergeClass(second);
    QCOMPARE(rowStates(editor), QStringList({"~~", "X~", "~-"}));
    QCOMPARE(changed.count(), 0);

    editor.scrapeClass(first);
    editor.scrapeClass(second);
    QCOMPARE(first->syllabi, QSet<int>({1, 2}));
    QCOMPARE(first->syllabusNum, 1);
    QCOMPARE(second->syllabi, QSet<int>({2, 3}));
    QCOMPARE(second->syllabusNum, 2);
    QVERIFY(!first->modified());
    QVERIFY(!second->modified());

    // The first fully included row becomes the one default of both.
    editor.ensureDefaultRow();
    QCOMPARE(rowStates(editor), QStringList({"~-", "XX", "~-"}));
    editor.scrapeClass(first);
    editor.scrapeClass(second);
    QCOMPARE(first->syllabusNum, 2);
    QCOMPARE(second->syllabusNum, 2);
    QCOMPARE(first->syllabi, QSet<int>({1, 2}));
    QVERIFY(first->modified());
}

void tst_NameDefaultEditor::userClicks_data()
{
    QTest::addColumn<QList<int>>("first");
    QTest::addColumn<int>("firstDefault");
    QTest::addColumn<QList<int>>("merged"); // empty: one record only
    QTest::addColumn<int>("mergedDefault");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("newState");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("tick a row of an empty record")
        << QList<int>() << 0 << QList<int>() << 0 << 2 << 0 << int(Qt::Checked) << QStringList({"- ", "- ", "XX"});
    QTest::newRow("tick a second row keeps the default")
        << QList<int>{1} << 1 << QList<int>() << 0 << 2 << 0 << int(Qt::Checked) << QStringList({"XX", "- ", "X-"});
    QTest::newRow("untick the first row's default leaves it the default")
        << QList<int>{1, 2, 3} << 1 << QList<int>() << 0 << 0 << 1 << int(Qt::Unchecked)
        << QStringList({"XX", "X-", "X-"});
    QTest::newRow("untick another row's default moves it to the first row")
        << QList<int>{1, 2, 3} << 2 << QList<int>() << 0 << 1 << 1 << int(Qt::Unchecked)
        << QStringList({"XX", "X-", "X-"});
    QTest::newRow("tick a default box makes it the only one")
        << QList<int>{1, 2, 3} << 1 << QList<int>() << 0 << 2 << 1 << int(Qt::Checked)
        << QStringList({"X-", "X-", "XX"});
    QTest::newRow("untick the default row's inclusion")
        << QList<int>{1, 2} << 2 << QList<int>() << 0 << 1 << 0 << int(Qt::Unchecked)
        << QStringList({"XX", "- ", "- "});
    QTest::newRow("untick the only included row leaves no default")
        << QList<int>{2} << 2 << QList<int>() << 0 << 1 << 0 << int(Qt::Unchecked)
        << QStringList({"- ", "- ", "- "});
    // Only partly included rows remain: the first of them becomes fully included.
    QTest::newRow("untick the only full row hands the default to a partly included one")
        << QList<int>{1, 2} << 2 << QList<int>{2, 3} << 2 << 1 << 0 << int(Qt::Unchecked)
        << QStringList({"XX", "- ", "~-"});
    QTest::newRow("a partly included row with a partly default ticked becomes the default")
        << QList<int>{1, 2} << 1 << QList<int>{2, 3} << 2 << 0 << 0 << int(Qt::Checked)
        << QStringList({"XX", "X-", "~-"});
    // Any inclusion change settles the default: the first fully included row takes it.
    QTest::newRow("a partly included row without default ticked settles the default")
        << QList<int>{1, 2} << 1 << QList<int>{2, 3} << 2 << 2 << 0 << int(Qt::Checked)
        << QStringList({"~-", "XX", "X-"});
}

// The delegate changes a box's state; the editor answers as if the user had clicked.
void tst_NameDefaultEditor::userClicks()
{
    QFETCH(QList<int>, first);
    QFETCH(int, firstDefault);
    QFETCH(QList<int>, merged);
    QFETCH(int, mergedDefault);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, newState);
    QFETCH(QStringList, after);

    TNameDefaultEditor editor;
    editor.setNames(Names, QStringLiteral("Name"));
    const QSet<int> firstSet = setOf(first);
    editor.showValues(&firstSet, firstDefault);
    if (!merged.isEmpty()) {
        const QSet<int> mergedSet = setOf(merged);
        editor.mergeValues(&mergedSet, mergedDefault);
    } else {
        editor.ensureDefaultRow();
    }
    QSignalSpy changed(&editor, &TNameDefaultEditor::detailsChanged);
    editor.item(row, column)->setCheckState(Qt::CheckState(newState));
    QCOMPARE(rowStates(editor), after);
    QCOMPARE(changed.count(), 1);
    // A decided box cycles through two states only.
    QVERIFY(!editor.item(row, column)->flags().testFlag(Qt::ItemIsAutoTristate));
}

// Partly included rows leave each record's membership; the default moves only to a fully
// included, fully marked row.
void tst_NameDefaultEditor::scrapeKeepsUndecidedRows()
{
    TNameDefaultEditor editor;
    editor.setNames(Names, QStringLiteral("Name"));
    const QSet<int> a{1, 2};
    const QSet<int> b{2, 3};
    editor.showValues(&a, 1);
    editor.mergeValues(&b, 2);
    // The user drops row 2 for everyone; row 1 stays undecided.
    editor.item(1, 0)->setCheckState(Qt::Unchecked);

    QSet<int> first{1, 2, 8};
    int firstDefault = 1;
    editor.scrapeValues(first, firstDefault);
    QCOMPARE(first, QSet<int>({1, 8}));
    QCOMPARE(firstDefault, 1);
    QSet<int> second{2, 3};
    int secondDefault = 2;
    editor.scrapeValues(second, secondDefault);
    // Row 1 became the fully included default of both (the first partly included row).
    QCOMPARE(second, QSet<int>({1, 3}));
    QCOMPARE(secondDefault, 1);
}

void tst_NameDefaultEditor::lostDefaultTakesTheSmallestMember_data()
{
    QTest::addColumn<bool>("isClass");
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<int>("expectedDefault");

    QTest::newRow("class keeps two") << true << QList<int>{2, 3} << QList<int>{2, 3} << 2;
    QTest::newRow("class without syllabi") << true << QList<int>() << QList<int>() << 47;
    QTest::newRow("user keeps two") << false << QList<int>{3, 2} << QList<int>{2, 3} << 2;
    QTest::newRow("user without classes") << false << QList<int>() << QList<int>{1} << 1;
}

// The record's default (1) is unticked and no default box is left ticked.
void tst_NameDefaultEditor::lostDefaultTakesTheSmallestMember()
{
    QFETCH(bool, isClass);
    QFETCH(QList<int>, ticked);
    QFETCH(QList<int>, expected);
    QFETCH(int, expectedDefault);

    const QSet<int> tickedSet = setOf(ticked);
    if (isClass) {
        TClassSyllabusEditor editor;
        editor.loadSyllabi(Names);
        editor.showValues(&tickedSet, 0);
        TClassPtr record = TClassPtr::create();
        record->setSyllabi({1}, 1);
        editor.scrapeClass(record);
        QCOMPARE(record->syllabi, setOf(expected));
        QCOMPARE(record->syllabusNum, expectedDefault);
    } else {
        TUserClassEditor editor;
        editor.setClassNames(Names);
        editor.showValues(&tickedSet, 0);
        TUserPtr record = TUserPtr::create();
        record->setClasses({1}, 1);
        editor.scrapeUser(record);
        QCOMPARE(record->classes, setOf(expected));
        QCOMPARE(record->classNum, expectedDefault);
    }
}

void tst_NameDefaultEditor::renameChangesTextOnly()
{
    TNameDefaultEditor editor;
    editor.setNames(Names, QStringLiteral("Name"));
    const QSet<int> values{1};
    editor.showValues(&values, 1);
    QSignalSpy changed(&editor, &TNameDefaultEditor::detailsChanged);
    QCOMPARE(editor.renameValue(9, QStringLiteral("Nine")), -1);
    QCOMPARE(editor.renameValue(3, QStringLiteral("Drei")), 2);
    QCOMPARE(editor.item(2, 0)->text(), QStringLiteral("Drei"));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(rowStates(editor), QStringList({"XX", "- ", "- "}));
}

// A reload of the names (a syllabus renamed, one added) keeps the user's unsaved ticks.
void tst_NameDefaultEditor::reloadOfSyllabusNamesKeepsTicks()
{
    TClassSyllabusEditor editor;
    editor.loadSyllabi(Names);
    TClassPtr record = TClassPtr::create();
    record->setSyllabi({1, 2}, 2);
    editor.showClass(record);
    editor.item(2, 0)->setCheckState(Qt::Checked);
    editor.item(0, 0)->setCheckState(Qt::Unchecked);

    const TIntTextList renamed{{1, QStringLiteral("One")}, {2, QStringLiteral("Zwei")}, {3, QStringLiteral("Three")},
                               {4, QStringLiteral("Four")}};
    editor.loadSyllabi(renamed);
    QCOMPARE(editor.item(1, 0)->text(), QStringLiteral("Zwei"));
    QCOMPARE(rowStates(editor), QStringList({"- ", "XX", "X-", "- "}));
    editor.setCurrentCell(2, 0);
    QCOMPARE(editor.currentSyllabus(), 3);
}

QTEST_MAIN(tst_NameDefaultEditor)
#include "tst_name_default_editor.moc"
