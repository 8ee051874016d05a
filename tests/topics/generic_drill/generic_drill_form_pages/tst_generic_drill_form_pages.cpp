/*
 * Tests how the generic drill form builds its answer pages from a question. Each test fills a
 * PageFixture by hand with choices, notation, text options or a prior answer, calls show() so the
 * form lays itself out, then finds the built widgets by object name and checks their place, state
 * and reaction to clicks. The question and engine must be filled before show(), because the checks
 * read what that call produced. Some tests call show() again on the same form to prove that
 * nothing from the earlier question stays behind. Prior answers go in through the drill's
 * reviewAnswer and come back through the widgets and, for choices, the engine's answerRecord.
 */
#include "../../../notation/notation_score_rows/score_widgets_fixture.h"
#include "../../drill_form/test_drill_form.h"

#include "content/library/content_question.h"
#include "content/topics/generic_drill_choice.h"
#include "content/topics/generic_drill_info.h"
#include "notation/controls/chopro_palettes.h"
#include "notation/controls/note_palette.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/symbols/notation_key_sig.h"
#include "notation/symbols/notation_prompt.h"
#include "notation/widget/notation_widget.h"
#include "topics/drill/drill_choice_sets.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/drill/play_controls.h"
#include "topics/generic_drill/generic_drill_form.h"
#include "widget/controls/check_box_wrap.h"
#include "widget/drill/drill_button_box.h"
#include "widget/controls/label_widget.h"
#include "widget/controls/line_edit.h"
#include "widget/controls/stacked_widget.h"
#include "widget/controls/text_edit.h"
#include "widget/html_delegate/html_combo.h"
#include "widget/drill/radio_html.h"
#include "widget/value/combo_box.h"

#include <QtGui/QDesktopServices>
#include <QtGui/QValidator>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {

using Q = TDrill::Question;
namespace MM = TNotationMouseModeNS;

// CHOICE_EXTRACT_TYPE values.
enum { ChoiceText = 0, ChoiceAudio = 1, ChoiceImage = 2, ChoiceNotation = 3 };

