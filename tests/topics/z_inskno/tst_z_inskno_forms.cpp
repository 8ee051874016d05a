/*
 * Works the drill form and the level editor through their widgets and compares what they show with
 * the drill and the level behind them. For the form, showDrill puts the drill's question on the
 * buttons and scrapeDrill brings the ticked position back into chosenIndex. For the editor, init
 * and showLevel load the drill's level, and saveLevel writes the changed boxes and instruments
 * into that same level. The catalogue loaded by initTestCase supplies the instruments and their
 * answers.
 */
#include "content/reference/instrument_data.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/level_editor/level_editor_instrument.h"
#include "topics/z_inskno/z_inskno_drill.h"
#include "topics/z_inskno/z_inskno_drill_form.h"
#include "topics/z_inskno/z_inskno_level.h"
#include "topics/z_inskno/z_inskno_level_editor.h"
#include "widget/controls/check_box_wrap.h"
#include "widget/value/list_widget.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace {

int visibleButtons(const TZInsKnoDrillForm &form)
{
    int count = 0;
    // isVisibleTo tells whether a button would show if the form did, so the count also works in
    // tests that never show the form; isVisible would give 0 there.
    for (int id = 0; id < TZInsKnoDrillForm::ButtonCount; ++id)
        count += form.answerButton(id)->isVisibleTo(&form) ? 1 : 0;
    return count;
}

} // namespace

class TstZInsKnoForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void buttonsFollowTheAnswers_data();
    void buttonsFollowTheAnswers();
    void shortenedSoundAnswers();
    void submitWaitsForATick();
    void editorShowsAndSavesTheLevel_data();
    void editorShowsAndSavesTheLevel();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("insknoforms")};
};

void TstZInsKnoForms::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TInstrumentData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZInsKnoForms::buttonsFollowTheAnswers_data()
{
    QTest::addColumn<int>("answers");
    QTest::addColumn<int>("shown");
    QTest::newRow("three") << 3 << 3;
    QTest::newRow("exactly ten") << 10 << 10;
    // The form has ten buttons, so of twelve answers the last two are not shown. Ten, in the row
    // before, is the most that fits.
    QTest::newRow("more than ten") << 12 << 10;
    QTest::newRow("none") << 0 << 0;
}

// Button i shows answer i; the others are hidden, and none is ticked, also after a tick on
// the question before.
void TstZInsKnoForms::buttonsFollowTheAnswers()
{
    QFETCH(int, answers);
    QFETCH(int, shown);
    TZInsKnoDrill drill(nullptr, nullptr);
    TZInsKnoDrillForm form(&drill, nullptr);
    drill.questionText = QStringLiteral("Which?");
    drill.instrument = TInstrumentData::instance().instruments.findByNum(4);
    // A first question with two answers, one of them ticked below, leaves a state behind that the
    // second showDrill has to clear.
    drill.choices = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    form.showDrill();
    form.answerButton(1)->setChecked(true);
    drill.choices.clear();
    for (int i = 0; i < answers; ++i)
        drill.choices.append(QStringLiteral("answer %1").arg(i));
    form.showDrill();
    QCOMPARE(visibleButtons(form), shown);
    for (int id = 0; id < shown; ++id) {
        QCOMPARE(form.answerButton(id)->text(), drill.choices.at(id));
        QVERIFY(!form.answerButton(id)->isChecked());
    }
    QCOMPARE(form.questionLabel()->text(), QStringLiteral("Which?"));
    QCOMPARE(form.instrumentLabel()->text(), QStringLiteral("Flute"));
    // Ids run from 0 to 9; the first one past them must give a null pointer.
    QVERIFY(!form.answerButton(10));
}

// The violin's sound question drops one answer of the catalogue's list; the button ticked
// names the position in the list shown.
void TstZInsKnoForms::shortenedSoundAnswers()
{
    TZInsKnoLevel level;
    level.questions[1] = true;
    TInstrumentData::instance().instrumentsByNumbers({1, 3}, level.instruments.instruments);
    TZInsKnoDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // The seed fixes which of the two instruments is drawn. The count below holds for either only
    // if it is a string instrument whose own answer is not the one left out.
    TRandom::seed(3);
    QCOMPARE(drill.generateQuestion(), QString());
    const int catalogue = int(TInstrumentData::instance().questions.at(1).answers.size());
    TZInsKnoDrillForm form(&drill, nullptr);
    form.show();
    form.showDrill();
    QCOMPARE(visibleButtons(form), catalogue - 1);
    // One answer is left out and positions start at 0. With six answers in the catalogue, for
    // example, five buttons would show and the last would be 4.
    const int last = catalogue - 2;
    QAbstractButton *button = form.answerButton(last);
    // Aimed near the left edge at half height, because the default, the centre, can miss the part
    // that reacts on a button much wider than its text.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
    QVERIFY(button->isChecked());
    QCOMPARE(form.isAnswerComplete(), QString());
    form.scrapeDrill();
    QCOMPARE(drill.chosenIndex, last);
    QCOMPARE(drill.chosenText(), drill.choices.constLast());
}

