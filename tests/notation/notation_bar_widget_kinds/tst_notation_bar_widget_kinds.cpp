/*
 * Exercises the bar widget kinds, from the in-memory value through its XML element to the Qt
 * editor that shows it. The XML tests build a widget from its type number, read an element into it
 * and compare what it writes, or the problem text it returns, with the expected bytes. The editor
 * tests place a widget on a shown host score, whose zoom, rows, mouse mode, text model and button
 * group shape the editor. A widget answers from its stored values until an editor exists and from
 * the live editor afterwards, so many tests set a value before creation, change it on both sides
 * and look again after deletion. The last tests cover picture loading in labels and the default
 * row heights and measured sizes.
 */
#include "../notation_xml_text.h"

#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/bar/widgets/notation_bar_label.h"
#include "notation/bar/widgets/notation_bar_label_fig_bass.h"
#include "notation/bar/widgets/notation_bar_library_check_box.h"
#include "notation/bar/widgets/notation_bar_library_combo.h"
#include "notation/bar/widgets/notation_bar_library_edit.h"
#include "notation/bar/widgets/notation_bar_library_radio.h"
#include "notation/bar/widgets/notation_bar_widget_sizes.h"
#include "notation/model/notation_enum_names.h"
#include "notation/model/notation_score.h"
#include "widget/chord/chord_frame.h"
#include "widget/controls/label_widget.h"
#include "widget/controls/line_edit.h"
#include "widget/html/html_editor.h"
#include "widget/html/html_text_edit.h"
#include "widget/html_delegate/html_combo.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringListModel>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

#include <memory>

using namespace TNotationBarWidgetTypeNS;

namespace {

using TWidgetPtr = std::unique_ptr<TNotationBarWidget>;

// Takes ownership of the factory's raw pointer, so the widget dies with the test's local variable
// even when a failing check returns early.
TWidgetPtr created(int type)
{
    return TWidgetPtr(barWidgetCreate(type));
}

// Returns the problem text, which is empty when the element was read without one. The element name
// comes from the widget's own type, so xml must start with the element of that same kind.
QString readInto(TNotationBarWidget &widget, const QByteArray &xml)
{
    return xmlElementRead(xml, barWidgetElementName(widget.WidgetType()),
                          [&](INotationReader &reader) { return widget.Read(reader); });
}

// The widget type of the element xml starts with; 0 for none.
int elementType(const QByteArray &xml)
{
    // Index 1 skips the "<", and the scan stops at the first character that is no letter. For
    // "<libraryEdit text-halign=..." it stops at the space, leaving "libraryEdit".
    qsizetype end = 1;
    while (end < xml.size() && QChar::fromLatin1(xml.at(end)).isLetter())
        ++end;
    const QString name = QString::fromLatin1(xml.mid(1, end - 1));
    // Relies on the type numbers running without gaps from bwtChordSymbol to BarWidgetTypeMax.
    // Whole names are compared, so "barLabelFiguredBass" is not taken for "barLabel", which it
    // begins with.
    for (int type = bwtChordSymbol; type <= BarWidgetTypeMax; ++type) {
        if (barWidgetElementName(type) == name)
            return type;
    }
    return 0;
}

QByteArray written(const TNotationBarWidget &widget)
{
    // The opening text is kept in a named local because constData() points into it and has to stay
    // valid during the whole write call.
    const QByteArray start = "<" + barWidgetElementName(widget.WidgetType()).toLatin1();
    return xmlElementWritten(start.constData(), [&](INotationWriter &writer) { widget.AttributesWrite(writer); });
}

// A shown score host: editors are made on a visible parent, and radio buttons and check
// boxes go into the score's button group.
class THostScore : public TNotationScore
{
public:
    // Showing the parent matters: a Qt child counts as visible only while its ancestors are, and
    // the editor tests check isVisible().
    THostScore()
    {
        parent.resize(400, 200);
        parent.show();
        // Answers may leave every button unticked.
        group.setExclusive(false);
    }
    // The overrides are const while their callers need a widget they can add children to, hence
    // the cast. The same goes for the button group below.
    QWidget *EditorParent() const override { return const_cast<QWidget *>(&parent); }
    QButtonGroup *LibraryButtonGroup() const override { return const_cast<QButtonGroup *>(&group); }

