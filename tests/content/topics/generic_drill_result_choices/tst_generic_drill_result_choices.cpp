/*
 * Checks what a library drill shows after an answer: the feedback of a single choice, the lists of
 * right, missed and wrong choices, the replay button and the rows of an extended question. The
 * set-up fills one content fixture, and the tests then share its questions through the
 * TContentQuestionData singleton, so a test that alters a question puts the value back through a
 * scope guard. A test builds a DrillRun on one question number, sets a choice or an answer on the
 * engine, calls one fill method and reads the widgets back. No window is shown, so the checks rest
 * on isHidden(), which tells explicit hiding apart from a parent that is not on screen.
 */
#include "../support/library_level_drill.h"

#include "content/topics/generic_drill.h"
#include "content/topics/generic_drill_assessor.h"
#include "content/topics/generic_drill_choice.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_drill_result.h"
#include "content/topics/generic_level.h"
#include "content/theory_reference/chord_symbol_options.h"
#include "content/topics/generic_topic.h"
#include "ui_generic_drill_result.h"
#include "forms/results/result_page_mobile.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "widget/controls/label_widget.h"
#include "widget/drill_result/generic_topic_result_group.h"
#include "widget/message/scripted_answers.h"
#include "topics/drill/play_controls.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QTest>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <memory>

using Q = TDrill::Question;
using U = TQuestionExtract;

namespace {

// The first note is C, the one firstNoteName() reads back. Moved up a major second it becomes D,
// so the first note alone tells whether a notation was transposed.
const QStringList CBars{QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=G 4=A 4=B 4=C")};

// These values are the question numbers in the fixture's library: initTestCase() adds questions
// under them, and the tests look them up with findQuestion() and pass them to DrillRun.
enum QuestionNum {
    TwoCorrect = 10,      // A right, B wrong, C right; one answer
    SelectAll = 11,       // A and B right, C and D wrong; every right one to be chosen
    Feedback = 12,        // single choices for the feedback of one group
    NotationFeedback = 13, // choices that show notations themselves
    Extended = 14,        // three rows of one answer each
};

// A library drill on one question, generated and filled.
struct DrillRun : TLibraryLevelDrill
{
    // The drill draws on a list holding just this question. The cast gives null if the drill's
    // info object is of another type, so start() reports that case and the tests that skip start()
    // check engine themselves.
    explicit DrillRun(int questionNum)
        : TLibraryLevelDrill({questionNum}, 1000007)
    {
        drill.useLibraryQuestion();
        engine = dynamic_cast<TGenericDrillInfo *>(drill.genericInfo.data());
    }

    // Returns an empty string on success and the failure's message otherwise. Comparing the result
    // with QString() therefore prints the reason when a question cannot be made.
    QString start()
    {
        if (!engine)
            return QStringLiteral("no library engine");
        // The order matters: a question has to be generated before getQuestion() can hand it out.
        // The filled question and result are local, since the tests go on with the engine's own
        // state.
        const QString error = engine->generateQuestion();
        if (!error.isEmpty())
            return error;
        TDrill::Question question;
        TTaskResult result;
        if (!engine->getQuestion(question, assessor, result))
            return result.fullMessage();
        return {};
    }

    TGenericDrillAssessor assessor;
    TGenericDrillInfo *engine = nullptr;
};

// The jazz symbols a drill of every symbol gives its notations.
TChordSymbolMap everyJazzSymbol()
{
    TChordSymbolOptions options;
    for (const TDrillOptions::SymbolEntry &entry : TLibraryFixture::allJazzSymbols())
        options.setEnabled(entry.first, entry.second);
    return TChordData::instance()->randomSymbolTexts(options);
}

// Gives the name of the first note in the first voice of the first measure of the first part. A
// score without parts, a missing or empty voice, or a first event without notes gives a null
// string, so a comparison with an expected name fails instead of reading past the end.
QString firstNoteName(const TNotationScore &score)
{
    if (score.PartCount() < 1)
        return {};
    const TNotationVoice *voice = score.Part(0)->MeasureAt(0)->VoiceAt(0);
    if (!voice || voice->Count() < 1 || voice->Event(0)->NoteCount() < 1)
        return {};
    return notationNoteNameText(voice->Event(0)->NoteAt(0)->noteName);
}

// A label's rich text without its paragraph.
QString plain(QString text)
{
    // The tags take 3 and 4 characters, 7 together. For "<p>A</p>", 8 characters long, mid(3, 1)
    // leaves "A". Text lacking either tag comes back unchanged, so plain labels and rich text can
    // be compared alike.
    if (text.startsWith(QLatin1String("<p>")) && text.endsWith(QLatin1String("</p>")))
        text = text.mid(3, text.size() - 7);
    return text;
}

// What a list of a result frame shows, top to bottom: each result group by its caption
// ("-" for one without), each heading label as "# " and its text.
QStringList listed(QWidget *list)
{
    QStringList items;
    // A null list, or one without a layout, leaves the loop condition false and gives an empty
    // list of items.
    QLayout *layout = list ? list->layout() : nullptr;
    for (int i = 0; layout && i < layout->count(); ++i) {
        // widget() is null for spacers and nested layouts. Both casts then give null too, so such
        // items are passed over without an entry.
        QWidget *widget = layout->itemAt(i)->widget();
        if (auto *group = qobject_cast<TGenericTopicResultGroup *>(widget))
            items.append(group->label()->isHidden() ? QStringLiteral("-") : plain(group->label()->text()));
        else if (auto *label = qobject_cast<QLabel *>(widget))
            items.append(QStringLiteral("# ") + label->text());
    }
    return items;
}

} // namespace

// The slots share one fixture, opened once before the first test and cleared after the last. Slots
// ending in _data supply the rows for the slot of the same name, and cleanup() runs after each
// row.
class TstGenericDrillResultChoices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void choiceGroup_data();
    void choiceGroup();
    void feedbackLoadErrors_data();
    void feedbackLoadErrors();
    void multipleChoiceLists_data();
    void multipleChoiceLists();
    void promptReplayButton_data();
    void promptReplayButton();
    void extendedChoiceRows();

private:
    TQuestionChoicePtr feedbackChoice(const QString &name) const;