void TstZInsKnoForms::submitWaitsForATick()
{
    TZInsKnoDrill drill(nullptr, nullptr);
    TZInsKnoDrillForm form(&drill, nullptr);
    drill.choices = QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // An old choice that scrapeDrill must overwrite with -1 when no button is ticked; otherwise
    // the answer to an earlier question would be marked.
    drill.chosenIndex = 2;
    form.showDrill();
    QCOMPARE(form.isAnswerComplete(), QStringLiteral("You have not selected an answer!"));
    form.scrapeDrill();
    QCOMPARE(drill.chosenIndex, -1);
    form.answerButton(0)->setChecked(true);
    QCOMPARE(form.isAnswerComplete(), QString());
}

void TstZInsKnoForms::editorShowsAndSavesTheLevel_data()
{
    QTest::addColumn<QList<int>>("questions");
    QTest::addColumn<QList<int>>("instruments");
    QTest::addColumn<int>("clicked");
    QTest::newRow("new level, the family ticked") << QList<int>{} << QList<int>{} << 0;
    // Type 8 is on at the start, so the click turns it off and only 7 is left to be saved.
    QTest::newRow("strings, tuning unticked") << QList<int>{7, 8} << QList<int>{1, 11} << 8;
    QTest::newRow("clef, sound ticked") << QList<int>{2} << QList<int>{4, 8, 9} << 1;
}

// The level's types tick their boxes and its instruments stand in the included list; a box
// clicked and an instrument included are saved back, the other settings unchanged.
void TstZInsKnoForms::editorShowsAndSavesTheLevel()
{
    QFETCH(QList<int>, questions);
    QFETCH(QList<int>, instruments);
    QFETCH(int, clicked);
    TZInsKnoLevel level;
    for (const int question : questions)
        level.questions[size_t(question)] = true;
    TInstrumentData::instance().instrumentsByNumbers(instruments, level.instruments.instruments);
    TZInsKnoDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TZInsKnoLevelEditor editor;
    editor.init(&drill);
    editor.showLevel();
    editor.show();
    // The clicks below go to laid-out, visible widgets, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));

    TInstrumentList offered;
    TInstrumentData::instance().instruments.withKnowledge(offered);
    QCOMPARE(editor.offeredInstruments().numbers(), offered.numbers());
    QCOMPARE(editor.questionBoxes().size(), 9);
    for (int index = 0; index < 9; ++index)
        QCOMPARE(editor.questionBoxes().at(index)->isChecked(), questions.contains(index));
    // Found by object name, so renaming either list in the form gives null here and fails the
    // check below.
    auto *included = editor.instrumentPage()->findChild<TListWidget *>(QStringLiteral("includedList"));
    auto *available = editor.instrumentPage()->findChild<TListWidget *>(QStringLiteral("availableList"));
    QVERIFY(included && available);
    QCOMPARE(included->count(), int(instruments.size()));

    // The entry in questionBoxes wraps a real check box, and the click has to reach that inner
    // one.
    auto *box = editor.questionBoxes().at(clicked)->findChild<QCheckBox *>();
    QVERIFY(box && box->isVisible());
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
    QVERIFY(available->count() > 0);
    available->setCurrentRow(0);
    // Read before the click, since including the instrument may take its row out of the available
    // list.
    const int added = available->rowValue(0);
    QTest::mouseClick(editor.instrumentPage()->findChild<QToolButton *>(QStringLiteral("btnInclude")), Qt::LeftButton);
    // Cleared right before saving, so the last check shows that saveLevel itself sets it.
    level.childrenModified = false;
    editor.saveLevel();

    // Comparing two bools with != flips just the clicked box. With {7, 8} and a click on 8, index
    // 7 gives true, index 8 gives false and the rest stay false.
    for (int index = 0; index < 9; ++index)
        QCOMPARE(level.questions.at(size_t(index)), questions.contains(index) != (index == clicked));
    QList<int> expected = instruments;
    expected.append(added);
    QList<int> saved = level.instruments.instruments.numbers();
    // Both lists are sorted because the test asks for the same instruments, not for an order in
    // the level.
    std::sort(expected.begin(), expected.end());
    std::sort(saved.begin(), saved.end());
    QCOMPARE(saved, expected);
    QVERIFY(level.childrenModified);
}

QTEST_MAIN(TstZInsKnoForms)
#include "tst_z_inskno_forms.moc"
