/*
 * Checks the edits and the validation that a TQuestionChoiceList offers for plain lists of
 * choices. The tests start from textChoices(), change the list directly or through link(), and
 * then call check(), copyChoice() or removeChoice(). The first two of these are also run from
 * tables of named rows, where each row gets a list of its own. Copying and removing act on the
 * list at once and leave their result in sequence numbers and change flags, which the tests read
 * back.
 */
#include "content/library/content_question.h"
#include "content/library/question_choice.h"

#include <QtTest/QTest>

#include <functional>

namespace {

using Usage = TQuestionExtract::TExtractUsage;
using ChoicesSetup = std::function<void(TQuestionChoiceList &)>;

// Files the link under its usage, which is the key the choice's extracts are looked up by. It sets
// no inserted flag, so the link counts as an existing one; copyChoiceLinks() relies on that.
void link(TQuestionChoice &choice, Usage usage, int extractNum = 900)
{
    auto made = TQuestionExtractPtr::create();
    made->questionNum = choice.questionNum;
    made->choiceNum = choice.choiceNum;
    made->extractUsage = usage;
    made->extractNum = extractNum;
    choice.extracts.insert(usage, made);
}

// count text choices numbered and sequenced 1, 2, ..., those in correct marked correct.
TQuestionChoiceList textChoices(int count, const QList<int> &correct)
{
    // Numbers and sequences start at 1 while list positions start at 0, so list.at(1) is choice 2
    // throughout the tests.
    TQuestionChoiceList choices;
    for (int i = 1; i <= count; ++i) {
        auto choice = TQuestionChoicePtr::create();
        choice->questionNum = 1000008;
        choice->choiceNum = i;
        choice->choiceSeqNum = i;
        choice->choiceText.setText(QStringLiteral("Choice %1").arg(i));
        choice->isCorrectAnswer = correct.contains(i);
        choices.append(choice);
    }
    return choices;
}

} // namespace

// Lets the function type be stored as a test data column. The macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(ChoicesSetup)

class TstQuestionChoiceEdits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkList_data();
    void checkList();
    void copyChoice_data();
    void copyChoice();
    void copyChoiceLinks();
    void removeChoiceClosesTheGap();
};

void TstQuestionChoiceEdits::checkList_data()
{
    QTest::addColumn<int>("choiceExtractType");
    QTest::addColumn<ChoicesSetup>("setup");
    QTest::addColumn<QString>("message");
    // Each setup is given the type ChoicesSetup explicitly, because a data row must match its
    // column's type and a bare lambda has a type of its own.
    const ChoicesSetup none = [](TQuestionChoiceList &) {};
    QTest::newRow("usable") << 0 << none << QString();
    // This leaves only choice 1, which is not correct either; the message about the count comes
    // first.
    QTest::newRow("one choice") << 0 << ChoicesSetup([](TQuestionChoiceList &list) { list.resize(1); })
                                << "Please specify 2 or more choices, with at least one correct choice";
    // Choice 2 is the only correct one in the starting list, so clearing it leaves none.
    QTest::newRow("none correct") << 0 << ChoicesSetup([](TQuestionChoiceList &list) {
        list.at(1)->isCorrectAnswer = false;
    }) << "Please specify at least one correct choice";
    QTest::newRow("all correct") << 0 << ChoicesSetup([](TQuestionChoiceList &list) {
        for (const TQuestionChoicePtr &choice : list)
            choice->isCorrectAnswer = true;
    }) << "You cannot have all choices marked as correct";
    // The sequence must equal the position counted from 1: choice 2 should have 2 and is given 3.
    QTest::newRow("sequence gap") << 0 << ChoicesSetup([](TQuestionChoiceList &list) { list.at(1)->choiceSeqNum = 3; })
                                  << "Internal error.  ContentQuestion 1000008, unexpected choice sequence 3, for choice 2";
    QTest::newRow("empty text") << 0 << ChoicesSetup([](TQuestionChoiceList &list) {
        list.at(2)->choiceText.setText(QString());
        // Only the text is reported.
        list.at(2)->resultPlayType = TQuestionExtract::ChoiceResultAudio;
    }) << "Please enter some choice text, for choice 3";
    // Choice 1 has its audio link, so the check passes on to choice 2. The blank text of choice 3
    // is not mentioned, as the first failing choice ends the check.
    QTest::newRow("audio choice without its extract") << 1 << ChoicesSetup([](TQuestionChoiceList &list) {
        link(*list.at(0), TQuestionExtract::ChoiceDrillAudio);
        list.at(2)->choiceText.setText(QString());
    }) << "Please choose an audio extract, for choice 2";
    QTest::newRow("image") << 2 << none << "Please choose an image, for choice 1";
    QTest::newRow("notation") << 3 << none << "Please choose a notation piece, for choice 1";
    QTest::newRow("midi") << 4 << none << "Please choose a MIDI extract, for choice 1";
    // For type 9 neither a link nor a text is asked for, so even a blank choice passes.
    QTest::newRow("other extract type needs nothing") << 9 << ChoicesSetup([](TQuestionChoiceList &list) {
        list.at(0)->choiceText.setText(QString());
    }) << QString();
    QTest::newRow("feedback to play") << 0 << ChoicesSetup([](TQuestionChoiceList &list) {
        list.at(0)->resultPlayType = TQuestionExtract::ChoiceResultAudio;
    }) << "Please choose a feedback extract to play, for choice 1";
    // The extract to play is linked here, so the check gets as far as the one to show. A result
    // type other than 0 needs a link under that same usage.
    QTest::newRow("feedback to show") << 0 << ChoicesSetup([](TQuestionChoiceList &list) {
        list.at(1)->resultPlayType = TQuestionExtract::ChoiceResultAudio;
        link(*list.at(1), TQuestionExtract::ChoiceResultAudio);
        list.at(1)->resultShowType = TQuestionExtract::ChoiceResultImage;
    }) << "Please choose a feedback extract to show, for choice 2";
    QTest::newRow("second feedback to show") << 0 << ChoicesSetup([](TQuestionChoiceList &list) {
        list.at(0)->resultShow2Type = TQuestionExtract::ChoiceResultImage2;
    }) << "Please choose a second feedback extract to show, for choice 1";
}

