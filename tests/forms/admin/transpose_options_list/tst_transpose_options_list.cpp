/*
 * Drives the transposition list dialog and its options frame through their real widgets, then
 * checks row texts, enabled states, message boxes and the options written back. Most tests build a
 * StoredOptions, load it with setTranspositions, act through TListHand, close the dialog and let
 * scrapeTranspositions report whether anything changed. That order matters, because edits of the
 * shown row live in the frame until the row is left, duplicated or the dialog closes. Message
 * boxes and the modal run are answered by TScriptedAnswers, whose state is shared by the whole
 * process and cleared after every test.
 */
#include "forms/admin/transpose_options_frame.h"
#include "forms/admin/transpose_options_list.h"
#include "topics/level_editor/select_clefs.h"
#include "topics/level_editor/select_key_sigs.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <functional>

using namespace TIntervalNameNS;
using Transpose::Direction;
using TransposeChoice = Transpose::Options;
using Transpose::StoredOptions;
using Transpose::Type;

namespace {

// The default clef makes the choice complete, since validation asks for at least one clef.
// Tonality and key signatures keep the defaults of Options, and they take part when a result is
// compared with a choice built here.
TransposeChoice byInterval(TIntervalName interval, Direction direction, QList<TClefType> clefs = {TClefTypeNS::ctPercussion})
{
    TransposeChoice options;
    options.type = Type::Interval;
    options.interval = interval;
    options.direction = direction;
    options.clefs = clefs;
    return options;
}

// The order of keySigs counts in comparisons, as QList equality goes element by element: {2, -1}
// and {-1, 2} would differ.
TransposeChoice byKeys(TTonality tonality, QList<int> keySigs, Direction direction, QList<TClefType> clefs)
{
    TransposeChoice options;
    options.type = Type::Key;
    options.tonality = tonality;
    options.keySigs = keySigs;
    options.direction = direction;
    options.clefs = clefs;
    return options;
}

StoredOptions stored(QList<TransposeChoice> list, bool original)
{
    StoredOptions result;
    result.transposeList = list;
    result.transposeOriginal = original;
    return result;
}

// Row 0 goes by interval and row 1 by key, and both are valid, so a test can move between them
// without a warning. The original switch is off, which lets a test see it being turned on. Each
// call builds a fresh value, so tests also use it as the expected result after their own copy went
// through the dialog.
StoredOptions twoChoices()
{
    return stored({byInterval(intMaj2, Direction::Up),
                   byKeys(TTonalityNS::tonMajor, {2, -1}, Direction::Closest, {TClefTypeNS::ctTreble, TClefTypeNS::ctBass})},
                  false);
}

// The controls of the dialog, found by name.
class TListHand
{
public:
    explicit TListHand(TransposeOptionsList &dialog)
        : dialog(dialog)
    {
    }

    // The object names are the contract with the dialog: findChild searches the whole tree below
    // it and gives null for a name that isn't there, so renaming a control means changing its name
    // here too.
    QTableWidget *table() const { return dialog.findChild<QTableWidget *>(QStringLiteral("optionsList")); }
    TransposeOptionsFrame *frame() const { return dialog.findChild<TransposeOptionsFrame *>(QStringLiteral("optionsFrame")); }
    QCheckBox *original() const { return dialog.findChild<QCheckBox *>(QStringLiteral("showOriginal")); }
    QLabel *warningLabel() const { return dialog.findChild<QLabel *>(QStringLiteral("labelOriginalWarning")); }
    QToolButton *button(const char *name) const { return dialog.findChild<QToolButton *>(QLatin1String(name)); }
    // Searched from the frame rather than the dialog, so only the controls that edit the shown row
    // can match.
    TComboBox *combo(const char *name) const { return frame()->findChild<TComboBox *>(QLatin1String(name)); }
    TSelectClefs *clefs() const { return frame()->findChild<TSelectClefs *>(QStringLiteral("clefs")); }
    TSelectKeySigs *keySigs() const { return frame()->findChild<TSelectKeySigs *>(QStringLiteral("keySigs")); }
    QString rowText(int row) const { return table()->item(row, 0)->text(); }