// A 2 x 1 PNG, red.
QByteArray pngImage()
{
    // A QImage made by size starts with undefined pixels, so the fill is what makes the picture
    // the same on each run.
    QImage image(2, 1, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Saving to a device needs it open for writing. The format is named in the save call because a
    // buffer has no file suffix to take it from.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Builds a new score on each call, so choices and questions that take one do not share it. Each
// string in the list makes one bar, so one string gives a one-bar score, and the score is laid out
// before it is handed over.
QSharedPointer<TNotationScore> oneBarScore()
{
    auto score = QSharedPointer<TNotationScore>::create();
    scoreBarsFill(*score, {QStringLiteral("1=C")});
    score->Relayout();
    return score;
}

// Takes the links the desktop would open.
class TUrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Registers this object for each listed scheme, so that QDesktopServices::openUrl() calls the
    // open() slot instead of starting a desktop program. The slot is named as a string and looked
    // up through the meta-object, so renaming it or taking it out of the slots section would still
    // compile but catch nothing.
    TUrlCatcher()
    {
        for (const QString &scheme : schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // URL handlers are registered for the whole process, so each one is given back here. Later
    // code in the same run then gets the ordinary handling again.
    ~TUrlCatcher() override
    {
        for (const QString &scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    // Links in the order they were opened. An empty list after a link was activated means that the
    // link was not passed on to the desktop.
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }

private:
    // Covers the schemes that should be refused as well as the one that should open: a refused
    // link that did get through would then be recorded here and fail the test, rather than reach
    // the desktop. Both loops run over this one list, so registering and unregistering stay in
    // step.
    const QStringList schemes{QStringLiteral("file"), QStringLiteral("javascript"), QStringLiteral("https")};
};

// A drill whose library engine the test fills by hand, and the form over it.
struct PageFixture
{
    // Links the parts in the order they depend on each other: the engine is made for the drill,
    // the drill is given the engine, the question and an empty answer record go into the engine,
    // and the form over the drill comes last. The question type is left to the test or to
    // addChoices().
    PageFixture()
    {
        engine = QSharedPointer<TGenericDrillInfo>::create(&drill);
        drill.genericInfo = engine;
        question = QSharedPointer<TContentQuestion>::create();
        question->questionNum = 1;
        // The tests address choices by number, so choice i has to stay in place i. Random placing
        // would make the expected rows and columns differ between runs.
        question->choicePositionRandom = false;
        engine->state.question = question;
        engine->answerRecord = QSharedPointer<TDrill::UserAnswer>::create();
        // The form has no parent widget, so the unique_ptr is its sole owner.
        form.reset(new TGenericDrillForm(&drill, nullptr, Qt::Window));
    }

    // Turns the question into multiple choice and adds n choices labelled "choice 0", "choice 1"
    // and so on, with a picture or a score where the kind needs one. It appends without clearing
    // and numbers from 0 each time, so it is meant for one call per fixture: two calls with n = 2
    // would leave the order 0, 1, 0, 1 over four choices.
    void addChoices(int n, int extractType)
    {
        question->questionType = Q::MultipleChoice;
        question->choiceExtractType = extractType;
        for (int i = 0; i < n; ++i) {
            auto choice = QSharedPointer<TGenericDrillChoice>::create();
            choice->drillLabel = QStringLiteral("choice %1").arg(i);
            if (extractType == ChoiceImage)
                choice->imageData = pngImage();
            if (extractType == ChoiceNotation)
                choice->drillNotation = oneBarScore();
            engine->choices.append(choice);
            // The display order is written out as 0, 1, 2 and so on, one entry for each choice, so
            // shown position and choice index are the same number.
            engine->state.choiceOrder.append(i);
        }
    }

    // Builds the page from the current question and engine state. This is showDrill(), not
    // QWidget::show(), so the tests ask isVisibleTo(form), which tells whether a widget would be
    // seen once the form itself is shown.
    void show() { form->showDrill(); }

    // Searches the whole widget tree below the form. The result is null when no widget has the
    // name or when the one that has it is not a T, so tests also use it to ask which class a
    // widget was built as.
    template<typename T = QWidget>
    T *child(const QString &name) const
    {
        return form->findChild<T *>(name);
    }

    // The grid that holds the choices, or null when the container is absent or its layout is not a
    // grid.
    QGridLayout *grid() const
    {
        QWidget *container = child(QStringLiteral("choiceContainer"));
        return container ? qobject_cast<QGridLayout *>(container->layout()) : nullptr;
    }

    // Row and column of a widget in the choice grid; (-1, -1) when it is not there.
    QPair<int, int> gridPlace(const QString &name) const
    {
        QGridLayout *layout = grid();
        QWidget *widget = child(name);
        if (!layout || !widget)
            return {-1, -1};
        // indexOf() finds only widgets that lie directly in this layout. A widget nested inside
        // another one gives -1 and so counts as not placed.
        const int index = layout->indexOf(widget);
        if (index < 0)
            return {-1, -1};
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        layout->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        return {row, column};
    }

    // The widget named choiceButton<i> is a wrapper, and the button that can be clicked and
    // checked is a child inside it. Returns null when there is no such wrapper.
    QAbstractButton *choiceButton(int i) const
    {
        QWidget *widget = child(QStringLiteral("choiceButton%1").arg(i));
        return widget ? widget->findChild<QAbstractButton *>() : nullptr;
    }

    // Members are destroyed in reverse order, so the form goes first and the drill last. Both the
    // form and the engine were given the drill's address, so the drill has to stay declared ahead
    // of them.
    TTestDrill drill;
    QSharedPointer<TGenericDrillInfo> engine;
    QSharedPointer<TContentQuestion> question;
    std::unique_ptr<TGenericDrillForm> form;
};

} // namespace

// Qt Test runs each private slot as a test, and runs a slot that has a partner ending in _data
// once per row of that partner's table. Each run builds its own PageFixture, so rows do not affect
// one another. A new test needs its declaration in this slots section, and its table must carry
// the same name plus _data.
class tst_GenericDrillFormPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choiceGridPlacesByColumns_data();
    void choiceGridPlacesByColumns();
    void choiceKindsTakeTheirColumns_data();
    void choiceKindsTakeTheirColumns();
    void imageLabelsStandWhereAsked_data();
    void imageLabelsStandWhereAsked();
    void choiceButtonsFollowTheAnswerKind_data();
    void choiceButtonsFollowTheAnswerKind();
    void priorChoicesAreSelectedAgain();
    void extendedChoicesMakeOneComboPerCell();
    void gradingModeTakesNoInput();
    void choiceLabelsOpenOnlyAllowedLinks_data();
    void choiceLabelsOpenOnlyAllowedLinks();
    void allowedCharactersFormNoRanges_data();
    void allowedCharactersFormNoRanges();
    void textLineTakesItsLimits();
    void multiLineTextShowsItsPriorText();
    void notationPageByQuestionType_data();
    void notationPageByQuestionType();
    void storedNotationIsShownAgain();
    void exclusiveNoteTextsJoinTheChoiceGroup_data();
    void exclusiveNoteTextsJoinTheChoiceGroup();
    void creativeWithOneModeHidesTheModeList();
    void noteEntryStartsInTheEngineVoice_data();
    void noteEntryStartsInTheEngineVoice();
    void keySignatureEntryByAllowedAccidentals_data();
    void keySignatureEntryByAllowedAccidentals();
    void gradedNotationHasNoPalettes();
};

// Expected cell of the last choice when the grid is filled row by row. Choice i lands in row i /
// columns and column i % columns: for 5 choices in 2 columns, i = 4 gives row 2, column 0, and for
// 6 in 3 columns, i = 5 gives row 1, column 2. Zero or negative column counts are treated as 1, so
// 3 choices end in row 2.
void tst_GenericDrillFormPages::choiceGridPlacesByColumns_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<int>("lastColumn");

    QTest::newRow("5 in 2 columns: the fifth opens row 2") << 5 << 2 << 2 << 0;
    QTest::newRow("6 in 3 columns") << 6 << 3 << 1 << 2;
    QTest::newRow("0 columns show as one") << 3 << 0 << 2 << 0;
    QTest::newRow("negative columns show as one") << 2 << -4 << 1 << 0;
}

// Checks the first and last cells and the number of rows. Text choices take one grid column each,
// so the column found in the grid can be compared directly with the choice's own column.
void tst_GenericDrillFormPages::choiceGridPlacesByColumns()
{
    QFETCH(int, count);
    QFETCH(int, columns);
    QFETCH(int, lastRow);
    QFETCH(int, lastColumn);

    PageFixture f;
    f.addChoices(count, ChoiceText);
    f.question->choiceColumns = columns;
    f.show();

    QVERIFY(f.grid());
    QCOMPARE(f.gridPlace(QStringLiteral("choiceButton%1").arg(count - 1)), qMakePair(lastRow, lastColumn));
    QCOMPARE(f.gridPlace(QStringLiteral("choiceButton0")), qMakePair(0, 0));
    // An exact row count also shows that nothing was placed below the last choice.
    QCOMPARE(f.grid()->rowCount(), lastRow + 1);
    QCOMPARE(f.child<TRadioHTML>(QStringLiteral("choiceButton%1").arg(count - 1))->text(),
             QStringLiteral("choice %1").arg(count - 1));
}

// Grid columns expected for the second choice, with -1 for a part that is not built. A choice that
// is played and shown takes three columns (play, button, notation), so the second one starts at 3
// and uses 3, 4 and 5. With two parts per choice it starts at 2 and uses 2 and 3.
void tst_GenericDrillFormPages::choiceKindsTakeTheirColumns_data()
{
    QTest::addColumn<int>("extractType");
    QTest::addColumn<int>("notationOption");
    QTest::addColumn<int>("playColumn");
    QTest::addColumn<int>("buttonColumn");
    QTest::addColumn<int>("notationColumn");

    // Two choices in two columns: the second choice starts at its choice's first column.
    QTest::newRow("notation shown and played") << int(ChoiceNotation)
                                               << int(TContentQuestion::ChoiceNotationShowAndPlay) << 3 << 4 << 5;
    QTest::newRow("notation shown only") << int(ChoiceNotation) << int(TContentQuestion::ChoiceNotationShowOnly)
                                         << -1 << 2 << 3;
    QTest::newRow("notation heard only") << int(ChoiceNotation) << int(TContentQuestion::ChoiceNotationPlayOnly)
                                         << 2 << 3 << -1;
    QTest::newRow("audio") << int(ChoiceAudio) << 0 << 2 << 3 << -1;
}

// Both choices share the first row, so only the column is compared. A missing widget yields (-1,
// -1) from gridPlace(), whose second value matches the -1 in the table.
void tst_GenericDrillFormPages::choiceKindsTakeTheirColumns()
{
    QFETCH(int, extractType);
    QFETCH(int, notationOption);
    QFETCH(int, playColumn);
    QFETCH(int, buttonColumn);
    QFETCH(int, notationColumn);

    PageFixture f;
    f.addChoices(2, extractType);
    f.question->choiceColumns = 2;
    f.question->choiceNotationOption = notationOption;
    f.question->drillShowLabels = Q::ShowLabelLeft;
    f.show();

    QCOMPARE(f.gridPlace(QStringLiteral("choicePlay1")).second, playColumn);
    QCOMPARE(f.gridPlace(QStringLiteral("choiceButton1")).second, buttonColumn);
    QCOMPARE(f.gridPlace(QStringLiteral("choiceNotation1")).second, notationColumn);
    // These checks run only where notation is shown, since the pointer would be null otherwise.
    // The tag carries the choice index, and mouse mode Nothing means that the score in a choice
    // takes no entry.
    if (notationColumn >= 0) {
        auto *notation = f.child<TNotation>(QStringLiteral("choiceNotation1"));
        QCOMPARE(notation->Tag(), 1);
        QCOMPARE(notation->mouseMode, int(MM::Nothing));
        QCOMPARE(notation->PartCount(), 1);
    }
}

// Rows expected for the label and the image of a choice. A label row of -1 means that no separate
// label widget is in the grid: with labels on the left the text sits on the button instead, and
// with none it appears in neither place.
void tst_GenericDrillFormPages::imageLabelsStandWhereAsked_data()
{
    QTest::addColumn<int>("labels");
    QTest::addColumn<int>("labelRow");
    QTest::addColumn<int>("imageRow");
    QTest::addColumn<QString>("buttonText");

    QTest::newRow("above") << int(Q::ShowLabelAbove) << 0 << 1 << QString();
    QTest::newRow("below") << int(Q::ShowLabelBelow) << 1 << 0 << QString();
    QTest::newRow("left, on the button") << int(Q::ShowLabelLeft) << -1 << 0 << QStringLiteral("choice 0");
    QTest::newRow("none") << int(Q::ShowLabelNone) << -1 << 0 << QString();
}

// Each image choice takes two grid columns and its image stands in the second of them. Image 0 is
// therefore in column 1, and a separate label of choice 1 is in column 1 * 2 + 1 = 3, the column
// of its image.
void tst_GenericDrillFormPages::imageLabelsStandWhereAsked()
{
    QFETCH(int, labels);
    QFETCH(int, labelRow);
    QFETCH(int, imageRow);
    QFETCH(QString, buttonText);

    PageFixture f;
    f.addChoices(2, ChoiceImage);
    f.question->choiceColumns = 2;
    f.question->drillShowLabels = labels;
    f.question->minImageHeight = 40;
    f.show();

    const QPair<int, int> image = f.gridPlace(QStringLiteral("choiceImage0"));
    QCOMPARE(image.first, imageRow);
    QCOMPARE(image.second, 1);
    auto *picture = f.child<TLabelWidget>(QStringLiteral("choiceImage1"));
    QCOMPARE(picture->intValue(), 1);
    // The test picture is one pixel high, so a minimum of 40 can only come from the question's
    // minImageHeight.
    QVERIFY(picture->minimumHeight() >= 40);
    QCOMPARE(f.gridPlace(QStringLiteral("choiceLabel0")).first, labelRow);
    if (labelRow >= 0) {
        QCOMPARE(f.gridPlace(QStringLiteral("choiceLabel1")), qMakePair(labelRow, 3));
        QCOMPARE(f.child<QLabel>(QStringLiteral("choiceLabel1"))->text(), QStringLiteral("choice 1"));
    }
    QCOMPARE(f.child<TRadioHTML>(QStringLiteral("choiceButton0"))->text(), buttonText);
}

// The single flag decides both the button class and whether the buttons exclude each other, so one
// column serves for all the expectations.
void tst_GenericDrillFormPages::choiceButtonsFollowTheAnswerKind_data()
{
    QTest::addColumn<bool>("allCorrect");
    QTest::newRow("one answer: radio buttons, exclusive") << false;
    QTest::newRow("every right one: check boxes, not exclusive") << true;
}

// Tests the class of the real button, the class of its wrapper and the behaviour under clicks. The
// buttons are grouped in both cases, and the group id equals the choice index; only the
// exclusiveness differs.
void tst_GenericDrillFormPages::choiceButtonsFollowTheAnswerKind()
{
    QFETCH(bool, allCorrect);

    PageFixture f;
    f.addChoices(3, ChoiceText);
    f.question->choiceMustSelectAllCorrect = allCorrect;
    f.show();

    QAbstractButton *first = f.choiceButton(0);
    QAbstractButton *second = f.choiceButton(1);
    QVERIFY(first && second);
    QCOMPARE(qobject_cast<QCheckBox *>(first) != nullptr, allCorrect);
    QCOMPARE(qobject_cast<QRadioButton *>(first) != nullptr, !allCorrect);
    QCOMPARE(f.child<TCheckBoxWrap>(QStringLiteral("choiceButton0")) != nullptr, allCorrect);
    QVERIFY(first->group());
    QCOMPARE(first->group()->id(second), 1);
    // Check boxes and radio buttons react only to clicks on their indicator and contents, and the
    // wrapped button may be wider than that. The click therefore goes 2 pixels from the left edge
    // at half height instead of to the centre, which is the default.
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(2, first->height() / 2));
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(2, second->height() / 2));
    QVERIFY(second->isChecked());
    // Clicking the second button clears the first one when a single answer is wanted. With check
    // boxes both stay checked.
    QCOMPARE(first->isChecked(), allCorrect);
}