    TLibraryFixture mFixture;
    // Numbers that addFile() returns in initTestCase(). The choices link to their media by these
    // numbers, so the files have to be added before the questions.
    int mNotation = 0;
    int mWide = 0;
    int mSmall = 0;
    // These two are added with empty contents and a false last argument. The "broken" choices link
    // to them, and feedbackLoadErrors() expects their loading to fail.
    int mUnstoredImage = 0;
    int mUnstoredNotation = 0;
};

// Adds the media first and then the questions that link to them. A failed check in here makes Qt
// Test skip the test functions, so none of them runs on a half-filled library.
void TstGenericDrillResultChoices::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    mNotation = mFixture.addFile(cmtNotation, TLibraryFixture::nativeNotation({CBars}), QStringLiteral("c.kdml"));
    // Both images are lower than the minimum height of 150 set on the feedback question: 100 and
    // 30. They differ in size so that a test can tell which one was loaded.
    mWide = mFixture.addFile(cmtImage, TLibraryFixture::pngImage(200, 100), QStringLiteral("wide.png"));
    mSmall = mFixture.addFile(cmtImage, TLibraryFixture::pngImage(40, 30), QStringLiteral("small.png"));
    mUnstoredImage = mFixture.addFile(cmtImage, QByteArray(), QStringLiteral("gone.png"), false);
    mUnstoredNotation = mFixture.addFile(cmtNotation, QByteArray(), QStringLiteral("gone.kdml"), false);

    TContentQuestionPtr two = mFixture.addQuestion(TwoCorrect, Q::MultipleChoice);
    // The order fixes the positions that the rows of multipleChoiceLists() use: 0 is A, 1 is B and
    // 2 is C.
    for (const auto &[text, correct] : QList<std::pair<QString, bool>>{
             {QStringLiteral("A"), true}, {QStringLiteral("B"), false}, {QStringLiteral("C"), true}})
        TLibraryFixture::addChoice(two, text, correct);

    TContentQuestionPtr all = mFixture.addQuestion(SelectAll, Q::MultipleChoice);
    // With this set, the answer is a list of positions in choiceIndexes. Without it, as for
    // TwoCorrect, the answer is the single position in choice.
    all->choiceMustSelectAllCorrect = true;
    for (const auto &[text, correct] : QList<std::pair<QString, bool>>{{QStringLiteral("A"), true},
                                                                      {QStringLiteral("B"), true},
                                                                      {QStringLiteral("C"), false},
                                                                      {QStringLiteral("D"), false}})
        TLibraryFixture::addChoice(all, text, correct);

    // Feedback of every kind, one choice each; the names say what the choice carries.
    TContentQuestionPtr feedback = mFixture.addQuestion(Feedback, Q::MultipleChoice);
    // choiceGroup() expects this value back as the stretch of the image's grid row, while the
    // image widget keeps the picture's own size.
    feedback->minImageHeight = 150;
    // Adds one choice with its links and the three types that say which linked medium to play,
    // show first and show second; 0 asks for none.
    const auto add = [&feedback](const QString &name, const QList<TLibraryFixture::Link> &links, int play, int show,
                                 int show2, const QString &text) {
        // The list of choices is empty only for the first call, so "label" becomes the one right
        // answer and each later choice is wrong.
        TQuestionChoicePtr choice = TLibraryFixture::addChoice(feedback, name, feedback->choices.isEmpty(), links);
        choice->resultPlayType = play;
        choice->resultShowType = show;
        choice->resultShow2Type = show2;
        choice->feedbackText.setText(text);
    };
    add(QStringLiteral("label"), {}, 0, 0, 0, QString());
    add(QStringLiteral("text"), {}, 0, 0, 0, QStringLiteral("First line\nsecond line"));
    // This choice and the next have no label. Their feedback text, empty here and "Only a text"
    // there, is what choiceGroup() uses to tell them apart.
    add(QString(), {}, 0, 0, 0, QString());
    add(QString(), {}, 0, 0, 0, QStringLiteral("Only a text"));
    add(QStringLiteral("image"), {{U::ChoiceResultImage, mWide}}, 0, U::ChoiceResultImage, 0, QString());
    add(QStringLiteral("small image"), {{U::ChoiceResultImage, mSmall}}, 0, U::ChoiceResultImage, 0, QString());
    // Linked but not asked for by its show type: nothing shows.
    add(QStringLiteral("unused image"), {{U::ChoiceResultImage, mWide}}, 0, 0, 0, QString());
    add(QStringLiteral("notation"), {{U::ChoiceResultNotationShow, mNotation}}, 0, U::ChoiceResultNotationShow, 0,
        QString());
    add(QStringLiteral("second notation"), {{U::ChoiceResultNotationShow2, mNotation}}, 0, 0,
        U::ChoiceResultNotationShow2, QString());
    add(QStringLiteral("second image"), {{U::ChoiceResultImage2, mSmall}}, 0, 0, U::ChoiceResultImage2, QString());
    add(QStringLiteral("play notation"), {{U::ChoiceResultNotationPlay, mNotation}}, U::ChoiceResultNotationPlay, 0, 0,
        QString());
    add(QStringLiteral("broken image"), {{U::ChoiceResultImage, mUnstoredImage}}, 0, U::ChoiceResultImage, 0,
        QString());
    add(QStringLiteral("broken second image"), {{U::ChoiceResultImage2, mUnstoredImage}}, 0, 0,
        U::ChoiceResultImage2, QString());
    add(QStringLiteral("broken notation"), {{U::ChoiceResultNotationShow, mUnstoredNotation}}, 0,
        U::ChoiceResultNotationShow, 0, QString());
    add(QStringLiteral("broken second notation"), {{U::ChoiceResultNotationShow2, mUnstoredNotation}}, 0, 0,
        U::ChoiceResultNotationShow2, QString());
    add(QStringLiteral("broken play notation"), {{U::ChoiceResultNotationPlay, mUnstoredNotation}},
        U::ChoiceResultNotationPlay, 0, 0, QString());

    // The broken images' extract has lost its file, so the store cannot be asked for it.
    const QSharedPointer<TContentExtract> lost = feedbackChoice(QStringLiteral("broken image"))->extract(U::ChoiceResultImage);
    // The next line dereferences the pointer. If the link was not made, set-up ends here with a
    // plain failure instead of a crash.
    QVERIFY(lost);
    lost->file.clear();

    // Notation choices whose own feedback would be a notation too.
    TContentQuestionPtr notations = mFixture.addQuestion(NotationFeedback, Q::MultipleChoice);
    // The choices of this question are shown as notations, not as text. The name "own" only serves
    // to find the choice.
    notations->choiceExtractType = U::ChoiceDrillNotation;
    TQuestionChoicePtr own = TLibraryFixture::addChoice(
        notations, QStringLiteral("own"), true,
        {{U::ChoiceDrillNotation, mNotation}, {U::ChoiceResultNotationShow, mNotation}});
    // The choice now has two notations to offer, the one that is its label and the one its
    // feedback asks for. The test expects a single notation to show, and the second notation
    // widget to stay hidden.
    own->resultShowType = U::ChoiceResultNotationShow;

    TContentQuestionPtr extended = mFixture.addQuestion(Extended, Q::ExtendedChoices);
    // The right choice stands first for Key, second for Metre and first for Tempo. Picking
    // position 0 in each row thus gives right, wrong, right, which extendedChoiceRows() relies on.
    TLibraryFixture::addExtendedCell(extended, 1, 1, 1, QStringLiteral("Key"),
                                     {{QStringLiteral("C"), true}, {QStringLiteral("G"), false}});
    TLibraryFixture::addExtendedCell(extended, 2, 1, 1, QStringLiteral("Metre"),
                                     {{QStringLiteral("3/4"), false}, {QStringLiteral("4/4"), true}});
    TLibraryFixture::addExtendedCell(extended, 3, 1, 1, QStringLiteral("Tempo"),
                                     {{QStringLiteral("Slow"), true}, {QStringLiteral("Fast"), false}});
    // Both metre choices get a text, so a wrong answer there has feedback for the right choice and
    // for the chosen one. Key and Tempo get none, which keeps feedback groups out of their rows.
    for (const TQuestionChoicePtr &choice : std::as_const(extended->choices)) {
        if (choice->choiceText.text() == QLatin1String("4/4"))
            choice->feedbackText.setText(QStringLiteral("Four crotchets a bar"));
        if (choice->choiceText.text() == QLatin1String("3/4"))
            choice->feedbackText.setText(QStringLiteral("Three crotchets a bar"));
    }
}