    // Qt parent of the editors, which deletes those still on it when the score goes. The tests
    // declare the score before their widgets, so the widgets are destroyed first, while this
    // parent still exists.
    QWidget parent;
    QButtonGroup group;
};

// An editor deleted later is gone once the event loop ran.
void deferredDeletesRun()
{
    // A null receiver means all objects. Naming the event type is needed because a test function
    // runs outside an event loop, where ordinary event processing leaves deferred deletes pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Qt Test calls the private slots one by one. A slot whose name ends in _data runs first and fills
// a table, then the slot of the same name without the ending runs once per row, so the two names
// must stay in step. The tests share no members and can run singly.
class tst_NotationBarWidgetKinds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyKindCreated_data();
    void everyKindCreated();
    void elementsRoundTrip_data();
    void elementsRoundTrip();
    void readProblems_data();
    void readProblems();
    void chordSideAndLegacyAttributes();
    void assignCopiesOwnFieldsOfTheSameKind();
    void clearPerKind_data();
    void clearPerKind();
    void editorsOffscreen_data();
    void editorsOffscreen();
    void comboTextSelectsExactly();
    void editTextAndReadOnly();
    void buttonsCheckAndText_data();
    void buttonsCheckAndText();
    void labelBorrowsRichTextEditor();
    void labelBorrowsLineEdit();
    void labelRendersWithoutLocalFiles();
    void defaultRowHeights_data();
    void defaultRowHeights();
    void librarySizes();
};

// These rows also drive editorsOffscreen, which reads the "type" column and ignores "checkable".
void tst_NotationBarWidgetKinds::everyKindCreated_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("checkable");
    // The enum values are cast because the type of a streamed value has to match the int declared
    // for its column.
    QTest::newRow("chord") << int(bwtChordSymbol) << false;
    QTest::newRow("label") << int(bwtLabel) << false;
    QTest::newRow("combo") << int(bwtLibraryCombo) << false;
    QTest::newRow("edit") << int(bwtLibraryEdit) << false;
    QTest::newRow("radio") << int(bwtLibraryRadio) << true;
    QTest::newRow("check box") << int(bwtLibraryCheckBox) << true;
    QTest::newRow("figured-bass label") << int(bwtLabelFiguredBass) << false;
}

void tst_NotationBarWidgetKinds::everyKindCreated()
{
    QFETCH(int, type);
    QFETCH(bool, checkable);
    const TWidgetPtr widget = created(type);
    QVERIFY(widget);
    QCOMPARE(widget->WidgetType(), type);
    QCOMPARE(widget->IsCheckable(), checkable);
    QVERIFY(widget->IsWritten());
    // A fresh widget writes an element that holds only what a kind always writes.
    const QByteArray xml = written(*widget);
    QVERIFY2(xml.startsWith(QByteArray(QByteArray("<") + barWidgetElementName(type).toLatin1())), xml.constData());
    const TWidgetPtr copy(widget->Clone());
    QVERIFY(copy);
    QCOMPARE(copy->WidgetType(), type);
    // Equality of a clone is judged by what it writes, so this says nothing about fields that are
    // kept out of the element.
    QCOMPARE(written(*copy), xml);
}

// The rows must be spelled exactly as the writer spells them, with the same attribute order,
// quoting and escaping, because the comparison is byte for byte. clearPerKind reuses the rows, so
// a new one has to satisfy that test too.
void tst_NotationBarWidgetKinds::elementsRoundTrip_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("roman chord") << QByteArray("<chord bar-offset=\"2400\" row=\"1\" editable=\"yes\" chord-num=\"31\"/>");
    QTest::newRow("jazz chord") << QByteArray("<chord row=\"2\" is-correct=\"no\" chord-num=\"5\" is-jazz=\"yes\" "
                                              "jazz-root-degree=\"2\" jazz-root-acc=\"-1\" jazz-slash-degree=\"5\" "
                                              "jazz-slash-acc=\"1\"/>");
    // Degree 0 is a legal value that differs from the 1 a new chord starts with, so it has to
    // appear in the output.
    QTest::newRow("jazz chord without root") << QByteArray("<chord is-jazz=\"yes\" jazz-root-degree=\"0\"/>");
    QTest::newRow("chord with style") << QByteArray("<chord style-class=\"big\"/>");
    // The label's HTML travels as escaped character data: it is read as "Fine & <b>bold</b>" and
    // has to be escaped again in the same way, including the ">".
    QTest::newRow("label") << QByteArray("<barLabel bar-offset=\"1200\" is-correct=\"no\" style-class=\"hint\">"
                                         "Fine &amp; &lt;b&gt;bold&lt;/b&gt;</barLabel>");
    QTest::newRow("empty label") << QByteArray("<barLabel above=\"yes\" row=\"3\"/>");
    QTest::newRow("figured-bass label") << QByteArray("<barLabelFiguredBass above=\"yes\">6/4</barLabelFiguredBass>");
    QTest::newRow("combo") << QByteArray("<libraryCombo row=\"1\" first-if-empty=\"yes\">Allegro</libraryCombo>");
    QTest::newRow("plain combo") << QByteArray("<libraryCombo editable=\"yes\">Adagio</libraryCombo>");
    QTest::newRow("edit") << QByteArray("<libraryEdit editable=\"yes\" text-halign=\"Left\">answer</libraryEdit>");
    // Center is what a new edit already has, yet it is expected in the output: edits and check
    // boxes write their alignment even when it is the default.
    QTest::newRow("edit with defaults") << QByteArray("<libraryEdit text-halign=\"Center\"/>");
    QTest::newRow("radio") << QByteArray("<libraryRadio bar-offset=\"4800\" checked=\"yes\">Major</libraryRadio>");
    QTest::newRow("check box") << QByteArray("<libraryCheckBox checked=\"yes\" text-halign=\"Right\">Minor</libraryCheckBox>");
    QTest::newRow("unchecked check box") << QByteArray("<libraryCheckBox text-halign=\"Center\">Minor</libraryCheckBox>");
}

