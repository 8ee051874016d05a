/*
 * Shows a level in the real editor widget, clicks its boxes and buttons by object name, saves, and
 * compares the level's text and its check() message with the expected ones. Each data row gives a
 * starting level in the form setLevel() takes and a list of steps that run() turns into mouse
 * clicks. The editor reaches the level through a drill, so showInEditor() first puts the level
 * into the drill, then hands the drill to the editor. A new editor is made for each row, while the
 * drill is shared and emptied of its level in cleanup().
 */
#include "topics/z_enhnot/z_enhnot_level_editor.h"

#include "topics/drill/drill.h"
#include "topics/level_editor/select_notes_grid.h"
#include "topics/z_enhnot/z_enhnot_level.h"
#include "z_enhnot_level_text.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <memory>

// The enharmonic-notes level editor driven by clicks offscreen: levels shown, changed
// and saved back, and the level's validation of what was saved.

namespace {

// Just enough of a drill to carry a level to the editor. Both constructor arguments are null and
// no question is ever generated, so fillQuestion() only has to exist for the class to be
// instantiated.
class TLevelOnlyDrill : public TDrill
{
public:
    TLevelOnlyDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

// A failed QVERIFY returns from this function only, not from the test that called it. Callers
// therefore have to look at QTest::currentTestFailed() afterwards, as run() does after each step.
void clickBox(QCheckBox *box)
{
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QVERIFY(box->isEnabled());
    // Clicks near the left edge, where the indicator is drawn. The middle of a box stretched by
    // its layout can lie beyond the label, where a click does not toggle it.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
}

} // namespace

class TstZEnhNotLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void texts();

private:
    void showInEditor(TZEnhNotLevel &level);
    // "q1", "q2" a question box; "clefT", "clefA", "clefN", "clefB" a clef box; "dblFlat",
    // "dblSharp" a double-accidental box; "note=C#" the grid's box of the note; "all",
    // "none" the grid's buttons.
    void run(const QStringList &steps);
    QCheckBox *noteBox(TNoteName note) const;

    TLevelOnlyDrill mDrill;
    std::unique_ptr<TZEnhNotLevelEditor> mEditor;
};

// Qt Test calls this before each test function and each data row, so no ticks are carried over
// from one row to the next.
void TstZEnhNotLevelEditor::init()
{
    mEditor = std::make_unique<TZEnhNotLevelEditor>();
}

void TstZEnhNotLevelEditor::cleanup()
{
    // The editor goes first because it was given a pointer to the drill. The drill then drops its
    // pointer to the level, which was a local variable of the test that has just returned.
    mEditor.reset();
    mDrill.setSingleLevel(nullptr, {});
}

// The level is passed on by address, so it has to outlive the editing; saveLevel() later writes
// into this same object.
void TstZEnhNotLevelEditor::showInEditor(TZEnhNotLevel &level)
{
    mDrill.setSingleLevel(&level, {});
    mEditor->init(&mDrill);
    QCOMPARE(mEditor->level(), &level);
    mEditor->showLevel();
    mEditor->show();
    // The boxes must be really visible before any click, since clickBox() checks isVisible().
    QVERIFY(QTest::qWaitForWindowExposed(mEditor.get()));
}

QCheckBox *TstZEnhNotLevelEditor::noteBox(TNoteName note) const
{
    auto *grid = mEditor->findChild<QGridLayout *>(QStringLiteral("notesGrid"));
    if (!grid)
        return nullptr;
    // The grid has one row per letter and one column per accidental, the same layout as the note's
    // number. C# is 0 * 5 + 3 = 3, so it is found in row 0, column 3; F## is 19, in row 3, column
    // 4. A position without an item gives a null pointer, which clickBox() reports as a failure.
    QLayoutItem *item = grid->itemAtPosition(note / 5, note % 5);
    return item ? qobject_cast<QCheckBox *>(item->widget()) : nullptr;
}