void TstGenericDrillResultChoices::cleanupTestCase()
{
    mFixture.clear();
}

void TstGenericDrillResultChoices::cleanup()
{
    // The handlers that the tests install capture local lists by reference. Those lists are gone
    // once the test returns, so the handler has to go before the next row can ask anything.
    TScriptedAnswers::clear();
}

// Finds a choice of the feedback question by its exact text and returns null if there is none. An
// empty name would give just the first of the two unlabelled choices, so choiceGroup() does its
// own search.
TQuestionChoicePtr TstGenericDrillResultChoices::feedbackChoice(const QString &name) const
{
    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(Feedback);
    for (const TQuestionChoicePtr &choice : std::as_const(question->choices)) {
        if (choice->choiceText.text() == name)
            return choice;
    }
    return {};
}

// One group's feedback

void TstGenericDrillResultChoices::choiceGroup_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<QString>("choice");       // by its text
    QTest::addColumn<QString>("feedbackText"); // a choice without a label: the one with this feedback text
    QTest::addColumn<bool>("showLabels");
    QTest::addColumn<bool>("transposed");      // up a major second
    QTest::addColumn<bool>("shows");           // a height above 0
    QTest::addColumn<QString>("caption");      // null: hidden
    QTest::addColumn<QString>("message");      // null: hidden
    QTest::addColumn<QSize>("image");          // invalid: hidden
    QTest::addColumn<int>("imageStretch");
    QTest::addColumn<QString>("notation");     // its first note, null: hidden
    QTest::addColumn<QString>("notation2");
    QTest::addColumn<bool>("image2");
    QTest::addColumn<bool>("play");

    // Null, not merely empty, is the mark for a hidden widget: the test asks isNull(), and an
    // empty literal would mean a widget that shows with no text. A default QSize is invalid and
    // plays the same part for the image.
    const QString none;
    const QSize noImage;
    // The caption shows although labels are off, because the choice has nothing else to show. The
    // next row has a feedback text as well, and there the caption gives way.
    QTest::newRow("label only, labels off") << int(Feedback) << "label" << none << false << false << true << "label"
                                            << none << noImage << 0 << none << none << false << false;
    QTest::newRow("label and text, labels off") << int(Feedback) << "text" << none << false << false << true << none
                                                << "<p>First line<br/>second line</p>" << noImage << 0 << none << none
                                                << false << false;
    QTest::newRow("label and text, labels on") << int(Feedback) << "text" << none << true << false << true << "text"
                                               << "<p>First line<br/>second line</p>" << noImage << 0 << none << none
                                               << false << false;
    // With neither label nor feedback the group has no content, so the height is 0 even with
    // labels on.
    QTest::newRow("nothing at all") << int(Feedback) << QString() << QString() << true << false << false << none
                                    << none << noImage << 0 << none << none << false << false;
    QTest::newRow("text without label") << int(Feedback) << QString() << "Only a text" << true << false << true
                                        << none << "<p>Only a text</p>" << noImage << 0 << none << none << false << false;
    // The picture is 200 by 100 and the minimum height 150: the widget stays 100 high, and the
    // grid row gets the stretch of 150.
    QTest::newRow("image below the minimum height")
        << int(Feedback) << "image" << none << false << false << true << none << none << QSize(200, 100) << 150
        << none << none << false << false;
    QTest::newRow("small image") << int(Feedback) << "small image" << none << true << false << true << "small image"
                                 << none << QSize(40, 30) << 150 << none << none << false << false;
    // The image is linked, but its show type is 0. Only the caption is expected, and no stretch
    // for the image.
    QTest::newRow("image not asked for") << int(Feedback) << "unused image" << none << true << false << true
                                         << "unused image" << none << noImage << 0 << none << none << false << false;
    QTest::newRow("notation") << int(Feedback) << "notation" << none << true << false << true << "notation" << none
                              << noImage << 0 << "C" << none << false << false;
    // The stored notation starts on C. The engine's applied interval is a major second up, so the
    // group has to show D.
    QTest::newRow("notation, transposed") << int(Feedback) << "notation" << none << true << true << true << "notation"
                                          << none << noImage << 0 << "D" << none << false << false;
    // The first show type is 0 here, so the first notation stays hidden and the second one alone
    // appears, moved by the same interval.
    QTest::newRow("second notation, transposed")
        << int(Feedback) << "second notation" << none << false << true << true << none << none << noImage << 0 << none
        << "D" << false << false;
    QTest::newRow("second image") << int(Feedback) << "second image" << none << false << false << true << none << none
                                  << noImage << 0 << none << none << true << false;
    QTest::newRow("play notation") << int(Feedback) << "play notation" << none << false << false << true << none
                                   << none << noImage << 0 << none << none << false << true;
    // The choice's own notation is shown as the question showed it: not moved again.
    QTest::newRow("notation choice, transposed") << int(NotationFeedback) << "own" << none << false << true << true
                                                 << none << none << noImage << 0 << "C" << none << false << false;
}