void tst_NotationBarWidgetKinds::elementsRoundTrip()
{
    QFETCH(QByteArray, xml);
    const int type = elementType(xml);
    // An element name that matches no kind gives type 0. The check on the next line stops the test
    // before a null widget is used and prints the row's XML.
    const TWidgetPtr widget = created(type);
    QVERIFY2(widget, xml.constData());
    QCOMPARE(readInto(*widget, xml), QString());
    QCOMPARE(written(*widget), xml);
    // A clone and a widget assigned from it write the same element.
    const TWidgetPtr copy(widget->Clone());
    QCOMPARE(written(*copy), xml);
    // Starts from a fresh widget, so a written field that Assign skipped would come out with its
    // default and differ from any row that sets it to something else.
    const TWidgetPtr assigned = created(type);
    assigned->Assign(*copy);
    QCOMPARE(written(*assigned), xml);
}

// Each row pairs an element with the exact problem text. The offending value is repeated as it
// stood in the attribute, which is why "three" and "-2.6" come back unconverted.
void tst_NotationBarWidgetKinds::readProblems_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("message");
    QTest::newRow("chord number") << QByteArray("<chord chord-num=\"three\"/>") << "Unexpected chord number three";
    // The first degree past the accepted end: 8 is refused here, while 0 and 5 pass in the
    // round-trip rows.
    QTest::newRow("jazz root degree") << QByteArray("<chord jazz-root-degree=\"8\"/>") << "Unexpected jazz root degree 8";
    QTest::newRow("jazz root acc") << QByteArray("<chord jazz-root-acc=\"3\"/>") << "Unexpected jazz root acc 3";
    QTest::newRow("jazz slash degree") << QByteArray("<chord jazz-slash-degree=\"-1\"/>")
                                       << "Unexpected jazz slash degree -1";
    QTest::newRow("jazz slash acc") << QByteArray("<chord jazz-slash-acc=\"-2.6\"/>") << "Unexpected jazz slash acc -2.6";
    QTest::newRow("chord with a child") << QByteArray("<chord chord-num=\"1\"><figure/></chord>")
                                        << "Unexpected chord sub element name figure";
    QTest::newRow("chord unknown attribute") << QByteArray("<chord figure=\"6\"/>")
                                             << "Unrecognised widget attribute name=figure value=6";
    QTest::newRow("edit halign") << QByteArray("<libraryEdit text-halign=\"Middle\"/>")
                                 << "Unexpected library edit halign Middle";
    // Alignment names are case sensitive, since "Left" is read by the edit row of the round trip
    // and "left" is refused here. Check boxes report it with the wording used for edits.
    QTest::newRow("check box halign") << QByteArray("<libraryCheckBox text-halign=\"left\"/>")
                                      << "Unexpected library edit halign left";
    // Radios keep no alignment in the document.
    QTest::newRow("radio halign") << QByteArray("<libraryRadio text-halign=\"Left\"/>")
                                  << "Unrecognised widget attribute name=text-halign value=Left";
    // The attribute is known to combos, so this shows that a kind rejects settings belonging to
    // another kind instead of dropping them silently.
    QTest::newRow("label first-if-empty") << QByteArray("<barLabel first-if-empty=\"yes\"/>")
                                          << "Unrecognised widget attribute name=first-if-empty value=yes";
}

void tst_NotationBarWidgetKinds::readProblems()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, message);
    const TWidgetPtr widget = created(elementType(xml));
    QVERIFY(widget);
    // The text compared is the value returned by Read and passed back through the XML helper, not
    // a logged message.
    QCOMPARE(readInto(*widget, xml), message);
}

void tst_NotationBarWidgetKinds::chordSideAndLegacyAttributes()
{
    // The side and the jazz flag are one value: the last of the two attributes wins.
    TNotationBarChord chord;
    // "above" first sets the side to yes, then is-jazz="no" sets the same value back, so both read
    // false below. The three fig- attributes are accepted without a problem, but no trace of them
    // is expected in the written element.
    QCOMPARE(readInto(chord, "<chord above=\"yes\" is-jazz=\"no\" chord-num=\"3\" fig-lines=\"2\" "
                             "fig-lines-to-prev=\"1\" fig-text=\"6\" figure-is-answer=\"yes\"/>"),
             QString());
    QVERIFY(!chord.above);
    QVERIFY(!chord.IsJazz());
    QCOMPARE(chord.chordNum, 3);
    QVERIFY(chord.figureIsAnswer);
    QVERIFY(chord.FigureIsAnswer());
    // The figure answer belongs to the chord extras, not to the chord element; no "above".
    QCOMPARE(written(chord), QByteArray("<chord chord-num=\"3\"/>"));

    TNotationBarChord jazz;
    // Each attribute alone sets both views of the value: is-jazz gives above here, and above gives
    // IsJazz below. Whichever was read, the chord writes it as is-jazz.
    QCOMPARE(readInto(jazz, "<chord is-jazz=\"yes\"/>"), QString());
    QVERIFY(jazz.above);
    TNotationBarChord placed;
    QCOMPARE(readInto(placed, "<chord above=\"yes\"/>"), QString());
    QVERIFY(placed.IsJazz());
    QCOMPARE(written(placed), QByteArray("<chord is-jazz=\"yes\"/>"));

    // A label has no check state: warned about and ignored.
    TNotationBarLabel label;
    // Has to be registered before the read that logs the warning. Qt Test also fails the test if
    // the announced message never comes, so this proves that the warning is given, while the empty
    // result on the next line proves it is no read error.
    QTest::ignoreMessage(QtWarningMsg, "Unexpected 'checked' attribute in bwtLabel");
    QCOMPARE(readInto(label, "<barLabel above=\"yes\" checked=\"yes\">x</barLabel>"), QString());
    QVERIFY(!label.Checked());
    QCOMPARE(label.Text(), QStringLiteral("x"));
}