    // Sets the value from code, which works on a disabled combo box too. The view-only case of
    // editTranspositions relies on this to attempt an edit.
    void choose(const char *name, int value) const { combo(name)->setCurrentValue(value); }
    void clickKeySig(const QString &name) const { keySigs()->findChild<QAbstractButton *>(name)->click(); }
    void clickClef(const QString &name) const { clefs()->findChild<QAbstractButton *>(name)->click(); }
    // Whether every editing control is enabled as asked (the frame's controls, the switch,
    // new, duplicate and delete).
    QString editingEnabled(bool enabled) const
    {
        // Collects the names of controls in the wrong state, so a failing comparison with an empty
        // string prints which ones they are. The combo boxes are reported only when they should be
        // disabled and are not: in an editable dialog the transpose type decides which of them are
        // enabled, for example tonality is disabled for a choice by interval.
        QStringList wrong;
        for (const char *name : {"transposeType", "interval", "tonality", "direction"}) {
            if (combo(name)->isEnabledTo(&dialog) && !enabled)
                wrong.append(QLatin1String(name));
        }
        for (const char *name : {"btnNew", "btnCopy", "btnDelete"}) {
            if (button(name)->isEnabled() != enabled)
                wrong.append(QLatin1String(name));
        }
        if (original()->isEnabled() != enabled)
            wrong.append(QStringLiteral("showOriginal"));
        return wrong.join(QLatin1Char(' '));
    }

    // Held by reference, so the dialog must outlive the hand.
    TransposeOptionsList &dialog;
};

// Makes the shown row an invalid choice in one of the ways the validation names.
using TSpoil = std::function<void(const TListHand &)>;

} // namespace

// QtTest stores data columns as QVariant, so the function type needs a metatype before addColumn
// and QFETCH can use it. The macro specialises a Qt template and therefore has to stand outside
// the unnamed namespace.
Q_DECLARE_METATYPE(TSpoil)

class TstTransposeOptionsList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void form();
    void emptyList_data();
    void emptyList();
    void showsStoredRows();
    void newRowFollowsTheFrame();
    void invalidRowIsRefused_data();
    void invalidRowIsRefused();
    void viewOnly();
    void deleteRows_data();
    void deleteRows();
    void duplicateTakesLatestEdits();
    void unchangedOptionsStayUnchanged();
    void frameTypeRules();
    void editTranspositions_data();
    void editTranspositions();
    void languageChangeKeepsTheChoice();
};

// QtTest runs this after every test function and every data row, also after a failed check has
// returned early, so scripted answers left over from one case don't reach the next.
void TstTransposeOptionsList::cleanup()
{
    TScriptedAnswers::clear();
}

void TstTransposeOptionsList::form()
{
    TransposeOptionsList dialog(nullptr, nullptr);
    TListHand hand(dialog);
    // The window title is a single space; the visible heading is the windowCaption label inside
    // the dialog.
    QCOMPARE(dialog.windowTitle(), QStringLiteral(" "));
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(dialog.minimumWidth() >= 800);
    auto *caption = dialog.findChild<QLabel *>(QStringLiteral("windowCaption"));
    QCOMPARE(caption->text(), QStringLiteral("Transpositions"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("windowCaption2"))->text(), QStringLiteral("Details"));
    QCOMPARE(hand.original()->text(), QStringLiteral("Original key and clef"));
    QCOMPARE(hand.warningLabel()->text(), QStringLiteral("Original key & clef will be used if the question cannot be transposed."));
    QCOMPARE(hand.button("btnNew")->toolTip(), QStringLiteral("New Question"));
    QCOMPARE(hand.button("btnDelete")->toolTip(), QStringLiteral("Delete Question"));
    QCOMPARE(hand.button("btnCopy")->toolTip(), QStringLiteral("Duplicate Question"));
    QCOMPARE(hand.button("btnHelp")->toolTip(), QStringLiteral("Help"));
    QCOMPARE(hand.frame()->frameShape(), QFrame::Box);

    // The same dialog is loaded twice to show that the caption follows the editable flag of the
    // latest call.
    dialog.setTranspositions(twoChoices(), true);
    QCOMPARE(caption->text(), QStringLiteral("Edit transpositions"));
    dialog.setTranspositions(twoChoices(), false);
    QCOMPARE(caption->text(), QStringLiteral("View transpositions"));
}