// Builds the engine's state by hand, without start(), fills one group from one choice, and checks
// each widget of the group against its column.
void TstGenericDrillResultChoices::choiceGroup()
{
    QFETCH(int, questionNum);
    QFETCH(QString, choice);
    QFETCH(QString, feedbackText);
    QFETCH(bool, showLabels);
    QFETCH(bool, transposed);
    QFETCH(bool, shows);
    QFETCH(QString, caption);
    QFETCH(QString, message);
    QFETCH(QSize, image);
    QFETCH(int, imageStretch);
    QFETCH(QString, notation);
    QFETCH(QString, notation2);
    QFETCH(bool, image2);
    QFETCH(bool, play);

    QStringList boxes;
    // Records each message box and answers it with Ok. The test expects none, and a recorded box
    // gives the failure its title and text.
    TScriptedAnswers::install([&boxes](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        boxes.append(asked.title + QStringLiteral(": ") + asked.text);
        return QMessageBox::Ok;
    });
    DrillRun run(questionNum);
    QVERIFY(run.engine);
    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(questionNum);
    question->resultShowLabels = showLabels;
    // The question is shared with the other rows and tests. The guard sets the flag back to true
    // even when a failed check leaves the function early.
    const auto restore = qScopeGuard([&question] { question->resultShowLabels = true; });
    run.engine->state.question = question;
    run.engine->state.jazzChordSymbols = everyJazzSymbol();
    if (transposed) {
        Transpose::Params params;
        // The engine applies this interval to feedback notations while filling the group. Left
        // unset, the rows without transposition keep the C.
        params.interval = TTranspositionInterval(TIntervalNameNS::intMaj2, TDirectionNS::dirUp);
        run.engine->appliedTranspose = params;
    }

    TGenericDrillChoice drillChoice;
    for (const TQuestionChoicePtr &library : std::as_const(question->choices)) {
        // A named choice is matched by its text alone. For an empty name both unlabelled choices
        // match, so the feedback text decides: "Only a text" picks the second of them.
        if (library->choiceText.text() == choice
            && (!choice.isEmpty() || library->feedbackText.text() == feedbackText))
            drillChoice.libraryChoice = library;
    }
    QVERIFY(drillChoice.libraryChoice);
    drillChoice.drillLabel = choice;
    if (question->choiceExtractType == U::ChoiceDrillNotation) {
        // As the question showed it, already in the new key when it moved.
        drillChoice.drillNotation = QSharedPointer<TNotationScore>::create();
        drillChoice.drillNotation->LoadData(TLibraryFixture::nativeNotation({CBars}));
    }

    TGenericDrillResult frame;
    // Declared after the frame that is its parent, so it is destroyed first and leaves the frame's
    // children. In the reverse order the frame would delete an object that lives on the stack.
    TGenericTopicResultGroup group(&frame);
    const int height = run.engine->fillChoiceGroup(frame, group, drillChoice);
    // Checked before the height, so that a medium that failed to load is reported by its message
    // and not as a wrong height.
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QLatin1Char('\n'))));
    // The height returned says whether the group has anything to show: 0 for an empty choice,
    // otherwise the group's own content height.
    QCOMPARE(height > 0, shows);
    if (shows)
        QCOMPARE(height, group.contentHeight());

    // For each widget, showing and content are checked apart: a null expectation demands that it
    // is hidden, and its content is compared only when it should show.
    QCOMPARE(!group.label()->isHidden(), !caption.isNull());
    if (!caption.isNull())
        QCOMPARE(plain(group.label()->text()), caption);
    QCOMPARE(!group.feedbackText()->isHidden(), !message.isNull());
    if (!message.isNull())
        QCOMPARE(group.feedbackText()->text(), message);
    QCOMPARE(!group.image()->isHidden(), image.isValid());
    if (image.isValid()) {
        QCOMPARE(group.image()->minimumSize(), image);
        QCOMPARE(group.gridLayout()->rowStretch(2), imageStretch);
        // Filling a group also widens the frame. The frame's content width has to be at least that
        // of the picture, or the image would not fit.
        QVERIFY(frame.contentWidth >= image.width());
    }
    QCOMPARE(!group.notation()->isHidden(), !notation.isNull());
    if (!notation.isNull()) {
        QCOMPARE(firstNoteName(*group.notation()), notation);
        QCOMPARE(group.notation()->mouseMode, int(TNotationMouseModeNS::SelectToPlay));
        QVERIFY(frame.contentWidth >= group.notation()->minimumWidth() + 80);
    }
    QCOMPARE(!group.notation2()->isHidden(), !notation2.isNull());
    if (!notation2.isNull())
        QCOMPARE(firstNoteName(*group.notation2()), notation2);
    QCOMPARE(!group.image2()->isHidden(), image2);
    QCOMPARE(!group.play()->isHidden(), play);
}

