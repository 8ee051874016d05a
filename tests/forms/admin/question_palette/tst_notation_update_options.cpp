// The notation palette options of a library question: which palette buttons the dialog offers
// by question type and selections action, what it stores in the entry link when it closes,
// and the text group of creative questions.

#include "../../../content/topics/support/library_fixture.h"

#include "content/library/question_extract.h"
#include "forms/admin/question_palette/notation_update_options.h"
#include "notation/controls/note_palette.h"
#include "notation/options/notation_content_options.h"
#include "topics/drill/drill_question.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QToolButton>

using Q = TDrill::Question;
using O = TNotationContentOptions;
using F = TNotePaletteFlags;

namespace {

// Bits 0 to 30 without the zoom bit 7.
constexpr quint64 AllOffered = 0x7FFFFF7FULL;
// The slur and text buttons are expected only for the creative type. Rows of other types subtract
// these bits from AllOffered.
constexpr quint64 CreativeBits = F::SlurAbove | F::SlurBelow | F::Text;
// Rest, dots, tie, tuplet, note and rest values.
constexpr quint64 EntryBits = F::Rest | F::Dot1 | F::Dot2 | F::Tie | F::Tuplet | F::Note5 | F::Note1 | F::Note2
    | F::Note4 | F::Note8 | F::Note16 | F::Note32 | F::Rest5 | F::Rest1 | F::Rest2 | F::Rest4 | F::Rest8 | F::Rest16
    | F::Rest32;
// Expected to go in a static selections mode unless voice 2 is edited too. With editable
// selections or selections as rests they stay, even when voice 2 is not edited.
constexpr quint64 VoiceBits = F::Voice1 | F::Voice2;

// Reads the offer back from the widgets, so it can be compared with the mask the dialog reports. A
// bit without a button counts as not shown.
TNotePaletteFlags shownButtons(const TfrmNotePalette *palette)
{
    TNotePaletteFlags shown;
    for (int bit = 0; bit <= 30; ++bit) {
        const QToolButton *button = palette->button(1ULL << bit);
        // isHidden() and not !isVisible(): the dialogs checked this way are never shown, and a
        // child of an unshown window is not visible even when it was not hidden itself. isHidden()
        // tells only whether the button was hidden on its own.
        if (button && !button->isHidden())
            shown.set(1ULL << bit, true);
    }
    return shown;
}

} // namespace

// The tests share one pattern: question() stores known options in an entry link, a dialog is built
// on that question, and the link is read back after close(), which is when the dialog writes.
// Widgets are found by object name, so renaming one in the dialog breaks these tests.
class TstNotationUpdateOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void offeredButtons_data();
    void offeredButtons();
    void storesTheCheckedButtons_data();
    void storesTheCheckedButtons();
    void questionModeReplacesUseQuestion();
    void unchangedOptionsAreNotWritten();
    void creativeTextGroup_data();
    void creativeTextGroup();
    void textButtonEnablesTheTextGroup();
    void opensFromTheQuestionWithItsParent();

private:
    TContentQuestionPtr question(int type, const O &options, bool editable = true);
    TLibraryFixture f;
    // The extract that the entry links point to. It is set once in initTestCase() and only read
    // afterwards.
    int mExtract = 0;
    // Raised before use, so the first question is 501. It is not reset between tests or data rows,
    // because they all add to the same fixture and each needs a number of its own.
    int mNextQuestion = 500;
};

void TstNotationUpdateOptions::initTestCase()
{
    QString error;
    QVERIFY2(f.open(error), qPrintable(error));
    mExtract = f.addMediaLibrary().file(QStringLiteral("Chorale")).fileNum;
    QVERIFY(mExtract > 0);
}

// Qt Test runs this before every test function and again before every data row, so an answer left
// over from one row cannot reach the next.
void TstNotationUpdateOptions::init()
{
    TScriptedAnswers::clear();
}

// Writes the options into the link as text at once. Changes made to options after this call do not
// reach the question, so callers fill them in first; changes to the returned question itself still
// count until the dialog is built.
TContentQuestionPtr TstNotationUpdateOptions::question(int type, const O &options, bool editable)
{
    TContentQuestionPtr q = f.addQuestion(++mNextQuestion, type, {{TQuestionExtract::NotationUpdate, mExtract}});
    q->editable = editable;
    const TQuestionExtractPtr link = q->questionExtract(TQuestionExtract::NotationUpdate);
    link->optionsText = options.toString();
    // With both flags cleared the link looks like one already stored, so a modified flag found
    // later can only come from the dialog.
    link->setInserted(false);
    link->setModified(false);
    return q;
}