void TstTransposeOptionsList::emptyList_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("storedOriginal");

    QTest::newRow("editable") << true << true;
    QTest::newRow("editable, original stored off") << true << false;
    QTest::newRow("view only") << false << false;
}

// An empty list offers the original key and clef and lets the teacher only add a choice.
void TstTransposeOptionsList::emptyList()
{
    QFETCH(bool, editable);
    QFETCH(bool, storedOriginal);

    TransposeOptionsList dialog(nullptr, nullptr);
    TListHand hand(dialog);
    // With no rows the stored switch value can't be seen in the dialog: it shows checked and
    // disabled even when false was stored.
    StoredOptions options = stored({}, storedOriginal);
    dialog.setTranspositions(options, editable);
    QCOMPARE(hand.table()->rowCount(), 0);
    QVERIFY(hand.original()->isChecked());
    QVERIFY(!hand.original()->isEnabled());
    // isHidden reads the widget's own state, so it works although the dialog has not been shown
    // yet; isVisible would be false for every child at this point.
    QVERIFY(hand.warningLabel()->isHidden());
    QVERIFY(!hand.frame()->isEnabled());
    QCOMPARE(hand.button("btnNew")->isEnabled(), editable);
    QVERIFY(!hand.button("btnCopy")->isEnabled());
    QVERIFY(!hand.button("btnDelete")->isEnabled());

    // QDialog's close handling rejects only a visible dialog, so the tests show it before closing
    // to take the path a user takes.
    dialog.show();
    QVERIFY(dialog.close());
    // The switch stands checked, so an empty list stores the original as offered.
    QCOMPARE(dialog.scrapeTranspositions(options), !storedOriginal);
    QVERIFY(options.transposeOriginal);
    QVERIFY(options.transposeList.isEmpty());
}

void TstTransposeOptionsList::showsStoredRows()
{
    TransposeOptionsList dialog(nullptr, nullptr);
    TListHand hand(dialog);
    const StoredOptions options = twoChoices();
    // Loading selects the first row by itself, which the checks of currentRow and of the frame
    // below depend on.
    dialog.setTranspositions(options, true);
    QCOMPARE(hand.table()->rowCount(), 2);
    QCOMPARE(hand.rowText(0), options.transposeList.at(0).toText());
    QCOMPARE(hand.rowText(1), options.transposeList.at(1).toText());
    QVERIFY(!hand.rowText(1).isEmpty());
    QCOMPARE(hand.table()->currentRow(), 0);
    QCOMPARE(hand.frame()->options(), options.transposeList.at(0));
    QVERIFY(!hand.original()->isChecked());
    QVERIFY(hand.warningLabel()->isVisibleTo(&dialog));
    QCOMPARE(hand.editingEnabled(true), QString());

    hand.table()->setCurrentCell(1, 0);
    QCOMPARE(hand.frame()->options(), options.transposeList.at(1));
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // two macro arguments.
    QCOMPARE(hand.keySigs()->selectedKeySigs(), (QList<int>{2, -1}));

    // The warning follows the switch.
    hand.original()->click();
    QVERIFY(hand.warningLabel()->isHidden());
    hand.original()->click();
    QVERIFY(hand.warningLabel()->isVisibleTo(&dialog));
}