void TstGenericDrillResultChoices::feedbackLoadErrors_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("title");

    QTest::newRow("image") << "broken image" << "Could not load choice feedback image";
    // The wording at the end of a title matters: those ending in "image" take the branch for image
    // messages in the test, the three others end in "notation".
    QTest::newRow("second image") << "broken second image" << "Could not load choice feedback second image";
    QTest::newRow("notation") << "broken notation" << "Could not load choice feedback show notation";
    QTest::newRow("second notation") << "broken second notation"
                                     << "Could not load choice feedback show second notation";
    QTest::newRow("play notation") << "broken play notation" << "Could not load choice feedback play notation";
}

// Each row asks for one medium that cannot be loaded and expects a single error box, no height and
// no caption.
void TstGenericDrillResultChoices::feedbackLoadErrors()
{
    QFETCH(QString, choice);
    QFETCH(QString, title);

    QList<TScriptedAnswers::TAsked> boxes;
    TScriptedAnswers::install([&boxes](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        boxes.append(asked);
        return QMessageBox::Ok;
    });
    DrillRun run(Feedback);
    QVERIFY(run.engine);
    run.engine->state.question = TContentQuestionData::instance()->findQuestion(Feedback);
    run.engine->state.jazzChordSymbols = everyJazzSymbol();
    TGenericDrillChoice drillChoice;
    drillChoice.libraryChoice = feedbackChoice(choice);
    QVERIFY(drillChoice.libraryChoice);
    drillChoice.drillLabel = choice;

    TGenericDrillResult frame;
    TGenericTopicResultGroup group(&frame);
    // An empty choice gives 0 as well, so the height alone does not prove an error. The recorded
    // box does.
    QCOMPARE(run.engine->fillChoiceGroup(frame, group, drillChoice), 0);
    // Exactly one box: the failure is reported once and no further medium is tried. The check also
    // keeps first() below from being called on an empty list.
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().kind, QStringLiteral("error"));
    QCOMPARE(boxes.first().title, title);
    if (title.endsWith(QLatin1String("image"))) {
        QVERIFY2(boxes.first().text.startsWith(QLatin1String("The image could not be loaded.")),
                 qPrintable(boxes.first().text));
        QVERIFY(!boxes.first().detail.isEmpty());
    } else {
        QVERIFY(!boxes.first().text.isEmpty());
    }
    // The filling stopped at the failed medium: the caption is not reached.
    QVERIFY(group.label()->isHidden());
}