// A prior answer must select its buttons again, mark the matching notation and be written to the
// new answer record, so that it is kept without another click. The first part covers several
// answers, the second a single one.
void tst_GenericDrillFormPages::priorChoicesAreSelectedAgain()
{
    PageFixture f;
    f.addChoices(3, ChoiceNotation);
    f.question->choiceMustSelectAllCorrect = true;
    f.question->choiceNotationOption = TContentQuestion::ChoiceNotationShowOnly;
    auto prior = QSharedPointer<TDrill::UserAnswer>::create();
    // Given out of order on purpose of the check below: the buttons for 0 and 2 become checked,
    // and the record lists them in ascending order as 0, 2.
    prior->choiceIndexes = {2, 0};
    f.drill.reviewAnswer = prior;
    f.show();

    QVERIFY(f.choiceButton(0)->isChecked());
    QVERIFY(!f.choiceButton(1)->isChecked());
    QVERIFY(f.choiceButton(2)->isChecked());
    QVERIFY(f.child<TNotation>(QStringLiteral("choiceNotation2"))->choiceHighlight);
    QVERIFY(!f.child<TNotation>(QStringLiteral("choiceNotation1"))->choiceHighlight);
    QCOMPARE(f.engine->answerRecord->choiceIndexes, (QList<int>{0, 2}));

    // A single answer is chosen again, its notation marked.
    PageFixture g;
    g.addChoices(3, ChoiceNotation);
    g.question->choiceNotationOption = TContentQuestion::ChoiceNotationShowOnly;
    // With one answer wanted, the selection travels in the field choice rather than in the list
    // choiceIndexes, both in the prior answer and in the record.
    auto single = QSharedPointer<TDrill::UserAnswer>::create();
    single->choice = 1;
    g.drill.reviewAnswer = single;
    g.show();
    QVERIFY(g.choiceButton(1)->isChecked());
    QVERIFY(!g.choiceButton(0)->isChecked());
    QCOMPARE(g.engine->answerRecord->choice, 1);
    QVERIFY(g.child<TNotation>(QStringLiteral("choiceNotation1"))->choiceHighlight);
}