// A new row shows no text until its choice is complete; its text then follows the frame,
// and closing stores it.
void TstTransposeOptionsList::newRowFollowsTheFrame()
{
    TransposeOptionsList dialog(nullptr, nullptr);
    TListHand hand(dialog);
    StoredOptions options = stored({}, true);
    dialog.setTranspositions(options, true);
    hand.button("btnNew")->click();
    QCOMPARE(hand.table()->rowCount(), 1);
    QCOMPARE(hand.table()->currentRow(), 0);
    // Adding the first row lifts the restrictions of the empty list: the frame and the original
    // switch become usable.
    QVERIFY(hand.frame()->isEnabled());
    QVERIFY(hand.original()->isEnabled());
    QCOMPARE(hand.rowText(0), QString());

    hand.choose("transposeType", int(Type::Interval));
    // A type without an interval is still incomplete, so the row text stays empty. Choosing the
    // interval completes it, and the direction is already Up without having been chosen.
    QCOMPARE(hand.rowText(0), QString());
    hand.choose("interval", intPer5);
    const TransposeChoice expected = byInterval(intPer5, Direction::Up);
    QVERIFY(!expected.toText().isEmpty());
    QCOMPARE(hand.rowText(0), expected.toText());
    hand.choose("direction", int(Direction::Down));
    QCOMPARE(hand.rowText(0), byInterval(intPer5, Direction::Down).toText());

    dialog.show();
    QVERIFY(dialog.close());
    QVERIFY(dialog.scrapeTranspositions(options));
    // No clef was picked in this test, yet the stored choice equals one built with the default
    // percussion clef, so a new row must start with that clef.
    QCOMPARE(options.transposeList, QList<TransposeChoice>{byInterval(intPer5, Direction::Down)});
    QVERIFY(options.transposeOriginal);
}

void TstTransposeOptionsList::invalidRowIsRefused_data()
{
    QTest::addColumn<TSpoil>("spoil");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("action");

    // Each entry pairs a way to break the shown row with the message that validation must then
    // give. The type and interval entries suit the interval row; the key and clef entries suit the
    // key row.
    const QList<std::pair<const char *, std::pair<TSpoil, QString>>> spoils{
        {"no type",
         {[](const TListHand &hand) { hand.combo("transposeType")->setCurrentIndex(-1); },
          QStringLiteral("Please select a transpose type.")}},
        {"no interval",
         {[](const TListHand &hand) { hand.combo("interval")->setCurrentIndex(-1); },
          QStringLiteral("Please select an interval.")}},
        {"no key",
         {[](const TListHand &hand) {
              // Clicking toggles, so these two clicks clear exactly the signatures 2 and -1 that
              // twoChoices stores. Changing the keys there means changing the clicks here.
              hand.clickKeySig(QStringLiteral("key_sharp_2"));
              hand.clickKeySig(QStringLiteral("key_flat_1"));
          },
          QStringLiteral("Please select at least one key.")}},
        {"no clef",
         {[](const TListHand &hand) {
              // Both clefs stored in the key row are toggled off, leaving none selected.
              hand.clickClef(QStringLiteral("clef_treble"));
              hand.clickClef(QStringLiteral("clef_bass"));
          },
          QStringLiteral("Please select at least one clef.")}},
    };
    // Crosses the four spoils with the four actions into 16 rows, named like "no key, copy".
    for (const auto &[name, spoil] : spoils) {
        for (const char *action : {"leave", "new", "copy", "close"})
            QTest::addRow("%s, %s", name, action) << spoil.first << spoil.second << QString::fromLatin1(action);
    }
}