void tst_NotationBarWidgetKinds::assignCopiesOwnFieldsOfTheSameKind()
{
    TNotationBarChord chord;
    // One call sets two numbers, as the copy shows further down: shownChordNum holds the 2048
    // passed in, while chordNum becomes 3.
    chord.ChordSet(2048, false);
    // None of the figure key fields from here on occurs in the round-trip rows, so their copying
    // is checked here, field by field. A new chord field that is not written to the element needs
    // a line here as well.
    chord.figureKeyMinor = true;
    chord.figureKeySig = -3;
    chord.inPivot = true;
    chord.figureKeyMinorAnswered = true;
    chord.figureKeySigAnswered = true;
    chord.figureKeySet = true;
    chord.figureKeyPivot = 2;
    chord.figureKeyEnabled = false;
    chord.figureKeyEditable = true;
    chord.figureKeyVisible = false;
    chord.jazzRootDegree = 4;
    chord.jazzRootAcc = 1;
    chord.jazzSlashDegree = 6;
    chord.jazzSlashAcc = -1;
    chord.TextSet(QStringLiteral("V|6|4"));

    // The chord clone function returns a typed pointer that the caller owns, so the chord's own
    // fields can be read without a cast.
    const std::unique_ptr<TNotationBarChord> copy(barChordClone(chord));
    QCOMPARE(copy->chordNum, 3);
    QCOMPARE(copy->shownChordNum, 2048);
    QVERIFY(!copy->figureIsAnswer);
    QVERIFY(copy->figureKeyMinor);
    QCOMPARE(copy->figureKeySig, -3);
    QVERIFY(copy->inPivot);
    QVERIFY(copy->figureKeyMinorAnswered && copy->figureKeySigAnswered && copy->figureKeySet);
    QCOMPARE(copy->figureKeyPivot, 2);
    QVERIFY(!copy->figureKeyEnabled);
    QVERIFY(copy->figureKeyEditable);
    QVERIFY(!copy->figureKeyVisible);
    QCOMPARE(copy->jazzRootDegree, 4);
    QCOMPARE(copy->jazzRootAcc, 1);
    QCOMPARE(copy->jazzSlashDegree, 6);
    QCOMPARE(copy->jazzSlashAcc, -1);
    QCOMPARE(copy->Text(), QStringLiteral("V|6|4"));

    // Another kind takes only the shared settings.
    TNotationBarLabel label;
    // Cloning a label as a chord yields a chord whose own fields keep their starting values: chord
    // number 0 and root degree 1, not the 0 that Clear sets.
    const std::unique_ptr<TNotationBarChord> fromLabel(barChordClone(label));
    QCOMPARE(fromLabel->chordNum, 0);
    QCOMPARE(fromLabel->jazzRootDegree, 1);

    TNotationBarLibraryCombo combo;
    combo.firstIfEmpty = true;
    TNotationBarLibraryCombo comboCopy;
    comboCopy.Assign(combo);
    QVERIFY(comboCopy.firstIfEmpty);

    TNotationBarLibraryEdit edit;
    edit.textAlign = TNotationAlignNS::AlignRight;
    TNotationBarLibraryEdit editCopy;
    editCopy.Assign(edit);
    QCOMPARE(editCopy.textAlign, int(TNotationAlignNS::AlignRight));

    TNotationBarLibraryCheckBox box;
    box.textAlign = TNotationAlignNS::AlignLeft;
    box.CheckedSet(true);
    TNotationBarLibraryRadio radio;
    // Assigning across kinds splits the settings: the tick comes over from the check box, but its
    // left alignment does not, and the radio keeps its own Center.
    radio.Assign(box);
    // Both have a check state; the alignment belongs to the kind.
    QVERIFY(radio.Checked());
    QCOMPARE(radio.textAlign, int(TNotationAlignNS::AlignCenter));
    TNotationBarLibraryCheckBox boxCopy;
    boxCopy.Assign(box);
    QCOMPARE(boxCopy.textAlign, int(TNotationAlignNS::AlignLeft));
}

void tst_NotationBarWidgetKinds::clearPerKind_data()
{
    elementsRoundTrip_data();
}

void tst_NotationBarWidgetKinds::clearPerKind()
{
    QFETCH(QByteArray, xml);
    const TWidgetPtr widget = created(elementType(xml));
    QVERIFY(widget);
    QCOMPARE(readInto(*widget, xml), QString());
    // Taken before Clear, because buttons are later compared with the text they had, whereas the
    // other kinds must end up empty.
    const QString textBefore = widget->Text();
    widget->Clear();
    if (widget->IsCheckable()) {
        // Buttons keep their text and lose the tick.
        QVERIFY(!widget->Checked());
        QCOMPARE(widget->Text(), textBefore);
    } else {
        // Holds even for the combo row with first-if-empty="yes": without an editor there is no
        // list to take a first item from. With an editor, Clear selects that item, as
        // comboTextSelectsExactly shows.
        QCOMPARE(widget->Text(), QString());
    }
    if (auto *chord = dynamic_cast<TNotationBarChord *>(widget.get())) {
        QCOMPARE(chord->chordNum, 0);
        QCOMPARE(chord->shownChordNum, 0);
        QVERIFY(!chord->figureIsAnswer);
        // Clear does not restore the starting state of a chord: a new one has root degree 1, a
        // cleared one 0.
        QCOMPARE(chord->jazzRootDegree, 0);
        QCOMPARE(chord->jazzRootAcc, 0);
        QCOMPARE(chord->jazzSlashDegree, 0);
        QCOMPARE(chord->jazzSlashAcc, 0);
        // The root degree 0 differs from the default and is written.
        if (chord->IsJazz())
            QVERIFY(written(*chord).contains("jazz-root-degree=\"0\""));
    }
}