// Answers of an extended-choice question form one flat list that runs through the cells row by
// row. Here row 0 has cells 0 and 1 and row 1 has cell 2, so the combos are named extendedCombo0
// to extendedCombo2 whatever row they stand in.
void tst_GenericDrillFormPages::extendedChoicesMakeOneComboPerCell()
{
    PageFixture f;
    f.question->questionType = Q::ExtendedChoices;
    auto sets = QSharedPointer<TDrill::ChoiceSets>::create();
    sets->labelOption = Q::ShowLabelAbove;
    const auto cell = [](const QStringList &texts) {
        TDrill::Choices choices;
        choices.addTexts(texts);
        return choices;
    };
    TDrill::ChoiceSetRow first;
    first.rowLabel = QStringLiteral("<b>Bar 1</b>");
    first.choices = {cell({QStringLiteral("I"), QStringLiteral("IV")}), cell({QStringLiteral("V"), QStringLiteral("vi")})};
    TDrill::ChoiceSetRow second;
    second.rowLabel = QStringLiteral("Bar 2");
    second.choices = {cell({QStringLiteral("ii"), QStringLiteral("iii"), QStringLiteral("V7")})};
    sets->rows = {first, second};
    // Set by hand, so it has to agree with the cells above: 2 in the first row plus 1 in the
    // second.
    sets->answerCount = 3;
    f.engine->choiceSets = sets;
    auto prior = QSharedPointer<TDrill::UserAnswer>::create();
    // One entry per cell, each an index into that cell's own texts: 1 selects "IV", -1 leaves the
    // second combo without a choice, and 2 selects "V7".
    prior->choiceIndexes = {1, -1, 2};
    f.drill.reviewAnswer = prior;
    f.show();

    QCOMPARE(f.engine->answerRecord->choiceIndexes, (QList<int>{1, -1, 2}));
    // Counting all combos of the form first shows that there is exactly one per cell; the loop
    // then ties each to its answer index and its restored choice.
    const QList<THtmlCombo *> combos = f.form->findChildren<THtmlCombo *>();
    QCOMPARE(combos.size(), 3);
    for (int i = 0; i < 3; ++i) {
        auto *combo = f.child<THtmlCombo>(QStringLiteral("extendedCombo%1").arg(i));
        QVERIFY(combo);
        QCOMPARE(combo->property("extendedAnswerIndex").toInt(), i);
        QCOMPARE(combo->currentIndex(), prior->choiceIndexes.at(i));
    }
    auto *last = f.child<THtmlCombo>(QStringLiteral("extendedCombo2"));
    QCOMPARE(last->count(), 3);
    QCOMPARE(last->itemText(2), QStringLiteral("V7"));
    // The item data repeats the index of the text within its cell, so it can be read as the answer
    // value.
    QCOMPARE(last->itemData(2).toInt(), 2);
    auto *label = f.child<QLabel>(QStringLiteral("extendedRowLabel0"));
    // The row label holds markup, so it must be shown as rich text for the bold tag to take effect
    // rather than appear as characters.
    QCOMPARE(label->textFormat(), Qt::RichText);
    QCOMPARE(label->property("style").toString(), QStringLiteral("topicInstructions"));
    QVERIFY(f.child<QLabel>(QStringLiteral("extendedRowLabel1")));
}

// Neither the mouse nor the keyboard may change an answer while grading. The mode is set before
// show() in both parts, so the page is built with it already on.
void tst_GenericDrillFormPages::gradingModeTakesNoInput()
{
    PageFixture f;
    f.addChoices(2, ChoiceText);
    f.form->setGradingMode(1);
    f.show();

    QAbstractButton *second = f.choiceButton(1);
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(2, second->height() / 2));
    QVERIFY(!second->isChecked());
    QTest::keyClick(f.choiceButton(0), Qt::Key_Space);
    QVERIFY(!f.choiceButton(0)->isChecked());

    // Extended-choice combos keep their choice too.
    PageFixture g;
    g.question->questionType = Q::ExtendedChoices;
    auto sets = QSharedPointer<TDrill::ChoiceSets>::create();
    TDrill::ChoiceSetRow row;
    TDrill::Choices cell;
    cell.addTexts({QStringLiteral("I"), QStringLiteral("V")});
    row.choices = {cell};
    sets->rows = {row};
    sets->answerCount = 1;
    g.engine->choiceSets = sets;
    g.form->setGradingMode(1);
    g.show();
    auto *combo = g.child<THtmlCombo>(QStringLiteral("extendedCombo0"));
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::mouseClick(combo, Qt::LeftButton);
    // There is no prior answer, so the combo starts without a choice. Key_Down would normally move
    // a combo box to another item, so -1 afterwards shows that the key was not taken.
    QCOMPARE(combo->currentIndex(), -1);
}

// The kinds are the four places where a choice question shows its HTML: the text of a radio
// button, the text of a check box, a separate label by an image, and the label of an
// extended-choice row.
void tst_GenericDrillFormPages::choiceLabelsOpenOnlyAllowedLinks_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("radio button") << 0;
    QTest::newRow("check box") << 1;
    QTest::newRow("label above an image") << 2;
    QTest::newRow("extended-choice row") << 3;
}