// Each expected mask is AllOffered less the groups that the row's type and action take away. For
// example, "rhythm static" on an update question loses the creative, entry and voice bits and
// keeps the rest.
void TstNotationUpdateOptions::offeredButtons_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("voice2Edited");
    QTest::addColumn<quint64>("offered");

    QTest::newRow("update notation") << int(Q::UpdateNotation) << int(O::SelectionsEditable) << false
                                     << (AllOffered & ~CreativeBits);
    QTest::newRow("creative") << int(Q::Creative) << int(O::SelectionsEditable) << false << AllOffered;
    QTest::newRow("four-part writing") << int(Q::FourPartWriting) << int(O::SelectionsEditable) << false
                                       << (AllOffered & ~CreativeBits);
    QTest::newRow("counterpoint") << int(Q::Counterpoint) << int(O::SelectionsAsRests) << false
                                  << (AllOffered & ~CreativeBits);
    QTest::newRow("rhythm static") << int(Q::UpdateNotation) << int(O::SelectionsRhythmStatic) << false
                                   << (AllOffered & ~CreativeBits & ~EntryBits & ~VoiceBits);
    // Entry buttons go in the static mode, but the voice buttons stay because there are two voices
    // to choose between.
    QTest::newRow("notes static, voice 2 edited") << int(Q::UpdateNotation) << int(O::SelectionsNotesStatic) << true
                                                  << (AllOffered & ~CreativeBits & ~EntryBits);
    // The creative type and the static mode work independently: slurs and text remain while the
    // entry and voice buttons go.
    QTest::newRow("creative, notes static") << int(Q::Creative) << int(O::SelectionsNotesStatic) << false
                                            << (AllOffered & ~EntryBits & ~VoiceBits);
}

void TstNotationUpdateOptions::offeredButtons()
{
    QFETCH(int, type);
    QFETCH(int, action);
    QFETCH(bool, voice2Edited);
    QFETCH(quint64, offered);

    O options;
    options.selectionsAction = O::SelectionsAction(action);
    options.partsUsage = O::PartsUsage::Edit;
    options.partEntry(0).voice1 = O::VoiceUsage::Editable;
    // Voice 1 is editable in every row, so this alone makes the difference for the voice buttons
    // in the static rows.
    if (voice2Edited)
        options.partEntry(0).voice2 = O::VoiceUsage::Editable;
    const TContentQuestionPtr q = question(type, options);
    TFormNotationUpdateOptions dialog(q, nullptr);
    // Compared as hexadecimal text so that a failure prints masks that can be read against the
    // constants above.
    QCOMPARE(QString::number(dialog.offeredButtons().mask, 16), QString::number(offered, 16));
    const auto *palette = dialog.findChild<TfrmNotePalette *>(QStringLiteral("notePalette"));
    QVERIFY(palette);
    QCOMPARE(shownButtons(palette).mask, offered);
    QVERIFY(!dialog.offeredButtons().test(F::Zoom));
}

// The clicked column holds the buttons to press, not the result. Whether a press switches a button
// on or off depends on its state in the default palette, which the row names spell out.
void TstNotationUpdateOptions::storesTheCheckedButtons_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<quint64>("clicked");

    QTest::newRow("flat and eraser off") << int(Q::UpdateNotation) << true << quint64(F::Flat | F::Eraser);
    QTest::newRow("double sharp off, slur below on") << int(Q::Creative) << true
                                                    << quint64(F::DoubleSharp | F::SlurBelow);
    QTest::newRow("read-only question") << int(Q::FourPartWriting) << false << quint64(F::Flat | F::Note8);
}

void TstNotationUpdateOptions::storesTheCheckedButtons()
{
    QFETCH(int, type);
    QFETCH(bool, editable);
    QFETCH(quint64, clicked);

    O options;
    options.selectionsAction = O::SelectionsEditable;
    const TContentQuestionPtr q = question(type, options, editable);
    const TQuestionExtractPtr link = q->questionExtract(TQuestionExtract::NotationUpdate);
    const QString before = link->optionsText;

    TFormNotationUpdateOptions dialog(q, nullptr);
    auto *palette = dialog.findChild<TfrmNotePalette *>(QStringLiteral("notePalette"));
    QVERIFY(palette);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("labelReadOnly"))->isHidden(), editable);
    // One click for each bit in the mask. The read-only row presses its buttons as well, because
    // the point there is that the presses leave no trace in the link.
    for (int bit = 0; bit <= 30; ++bit) {
        if (clicked & (1ULL << bit))
            palette->button(1ULL << bit)->click();
    }
    // A click flips a button, so the result is the exclusive or of the two masks: Flat and Eraser
    // start set and come out cleared, SlurBelow starts cleared and comes out set.
    const TNotePaletteFlags expected(options.palette.mask ^ clicked);
    QVERIFY(dialog.close());

    if (!editable) {
        QCOMPARE(link->optionsText, before);
        QVERIFY(!link->modifiedFlag());
        QVERIFY(!dialog.stored());
        return;
    }
    QVERIFY(link->modifiedFlag());
    QVERIFY(dialog.stored());
    // The stored text is parsed back into options, so the checks do not depend on how the text is
    // laid out.
    O written;
    QCOMPARE(written.fromString(link->optionsText), QString());
    QCOMPARE(QString::number(written.palette.mask, 16), QString::number(expected.mask, 16));
    QCOMPARE(written.selectionsAction, O::SelectionsEditable);
}