void TstQuestionChoiceEdits::checkList()
{
    QFETCH(int, choiceExtractType);
    QFETCH(ChoicesSetup, setup);
    QFETCH(QString, message);
    // Built anew for each row, so one row's setup cannot affect the next. Choice 2 of the three is
    // correct, which passes the check until the setup changes something.
    TQuestionChoiceList choices = textChoices(3, {2});
    setup(choices);
    QCOMPARE(choices.check(choiceExtractType), message);
}

void TstQuestionChoiceEdits::copyChoice_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("copied");
    QTest::newRow("prefixed once") << "Minor third" << "Copy of Minor third";
    QTest::newRow("already a copy") << "Copy of Minor third" << "Copy of Minor third";
    // The existing prefix is recognised whatever its case, and the text is kept exactly as typed.
    QTest::newRow("already a copy, other case") << "COPY OF minor third" << "COPY OF minor third";
    QTest::newRow("empty stays empty") << "" << "";
}

void TstQuestionChoiceEdits::copyChoice()
{
    QFETCH(QString, text);
    QFETCH(QString, copied);
    auto question = TContentQuestionPtr::create();
    question->questionNum = 1000009;
    TQuestionChoiceList choices = textChoices(2, {1});
    choices.at(0)->choiceText.setText(text);
    // The caller supplies the new number, 17 here, while the list works out the sequence: two
    // choices are there, so the copy gets 3.
    const TQuestionChoicePtr copy = choices.copyChoice(0, 17, question);
    QCOMPARE(choices.size(), 3);
    QCOMPARE(choices.constLast(), copy);
    QCOMPARE(copy->choiceText.text(), copied);
    // The prefix has to reach the source as well as the text.
    QCOMPARE(copy->choiceText.source(), copied);
    QCOMPARE(choices.at(0)->choiceText.text(), text);
    QCOMPARE(copy->choiceNum, 17);
    QCOMPARE(copy->choiceSeqNum, 3);
    // Choice 1, the one copied, is correct; the mark is not carried over.
    QVERIFY(!copy->isCorrectAnswer);
    QVERIFY(copy->insertedFlag());
    QCOMPARE(copy->question(), question);
}

void TstQuestionChoiceEdits::copyChoiceLinks()
{
    TQuestionChoiceList choices = textChoices(2, {1});
    link(*choices.at(1), TQuestionExtract::ChoiceResultAudio, 901);
    link(*choices.at(1), TQuestionExtract::ChoiceResultImage, 902);
    // Position 1 is choice 2, which holds both links; the copy is numbered 5 and gets no owner.
    const TQuestionChoicePtr copy = choices.copyChoice(1, 5, {});
    QCOMPARE(copy->extracts.size(), 2);
    for (auto it = copy->extracts.cbegin(); it != copy->extracts.cend(); ++it) {
        const TQuestionExtractPtr original = choices.at(1)->extracts.value(it.key());
        // Each link is duplicated, not shared: the copy's says choice 5 and is marked inserted,
        // while the original still says 2 and stays unmarked.
        QVERIFY(it.value() != original);
        QCOMPARE(it.value()->choiceNum, 5);
        QCOMPARE(it.value()->extractNum, original->extractNum);
        QVERIFY(it.value()->insertedFlag());
        QCOMPARE(original->choiceNum, 2);
        QVERIFY(!original->insertedFlag());
    }
}

void TstQuestionChoiceEdits::removeChoiceClosesTheGap()
{
    TQuestionChoiceList choices = textChoices(4, {1});
    // Takes a position, not a number, so this removes choice 2.
    choices.removeChoice(1);
    QCOMPARE(choices.size(), 4);
    QList<int> seqs;
    QList<bool> deleted;
    QList<bool> modified;
    for (const TQuestionChoicePtr &choice : choices) {
        seqs.append(choice->choiceSeqNum);
        deleted.append(choice->deletedFlag());
        modified.append(choice->modifiedFlag());
    }
    // The removed choice stays in the list with its old sequence 2, and the later ones move from 3
    // and 4 to 2 and 3. The value 2 thus occurs twice, once on a deleted record.
    QCOMPARE(seqs, (QList<int>{1, 2, 2, 3}));
    QCOMPARE(deleted, (QList<bool>{false, true, false, false}));
    // Only the two choices that were renumbered are marked modified; the removed one carries just
    // its deleted mark.
    QCOMPARE(modified, (QList<bool>{false, false, true, true}));
}

QTEST_GUILESS_MAIN(TstQuestionChoiceEdits)
#include "tst_question_choice_edits.moc"