// Puts the same HTML in each place and checks that its links go through the form, which opens the
// https link and leaves the javascript and file links alone. The reference to a local image must
// not remain in the label's text either.
void tst_GenericDrillFormPages::choiceLabelsOpenOnlyAllowedLinks()
{
    QFETCH(int, kind);

    const QString html = QStringLiteral("<p><a href=\"javascript:alert(1)\">script</a> <a href=\"file:///etc/passwd\">file</a> "
                                        "<a href=\"https://example.org/\">web</a> <img src=\"file:///tmp/local.png\"></p>");
    PageFixture f;
    if (kind == 3) {
        f.question->questionType = Q::ExtendedChoices;
        auto sets = QSharedPointer<TDrill::ChoiceSets>::create();
        TDrill::ChoiceSetRow row;
        row.rowLabel = html;
        TDrill::Choices cell;
        cell.addTexts({QStringLiteral("I")});
        row.choices = {cell};
        sets->rows = {row};
        sets->answerCount = 1;
        f.engine->choiceSets = sets;
    } else {
        // Kinds 0 and 1 are text choices that differ only in choiceMustSelectAllCorrect, which
        // turns radio buttons into check boxes. Kind 2 is an image choice with its label above, so
        // the HTML lands in choiceLabel0 rather than on the button.
        f.addChoices(1, kind == 2 ? ChoiceImage : ChoiceText);
        f.engine->choices.first()->drillLabel = html;
        f.question->choiceMustSelectAllCorrect = kind == 1;
        f.question->drillShowLabels = kind == 2 ? Q::ShowLabelAbove : Q::ShowLabelLeft;
    }
    f.show();

    QLabel *label = nullptr;
    if (kind == 2)
        label = f.child<QLabel>(QStringLiteral("choiceLabel0"));
    else if (kind == 3)
        label = f.child<QLabel>(QStringLiteral("extendedRowLabel0"));
    else
        label = f.child(QStringLiteral("choiceButton0"))->findChild<QLabel *>();
    QVERIFY(label);
    // With openExternalLinks on, a QLabel opens links itself and does not emit linkActivated, so
    // the form would have no say in which ones open.
    QVERIFY(!label->openExternalLinks());
    QVERIFY(!label->text().contains(QStringLiteral("/tmp/local.png")));

    // Emitting the signal stands in for a click on the link, with no need to find its position in
    // the text. The slots run within the emit, so the caught list can be checked directly
    // afterwards.
    TUrlCatcher catcher;
    Q_EMIT label->linkActivated(QStringLiteral("javascript:alert(1)"));
    Q_EMIT label->linkActivated(QStringLiteral("file:///etc/passwd"));
    QVERIFY(catcher.opened.isEmpty());
    Q_EMIT label->linkActivated(QStringLiteral("https://example.org/"));
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/"))});
}

