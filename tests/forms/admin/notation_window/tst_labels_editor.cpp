// The labels editor on label lists of a measure: rows follow the list, moves and removals
// keep the right label current, edits reach the labels only when they are stored, and the
// measure changes only through an accepted dialog.

#include "forms/admin/notation_window/labels_editor.h"
#include "notation/symbols/notation_measure_label.h"
#include "widget/html/text_editor.h"
#include "widget/value/list_widget.h"

#include <QtGui/QTextCursor>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

// A plain label with its own font and colour, or an HTML one.
TNotationMeasureLabel *labelOf(const QString &text, bool html = false)
{
    // The caller takes over the new label: fill() hands it to a group, and
    // movesKeepTheLabelCurrent holds its reference labels in a unique_ptr.
    auto *label = new TNotationMeasureLabel;
    label->text = text;
    label->html = html;
    // The plain format differs from a default label in font, size, weight, slant, colour and
    // alignment, so a field lost on the way through the dialog shows up in describe(). An HTML
    // label keeps the default fields, since its format is in its text.
    if (!html) {
        label->fontFamily = QStringLiteral("Times New Roman");
        label->size = 14;
        label->bold = true;
        label->italic = true;
        label->colour = QColor(Qt::darkRed);
        label->align = Qt::AlignRight;
    }
    return label;
}

// Replaces the whole content of the group. Position 0 is the list above the measure and 1 the one
// below, as the title test shows.
void fill(TNotationMeasureLabelGroup &group, const QStringList &texts, int position = 1, bool between = false)
{
    group.Clear();
    group.position = position;
    group.between = between;
    for (const QString &text : texts)
        group.labels.append(labelOf(text));
}

QStringList textsOf(const TNotationMeasureLabelGroup &group)
{
    QStringList texts;
    for (const TNotationMeasureLabel *label : group.labels)
        texts.append(label->text);
    return texts;
}

// Every field the editor reads or writes, for comparing lists label by label.
QString describe(const TNotationMeasureLabel &label)
{
    // Flags are written as 0 or 1 and the alignment as its number, so a label from labelOf("a")
    // starts with "0|a|Times New Roman|14|1|1". A mismatch in a comparison then shows which field
    // differs.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10")
        .arg(label.html)
        .arg(label.text, label.fontFamily)
        .arg(label.size)
        .arg(label.bold)
        .arg(label.italic)
        .arg(label.underline)
        .arg(label.colour.name())
        .arg(int(label.align))
        .arg(label.position);
}

QStringList describe(const TNotationMeasureLabelGroup &group)
{
    // The first line holds the group's own fields and one line per label follows in list order.
    // Callers rely on this layout: removeLast() on the result drops the last label, not the
    // position.
    QStringList lines{ QStringLiteral("position %1 between %2").arg(group.position).arg(group.between) };
    for (const TNotationMeasureLabel *label : group.labels)
        lines.append(describe(*label));
    return lines;
}

// Holds a dialog with pointers to its controls, so that the tests can work it as a user would. The
// dialog owns the controls; the pointers are valid as long as this struct lives.
struct Editor
{
    Editor() : dialog(nullptr)
    {
        // The controls are found by object name, so renaming one in the form leaves a null pointer
        // here and breaks the tests that use it.
        list = dialog.findChild<TListWidget *>(QStringLiteral("listWidget"));
        text = dialog.findChild<TTextEditor *>(QStringLiteral("textEditor"));
        // Searched for inside the text editor, not the whole dialog, so text has to be found
        // first. Key presses and cursor checks go to this inner widget.
        edit = text->findChild<QTextEdit *>();
        between = dialog.findChild<QCheckBox *>(QStringLiteral("between"));
        insert = button("LabelInsert");
        remove = button("LabelRemove");
        down = button("LabelMoveDown");
        up = button("LabelMoveUp");
        buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    }
    QToolButton *button(const char *name) const
    {
        return dialog.findChild<QToolButton *>(QLatin1String(name));
    }
    // Reads what the list widget shows, which can lag behind the text being typed; the labels
    // themselves are read through accept().
    QStringList rows() const
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts.append(list->item(row)->text());
        return texts;
    }
    // As the user does it: selects the row, or types over the whole text.
    void choose(int row) { list->setCurrentRow(row); }
    void typeOver(const QString &typed)
    {
        // With the whole text selected, the first key replaces it and the others follow, so the
        // old text is gone without a separate delete.
        edit->selectAll();
        QTest::keyClicks(edit, typed);
    }
    // The editor's list as the measure gets it from an accepted dialog.
    bool accept(TNotationMeasureLabelGroup &measure)
    {
        // Clicking Ok sets the dialog's result even when the dialog was never shown. If the result
        // is anything but Accepted, the measure is not touched and the caller's QVERIFY fails on
        // the false returned here.
        buttons->button(QDialogButtonBox::Ok)->click();
        if (dialog.result() != QDialog::Accepted)
            return false;
        dialog.scrapeLabels(measure);
        return true;
    }

    TLabelsEditor dialog;
    TListWidget *list = nullptr;
    TTextEditor *text = nullptr;
    QTextEdit *edit = nullptr;
    QCheckBox *between = nullptr;
    QToolButton *insert = nullptr;
    QToolButton *remove = nullptr;
    QToolButton *down = nullptr;
    QToolButton *up = nullptr;
    QDialogButtonBox *buttons = nullptr;
};

} // namespace