void TstNotationUpdateOptions::questionModeReplacesUseQuestion()
{
    // The question locks the rhythm: its mode decides the buttons and is what gets stored.
    O options;
    // The test rests on this default. With any other action in the link there would be nothing for
    // the question's mode to replace.
    QCOMPARE(options.selectionsAction, O::SelectionsUseQuestion);
    const TContentQuestionPtr q = question(Q::UpdateNotation, options);
    // Set before the dialog is built, since the offered buttons are checked straight after
    // construction.
    q->editModeDurations = O::SelectionsRhythmStatic;
    TFormNotationUpdateOptions dialog(q, nullptr);
    QVERIFY(!dialog.offeredButtons().test(F::Note4 | F::Rest | F::Tie));
    // No button was pressed, yet the link is written: the action taken from the question differs
    // from the stored one, and that counts as a change.
    QVERIFY(dialog.close());
    O written;
    QCOMPARE(written.fromString(q->questionExtract(TQuestionExtract::NotationUpdate)->optionsText), QString());
    QCOMPARE(written.selectionsAction, O::SelectionsRhythmStatic);
}

void TstNotationUpdateOptions::unchangedOptionsAreNotWritten()
{
    O options;
    // A fixed action, not the default that defers to the question, so that opening the dialog has
    // no mode to replace and the options can stay equal.
    options.selectionsAction = O::SelectionsEditable;
    // A small hand-picked mask: the dialog has to load exactly these buttons as checked and
    // collect the same ones again for the texts to match.
    options.palette = TNotePaletteFlags(F::Note4 | F::Note8 | F::Sharp | F::Flat | F::Eraser);
    const TContentQuestionPtr q = question(Q::UpdateNotation, options);
    const TQuestionExtractPtr link = q->questionExtract(TQuestionExtract::NotationUpdate);
    const QString before = link->optionsText;
    TFormNotationUpdateOptions dialog(q, nullptr);
    QVERIFY(dialog.close());
    QCOMPARE(link->optionsText, before);
    QVERIFY(!link->modifiedFlag());
    QVERIFY(!dialog.stored());
}

// The type alone decides whether the group is shown. Whether it is enabled depends on the question
// being editable and on the Text button, with one exception for a question that has no creative
// options.
void TstNotationUpdateOptions::creativeTextGroup_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("withCreative");
    QTest::addColumn<bool>("textChecked");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("creative, text checked") << int(Q::Creative) << true << true << true << true << true;
    QTest::newRow("creative, text unchecked") << int(Q::Creative) << true << false << true << true << false;
    // The exception: the Text bit is cleared, but with no creative options stored the group is
    // expected to start enabled.
    QTest::newRow("creative, no creative options") << int(Q::Creative) << false << false << true << true << true;
    QTest::newRow("creative, read-only") << int(Q::Creative) << true << true << false << true << false;
    QTest::newRow("update notation") << int(Q::UpdateNotation) << true << true << true << false << false;
    QTest::newRow("counterpoint") << int(Q::Counterpoint) << false << false << true << false << false;
}