// The allowed string is a plain set of characters, matched without regard to case. "a-z" means the
// three characters a, hyphen and z, so "Z" passes and "b" does not. Brackets, backslash and a
// leading caret, which have a special meaning in a regular expression's character class, stand for
// themselves: "^x" accepts "^" and refuses "y".
void tst_GenericDrillFormPages::allowedCharactersFormNoRanges_data()
{
    QTest::addColumn<QString>("allowed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("a") << QStringLiteral("a-z") << QStringLiteral("a") << true;
    QTest::newRow("hyphen") << QStringLiteral("a-z") << QStringLiteral("-") << true;
    QTest::newRow("upper-case Z") << QStringLiteral("a-z") << QStringLiteral("Z") << true;
    QTest::newRow("b is not in a range") << QStringLiteral("a-z") << QStringLiteral("b") << false;
    QTest::newRow("brackets and backslash") << QStringLiteral("[]\\") << QStringLiteral("]\\[") << true;
    QTest::newRow("caret first") << QStringLiteral("^x") << QStringLiteral("^") << true;
    QTest::newRow("caret does not negate") << QStringLiteral("^x") << QStringLiteral("y") << false;
}

// Checks the line's validator directly, without typing into the widget.
void tst_GenericDrillFormPages::allowedCharactersFormNoRanges()
{
    QFETCH(QString, allowed);
    QFETCH(QString, text);
    QFETCH(bool, accepted);

    PageFixture f;
    f.question->questionType = Q::EnterText;
    f.engine->state.textOptions.textSingleLine = true;
    f.engine->state.textOptions.textSingleMask = allowed;
    f.show();

    auto *line = f.child<TLineEdit>(QStringLiteral("lineEdit"));
    QVERIFY(line->validator());
    // validate() takes its text and position by reference and may change them, so it needs
    // variables of its own. Only Acceptable counts as accepted; an Intermediate result counts as
    // refused.
    QString input = text;
    int position = 0;
    QCOMPARE(line->validator()->validate(input, position) == QValidator::Acceptable, accepted);
    QVERIFY(line->placeholderText().isEmpty());
}

// Runs one form through several questions in turn: limits without a character set, then a stored
// answer, then a character set, then neither set nor width. The order matters, because the last
// steps check that earlier settings are taken back.
void tst_GenericDrillFormPages::textLineTakesItsLimits()
{
    PageFixture f;
    f.question->questionType = Q::EnterText;
    // A reference into the engine's state, so the changes further down reach the form at the next
    // show().
    TNotationTextOptions &text = f.engine->state.textOptions;
    text.textSingleLine = true;
    text.textSingleMWidth = 4;
    text.textMaxChars = 7;
    text.textSinglePre = QStringLiteral("before");
    f.show();

    auto *line = f.child<TLineEdit>(QStringLiteral("lineEdit"));
    QCOMPARE(f.child<TStackedWidget>(QStringLiteral("input"))->currentWidget(), f.child(QStringLiteral("pageTextLine")));
    QCOMPARE(line->maxLength(), 7);
    // The line is one M wider than asked for: a width of 4 gives the advance of five Ms in the
    // line's own font.
    QCOMPARE(line->width(), QFontMetrics(line->font()).horizontalAdvance(QStringLiteral("MMMMM")));
    // No character set was given, so there is no validator and a placeholder text is shown.
    // allowedCharactersFormNoRanges() covers the opposite case, where the validator is present and
    // the placeholder is empty.
    QVERIFY(!line->validator());
    QVERIFY(!line->placeholderText().isEmpty());
    QCOMPARE(f.child<QLabel>(QStringLiteral("textSinglePre"))->text(), QStringLiteral("before"));
    QVERIFY(f.child<QLabel>(QStringLiteral("textSinglePre"))->isVisibleTo(f.form.get()));
    QVERIFY(!f.child<QLabel>(QStringLiteral("textSinglePost"))->isVisibleTo(f.form.get()));

    QVERIFY(line->text().isEmpty());

    // A stored answer comes back with its counts.
    auto prior = QSharedPointer<TDrill::UserAnswer>::create();
    prior->text = QStringLiteral("ab cd");
    f.drill.reviewAnswer = prior;
    f.show();
    QCOMPARE(line->text(), prior->text);
    QVERIFY(f.child<QLabel>(QStringLiteral("lineWordCount"))->isVisibleTo(f.form.get()));
    // "ab cd" counts as two words. Only the start of the count text is compared, so whatever
    // follows the words is left open.
    QVERIFY(f.child<QLabel>(QStringLiteral("lineWordCount"))->text().startsWith(QStringLiteral("2 / 200 Words")));
    // Without this the stored text would be filled in again by the calls to show() below.
    f.drill.reviewAnswer.reset();

    // The next question without limits drops the validator and the fixed width.
    text.textSingleMask = QStringLiteral("xyz");
    f.show();
    QVERIFY(line->validator());
    text.textSingleMask.clear();
    text.textSingleMWidth = 0;
    f.show();
    QVERIFY(!line->validator());
    // A fixed width also sets the maximum width, so a form that merely skipped the setting for a
    // width of 0 would keep the old limit. A maximum above 1000 shows that it was lifted.
    QVERIFY(line->maximumWidth() > 1000);
}

// textSingleLine is not set here, so the form uses the multi-line page. Grading mode makes the
// editor read-only but still shows the stored text, and textHideCounts hides the word count even
// though there are words to count.
void tst_GenericDrillFormPages::multiLineTextShowsItsPriorText()
{
    PageFixture f;
    f.question->questionType = Q::EnterText;
    f.engine->state.textOptions.textHideCounts = true;
    auto prior = QSharedPointer<TDrill::UserAnswer>::create();
    prior->text = QStringLiteral("three short words");
    f.drill.reviewAnswer = prior;
    f.form->setGradingMode(1);
    f.show();

    auto *edit = f.child<TTextEdit>(QStringLiteral("textEdit"));
    QCOMPARE(f.child<TStackedWidget>(QStringLiteral("input"))->currentWidget(), f.child(QStringLiteral("pageTextEnter")));
    QCOMPARE(edit->toPlainText(), prior->text);
    QVERIFY(edit->isReadOnly());
    QVERIFY(!f.child<QLabel>(QStringLiteral("textWordCount"))->isVisibleTo(f.form.get()));
}

// Expected state of the notation page for each question type and chord setting. chordPalettes
// tells whether the palettes are shown now, chordEntry whether the form was set up for chord
// symbols at all; the two differ for an update with jazz chords. Counterpoint has the jazz setting
// too but gets no chord entry, so the question type decides along with the setting.
void tst_GenericDrillFormPages::notationPageByQuestionType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("chordType");
    QTest::addColumn<int>("mouseMode");
    QTest::addColumn<bool>("notePalette");
    QTest::addColumn<bool>("chordPalettes");
    QTest::addColumn<bool>("chordEntry");
    QTest::addColumn<bool>("checkAnswer");

    const int figured = TContentQuestion::EnterChordFigured;
    const int jazz = TContentQuestion::EnterChordJazz;
    const int fixed = TContentQuestion::SymbolsNotEditable;
    QTest::newRow("beaming") << int(Q::EnterBeaming) << fixed << int(MM::EditingBeamingHard) << false << false << false
                             << false;
    QTest::newRow("bar lines") << int(Q::EnterBarLines) << fixed << int(MM::EditingBarLines) << false << false << false
                               << false;
    QTest::newRow("highlighting") << int(Q::HighlightNotation) << fixed << int(MM::SelectSticky) << false << false
                                  << false << false;
    QTest::newRow("jazz chord symbols") << int(Q::EnterChordSymbols) << jazz << int(MM::DrillJazzChords) << false
                                        << true << true << false;
    QTest::newRow("figured chord symbols") << int(Q::EnterChordSymbols) << figured << int(MM::DrillFiguredChords)
                                           << false << true << true << false;
    QTest::newRow("update with fixed chords") << int(Q::UpdateNotation) << fixed << int(MM::EditingNotes) << true
                                              << false << false << false;
    // Chord entry is set up, then note entry is selected again, which puts the chord
    // palettes away until a chord symbol is chosen.
    QTest::newRow("update with jazz chords") << int(Q::UpdateNotation) << jazz << int(MM::EditingNotes) << true
                                             << false << true << false;
    QTest::newRow("counterpoint") << int(Q::Counterpoint) << jazz << int(MM::EditingNotes) << true << false << false
                                  << true;
    QTest::newRow("plain entry") << int(Q::EnterNotation) << fixed << int(MM::EditingNotes) << false << false << false
                                 << false;
}

// Shows a one-bar question score under each type and compares mouse mode, palettes, buttons and
// form width with the table.
void tst_GenericDrillFormPages::notationPageByQuestionType()
{
    QFETCH(int, type);
    QFETCH(int, chordType);
    QFETCH(int, mouseMode);
    QFETCH(bool, notePalette);
    QFETCH(bool, chordPalettes);
    QFETCH(bool, chordEntry);
    QFETCH(bool, checkAnswer);

    PageFixture f;
    f.question->questionType = type;
    f.question->enterChordSymbolType = chordType;
    f.engine->updateNotation = oneBarScore();
    // The question's score starts in note entry. Rows that expect another mode therefore show that
    // the form chose it by question type rather than keeping the score's own.
    f.engine->updateNotation->MouseModeSet(MM::EditingNotes, false);
    f.show();

    auto *score = f.child<TNotation>(QStringLiteral("notationEnter"));
    QCOMPARE(f.child<TStackedWidget>(QStringLiteral("input"))->currentWidget(),
             f.child(QStringLiteral("pageNotationEnter")));
    QCOMPARE(score->PartCount(), 1);
    QCOMPARE(score->mouseMode, mouseMode);
    QCOMPARE(f.child(QStringLiteral("notePalette"))->isVisibleTo(f.form.get()), notePalette);
    QCOMPARE(f.child(QStringLiteral("chordPalettes"))->isVisibleTo(f.form.get()), chordPalettes);
    QPushButton *check = f.child<TDrillButtonBox>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::CheckAnswer);
    // The button may not exist for some question types, in which case the left side is false, just
    // as for a hidden button.
    QCOMPARE(check && check->isVisibleTo(f.form.get()), checkAnswer);
    // Loading the question's notation and choosing a mode must not count as an edit by the user.
    QVERIFY(!score->modified);
    // Chord entry gives the chord palettes the whole width.
    QCOMPARE(f.form->sizeHint().width() >= 10000, chordEntry);
}