void TstZEnhNotLevelEditor::run(const QStringList &steps)
{
    const QMap<QString, QString> boxes{{QStringLiteral("q1"), QStringLiteral("question1")},
                                       {QStringLiteral("q2"), QStringLiteral("question2")},
                                       {QStringLiteral("dblFlat"), QStringLiteral("cbDblFlat")},
                                       {QStringLiteral("dblSharp"), QStringLiteral("cbDblSharp")},
                                       {QStringLiteral("clefT"), QStringLiteral("clef_treble")},
                                       {QStringLiteral("clefA"), QStringLiteral("clef_alto")},
                                       {QStringLiteral("clefN"), QStringLiteral("clef_tenor")},
                                       {QStringLiteral("clefB"), QStringLiteral("clef_bass")}};
    for (const QString &step : steps) {
        if (boxes.contains(step)) {
            clickBox(mEditor->findChild<QCheckBox *>(boxes.value(step)));
        } else if (step.startsWith(QLatin1String("note="))) {
            // The text after "note=" begins at index 5, so "note=Db" passes "Db" to spellingOf().
            clickBox(noteBox(spellingOf(step.mid(5))));
        } else if (step == QLatin1String("all") || step == QLatin1String("none")) {
            auto *button = mEditor->findChild<QPushButton *>(step == QLatin1String("all") ? QStringLiteral("btnNotesSelect")
                                                                                         : QStringLiteral("btnNotesClear"));
            QVERIFY(button && button->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
        // Stops at the first failed step, because the failing macro inside clickBox() only left
        // that function and later clicks would add misleading failures.
        if (QTest::currentTestFailed())
            return;
    }
}

void TstZEnhNotLevelEditor::roundTrip_data()
{
    QTest::addColumn<QString>("level"); // questions|clefs|doubles|notes
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("check");

    const QString noQuestion = QStringLiteral("You must select a question type!");
    const QString noNote = QStringLiteral("You must select at least one note!");
    const QString noClef = QStringLiteral("You must select at least one clef!");
    // The list comes back in grid order, not in the order given: G# is 4 * 5 + 3 = 23 and Bbb is 6
    // * 5 + 0 = 30, so G# is saved first.
    QTest::newRow("unchanged") << "12|TB|FS|Bbb,G#" << QStringList{} << "q12 cTB dFS nG#,Bbb" << "";
    // The Designer form ticks the first question box; the level's flags replace that.
    QTest::newRow("a level without question types") << "|T||C#" << QStringList{} << "q cT d nC#" << noQuestion;
    QTest::newRow("question boxes swapped") << "1|T||C#" << QStringList{"q1", "q2"} << "q2 cT d nC#" << "";
    QTest::newRow("alto and tenor offered, treble dropped")
        << "1|T||C#" << QStringList{"clefA", "clefN", "clefT"} << "q1 cAN d nC#" << "";
    QTest::newRow("every clef unticked") << "2|TB||E#" << QStringList{"clefT", "clefB"} << "q2 c d nE#" << noClef;
    QTest::newRow("double accidentals ticked and one cleared")
        << "1|T|S|Db" << QStringList{"dblFlat", "dblSharp"} << "q1 cT dF nDb" << "";
    // Db starts ticked, so its click clears it, while the other three clicks tick their boxes. The
    // saved order is Cbb (0), E (12), F## (19).
    QTest::newRow("notes ticked and cleared") << "1|B||Db"
                                              << QStringList{"note=Db", "note=F##", "note=Cbb", "note=E"}
                                              << "q1 cB d nCbb,E,F##" << "";
    QTest::newRow("all notes, then none") << "12|T||C" << QStringList{"all", "none"} << "q12 cT d n" << noNote;
}

// What the controls show comes back unchanged, and clicks change the level they save: the
// note list in the grid's order, which the drill does not depend on.
void TstZEnhNotLevelEditor::roundTrip()
{
    QFETCH(QString, level);
    QFETCH(QStringList, steps);
    QFETCH(QString, saved);
    QFETCH(QString, check);
    const QStringList parts = level.split(u'|');
    TZEnhNotLevel edited;
    setLevel(edited, parts.at(0), parts.at(1), parts.at(2), parts.at(3));
    showInEditor(edited);
    // Checked before any step runs: the first question box has to follow the level rather than the
    // state set by the form.
    QCOMPARE(mEditor->findChild<QCheckBox *>(QStringLiteral("question1"))->isChecked(), parts.at(0).contains(u'1'));
    run(steps);
    if (QTest::currentTestFailed())
        return;
    // Cleared just before saving, so that the check below proves saveLevel() itself sets the flag,
    // even for the row without any steps.
    edited.valuesModified = false;
    mEditor->saveLevel();
    QVERIFY(edited.valuesModified);
    QCOMPARE(levelText(edited), saved);
    QCOMPARE(edited.check(), check);
}

void TstZEnhNotLevelEditor::texts()
{
    TZEnhNotLevel level;
    showInEditor(level);
    QCOMPARE(mEditor->count(), 1);
    QCOMPARE(mEditor->tabText(0), QStringLiteral("Custom Level"));
    QCOMPARE(mEditor->findChild<QCheckBox *>(QStringLiteral("question1"))->text(),
             QStringLiteral("What is the enharmonic equivalent of the given note?"));
    QCOMPARE(mEditor->findChild<QCheckBox *>(QStringLiteral("question2"))->text(),
             QStringLiteral("Click in the enharmonic equivalent of the given note"));
    QCOMPARE(mEditor->findChild<QGroupBox *>(QStringLiteral("LMDGroupBox1"))->title(),
             QStringLiteral("Allow Double Accidentals in Answer"));
    // Looks for the boxes on the screen as well as in the widget tree, since a hidden clef box
    // would still be found by findChild().
    for (const char *name : {"clef_treble", "clef_alto", "clef_tenor", "clef_bass"})
        QVERIFY2(mEditor->findChild<QCheckBox *>(QLatin1String(name))->isVisible(), name);
}

QTEST_MAIN(TstZEnhNotLevelEditor)
#include "tst_z_enhnot_level_editor.moc"