// Each test builds its own dialog and label group, so no label, selection or result passes from
// one test to the next and they can run singly or in any order.
class TstLabelsEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyListOffersOnlyInsert();
    void titleFollowsThePosition_data();
    void titleFollowsThePosition();
    void insertAppendsASelectedNewLabel_data();
    void insertAppendsASelectedNewLabel();
    void removeSelectsTheNeighbour_data();
    void removeSelectsTheNeighbour();
    void movesKeepTheLabelCurrent_data();
    void movesKeepTheLabelCurrent();
    void typedTextIsStoredWhenAnotherRowIsChosen();
    void typedTextIsStoredBeforeEachCommand_data();
    void typedTextIsStoredBeforeEachCommand();
    void htmlLabelsShowAsHtmlRows();
    void plainLabelTakesTheFormatAtTheCursor();
    void plainLabelShowsItsOwnFormat();
    void betweenChangesTheMeasureOnlyOnAccept_data();
    void betweenChangesTheMeasureOnlyOnAccept();
    void acceptWithoutChangesWritesEqualCopies();
    void rejectLeavesTheMeasureUnchanged();
};

void TstLabelsEditor::emptyListOffersOnlyInsert()
{
    Editor editor;
    TNotationMeasureLabelGroup measure;
    // An empty group leaves no current row (-1), and with nothing to edit the text field and the
    // buttons that act on a label are disabled. Adding a label and the between box concern the
    // list as a whole and stay usable.
    editor.dialog.showLabels(measure);
    QCOMPARE(editor.list->count(), 0);
    QCOMPARE(editor.list->currentRow(), -1);
    QCOMPARE(editor.text->plainText(), QString());
    QVERIFY(!editor.text->isRichText());
    QVERIFY(!editor.edit->isEnabled());
    QVERIFY(!editor.remove->isEnabled());
    QVERIFY(!editor.up->isEnabled());
    QVERIFY(!editor.down->isEnabled());
    QVERIFY(editor.insert->isEnabled());
    QVERIFY(editor.between->isEnabled());
}

void TstLabelsEditor::titleFollowsThePosition_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("title");
    QTest::newRow("above") << 0 << QStringLiteral("Labels above");
    QTest::newRow("below") << 1 << QStringLiteral("Labels below");
}

void TstLabelsEditor::titleFollowsThePosition()
{
    QFETCH(int, position);
    QFETCH(QString, title);
    Editor editor;
    TNotationMeasureLabelGroup measure;
    // One label is enough here: the title comes from the group's position, not from its content.
    fill(measure, { QStringLiteral("a") }, position);
    editor.dialog.showLabels(measure);
    QCOMPARE(editor.dialog.windowTitle(), title);
}

void TstLabelsEditor::insertAppendsASelectedNewLabel_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("into an empty list") << QStringList();
    QTest::newRow("after two labels") << QStringList{ QStringLiteral("one"), QStringLiteral("two") };
}