// An invalid choice cannot be left, added to, duplicated or closed: a warning names it and
// the row stays.
void TstTransposeOptionsList::invalidRowIsRefused()
{
    QFETCH(TSpoil, spoil);
    QFETCH(QString, message);
    QFETCH(QString, action);

    TransposeOptionsList dialog(nullptr, nullptr);
    TListHand hand(dialog);
    dialog.setTranspositions(twoChoices(), true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The first row holds the interval choice, the second the key choice.
    const int shown = message.contains(QLatin1String("key")) || message.contains(QLatin1String("clef")) ? 1 : 0;
    // The row is made current while both choices are still valid, so this move raises no warning;
    // only then is the choice broken in the frame. The row comes from the message text: "Please
    // select at least one key." gives row 1, while the type and interval messages give row 0. A
    // new message containing "key" or "clef" would also land on row 1.
    hand.table()->setCurrentCell(shown, 0);
    spoil(hand);

    // Queued before the action because the box opens inside it. Row numbers are shown from 1, so
    // breaking the second row expects "Transpose 2 is not valid." followed by the reason on a new
    // line.
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, {},
                               QStringLiteral("Transpose %1 is not valid.\n%2").arg(shown + 1).arg(message)});
    if (action == QLatin1String("leave"))
        hand.table()->setCurrentCell(1 - shown, 0);
    else if (action == QLatin1String("new"))
        hand.button("btnNew")->click();
    else if (action == QLatin1String("copy"))
        hand.button("btnCopy")->click();
    else
        QVERIFY(!dialog.close());
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    // QTRY_COMPARE processes events while it waits, so the test also accepts a selection that
    // returns to the invalid row only after the action has ended.
    QTRY_COMPARE(hand.table()->currentRow(), shown);
    // For "new" and "copy" this shows that nothing was added: the refusal comes before the row is
    // inserted.
    QCOMPARE(hand.table()->rowCount(), 2);
    QVERIFY(dialog.isVisible());
    // The frame still shows the invalid choice, for the teacher to mend.
    QCOMPARE(hand.frame()->options().validate(), message);
}

// A view-only dialog lets the user move through the rows, enables no editing control and
// always closes, whatever its rows hold.
void TstTransposeOptionsList::viewOnly()
{
    TransposeOptionsList dialog(nullptr, nullptr);
    TListHand hand(dialog);
    StoredOptions options = twoChoices();
    // A row without an interval would be refused in an editable dialog. Here it proves that
    // view-only mode skips validation both when moving and when closing.
    options.transposeList.append(byInterval(intNone, Direction::Up));
    const StoredOptions before = options;
    dialog.setTranspositions(options, false);
    QCOMPARE(hand.editingEnabled(false), QString());
    QVERIFY(!hand.keySigs()->isEnabledTo(&dialog));
    QVERIFY(!hand.clefs()->isEnabledTo(&dialog));
    hand.table()->setCurrentCell(2, 0);
    QCOMPARE(hand.table()->currentRow(), 2);
    QCOMPARE(hand.frame()->options(), options.transposeList.at(2));
    QCOMPARE(hand.editingEnabled(false), QString());

    // Starts a queue with no answers in it, so the check after closing expects that no message box
    // was asked for.
    TScriptedAnswers::startQueue();
    dialog.show();
    QVERIFY(dialog.close());
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    QVERIFY(!dialog.scrapeTranspositions(options));
    QCOMPARE(options, before);
}

void TstTransposeOptionsList::deleteRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("currentAfter");

    // The row that moves up into the gap becomes current, so deleting row 1 of three leaves row 1
    // current. Deleting the last row, index 2, falls back to 1, and deleting the only row leaves
    // -1.
    QTest::newRow("the first of three") << 3 << 0 << true << 0;
    QTest::newRow("the middle one") << 3 << 1 << true << 1;
    QTest::newRow("the last, the one before becomes current") << 3 << 2 << true << 1;
    QTest::newRow("the only row") << 1 << 0 << true << -1;
    QTest::newRow("answered No") << 3 << 2 << false << 2;
}