// The stored answer has two bars and the question's score one, so the bar count tells which of
// them was loaded. A restored answer counts as modified, while the question's own notation does
// not.
void tst_GenericDrillFormPages::storedNotationIsShownAgain()
{
    PageFixture f;
    f.question->questionType = Q::UpdateNotation;
    f.engine->updateNotation = oneBarScore();
    auto prior = QSharedPointer<TDrill::UserAnswer>::create();
    prior->notation = QSharedPointer<TNotationScore>::create();
    scoreBarsFill(*prior->notation, {QStringLiteral("2=C 2=D"), QStringLiteral("1=E")});
    f.drill.reviewAnswer = prior;
    f.show();

    auto *score = f.child<TNotation>(QStringLiteral("notationEnter"));
    QCOMPARE(score->BarCount(), 2);
    QVERIFY(score->modified);

    // The next question without a stored answer starts from the question's notation.
    f.drill.reviewAnswer.reset();
    // The same form and score widget are used again, so this also shows that both the bars and the
    // modified mark of the stored answer are replaced.
    f.show();
    QCOMPARE(score->BarCount(), 1);
    QVERIFY(!score->modified);
}

// Single choice puts the radio buttons in the score into a shared button group; multiple choice
// leaves them without one.
void tst_GenericDrillFormPages::exclusiveNoteTextsJoinTheChoiceGroup_data()
{
    QTest::addColumn<int>("select");
    QTest::addColumn<bool>("grouped");
    QTest::newRow("one of them") << int(TNotationContentOptions::NoteTextSelect::Single) << true;
    QTest::newRow("any of them") << int(TNotationContentOptions::NoteTextSelect::Multiple) << false;
}

// Builds a score with two radio texts in a row at two positions of the bar, then looks at the
// QRadioButtons that the score widget creates for them.
void tst_GenericDrillFormPages::exclusiveNoteTextsJoinTheChoiceGroup()
{
    QFETCH(int, select);
    QFETCH(bool, grouped);

    PageFixture f;
    f.question->questionType = Q::EnterNotationText;
    f.engine->state.entryOptions.noteTextType = TNotationContentOptions::NoteTextType::Radio;
    f.engine->state.entryOptions.noteTextSelect = TNotationContentOptions::NoteTextSelect(select);
    auto update = QSharedPointer<TNotationScore>::create();
    scoreBarsFill(*update, {QStringLiteral("2=C 2=D")});
    // The row goes in before the two widgets, which are placed in row 0. That row is then made the
    // current one before the score is handed to the engine.
    update->RowInsert(false, 0, TNotationBarWidgetTypeNS::bwtLibraryRadio, 20, 20, 0);
    widgetAdd(*update, 0, 0, false, 0, TNotationBarWidgetTypeNS::bwtLibraryRadio);
    widgetAdd(*update, 0, 512, false, 0, TNotationBarWidgetTypeNS::bwtLibraryRadio);
    update->currentRowAbove = false;
    update->currentRow = 0;
    f.engine->updateNotation = update;
    // Unlike the other tests, this one also shows the window itself. The fixture's show() on the
    // next line only builds the page.
    f.form->show();
    f.show();

    auto *score = f.child<TNotation>(QStringLiteral("notationEnter"));
    // The editors are brought up to date before the search, so that the radio buttons are there to
    // be found.
    score->EditorsUpdate();
    const QList<QRadioButton *> radios = score->findChildren<QRadioButton *>();
    QCOMPARE(radios.size(), 2);
    for (QRadioButton *radio : radios)
        QCOMPARE(radio->group() != nullptr, grouped);
    // Clicked only when grouped: the second click has to clear the first button, which is the
    // effect the group is there for.
    if (grouped) {
        QTest::mouseClick(radios.at(0), Qt::LeftButton, {}, QPoint(2, radios.at(0)->height() / 2));
        QTest::mouseClick(radios.at(1), Qt::LeftButton, {}, QPoint(2, radios.at(1)->height() / 2));
        QVERIFY(!radios.at(0)->isChecked());
        QVERIFY(radios.at(1)->isChecked());
    }
}

// The loop value serves twice, as the number of edit modes and as the least number of bars. With
// 1, the mode list is hidden and bars may vary from 1 to 2; with 2, the list is shown and least
// and most are equal, so the bar buttons go away. Each round has its own fixture.
void tst_GenericDrillFormPages::creativeWithOneModeHidesTheModeList()
{
    for (const int modes : {1, 2}) {
        PageFixture f;
        f.question->questionType = Q::Creative;
        f.engine->updateNotation = oneBarScore();
        auto creative = QSharedPointer<TNotationCreativeOptions>::create();
        creative->barsMin = modes;
        creative->barsMax = 2;
        f.engine->state.entryOptions.creative = creative;
        f.engine->creativeEditModes.add(MM::EditingNotes, QStringLiteral("Notes"));
        if (modes > 1)
            f.engine->creativeEditModes.add(MM::EditingChords, QStringLiteral("Chords"));
        f.show();

        // The group around the list stays visible in both rounds; only the list of modes itself is
        // hidden when it offers a single entry.
        QVERIFY(f.child(QStringLiteral("creativeButtonGroup"))->isVisibleTo(f.form.get()));
        QCOMPARE(f.child(QStringLiteral("editMode"))->isVisibleTo(f.form.get()), modes > 1);
        QCOMPARE(f.child<TComboBox>(QStringLiteral("editMode"))->count(), modes);
        QVERIFY(!f.child(QStringLiteral("chordPalettes"))->isVisibleTo(f.form.get()));
        QVERIFY(f.child(QStringLiteral("notePalette"))->isVisibleTo(f.form.get()));
        // Bars can be added and deleted only while the least bar count is below the most.
        QCOMPARE(f.child(QStringLiteral("btnInsertBar"))->isVisibleTo(f.form.get()), modes < 2);
        QCOMPARE(f.child(QStringLiteral("btnDeleteBar"))->isVisibleTo(f.form.get()), modes < 2);
    }
}