void TstLabelsEditor::insertAppendsASelectedNewLabel()
{
    QFETCH(QStringList, texts);
    Editor editor;
    editor.dialog.show();
    // hasFocus() below is true only in an active window, so the dialog has to be shown and
    // activated before the insert.
    QVERIFY(QTest::qWaitForWindowActive(&editor.dialog));
    TNotationMeasureLabelGroup measure;
    fill(measure, texts);
    editor.dialog.showLabels(measure);
    editor.insert->click();

    // The new label's index equals the old number of labels. With two labels it is 2, so the list
    // has three rows and Up is enabled; in an empty list it is 0 and both move buttons stay
    // disabled.
    const int last = int(texts.size());
    QCOMPARE(editor.rows(), texts + QStringList{ QStringLiteral("New label") });
    QCOMPARE(editor.list->currentRow(), last);
    // The whole placeholder text is selected and the field has the focus, so that the user's first
    // key replaces it.
    QCOMPARE(editor.edit->textCursor().selectedText(), QStringLiteral("New label"));
    QVERIFY(editor.edit->hasFocus());
    QVERIFY(editor.remove->isEnabled());
    QVERIFY(editor.edit->isEnabled());
    QVERIFY(!editor.down->isEnabled());
    QCOMPARE(editor.up->isEnabled(), last > 0);

    // The new label is a default one: plain, Arial 10, black, left.
    QVERIFY(editor.accept(measure));
    QCOMPARE(measure.labels.size(), last + 1);
    const TNotationMeasureLabel &added = *measure.labels.constLast();
    // The expected label is default-constructed with just its text set, so the comparison follows
    // the defaults of TNotationMeasureLabel instead of repeating them here.
    QCOMPARE(describe(added), describe([] {
                 TNotationMeasureLabel label;
                 label.text = QStringLiteral("New label");
                 return label;
             }()));
}

void TstLabelsEditor::removeSelectsTheNeighbour_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("current");
    // The index stays where it was, so the label below moves up into it, unless the last row went:
    // removing row 2 of three leaves rows 0 and 1, and row 1 becomes current. An empty list has
    // -1.
    QTest::newRow("first of three") << 3 << 0 << QStringList{ "b", "c" } << 0;
    QTest::newRow("middle of three") << 3 << 1 << QStringList{ "a", "c" } << 1;
    QTest::newRow("last of three") << 3 << 2 << QStringList{ "a", "b" } << 1;
    QTest::newRow("the only one") << 1 << 0 << QStringList() << -1;
}

void TstLabelsEditor::removeSelectsTheNeighbour()
{
    QFETCH(int, count);
    QFETCH(int, removed);
    QFETCH(QStringList, rows);
    QFETCH(int, current);
    Editor editor;
    TNotationMeasureLabelGroup measure;
    // Takes the first count names, so the last data row starts with "a" alone.
    fill(measure, QStringList{ "a", "b", "c" }.mid(0, count));
    editor.dialog.showLabels(measure);
    editor.choose(removed);
    editor.typeOver(QStringLiteral("dropped")); // unsaved edits of a removed label go with it
    editor.remove->click();

    QCOMPARE(editor.rows(), rows);
    QCOMPARE(editor.list->currentRow(), current);
    // The editor must show the neighbour's text. If the typed "dropped" were still there, the next
    // store would write it into the wrong label.
    QCOMPARE(editor.text->plainText(), current >= 0 ? rows.at(current) : QString());
    QCOMPARE(editor.remove->isEnabled(), !rows.isEmpty());
    QCOMPARE(editor.edit->isEnabled(), !rows.isEmpty());
    QVERIFY(editor.accept(measure));
    QCOMPARE(textsOf(measure), rows);
}

void TstLabelsEditor::movesKeepTheLabelCurrent_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("downwards");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("current");
    // Each expected list swaps the moved label with its neighbour, and current is the label's new
    // index: "a" moved down from 0 stands at 1. At either end both the list and the index stay as
    // they were.
    QTest::newRow("first down") << 0 << true << QStringList{ "b", "a", "c" } << 1;
    QTest::newRow("middle down") << 1 << true << QStringList{ "a", "c", "b" } << 2;
    QTest::newRow("last down does nothing") << 2 << true << QStringList{ "a", "b", "c" } << 2;
    QTest::newRow("last up") << 2 << false << QStringList{ "a", "c", "b" } << 1;
    QTest::newRow("middle up") << 1 << false << QStringList{ "b", "a", "c" } << 0;
    QTest::newRow("first up does nothing") << 0 << false << QStringList{ "a", "b", "c" } << 0;
}