void tst_NotationBarWidgetKinds::editorsOffscreen_data()
{
    everyKindCreated_data();
}

// Takes each kind through the life of an editor: values set beforehand, creation, size and
// position, a repeated creation, then deletion.
void tst_NotationBarWidgetKinds::editorsOffscreen()
{
    QFETCH(int, type);
    THostScore score;
    // The row supplies the height 30, the minimum width 40 and the left alignment that the checks
    // per kind look for. It carries the widget's own type, so the settings apply to the kind under
    // test.
    score.rowsBelow.append(TNotationWidgetRow{TNotationBarWidgetType(type), 30, 40, 0, TNotationAlignNS::AlignLeft});
    score.zoom = 150;
    const TWidgetPtr widget = created(type);
    // A wrong answer is what makes the chord and the labels carry the "highlighted" property
    // checked below.
    widget->isCorrect = false;
    widget->StyleClassSet(QStringLiteral("answer"));
    widget->TextSet(QStringLiteral("Text"));
    widget->EditorCreate(score.EditorParent(), &score);
    // A guarded pointer, since the test outlives the editor: it turns null when Qt really destroys
    // the widget, which separates hiding from deleting at the end.
    QPointer<QWidget> editor = widget->editor;
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->parentWidget(), score.EditorParent());
    QCOMPARE(editor->property("style").toString(), QStringLiteral("answer"));
    QCOMPARE(widget->StyleClass(), QStringLiteral("answer"));
    QVERIFY(widget->IsEnabled());
    widget->EnabledSet(false);
    QVERIFY(!widget->IsEnabled());
    widget->EnabledSet(true);
    QVERIFY(widget->EditorWidth(score.ZoomFactor()) > 0);
    // Position is in pixels of the parent and is not scaled, so 12, 7 comes back unchanged at zoom
    // 150.
    widget->EditorMove(12, 7);
    QCOMPARE(widget->EditorGeometry().topLeft(), QPoint(12, 7));

    switch (type) {
    case bwtChordSymbol:
        QVERIFY(qobject_cast<TChordFrame *>(editor));
        // Mouse events pass through the chord to the widget beneath it, so clicks are not
        // swallowed by the frame.
        QVERIFY(editor->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(editor->property("highlighted").toBool());
        // Row minimum width 40 at zoom 1.5.
        QCOMPARE(editor->minimumWidth(), 60);
        break;
    case bwtLabel:
    case bwtLabelFiguredBass:
        QVERIFY(qobject_cast<TLabelWidget *>(editor));
        QVERIFY(editor->property("barLabel").toBool());
        QVERIFY(editor->property("highlighted").toBool());
        QCOMPARE(editor->minimumWidth(), 60);
        // The row height is not scaled.
        QCOMPARE(editor->minimumHeight(), 30);
        QVERIFY(static_cast<QLabel *>(editor.data())->alignment() & Qt::AlignLeft);
        break;
    case bwtLibraryCombo:
        QVERIFY(qobject_cast<THtmlCombo *>(editor));
        break;
    case bwtLibraryEdit:
        QVERIFY(qobject_cast<TLineEdit *>(editor));
        QCOMPARE(editor->minimumWidth(), 60);
        // The row asks for left alignment, but an edit follows its own text alignment, which
        // starts as Center. The labels above do take the row's.
        QVERIFY(static_cast<QLineEdit *>(editor.data())->alignment() & Qt::AlignHCenter);
        break;
    case bwtLibraryRadio:
        QVERIFY(qobject_cast<QRadioButton *>(editor));
        // By default Qt makes radio buttons on the same parent exclude one another, and all
        // editors here share one parent. Which buttons go together is left to the score's group
        // instead.
        QVERIFY(!static_cast<QRadioButton *>(editor.data())->autoExclusive());
        QVERIFY(score.group.buttons().contains(static_cast<QRadioButton *>(editor.data())));
        break;
    case bwtLibraryCheckBox:
        QVERIFY(qobject_cast<QCheckBox *>(editor));
        QVERIFY(score.group.buttons().contains(static_cast<QCheckBox *>(editor.data())));
        break;
    }

    // A second creation keeps the editor.
    widget->EditorCreate(score.EditorParent(), &score);
    QCOMPARE(widget->editor.data(), editor.data());

    // Deleting hides at once and deletes later; the stored values stay.
    widget->EditorDelete();
    // The widget lets go of its editor at once, while the Qt object is still alive. These checks
    // must therefore come before the deferred deletes are run.
    QVERIFY(!widget->editor);
    QVERIFY(editor);
    QVERIFY(!editor->isVisible());
    deferredDeletesRun();
    QVERIFY(!editor);
    // With no editor left, the state questions have fixed answers: not enabled, width 0 and a null
    // rectangle.
    QVERIFY(!widget->IsEnabled());
    QCOMPARE(widget->StyleClass(), QStringLiteral("answer"));
    // A combo's text is the item selected in its list, and this test gives the score no list
    // containing "Text", so there is nothing to expect back.
    if (type != bwtLibraryCombo)
        QCOMPARE(widget->Text(), QStringLiteral("Text"));
    QCOMPARE(widget->EditorWidth(1.0), 0);
    QCOMPARE(widget->EditorGeometry(), QRect());
}