void TstNotationUpdateOptions::creativeTextGroup()
{
    QFETCH(int, type);
    QFETCH(bool, withCreative);
    QFETCH(bool, textChecked);
    QFETCH(bool, editable);
    QFETCH(bool, shown);
    QFETCH(bool, enabled);

    O options;
    options.selectionsAction = O::SelectionsEditable;
    options.palette.set(F::Text, textChecked);
    if (withCreative) {
        options.creative = QSharedPointer<TNotationCreativeOptions>::create();
        // Values that differ between the boxes reveal a mix-up of above and below. barsMax has no
        // box in this group, so it shows whether the rest of the record survives.
        options.creative->textAboveAllowed = false;
        options.creative->textBelowAllowed = true;
        options.creative->textAlignmentAllowed = true;
        options.creative->barsMax = 12;
    }
    const TContentQuestionPtr q = question(type, options, editable);
    TFormNotationUpdateOptions dialog(q, nullptr);
    const auto *group = dialog.findChild<QGroupBox *>(QStringLiteral("groupText"));
    QCOMPARE(!group->isHidden(), shown);
    // For the other types the enabled column is not looked at and nothing is clicked.
    if (!shown)
        return;
    QCOMPARE(group->isEnabled(), enabled);
    auto *above = dialog.findChild<QCheckBox *>(QStringLiteral("textAboveStaff"));
    auto *below = dialog.findChild<QCheckBox *>(QStringLiteral("textBelowStaff"));
    auto *alignment = dialog.findChild<QCheckBox *>(QStringLiteral("allowTextAlignment"));
    // Without stored creative options the boxes are expected to show the values of a default
    // record.
    const TNotationCreativeOptions shownRecord = withCreative ? *options.creative : TNotationCreativeOptions();
    QCOMPARE(above->isChecked(), shownRecord.textAboveAllowed);
    QCOMPARE(below->isChecked(), shownRecord.textBelowAllowed);
    QCOMPARE(alignment->isChecked(), shownRecord.textAlignmentAllowed);
    QVERIFY(dialog.findChild<QCheckBox *>(QStringLiteral("textAutoAdd"))->isHidden());

    // The teacher turns every box over, which only an enabled group lets happen; an editable
    // question stores the boxes in its creative options and keeps the rest of them.
    const bool turned = enabled;
    // click() does nothing on a disabled widget, and a disabled group box disables its children,
    // so the same three clicks serve the enabled and the disabled rows.
    above->click();
    below->click();
    alignment->click();
    QVERIFY(dialog.close());
    O written;
    QCOMPARE(written.fromString(q->questionExtract(TQuestionExtract::NotationUpdate)->optionsText), QString());
    if (!editable) {
        // The read-only row has withCreative set, so options.creative holds a record here. A
        // read-only row without it would have nothing to dereference.
        QCOMPARE(*written.creative, *options.creative);
        return;
    }
    QVERIFY(written.creative);
    // For bools != acts as exclusive or. With textAboveAllowed false, an enabled group gives false
    // != true, so true is stored; a disabled group gives false != false, so the value stays false.
    QCOMPARE(written.creative->textAboveAllowed, shownRecord.textAboveAllowed != turned);
    QCOMPARE(written.creative->textBelowAllowed, shownRecord.textBelowAllowed != turned);
    QCOMPARE(written.creative->textAlignmentAllowed, shownRecord.textAlignmentAllowed != turned);
    QCOMPARE(written.creative->barsMax, shownRecord.barsMax);
    QCOMPARE(written.creative->hideIfNotRequired, shownRecord.hideIfNotRequired);
}

void TstNotationUpdateOptions::textButtonEnablesTheTextGroup()
{
    O options;
    options.selectionsAction = O::SelectionsEditable;
    options.palette.set(F::Text, false);
    // Needed for the group to start disabled: without creative options it would be enabled
    // although the Text bit is cleared.
    options.creative = QSharedPointer<TNotationCreativeOptions>::create();
    const TContentQuestionPtr q = question(Q::Creative, options);
    TFormNotationUpdateOptions dialog(q, nullptr);
    const auto *group = dialog.findChild<QGroupBox *>(QStringLiteral("groupText"));
    auto *palette = dialog.findChild<TfrmNotePalette *>(QStringLiteral("notePalette"));
    QVERIFY(!group->isEnabled());
    // The group has to follow the button while the dialog is open, in both directions, without
    // closing or saving.
    palette->button(F::Text)->click();
    QVERIFY(group->isEnabled());
    palette->button(F::Text)->click();
    QVERIFY(!group->isEnabled());
}

void TstNotationUpdateOptions::opensFromTheQuestionWithItsParent()
{
    O options;
    options.selectionsAction = O::SelectionsEditable;
    const TContentQuestionPtr q = question(Q::UpdateNotation, options);
    QMainWindow window;
    QPointer<QWidget> opened;
    // Queued before editQuestion() because that call blocks in the dialog's own event loop, where
    // this timer then fires. The captured locals are still alive, as the lambda runs inside that
    // call.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<TFormNotationUpdateOptions *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        opened = dialog->parentWidget();
        dialog->findChild<TfrmNotePalette *>(QStringLiteral("notePalette"))->button(F::Sharp)->click();
        // Ends the modal loop. Without it editQuestion() would not return and the test would hang.
        dialog->close();
    });
    QVERIFY(TFormNotationUpdateOptions::editQuestion(q, &window));
    QCOMPARE(opened.data(), &window);
    O written;
    QCOMPARE(written.fromString(q->questionExtract(TQuestionExtract::NotationUpdate)->optionsText), QString());
    QVERIFY(!written.palette.test(F::Sharp));

    // Without an entry link nothing opens.
    const TContentQuestionPtr bare = f.addQuestion(++mNextQuestion, Q::UpdateNotation);
    // No timer is queued for this call, so it has to return on its own without opening a dialog.
    QVERIFY(!TFormNotationUpdateOptions::editQuestion(bare, &window));
}

// Supplies main() with the application object that widgets need. The moc include below belongs
// here because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstNotationUpdateOptions)
#include "tst_notation_update_options.moc"