void TstTransposeOptionsList::deleteRows()
{
    QFETCH(int, rows);
    QFETCH(int, deleted);
    QFETCH(bool, yes);
    QFETCH(int, currentAfter);

    const QList<TransposeChoice> all{byInterval(intMaj2, Direction::Up), byInterval(intMin3, Direction::Down),
                             byInterval(intPer4, Direction::Up)};
    QList<TransposeChoice> list = all.mid(0, rows);
    // The switch is stored as on, which is also what an emptied list shows. The result of
    // scrapeTranspositions therefore depends on the deletion alone, even when the only row goes.
    StoredOptions options = stored(list, true);
    TransposeOptionsList dialog(nullptr, nullptr);
    TListHand hand(dialog);
    dialog.setTranspositions(options, true);
    hand.table()->setCurrentCell(deleted, 0);

    // The question numbers rows from 1, so deleting index 2 asks about transpose 3.
    TScriptedAnswers::enqueue({QStringLiteral("question"), yes ? QMessageBox::Yes : QMessageBox::No, {},
                               QStringLiteral("Are you sure you wish to delete transpose %1?").arg(deleted + 1)});
    hand.button("btnDelete")->click();
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    if (yes)
        list.removeAt(deleted);
    QCOMPARE(hand.table()->rowCount(), int(list.size()));
    QCOMPARE(hand.table()->currentRow(), currentAfter);
    if (currentAfter >= 0)
        QCOMPARE(hand.frame()->options(), list.at(currentAfter));
    QCOMPARE(hand.frame()->isEnabled(), !list.isEmpty());
    QCOMPARE(hand.button("btnDelete")->isEnabled(), !list.isEmpty());
    // Comparing every remaining row shows that the right one was removed and the others kept their
    // order.
    for (int row = 0; row < list.size(); ++row)
        QCOMPARE(hand.rowText(row), list.at(row).toText());
    QVERIFY(list.isEmpty() || !hand.rowText(0).isEmpty());

    dialog.show();
    QVERIFY(dialog.close());
    // Answering No must leave the options reported as unchanged, not merely equal in content.
    QCOMPARE(dialog.scrapeTranspositions(options), yes);
    QCOMPARE(options.transposeList, list);
}

// A duplicate copies the row with the edits the frame shows.
void TstTransposeOptionsList::duplicateTakesLatestEdits()
{
    TransposeOptionsList dialog(nullptr, nullptr);
    TListHand hand(dialog);
    StoredOptions options = twoChoices();
    dialog.setTranspositions(options, true);
    hand.choose("interval", intMaj6);
    hand.button("btnCopy")->click();
    QCOMPARE(hand.table()->rowCount(), 3);
    // The copy is appended at the end, not inserted after its source, and becomes the current row.
    QCOMPARE(hand.table()->currentRow(), 2);
    const TransposeChoice edited = byInterval(intMaj6, Direction::Up);
    QCOMPARE(hand.frame()->options(), edited);

    dialog.show();
    QVERIFY(dialog.close());
    QVERIFY(dialog.scrapeTranspositions(options));
    // The edit is in both row 0 and row 2: duplicating first stores the frame's state in the
    // source row and then copies it, so the source doesn't keep its old major second.
    QCOMPARE(options.transposeList, (QList<TransposeChoice>{edited, twoChoices().transposeList.at(1), edited}));
    QVERIFY(!options.transposeOriginal);
}

void TstTransposeOptionsList::unchangedOptionsStayUnchanged()
{
    TransposeOptionsList dialog(nullptr, nullptr);
    TListHand hand(dialog);
    StoredOptions options = twoChoices();
    dialog.setTranspositions(options, true);
    // Going to the key row and back passes both choices through the frame. Neither showing nor
    // storing them may alter a value, or the dialog would report a change that nobody made.
    hand.table()->setCurrentCell(1, 0);
    hand.table()->setCurrentCell(0, 0);
    dialog.show();
    QVERIFY(dialog.close());
    QVERIFY(!dialog.scrapeTranspositions(options));
    QCOMPARE(options, twoChoices());

    // Only the switch changed: that is a change.
    TransposeOptionsList second(nullptr, nullptr);
    second.setTranspositions(options, true);
    // A temporary hand is enough, as it only refers to the dialog and keeps no state of its own.
    TListHand(second).original()->click();
    second.show();
    QVERIFY(second.close());
    QVERIFY(second.scrapeTranspositions(options));
    QVERIFY(options.transposeOriginal);
    QCOMPARE(options.transposeList, twoChoices().transposeList);
}