void tst_NotationBarWidgetKinds::comboTextSelectsExactly()
{
    THostScore score;
    // The score takes ownership of the model and is declared before the combo, so the list
    // outlives the widget that uses it.
    score.libraryTextModel.reset(new QStringListModel({QStringLiteral("Adagio"), QStringLiteral("Allegro")}));
    TNotationBarLibraryCombo combo;
    combo.TextSet(QStringLiteral("Allegro"));
    combo.EditorCreate(score.EditorParent(), &score);
    // The text set before creation is looked up when the editor is made: "Allegro" is the second
    // item, index 1.
    QCOMPARE(combo.combo->currentIndex(), 1);
    QCOMPARE(combo.Text(), QStringLiteral("Allegro"));

    // Case matters; without first if empty nothing is chosen.
    combo.TextSet(QStringLiteral("allegro"));
    QCOMPARE(combo.combo->currentIndex(), -1);
    QCOMPARE(combo.Text(), QString());
    combo.firstIfEmpty = true;
    // "Presto" is not empty but matches no item, and that is enough for the first item, index 0,
    // to be chosen. The flag covers unmatched text as well as empty text.
    combo.TextSet(QStringLiteral("Presto"));
    QCOMPARE(combo.combo->currentIndex(), 0);
    QCOMPARE(combo.Text(), QStringLiteral("Adagio"));

    // The student's choice is what is written.
    combo.combo->setCurrentIndex(1);
    QCOMPARE(written(combo), QByteArray("<libraryCombo first-if-empty=\"yes\">Allegro</libraryCombo>"));
    // Clearing leaves no text to match, and with firstIfEmpty still set the selection falls back
    // from "Allegro" to the first item.
    combo.Clear();
    QCOMPARE(combo.Text(), QStringLiteral("Adagio"));
}

void tst_NotationBarWidgetKinds::editTextAndReadOnly()
{
    THostScore score;
    // The mode has to be set before the editor is created, because that is when the line edit is
    // made read-only or not.
    score.mouseMode = TNotationMouseModeNS::EditingLibraryEdits;
    TNotationBarLibraryEdit edit;
    edit.textAlign = TNotationAlignNS::AlignRight;
    edit.TextSet(QStringLiteral("first"));
    edit.EditorCreate(score.EditorParent(), &score);
    QCOMPARE(edit.lineEdit->text(), QStringLiteral("first"));
    QVERIFY(edit.lineEdit->isReadOnly());
    QVERIFY(edit.lineEdit->alignment() & Qt::AlignRight);
    QVERIFY(edit.lineEdit->delayedEditedSignal());

    // Changes the line edit behind the widget's back: Text() and the written element must follow
    // it, not the "first" stored earlier.
    edit.lineEdit->setText(QStringLiteral("typed"));
    QCOMPARE(edit.Text(), QStringLiteral("typed"));
    QCOMPARE(written(edit), QByteArray("<libraryEdit text-halign=\"Right\">typed</libraryEdit>"));
    edit.TextSet(QStringLiteral("set"));
    QCOMPARE(edit.lineEdit->text(), QStringLiteral("set"));

    // The student types into an edit made in any other mode.
    score.mouseMode = TNotationMouseModeNS::Nothing;
    TNotationBarLibraryEdit answer;
    answer.EditorCreate(score.EditorParent(), &score);
    QVERIFY(!answer.lineEdit->isReadOnly());
    // The delayed edit signal marks the score modified.
    score.modified = false;
    // Emitting the signal directly avoids waiting for its delay. What is tested is the connection
    // that EditorCreate makes to the score.
    emit answer.lineEdit->textEditedDelayed();
    QVERIFY(score.modified);
}

void tst_NotationBarWidgetKinds::buttonsCheckAndText_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("radio") << int(bwtLibraryRadio);
    QTest::newRow("check box") << int(bwtLibraryCheckBox);
}

void tst_NotationBarWidgetKinds::buttonsCheckAndText()
{
    QFETCH(int, type);
    THostScore score;
    const TWidgetPtr widget = created(type);
    widget->CheckedSet(true);
    widget->TextSet(QStringLiteral("Major"));
    widget->EditorCreate(score.EditorParent(), &score);
    auto *button = qobject_cast<QAbstractButton *>(widget->editor.data());
    QVERIFY(button);
    // The state set before the editor existed is the button's.
    QVERIFY(button->isChecked());
    QCOMPARE(button->text(), QStringLiteral("Major"));

    // Once the editor exists the button holds the state: a change on it shows through the widget,
    // and a change through the widget reaches the button.
    button->setChecked(false);
    QVERIFY(!widget->Checked());
    widget->CheckedSet(true);
    QVERIFY(button->isChecked());
    widget->Clear();
    QVERIFY(!button->isChecked());
    button->setText(QStringLiteral("Minor"));
    QCOMPARE(widget->Text(), QStringLiteral("Minor"));
    widget->TextSet(QStringLiteral("Both"));
    QCOMPARE(button->text(), QStringLiteral("Both"));

    QVERIFY(!widget->IsCurrent());
    score.parent.activateWindow();
    widget->CurrentSet(true);
    // Whether a window becomes active depends on the platform, and without that no button gets the
    // focus. The test therefore asks that both agree instead of demanding true.
    QCOMPARE(widget->IsCurrent(), button->hasFocus());
}