// Which choices the frame lists

void TstGenericDrillResultChoices::multipleChoiceLists_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<int>("choice");            // one answer: the display position picked, -1 none
    QTest::addColumn<QList<int>>("selected");   // every right one: the positions selected
    QTest::addColumn<QString>("correctSection");
    QTest::addColumn<QStringList>("correctList");
    QTest::addColumn<QString>("incorrectSection"); // null: the cross is hidden
    QTest::addColumn<QStringList>("incorrectList");

    const QList<int> single;
    const QString hidden;
    const QStringList noList;
    // Position 2 is C. The right choice that was picked comes first and the other right ones
    // follow, hence C before A.
    QTest::newRow("picked the second right one") << int(TwoCorrect) << 2 << single << "Correct answers"
                                                 << QStringList{"C", "A"} << hidden << noList;
    QTest::newRow("picked the first right one") << int(TwoCorrect) << 0 << single << "Correct answers"
                                                << QStringList{"A", "C"} << hidden << noList;
    // Position 1 is B, which is wrong. It goes under "Your answer", while both right choices stay
    // in their own order.
    QTest::newRow("picked the wrong one") << int(TwoCorrect) << 1 << single << "Correct answers"
                                          << QStringList{"A", "C"} << "Your answer" << QStringList{"B"};
    QTest::newRow("picked nothing") << int(TwoCorrect) << -1 << single << "Correct answers" << QStringList{"A", "C"}
                                    << hidden << noList;
    QTest::newRow("all: nothing selected") << int(SelectAll) << -1 << QList<int>{} << "Missed answers"
                                           << QStringList{"A", "B"} << hidden << noList;
    // The selection order is 1, 0, yet A is expected before B: the list follows the order of the
    // choices, not of the clicks.
    QTest::newRow("all: both right") << int(SelectAll) << -1 << QList<int>{1, 0} << "Correct answers"
                                     << QStringList{"A", "B"} << hidden << noList;
    // Positions 0, 2 and 3 are A, C and D. A is right, B was missed and gets a heading inside the
    // same list, and C and D go to the other list. One entry takes the singular heading, two the
    // plural.
    QTest::newRow("all: one right, two wrong, one missed")
        << int(SelectAll) << -1 << QList<int>{0, 2, 3} << "Correct answer"
        << QStringList{"A", "# Missed answer", "B"} << "Incorrect answers" << QStringList{"C", "D"};
    QTest::newRow("all: one right, one wrong, one missed")
        << int(SelectAll) << -1 << QList<int>{3, 1} << "Correct answer" << QStringList{"B", "# Missed answer", "A"}
        << "Incorrect answer" << QStringList{"D"};
    // Only C was selected, so no right choice was found. The section's own heading then says
    // "Missed answers", and no second heading appears within the list.
    QTest::newRow("all: only wrong ones") << int(SelectAll) << -1 << QList<int>{2} << "Missed answers"
                                          << QStringList{"A", "B"} << "Incorrect answer" << QStringList{"C"};
}