// Entry starts in voice 2 only when the engine asks for stems down. Stems up and free stems both
// start in voice 1, and the rule is the same across the question types listed.
void tst_GenericDrillFormPages::noteEntryStartsInTheEngineVoice_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("voiceMode");
    QTest::addColumn<bool>("voice2");

    const int either = TNotationStemDirectionNS::StemEither;
    const int down = TNotationStemDirectionNS::StemDown;
    const int up = TNotationStemDirectionNS::StemUp;
    QTest::newRow("update, free stems") << int(Q::UpdateNotation) << either << false;
    QTest::newRow("update, stems up") << int(Q::UpdateNotation) << up << false;
    QTest::newRow("update, stems down") << int(Q::UpdateNotation) << down << true;
    QTest::newRow("creative, stems down") << int(Q::Creative) << down << true;
    QTest::newRow("four-part writing, stems down") << int(Q::FourPartWriting) << down << true;
    QTest::newRow("counterpoint, stems up") << int(Q::Counterpoint) << up << false;
}

// Checks that the engine's voice mode reaches both the prompt and the voice buttons, so that the
// note about to be entered and the palette agree.
void tst_GenericDrillFormPages::noteEntryStartsInTheEngineVoice()
{
    QFETCH(int, type);
    QFETCH(int, voiceMode);
    QFETCH(bool, voice2);

    PageFixture f;
    f.question->questionType = type;
    f.question->enterChordSymbolType = TContentQuestion::SymbolsNotEditable;
    f.engine->updateNotation = oneBarScore();
    f.engine->updateNotation->MouseModeSet(MM::EditingNotes, false);
    // Both voices are allowed in the palette, so that its two voice buttons can be compared.
    f.engine->paletteFlags = TNotePaletteFlags(TNotePaletteFlags::Voice1 | TNotePaletteFlags::Voice2);
    f.engine->voiceMode = voiceMode;
    f.show();

    auto *score = f.child<TNotation>(QStringLiteral("notationEnter"));
    QVERIFY(score->prompt);
    // The prompt keeps the wanted direction apart from the current one. Both must equal the
    // engine's value before the first note is entered.
    QCOMPARE(score->prompt->stemDirectionWanted, voiceMode);
    QCOMPARE(score->prompt->stemDirection, voiceMode);
    QCOMPARE(f.child<QAbstractButton>(QStringLiteral("btnVoice2"))->isChecked(), voice2);
    QCOMPARE(f.child<QAbstractButton>(QStringLiteral("btnVoice1"))->isChecked(), !voice2);
}

// Expected kind of the first key signature: 0 when only sharps are allowed, 1 when only flats are,
// and 2 when both are. The palette is needed only in the last case, since otherwise there is
// nothing to choose.
void tst_GenericDrillFormPages::keySignatureEntryByAllowedAccidentals_data()
{
    QTest::addColumn<bool>("sharps");
    QTest::addColumn<bool>("flats");
    QTest::addColumn<bool>("paletteShown");
    QTest::addColumn<int>("kind");

    QTest::newRow("both: the palette chooses") << true << true << true << 2;
    QTest::newRow("flats only") << false << true << false << 1;
    QTest::newRow("sharps only") << true << false << false << 0;
}

// The form must make the first measure's key signature editable and give it the kind that follows
// from the allowed accidentals.
void tst_GenericDrillFormPages::keySignatureEntryByAllowedAccidentals()
{
    QFETCH(bool, sharps);
    QFETCH(bool, flats);
    QFETCH(bool, paletteShown);
    QFETCH(int, kind);

    PageFixture f;
    f.question->questionType = Q::EnterKeySig;
    f.engine->updateNotation = oneBarScore();
    TNotePaletteFlags flags;
    flags.set(TNotePaletteFlags::Sharp, sharps);
    flags.set(TNotePaletteFlags::Flat, flats);
    f.engine->paletteFlags = flags;
    f.show();

    auto *score = f.child<TNotation>(QStringLiteral("notationEnter"));
    QCOMPARE(score->mouseMode, int(MM::EditingKeySig));
    QCOMPARE(f.child(QStringLiteral("notePalette"))->isVisibleTo(f.form.get()), paletteShown);
    const TNotationKeySig &keySig = score->parts.Part(0)->Measure(0)->keySig;
    QCOMPARE(keySig.kind, kind);
    QCOMPARE(keySig.editMode, int(TNotationKeySigEditModeNS::KeySigEditEditable));
    // With the palette hidden, the prompt must already be set to the one accidental allowed. For
    // key signatures the prompt's duration field holds the prompt kind instead of a note length.
    if (!paletteShown)
        QCOMPARE(score->prompt->duration, flats ? int(TNotationPromptKindNS::PromptKeySigFlat) : int(TNotationPromptKindNS::PromptKeySigSharp));
}

// The question is set up like the "update with jazz chords" row of
// notationPageByQuestionType_data(), which gives note entry and a visible note palette. The only
// difference is grading mode, so the missing palettes and bar buttons and the mouse mode Nothing
// come from that.
void tst_GenericDrillFormPages::gradedNotationHasNoPalettes()
{
    PageFixture f;
    f.question->questionType = Q::UpdateNotation;
    f.question->enterChordSymbolType = TContentQuestion::EnterChordJazz;
    f.engine->updateNotation = oneBarScore();
    f.engine->updateNotation->MouseModeSet(MM::EditingNotes, false);
    f.form->setGradingMode(1);
    f.show();

    auto *score = f.child<TNotation>(QStringLiteral("notationEnter"));
    QCOMPARE(score->mouseMode, int(MM::Nothing));
    QVERIFY(!f.child(QStringLiteral("notePalette"))->isVisibleTo(f.form.get()));
    QVERIFY(!f.child(QStringLiteral("chordPalettes"))->isVisibleTo(f.form.get()));
    QVERIFY(!f.child(QStringLiteral("creativeButtonGroup"))->isVisibleTo(f.form.get()));
    QVERIFY(!f.child(QStringLiteral("btnInsertBar"))->isVisibleTo(f.form.get()));
}

// Supplies main() with an application object, which widgets need before they can be created. The
// moc file has to be included after it because the classes with Q_OBJECT are defined in this
// source file rather than in a header.
QTEST_MAIN(tst_GenericDrillFormPages)
#include "tst_generic_drill_form_pages.moc"