// Follows one label through lending and returning a rich text editor. Text and position move from
// the label's own widget to the borrowed one, and the edited text moves back.
void tst_NotationBarWidgetKinds::labelBorrowsRichTextEditor()
{
    THostScore score;
    TNotationBarLabel label;
    label.EditableSet(true);
    label.TextSet(QStringLiteral("<b>Fine</b>"));
    label.EditorCreate(score.EditorParent(), &score);
    QPointer<TLabelWidget> own = label.ownLabel;
    QVERIFY(own);
    QVERIFY(own->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(own->text(), QStringLiteral("<b>Fine</b>"));
    label.EditorMove(30, 40);

    // Lives on the stack although it has a Qt parent. It is declared after the score, so it is
    // destroyed first and takes itself off the parent, which would otherwise try to delete it.
    HtmlEditor html(score.EditorParent());
    html.show();
    label.EditorAttach(&html);
    QVERIFY(!own->isVisible());
    QVERIFY(label.editor == &html);
    QVERIFY(label.borrowedEditor == &html);
    // The text area stands where the label stood and carries the label's text.
    QCOMPARE(html.textEdit()->pos(), QPoint(30, 40));
    // Looks for the word and not the whole markup, because a rich text editor rewrites the HTML it
    // is given. For the same reason the label's text is then compared with bodyHtml().
    QVERIFY(html.bodyHtml().contains(QStringLiteral("Fine")));
    QCOMPARE(label.Text(), html.bodyHtml());
    // The label refers to the whole HTML editor as its editor, but the widget that is placed and
    // shown in its stead is the text area inside it.
    QVERIFY(label.EditorWidget() == html.textEdit());

    html.setHtml(QStringLiteral("<i>Changed</i>"), QString());
    const QString edited = html.bodyHtml();
    QCOMPARE(label.Text(), edited);

    // Giving the editor back keeps the edit in the label.
    label.EditorAttach(nullptr);
    QVERIFY(!label.borrowedEditor);
    QVERIFY(label.editor == own.data());
    QVERIFY(own->isVisible());
    QCOMPARE(own->text(), edited);
    QCOMPARE(label.Text(), edited);

    // Deleting the editors never deletes a borrowed one.
    label.EditorAttach(&html);
    // Deletion happens during a loan on purpose: the label's own widget goes, the borrowed text
    // area is merely hidden, and the edited text stays stored in the label.
    label.EditorDelete();
    deferredDeletesRun();
    QVERIFY(!own);
    QVERIFY(!html.textEdit()->isVisible());
    QCOMPARE(label.Text(), edited);
}

void tst_NotationBarWidgetKinds::labelBorrowsLineEdit()
{
    THostScore score;
    TNotationBarLabelFigBass label;
    label.TextSet(QStringLiteral("6"));
    label.EditorCreate(score.EditorParent(), &score);
    // Unlike in the button test, being current is expected to hold here without regard to the
    // keyboard focus.
    label.CurrentSet(true);
    QVERIFY(label.IsCurrent());
    label.EditorMove(5, 9);
    auto *edit = new TLineEdit(score.EditorParent());
    QPointer<TLineEdit> watch = edit;
    edit->show();
    label.EditorAttach(edit);
    QCOMPARE(label.borrowedLineEdit.data(), edit);
    QCOMPARE(edit->text(), QStringLiteral("6"));
    QCOMPARE(edit->pos(), QPoint(5, 9));
    edit->setText(QStringLiteral("6/4"));
    QCOMPARE(label.Text(), QStringLiteral("6/4"));
    // Ending the loan hands the typed "6/4" to the label's own widget, which still stands at 5, 9.
    label.EditorAttach(nullptr);
    QCOMPARE(label.ownLabel->text(), QStringLiteral("6/4"));
    QCOMPARE(label.ownLabel->pos(), QPoint(5, 9));

    // A label deleted while it holds the line edit leaves the line edit alone.
    {
        TNotationBarLabel other;
        // This label never created an editor of its own, so attaching must work without one. The
        // inner block makes its destructor run while the line edit is still attached.
        other.EditorAttach(edit);
        QVERIFY(other.editor == edit);
    }
    // A deletion that was merely scheduled would not show yet, so pending ones are carried out
    // before the guarded pointer is checked.
    deferredDeletesRun();
    QVERIFY(watch);
    delete edit;
}

void tst_NotationBarWidgetKinds::labelRendersWithoutLocalFiles()
{
    // A red picture in a local file that a label's HTML names.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("red.png"));
    // PNG stores colours without loss, so the exact comparison with Qt::red in the counter below
    // still finds these pixels after saving and loading.
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(path));
    const QString html = QStringLiteral("<p>x<img src=\"%1\" width=\"40\" height=\"40\"></p>")
                             .arg(QUrl::fromLocalFile(path).toString());
    const auto redPixels = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == QColor(Qt::red);
        }
        return count;
    };

    // The fixture holds: Qt's own label would read and show the file.
    QWidget parent;
    parent.resize(200, 100);
    QLabel plain(&parent);
    plain.setText(html);
    // There is no layout on the parent, so the label has to be given its size by hand or the
    // picture could be cut off.
    plain.resize(plain.sizeHint());
    parent.show();
    QVERIFY(redPixels(plain.grab().toImage()) > 0);

    THostScore score;
    TNotationBarLabel label;
    label.TextSet(html);
    // Refused once, whether sizing or drawing asks first.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Refused to load the resource file:")));
    label.EditorCreate(score.EditorParent(), &score);
    const QImage shown = label.ownLabel->grab().toImage();
    QCOMPARE(redPixels(shown), 0);
    // The text is kept as written and the picture still takes its room.
    QCOMPARE(label.Text(), html);
    // The width attribute of 40 reserves the space even though the picture was refused.
    QVERIFY(label.ownLabel->width() >= 40);
}