void TstGenericDrillResultChoices::multipleChoiceLists()
{
    QFETCH(int, questionNum);
    QFETCH(int, choice);
    QFETCH(QList<int>, selected);
    QFETCH(QString, correctSection);
    QFETCH(QStringList, correctList);
    QFETCH(QString, incorrectSection);
    QFETCH(QStringList, incorrectList);

    DrillRun run(questionNum);
    QCOMPARE(run.start(), QString());
    // The answer is written straight into the record and checkAnswer() is not called. The column
    // that does not apply to the question's kind holds -1 or an empty list.
    run.engine->answerRecord->choice = choice;
    run.engine->answerRecord->choiceIndexes = selected;

    TResultPageMobile page;
    TGenericDrillResult frame(&page);
    // setupUi() creates the labels and lists and sets the form's pointers to them. The fill method
    // and the checks below use those pointers, so it has to run first.
    frame.form->setupUi(&frame);
    run.engine->resultMultipleChoice(page, frame);

    QCOMPARE(frame.form->correctSection->text(), correctSection);
    QCOMPARE(listed(frame.form->correctList), correctList);
    // Missed choices are announced in one of two places: by a heading inside the list when some
    // right ones were chosen, or by the section heading itself when none were.
    const bool missed = correctList.contains(QStringLiteral("# Missed answer"))
        || correctSection.startsWith(QLatin1String("Missed"));
    QCOMPARE(frame.findChild<QLabel *>(QStringLiteral("missedSection")) != nullptr, missed);
    QCOMPARE(!frame.form->incorrectGroup->isHidden(), !incorrectSection.isNull());
    if (!incorrectSection.isNull()) {
        QCOMPARE(frame.form->incorrectSection->text(), incorrectSection);
        QCOMPARE(listed(frame.form->incorrectList), incorrectList);
    }

    // The heights of what is listed add up to the frame's.
    int listedHeight = 0;
    for (const TGenericTopicResultGroup *group : frame.findChildren<TGenericTopicResultGroup *>())
        listedHeight += group->contentHeight();
    const QLabel *heading = frame.findChild<QLabel *>(QStringLiteral("missedSection"));
    // The label found by this name may be the section heading itself, when only missed choices are
    // listed. Just a separate heading within the list adds its height to the sum.
    if (heading && heading != frame.form->correctSection)
        listedHeight += heading->sizeHint().height();
    QCOMPARE(frame.contentHeight, listedHeight);
    // Without this, a frame with no groups and no recorded height would pass the comparison above
    // as 0 equals 0.
    QVERIFY(frame.contentHeight > 0);
}

void TstGenericDrillResultChoices::promptReplayButton_data()
{
    QTest::addColumn<int>("promptPlayType");
    QTest::addColumn<bool>("visible");

    QTest::newRow("no prompt playback") << 0 << false;
    // The play type alone decides here: the question has no notation to play, and the button is
    // still expected to show.
    QTest::newRow("notation play without events") << int(U::NotationPlay) << true;
    QTest::newRow("prompt audio") << int(U::DrillAudio) << true;
}