// By interval the direction can only be Up or Down; by key with no tonality chosen, "All"
// is chosen.
void TstTransposeOptionsList::frameTypeRules()
{
    TransposeOptionsFrame frame;
    // One interval per semitone up to two octaves, both tritone spellings, then the two
    // intervals a semitone from a unison and from an octave.
    auto *intervals = frame.findChild<TComboBox *>(QStringLiteral("interval"));
    QList<int> values;
    for (int n = 0; n < intervals->count(); ++n)
        values.append(intervals->valueAt(n));
    QCOMPARE(values, (QList<int>{13, 14, 23, 24, 33, 34, 43, 44, 53, 54, 63, 64, 73, 82, 83, 92, 93, 102, 103, 112,
                                  113, 122, 123, 132, 133, 142, 5, 72}));
    QCOMPARE(intervals->itemText(0), QStringLiteral("Minor 2nd"));
    // Nothing is preselected, so an interval that was not chosen can be told apart from the first
    // entry, "Minor 2nd".
    QCOMPARE(intervals->currentIndex(), -1);
    // Starts from a direction that only a choice by key allows, so that the switch to interval
    // below has something to correct.
    frame.showOptions(byKeys(TTonalityNS::tonNone, {0}, Direction::BestFit, {TClefTypeNS::ctPercussion}), true);
    auto *direction = frame.findChild<TComboBox *>(QStringLiteral("direction"));
    // The combo box hides rows in its popup view and keeps them in the model, so row indexes stay
    // the same and the test has to ask the view.
    auto *rows = qobject_cast<QListView *>(direction->view());
    QVERIFY(rows);
    QCOMPARE(direction->currentValue(-1), int(Direction::BestFit));
    QVERIFY(!rows->isRowHidden(0));
    QVERIFY(!rows->isRowHidden(1));

    int changes = 0;
    // Connected after the first showOptions, so the count starts with the user-like edits.
    connect(&frame, &TransposeOptionsFrame::changed, this, [&changes] { ++changes; });
    auto *type = frame.findChild<TComboBox *>(QStringLiteral("transposeType"));
    type->setCurrentValue(int(Type::Interval));
    QVERIFY(rows->isRowHidden(0));
    QVERIFY(rows->isRowHidden(1));
    QVERIFY(!rows->isRowHidden(2));
    QCOMPARE(direction->currentValue(-1), int(Direction::Up));
    // The type change also moved the direction from BestFit to Up, yet changed is emitted only
    // once for the whole edit.
    QCOMPARE(changes, 1);
    QVERIFY(frame.findChild<TComboBox *>(QStringLiteral("interval"))->isEnabled());
    QVERIFY(!frame.findChild<TComboBox *>(QStringLiteral("tonality"))->isEnabled());

    frame.showOptions(byInterval(intMaj2, Direction::Down), true);
    // Showing a choice emits nothing. Otherwise merely selecting a row would count as editing it.
    QCOMPARE(changes, 1);
    auto *tonality = frame.findChild<TComboBox *>(QStringLiteral("tonality"));
    QCOMPARE(tonality->currentIndex(), -1);
    type->setCurrentValue(int(Type::Key));
    // The interval choice brought no tonality, so switching to key fills in "All". This belongs to
    // the same edit and again adds just one to the count.
    QCOMPARE(tonality->currentText(), QStringLiteral("All"));
    QVERIFY(tonality->isEnabled());
    QVERIFY(!rows->isRowHidden(0));
    QCOMPARE(changes, 2);
}