void tst_NotationBarWidgetKinds::defaultRowHeights_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("above");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("height");
    // Chord rows are as high as the chord frames, whatever the zoom.
    QTest::newRow("chord above") << int(bwtChordSymbol) << true << 1.0 << 24;
    QTest::newRow("chord above, zoomed") << int(bwtChordSymbol) << true << 1.5 << 24;
    QTest::newRow("chord below") << int(bwtChordSymbol) << false << 1.0 << 28;
    QTest::newRow("chord below, small") << int(bwtChordSymbol) << false << 0.5 << 28;
    // Types outside the known range, below or above, are not an error but get a plain height of
    // 20.
    QTest::newRow("unknown") << int(bwtUnknown) << false << 1.0 << 20;
    QTest::newRow("beyond the types") << int(BarWidgetTypeMax + 1) << true << 1.0 << 20;
}

void tst_NotationBarWidgetKinds::defaultRowHeights()
{
    QFETCH(int, type);
    QFETCH(bool, above);
    QFETCH(double, zoom);
    QFETCH(int, height);
    QWidget parent;
    QCOMPARE(barWidgetDefaultHeight(type, &parent, above, zoom), height);
}

void tst_NotationBarWidgetKinds::librarySizes()
{
    QWidget parent;
    // The measured editors' pixel heights, halved at zoom 2, plus the rounding half.
    const int label = barLabelHeight(&parent);
    QVERIFY(label > 0);
    // The half is added before rounding, so the height never falls short. A label of 18 pixels at
    // zoom 2 gives 9 + 0.5 = 9.5, rounded to 10. At zoom 1 the same sum always ends in a half and
    // rounds up, hence the + 1 in the checks below.
    QCOMPARE(barWidgetDefaultHeight(bwtLabel, &parent, false, 2.0), int(std::round(label / 2.0 + 0.5)));
    QCOMPARE(barWidgetDefaultHeight(bwtLabelFiguredBass, &parent, false, 1.0), label + 1);
    const QSize radio = libraryRadioSize(&parent);
    QCOMPARE(barWidgetDefaultHeight(bwtLibraryRadio, &parent, true, 1.0), radio.height() + 1);
    const QSize box = libraryCheckBoxSize(&parent);
    QCOMPARE(barWidgetDefaultHeight(bwtLibraryCheckBox, &parent, true, 1.0), box.height() + 1);
    const QSize combo = libraryComboSize(&parent);
    QCOMPARE(barWidgetDefaultHeight(bwtLibraryCombo, &parent, true, 1.0), combo.height() + 1);

    // An edit is as wide as one "M" more than the characters asked for.
    const QSize five = libraryEditSize(&parent, 5);
    const QSize ten = libraryEditSize(&parent, 10);
    const int m = QFontMetrics(TLineEdit().font()).horizontalAdvance(QLatin1Char('M'));
    // Five characters asked for make six letters wide, compared as one string so that the font's
    // own spacing counts in the same way.
    QCOMPARE(five.width(), QFontMetrics(TLineEdit().font()).horizontalAdvance(QStringLiteral("MMMMMM")));
    // Five more characters should add about five letter widths. The bound of four, less 5 pixels,
    // leaves room for spacing and rounding in the font.
    QVERIFY(ten.width() > five.width() + 4 * m - 5);
    QCOMPARE(barWidgetDefaultHeight(bwtLibraryEdit, &parent, true, 1.0), five.height() + 1);

    // A combo measured with a model is as wide as its longest item asks.
    QStringListModel model({QStringLiteral("A much longer item than the placeholder")});
    QVERIFY(libraryComboSize(&parent, &model).width() > combo.width());
    // Measuring may leave temporary editors on the parent that are due for later deletion. Once
    // those deletes have run, no child widget may remain, or repeated measuring would pile them
    // up.
    deferredDeletesRun();
    QVERIFY(parent.findChildren<QWidget *>().isEmpty());
}

// Supplies main() with the application object that widgets need. The generated file included next
// is required because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_NotationBarWidgetKinds)
#include "tst_notation_bar_widget_kinds.moc"