void TstLabelsEditor::movesKeepTheLabelCurrent()
{
    QFETCH(int, from);
    QFETCH(bool, downwards);
    QFETCH(QStringList, rows);
    QFETCH(int, current);
    Editor editor;
    TNotationMeasureLabelGroup measure;
    fill(measure, { "a", "b", "c" });
    editor.dialog.showLabels(measure);
    editor.choose(from);
    // Up needs a label above and Down one below, so of the three rows the first offers just Down,
    // the last just Up and the middle one both.
    QCOMPARE(editor.up->isEnabled(), from > 0);
    QCOMPARE(editor.down->isEnabled(), from < 2);
    // A disabled button does not click: the slot itself must also refuse.
    QMetaObject::invokeMethod(&editor.dialog, downwards ? "on_LabelMoveDown_clicked" : "on_LabelMoveUp_clicked");

    QCOMPARE(editor.rows(), rows);
    QCOMPARE(editor.list->currentRow(), current);
    // The editor still shows the label that was moved, not the one that took its old row.
    QCOMPARE(editor.text->plainText(), rows.at(current));
    QCOMPARE(editor.up->isEnabled(), current > 0);
    QCOMPARE(editor.down->isEnabled(), current < 2);
    QVERIFY(editor.accept(measure));
    QCOMPARE(textsOf(measure), rows);
    // Labels moved whole: each kept its own format.
    for (const TNotationMeasureLabel *label : std::as_const(measure.labels))
        QCOMPARE(describe(*label), describe(*std::unique_ptr<TNotationMeasureLabel>(labelOf(label->text))));
}

void TstLabelsEditor::typedTextIsStoredWhenAnotherRowIsChosen()
{
    Editor editor;
    TNotationMeasureLabelGroup measure;
    fill(measure, { "a", "b" });
    editor.dialog.showLabels(measure);
    // No row is chosen first: showLabels has already made row 0 current, so the text goes to "a".
    editor.typeOver(QStringLiteral("Allegro"));
    // Typing alone does not change the row. The text is held in the editor until another row is
    // chosen or a command runs.
    QCOMPARE(editor.rows(), QStringList({ "a", "b" }));
    editor.choose(1);
    QCOMPARE(editor.rows(), QStringList({ "Allegro", "b" }));
    QCOMPARE(editor.text->plainText(), QStringLiteral("b"));
    editor.choose(0);
    QCOMPARE(editor.text->plainText(), QStringLiteral("Allegro"));
    // The dialog works on labels of its own, so the measure still has its old texts although
    // "Allegro" is stored.
    QCOMPARE(textsOf(measure), QStringList({ "a", "b" }));
}

void TstLabelsEditor::typedTextIsStoredBeforeEachCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("accepted"); // the measure's texts after Ok
    // In each case "b" in the middle is current and has been overtyped with "Allegro". Moving it
    // down, for example, must give a, c, Allegro: a move made before the text was stored would
    // carry the old "b".
    QTest::newRow("move down") << "down" << QStringList{ "a", "c", "Allegro" };
    QTest::newRow("move up") << "up" << QStringList{ "Allegro", "a", "c" };
    QTest::newRow("insert") << "insert" << QStringList{ "a", "Allegro", "c", "New label" };
    QTest::newRow("labels between") << "between" << QStringList{ "a", "Allegro", "c" };
    QTest::newRow("Ok at once") << "ok" << QStringList{ "a", "Allegro", "c" };
    // The removed label's edits go with it.
    QTest::newRow("remove") << "remove" << QStringList{ "a", "c" };
}