void TstTransposeOptionsList::editTranspositions_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("changed");

    QTest::newRow("edited") << true << true << true;
    QTest::newRow("looked at only") << true << false << false;
    // The edit is attempted here as well, so the case proves that a changed value in the frame is
    // not written back from a view-only dialog.
    QTest::newRow("view only") << false << true << false;
}

// The hosts' whole calling order over a parent: shown, edited, closed and written back only
// when editable and changed.
void TstTransposeOptionsList::editTranspositions()
{
    QFETCH(bool, editable);
    QFETCH(bool, edit);
    QFETCH(bool, changed);

    QWidget host;
    QString caption;
    bool closed = false;
    // editTranspositions runs the dialog itself, so the test acts from inside this handler, at the
    // point where a user would. Other kinds of question get nullopt. The lambda captures locals by
    // reference and must not be called after this function has returned.
    TScriptedAnswers::install([&](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        if (asked.kind != QStringLiteral("TransposeOptionsList"))
            return std::nullopt;
        // Read here because the dialog is gone once editTranspositions returns.
        caption = asked.title;
        // Finds the dialog through its parent, which also shows that it was created as a child of
        // the host.
        auto *dialog = host.findChild<TransposeOptionsList *>();
        if (!dialog)
            return QDialog::Rejected;
        TListHand hand(*dialog);
        // The edit of the shown row reaches the list when the dialog closes.
        if (edit)
            hand.choose("interval", intMin6);
        dialog->show();
        closed = dialog->close();
        return dialog->result();
    });
    StoredOptions options = twoChoices();
    QCOMPARE(TransposeOptionsList::editTranspositions(nullptr, &host, options, editable), changed);
    QCOMPARE(caption, editable ? QStringLiteral("Edit transpositions") : QStringLiteral("View transpositions"));
    // Fails if the handler was never asked or the dialog refused to close, cases in which the
    // unchanged rows could otherwise pass unnoticed.
    QVERIFY(closed);
    StoredOptions expected = twoChoices();
    if (changed)
        expected.transposeList[0] = byInterval(intMin6, Direction::Up);
    QCOMPARE(options, expected);
    // The host outlives the call, so a dialog that was not destroyed would still be among its
    // children and pile up with each use.
    QVERIFY(!host.findChild<TransposeOptionsList *>());
}

// A language change re-applies the texts and keeps what the dialog shows.
void TstTransposeOptionsList::languageChangeKeepsTheChoice()
{
    TransposeOptionsList dialog(nullptr, nullptr);
    TListHand hand(dialog);
    const StoredOptions options = twoChoices();
    dialog.setTranspositions(options, true);
    // Moves off row 0, the row selected on loading, so a reload that reset the selection would be
    // noticed.
    hand.table()->setCurrentCell(1, 0);
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers at once, which allows an event on the stack and lets the checks follow
    // directly.
    QCoreApplication::sendEvent(&dialog, &change);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("windowCaption"))->text(), QStringLiteral("Edit transpositions"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral(" "));
    QCOMPARE(hand.table()->currentRow(), 1);
    QCOMPARE(hand.frame()->options(), options.transposeList.at(1));
    QCOMPARE(hand.combo("direction")->currentText(), QStringLiteral("Closest"));
    // The count equals the 28 intervals of frameTypeRules, so the entries were replaced or renamed
    // rather than added a second time.
    QCOMPARE(hand.combo("interval")->count(), 28);
    QCOMPARE(hand.clefs()->percussionLabel(), QStringLiteral("Original"));
    QCOMPARE(hand.keySigs()->title(), QStringLiteral("Key Signatures"));
}

// With Qt Widgets in use this main creates a QApplication, which the dialogs need. The moc include
// after it is required because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TstTransposeOptionsList)
#include "tst_transpose_options_list.moc"