void TstGenericDrillResultChoices::promptReplayButton()
{
    QFETCH(int, promptPlayType);
    QFETCH(bool, visible);

    DrillRun run(TwoCorrect);
    QCOMPARE(run.start(), QString());
    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(TwoCorrect);
    question->promptPlayType = promptPlayType;
    // The other tests use this question too, so the play type goes back to 0 however the test
    // ends.
    const auto restore = qScopeGuard([&question] { question->promptPlayType = 0; });
    run.engine->answerRecord->choice = 1;

    TResultPageMobile page;
    auto *replay = page.findChild<QWidget *>(QStringLiteral("btnReplayQuestion"));
    QVERIFY(replay);
    // Hidden beforehand, so that a button found showing afterwards was brought up by the calls
    // below and not by the page's initial state.
    replay->hide();
    TGenericDrillResult frame(&page);
    frame.form->setupUi(&frame);
    run.engine->resultMultipleChoice(page, frame);
    QCOMPARE(!replay->isHidden(), visible);
}

void TstGenericDrillResultChoices::extendedChoiceRows()
{
    DrillRun run(Extended);
    QCOMPARE(run.start(), QString());
    // Key right, metre wrong (3/4 chosen), tempo right.
    run.engine->answerRecord->choiceIndexes = {0, 0, 0};
    // The answer is checked before the frame is filled. One wrong row makes the whole answer
    // wrong, and the engine has to hold one answer item for each of the three rows.
    run.drill.checkAnswer();
    QVERIFY(!run.drill.correct);
    QCOMPARE(run.engine->extendedAnswerItems.size(), 3);

    TResultPageMobile page;
    TGenericDrillResult frame(&page);
    frame.form->setupUi(&frame);
    frame.indent = 50;
    run.engine->resultExtendedChoices(page, frame);

    // An extended question does not use the lists of right and wrong choices. Its rows stand in a
    // grid of their own, which the loop below looks for among the scroll area's items.
    QVERIFY(frame.form->correctGroup->isHidden());
    QVERIFY(frame.form->incorrectGroup->isHidden());
    QGridLayout *grid = nullptr;
    for (int i = 0; i < frame.form->scrollLayout->count() && !grid; ++i)
        grid = qobject_cast<QGridLayout *>(frame.form->scrollLayout->itemAt(i)->layout());
    QVERIFY(grid);

    // Column 1 from top to bottom; lines across both columns as "---".
    QStringList column;
    int lines = 0;
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (QLayoutItem *first = grid->itemAtPosition(row, 0)) {
            // A QLabel is a QFrame too, so the type alone would not tell a dividing line from an
            // icon; the frame shape does. An item that spans columns is found at each cell it
            // covers, so looking in column 0 is enough.
            if (auto *line = qobject_cast<QFrame *>(first->widget()); line && line->frameShape() == QFrame::HLine) {
                column.append(QStringLiteral("---"));
                ++lines;
                continue;
            }
            if (auto *icon = qobject_cast<TLabelWidget *>(first->widget()))
                QCOMPARE(icon->scale(), 0.7);
        }
        QLayoutItem *item = grid->itemAtPosition(row, 1);
        if (!item)
            continue;
        if (auto *group = qobject_cast<TGenericTopicResultGroup *>(item->widget())) {
            column.append(QStringLiteral("[") + plain(group->feedbackText()->text()) + QStringLiteral("]"));
            // The row of a feedback group is stretched by the group's height, so taller feedback
            // gets more of the spare space.
            QCOMPARE(grid->rowStretch(row), group->contentHeight());
        } else if (auto *label = qobject_cast<QLabel *>(item->widget())) {
            QCOMPARE(label->property("style").toString(), QStringLiteral("topicInstructions"));
            column.append(label->text());
        }
    }
    // The lines stand between the three rows, not around them, which makes two.
    QCOMPARE(lines, 2);
    // Rows answered rightly show the label and the correct answer only. The metre row adds the
    // chosen 3/4 and then both texts, the right choice's before the chosen one's.
    QCOMPARE(column, (QStringList{"Key", "Correct answer: C", "---", "Metre", "Correct answer: 4/4",
                                  "Your answer: 3/4", "[Four crotchets a bar]", "[Three crotchets a bar]", "---",
                                  "Tempo", "Correct answer: Slow"}));
    QVERIFY(frame.contentWidth > 0);
    QVERIFY(frame.contentHeight > 0);
}

// The tests create widgets, which need a QApplication; the macro's main() makes one in a build
// with Qt Widgets. The .moc file is included after it because the Q_OBJECT class is declared in a
// source file, not a header.
QTEST_MAIN(TstGenericDrillResultChoices)
#include "tst_generic_drill_result_choices.moc"