void TstLabelsEditor::typedTextIsStoredBeforeEachCommand()
{
    QFETCH(QString, command);
    QFETCH(QStringList, accepted);
    Editor editor;
    TNotationMeasureLabelGroup measure;
    fill(measure, { "a", "b", "c" });
    editor.dialog.showLabels(measure);
    editor.choose(1);
    editor.typeOver(QStringLiteral("Allegro"));
    if (command == QLatin1String("down"))
        editor.down->click();
    else if (command == QLatin1String("up"))
        editor.up->click();
    else if (command == QLatin1String("insert"))
        editor.insert->click();
    else if (command == QLatin1String("between"))
        editor.between->click();
    else if (command == QLatin1String("remove"))
        editor.remove->click();
    // For "ok" no command has run yet, so the list still shows "b" and the texts are compared
    // after the accept alone. The other commands must have updated the rows already.
    if (command != QLatin1String("ok")) {
        QCOMPARE(editor.rows(), accepted);
    }
    QVERIFY(editor.accept(measure));
    QCOMPARE(textsOf(measure), accepted);
    // The group starts with between off, so the single click of the "between" command turns it on
    // and the other commands leave it off.
    QCOMPARE(measure.between, command == QLatin1String("between"));
}

void TstLabelsEditor::htmlLabelsShowAsHtmlRows()
{
    Editor editor;
    TNotationMeasureLabelGroup measure;
    measure.labels.append(labelOf(QStringLiteral("<p>f<sup>2</sup></p>"), true));
    measure.labels.append(labelOf(QStringLiteral("plain")));
    editor.dialog.showLabels(measure);
    // An HTML label's row shows a fixed "<html>" instead of its markup, while a plain label's row
    // shows its text.
    QCOMPARE(editor.rows(), QStringList({ "<html>", "plain" }));
    QVERIFY(editor.text->isRichText());
    // The plain text drops the markup, so the superscript 2 simply follows the f.
    QCOMPARE(editor.text->plainText(), QStringLiteral("f2"));

    // The plain label becomes an HTML one: its row then reads "<html>" too.
    editor.choose(1);
    QVERIFY(!editor.text->isRichText());
    // This changes the mode of the current label in the editor; choosing the other row then stores
    // it, which is when its row changes.
    editor.text->setRichText(true);
    editor.choose(0);
    QCOMPARE(editor.rows(), QStringList({ "<html>", "<html>" }));
    QVERIFY(editor.accept(measure));
    QVERIFY(measure.labels.at(1)->html);
    QVERIFY(measure.labels.at(1)->text.contains(QStringLiteral("plain")));
    // Qt writes a superscript back as a style and not as a sup tag. The stored text is thus the
    // editor's own HTML, so the test looks for parts of it instead of comparing the whole.
    QVERIFY(measure.labels.at(0)->text.contains(QStringLiteral("vertical-align:super")));
}

void TstLabelsEditor::plainLabelTakesTheFormatAtTheCursor()
{
    Editor editor;
    TNotationMeasureLabelGroup measure;
    measure.labels.append(new TNotationMeasureLabel);
    measure.labels.constFirst()->text = QStringLiteral("cresc.");
    editor.dialog.showLabels(measure);
    // The user makes the whole text bold, underlined, 16 pt, blue and centred.
    editor.edit->selectAll();
    // mergeFormat changes just the properties set here. Italic is not among them and must still be
    // off after the accept.
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setFontUnderline(true);
    format.setFontPointSize(16);
    format.setForeground(QColor(Qt::blue));
    editor.text->mergeFormat(format);
    editor.text->setAlignmentValue(Qt::AlignHCenter);
    QVERIFY(editor.accept(measure));

    const TNotationMeasureLabel &label = *measure.labels.constFirst();
    QCOMPARE(label.text, QStringLiteral("cresc."));
    QVERIFY(!label.html);
    QVERIFY(label.bold);
    QVERIFY(label.underline);
    QVERIFY(!label.italic);
    QCOMPARE(label.size, 16);
    QCOMPARE(label.colour, QColor(Qt::blue));
    // The mask leaves out any vertical alignment bits, which are not part of this comparison.
    QCOMPARE(label.align & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

void TstLabelsEditor::plainLabelShowsItsOwnFormat()
{
    Editor editor;
    TNotationMeasureLabelGroup measure;
    fill(measure, { "dolce" });
    editor.dialog.showLabels(measure);
    QTextCursor cursor(editor.edit->document());
    // A cursor reports the format of the character before it, here the "o" of "dolce", so position
    // 2 reads a character that surely belongs to the label.
    cursor.setPosition(2);
    const QTextCharFormat format = cursor.charFormat();
    QCOMPARE(format.font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(format.font().pointSize(), 14);
    QCOMPARE(format.font().bold(), true);
    QCOMPARE(format.font().italic(), true);
    QCOMPARE(format.foreground().color(), QColor(Qt::darkRed));
    QCOMPARE(editor.text->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

void TstLabelsEditor::betweenChangesTheMeasureOnlyOnAccept_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Ok") << "ok";
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("window closed") << "close";
}

void TstLabelsEditor::betweenChangesTheMeasureOnlyOnAccept()
{
    QFETCH(QString, how);
    Editor editor;
    // The dialog is shown because the Escape key and close() must act on a visible dialog, and
    // because isHidden() would hold from the start for one never shown.
    editor.dialog.show();
    TNotationMeasureLabelGroup measure;
    fill(measure, { "a" }, 1, false);
    editor.dialog.showLabels(measure);
    QVERIFY(!editor.between->isChecked());
    editor.between->click();
    QVERIFY(!measure.between);
    const bool accepted = how == QLatin1String("ok");
    if (accepted) {
        QVERIFY(editor.accept(measure));
    } else {
        // A new dialog's result is already Rejected, so without this line the check below would
        // pass even if the cancel did nothing.
        editor.dialog.setResult(QDialog::Accepted); // so that only the way out decides
        if (how == QLatin1String("cancel"))
            editor.buttons->button(QDialogButtonBox::Cancel)->click();
        else if (how == QLatin1String("escape"))
            QTest::keyClick(&editor.dialog, Qt::Key_Escape);
        else
            editor.dialog.close();
        QCOMPARE(editor.dialog.result(), int(QDialog::Rejected));
        QVERIFY(editor.dialog.isHidden());
    }
    QCOMPARE(measure.between, accepted);
    QCOMPARE(measure.position, 1);
}

void TstLabelsEditor::acceptWithoutChangesWritesEqualCopies()
{
    Editor editor;
    TNotationMeasureLabelGroup measure;
    fill(measure, { "p", "mf" }, 0, true);
    measure.labels.append(labelOf(QStringLiteral("<b>ff</b>"), true));
    // Four lines: the group's fields, the two plain labels and the HTML one. Dropping the last
    // line on both sides leaves the group and the plain labels to be compared exactly.
    const QStringList before = describe(measure);
    editor.dialog.showLabels(measure);
    QVERIFY(editor.accept(measure));
    // The HTML label went through the rich-text editor: compare its text as text.
    QStringList after = describe(measure);
    QVERIFY(measure.labels.at(2)->text.contains(QStringLiteral("ff")));
    QVERIFY(measure.labels.at(2)->html);
    after.removeLast();
    QStringList expected = before;
    expected.removeLast();
    QCOMPARE(after, expected);
    // The measure owns copies: a second scrape gives labels of its own.
    TNotationMeasureLabelGroup second;
    // Scraping does not hand over the dialog's labels: the same list can be scraped again, and the
    // loop below checks that the two groups share no label pointer.
    editor.dialog.scrapeLabels(second);
    QCOMPARE(describe(second), describe(measure));
    for (const TNotationMeasureLabel *label : std::as_const(second.labels))
        QVERIFY(!measure.labels.contains(label));
}

void TstLabelsEditor::rejectLeavesTheMeasureUnchanged()
{
    Editor editor;
    TNotationMeasureLabelGroup measure;
    fill(measure, { "a", "b", "c" }, 0, false);
    const QStringList before = describe(measure);
    editor.dialog.showLabels(measure);
    // The steps give a, b, c, x after the typing, then b, a, c, x after moving "a" down, and b, a,
    // x after removing row 2. Each kind of change is thus made once before the Cancel.
    editor.insert->click();
    editor.typeOver(QStringLiteral("x"));
    editor.choose(0);
    editor.down->click();
    editor.choose(2);
    editor.remove->click();
    editor.between->click();
    QCOMPARE(editor.rows(), QStringList({ "b", "a", "x" }));
    editor.buttons->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(editor.dialog.result(), int(QDialog::Rejected));
    // Compares position, between and the labels' fields, so a partial write before the rejection
    // would show.
    QCOMPARE(describe(measure), before);
}

QTEST_MAIN(TstLabelsEditor)
#include "tst_labels_editor.moc"
