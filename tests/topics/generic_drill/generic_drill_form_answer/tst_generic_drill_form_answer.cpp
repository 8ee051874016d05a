/*
 * Drives the drill form as a student would, by typing, clicking and entering scores, and checks
 * the recorded answer, the messages and the form's state. The fixed questions are put into a
 * library once, before the tests; text questions are added per row. FormRun starts a drill on
 * chosen questions, while CreativeRun sets up the engine by hand for a creative question. Message
 * boxes are answered by a scripted handler that has to be installed before the click that raises
 * them. The rule checks write into the entry score first and then click Check My Answer.
 */
#include "../../../content/counterpoint/support/counterpoint_scores.h"
#include "../../../content/part_writing/analysis/chromatic_progressions/chromatic_progressions.h"
#include "../../../content/part_writing/drill/drill_answers.h"
#include "../../../content/part_writing/drill/textbook_answers.h"
#include "../../../content/topics/support/library_level_drill.h"

#include "content/counterpoint/drill/drill.h"
#include "content/part_writing/drill/part_writing_drill.h"
#include "content/part_writing/feedback/counterpoint_rules_feedback_item.h"
#include "content/part_writing/feedback/counterpoint_rules_feedback_widget.h"
#include "content/part_writing/feedback/part_writing_rules_feedback_item.h"
#include "content/part_writing/feedback/part_writing_rules_feedback_widget.h"
#include "content/part_writing/part_writing_rule_feedback_table_model.h"
#include "content/part_writing/part_writing_ruleset_db.h"
#include "content/topics/generic_drill.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_level.h"
#include "content/topics/generic_topic.h"
#include "notation/model/notation_enums.h"
#include "notation/options/notation_content_options.h"
#include "notation/options/notation_creative_options.h"
#include "notation/editor/notation_editor_settings.h"
#include "content/library/content_question.h"
#include "notation/widget/notation_widget.h"
#include "topics/drill/drill_choice_sets.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/generic_drill/generic_drill_form.h"
#include "widget/controls/button_group.h"
#include "widget/drill/drill_button_box.h"
#include "widget/drill/phonetic_palette.h"
#include "widget/message/scripted_answers.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QDialog>

#include <functional>
#include <QtWidgets/QTextEdit>

#include <functional>
#include <memory>

using Q = TDrill::Question;
namespace Mode = TNotationMouseModeNS;

namespace {

// Question numbers in the test library. The fixed ones stay below FirstText, so the numbers
// counted up from there for text questions can't collide with them.
enum QuestionNum {
    ThreeChoices = 10,
    TickThree = 11, // several answers, at most two ticked
    TickAny = 12,   // several answers, no limit
    Extended = 13,
    Shown = 14,
    Counterpoint = 15,
    FourPart = 16,
    NotationChoices = 17,     // three shown notations, one answer
    TickNotations = 18,       // four shown notations, several answers
    FirstText = 100, // text questions are made per test row from here on
};

// The form, with its choice group and choice notations open to the test.
class TAnswerForm : public TGenericDrillForm
{
public:
    // The form has no parent, so it is a window of its own and its owner in the test has to delete
    // it.
    explicit TAnswerForm(TDrill *drill)
        : TGenericDrillForm(drill, nullptr, Qt::Window)
    {
    }

    // The button ids are the choice positions from 0: id 1 is the second choice.
    QAbstractButton *choiceButton(int id) const { return choiceGroup->button(id); }
    QList<int> checkedChoices() const { return choiceGroup->checkedIds(); }
    const QList<TNotation *> &notations() const { return choiceNotations; }
};

// The species rules the program ships, read once from the packaged database.
QByteArray speciesRules;

// A library drill on the questions, in their order, and its form showing the first one.
struct FormRun : TLibraryLevelDrill
{
    // The options and both rule sets are put on the drill before the form is made and before
    // start() shows a question, so that the question begins with them. The species rules must have
    // been read by initTestCase() by then.
    explicit FormRun(const QList<int> &questions)
        : TLibraryLevelDrill(questions, 1000003)
    {
        // The checks a question starts with. The rule tests count down from this 3, in the state
        // and in the text of the button.
        drill.options.coupoiMaxChecks = 3;
        drill.counterpointRules = speciesRules;
        drill.options.parwriMaxChecks = 3;
        drill.partWritingRules = drillRulesJson();
        drill.useLibraryQuestion();
        form = std::make_unique<TAnswerForm>(&drill);
    }

    // Shows the first question. Tests call this before they touch widgets or the answer, and on
    // failure the result holds the message to print.
    bool start(TTaskResult &result) { return form->nextQuestion(result, false); }

    // The cast gives null for an engine of another type. answer() dereferences it and the record
    // without a check, so it is meant for use after a successful start().
    TGenericDrillInfo *engine() const { return dynamic_cast<TGenericDrillInfo *>(drill.genericInfo.data()); }
    TDrill::UserAnswer &answer() const { return *engine()->answerRecord; }

    template <typename T>
    T *widget(const char *name) const
    {
        // Looks the widget up by object name and type; if either doesn't match, the result is
        // null. The names used in the tests therefore have to stay equal to those in the form.
        return form->findChild<T *>(QLatin1String(name));
    }

    QPushButton *drillButton(TDrillButtonBox::DrillButton which) const
    {
        return widget<TDrillButtonBox>("drillButtons")->button(which);
    }

    // Declared in the derived struct, so the form is destroyed before the drill in the base, to
    // which it holds a pointer.
    std::unique_ptr<TAnswerForm> form;
};

// What the message boxes asked, answering each with the default button.
struct BoxLog
{
    // The handler captures this object, so a BoxLog must stay where it was made until its
    // destructor takes the handler away.
    BoxLog()
    {
        TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
            asked_.append(asked);
            return QMessageBox::NoButton;
        });
    }
    ~BoxLog() { TScriptedAnswers::clear(); }

    // Joins title and text, so that a test compares both at once, as in "Answer incomplete: You
    // have entered 1 too many words."
    QStringList texts() const
    {
        QStringList list;
        for (const TScriptedAnswers::TAsked &asked : asked_)
            list.append(asked.title + QLatin1String(": ") + asked.text);
        return list;
    }

    QList<TScriptedAnswers::TAsked> asked_;
};

// Gives count one-letter words with single blanks between them, which makes 2 * count - 1
// characters: 203 words are 405 characters and 250 words are 499.
QString repeatedWords(int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words.append(QStringLiteral("w"));
    return words.join(QLatin1Char(' '));
}

} // namespace

class tst_GenericDrillFormAnswer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before the first test and cleanupTestCase() after the last. A slot ending
    // in _data fills the table for the test of the same name, which then runs once per row.
    void initTestCase();
    void cleanupTestCase();

    void textCountsAndLimits_data();
    void textCountsAndLimits();
    void hiddenCountsStayUnwritten();
    void reviewAsksOnlyForTextLimits_data();
    void reviewAsksOnlyForTextLimits();
    void tooManyWordsKeepsTheQuestionOpen();
    void phoneticEntryAndBack();
    void phoneticPaletteWritesIntoTheAnswer_data();
    void phoneticPaletteWritesIntoTheAnswer();

    void choiceClicks_data();
    void choiceClicks();
    void choiceNotationClicks_data();
    void choiceNotationClicks();
    void extendedCombos_data();
    void extendedCombos();
    void midiNoteSubmits();

    void barButtons_data();
    void barButtons();
    void deletingBars();
    void scoreSettingsChangeTheAnswer();
    void clearingACreativeAnswerAsksFirst_data();
    void clearingACreativeAnswerAsksFirst();

    void partWritingChecks();
    void partWritingChecksListVoiceLeading();
    void partWritingChecksListTextbookFaults_data();
    void partWritingChecksListTextbookFaults();
    void partWritingChecksListChromaticFaults_data();
    void partWritingChecksListChromaticFaults();
    void counterpointChecks_data();
    void counterpointChecks();
    void counterpointFailuresListed();

private:
    // A text question of the options, made for the current row.
    int addTextQuestion(bool singleLine, int maxWords, int maxChars, bool hideCounts, bool phonetic = false);

    // Shared by all tests, so questions added for one row are still there for the next ones.
    TLibraryFixture mFixture;
    // The harmony that the part-writing rules name the chords by.
    TPackagedTestDatabase mHarmony{QStringLiteral("form_answer_harmony")};
    // Raised before it is used, so the first text question gets 101. It is not set back between
    // rows, which keeps each number unique in the shared library.
    int mLastText = FirstText;
};

// Reads the species rules, loads the harmony and then adds the fixed questions. A failed check
// returns at once, so the questions are not added when the rules or the harmony can't be loaded.
void tst_GenericDrillFormAnswer::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    TTaskResult result;
    TPartWritingRulesetList sets;
    QVERIFY2(sets.loadRulesets(result, mFixture.database()), qPrintable(result.fullMessage()));
    const QSharedPointer<TPartWritingRuleset> species = sets.defaultRuleset(2);
    QVERIFY(species);
    // Copied into the global because the ruleset list is local and FormRun needs the rules later.
    speciesRules = species->rulesBlob;
    const QStringList harmonyErrors = loadCheckHarmony(mHarmony);
    QVERIFY2(harmonyErrors.isEmpty(), qPrintable(harmonyErrors.join(QLatin1Char('\n'))));

    TContentQuestionPtr single = mFixture.addQuestion(ThreeChoices, Q::MultipleChoice);
    // "Second", at position 1, is the correct choice.
    for (const char *text : {"First", "Second", "Third"})
        TLibraryFixture::addChoice(single, QLatin1String(text), QByteArray(text) == "Second");

    for (int questionNum : {TickThree, TickAny}) {
        TContentQuestionPtr several =
            mFixture.addQuestion(questionNum, Q::MultipleChoice, {{TQuestionExtract::NotationBlank, 0}});
        // Makes the question take several ticks, so its answer is recorded as a list of positions
        // instead of a single choice.
        several->choiceMustSelectAllCorrect = true;
        for (const char *text : {"A", "B", "C", "D"})
            TLibraryFixture::addChoice(several, QLatin1String(text), QByteArray(text) != "D");
        TNotationContentOptions options;
        // A limit of 0 means none. The limit of two is below the three correct choices A, B and C,
        // so it can't come from the number of correct ones.
        options.multipleChoiceMax = questionNum == TickThree ? 2 : 0;
        // The extract keeps its options as text, so they are written out after the fields are set;
        // a later change to the local object would not reach the question.
        several->questionExtract(TQuestionExtract::NotationBlank)->optionsText = options.toString();
    }

    for (int questionNum : {NotationChoices, TickNotations}) {
        TContentQuestionPtr shownChoices = mFixture.addQuestion(questionNum, Q::MultipleChoice);
        shownChoices->choiceExtractType = 3;
        shownChoices->choiceNotationOption = 1;
        // Only choice 1 is correct in both questions. What sets the second apart is this flag and
        // a fourth notation, so taking several ticks does not depend on having several correct
        // choices.
        shownChoices->choiceMustSelectAllCorrect = questionNum == TickNotations;
        const QStringList bar{QStringLiteral("4=C 4=D 4=E 4=F")};
        for (int i = 0; i < (questionNum == TickNotations ? 4 : 3); ++i) {
            const int notation = mFixture.addFile(cmtNotation, TLibraryFixture::nativeNotation({bar}),
                                                  QStringLiteral("choice%1.kdml").arg(i));
            TLibraryFixture::addChoice(shownChoices, QStringLiteral("Choice %1").arg(i), i == 1,
                                       {{TQuestionExtract::ChoiceDrillNotation, notation}});
        }
    }

    // Two cells make two answers, which is why extendedCombos() works with a list of two indexes.
    TContentQuestionPtr extended = mFixture.addQuestion(Extended, Q::ExtendedChoices);
    TLibraryFixture::addExtendedCell(extended, 1, 1, 1, QStringLiteral("Key"),
                                     {{QStringLiteral("C"), true}, {QStringLiteral("G"), false}});
    TLibraryFixture::addExtendedCell(extended, 2, 1, 1, QStringLiteral("Metre"),
                                     {{QStringLiteral("3/4"), false}, {QStringLiteral("4/4"), true}});

    mFixture.addQuestion(Shown, Q::Presentation);

    // The cantus firmus of the first model answer, under an empty upper part.
    TNotationScore exercise;
    CounterpointFixture::modelAnswerSet(exercise, CounterpointFixture::modelAnswers().constFirst());
    // Part 0 is overwritten in each bar while part 1 keeps its notes, which gives the split that
    // the voice options below build on.
    for (int bar = 0; bar < exercise.BarCount(); ++bar)
        CounterpointFixture::voiceSet(exercise, 0, bar, QStringLiteral("r:1"));
    const int update = mFixture.addFile(cmtNotation, exercise.SaveData(false), QStringLiteral("cantus.kdml"));
    TContentQuestionPtr counterpoint =
        mFixture.addQuestion(Counterpoint, Q::Counterpoint, {{TQuestionExtract::NotationUpdate, update}});
    // The student writes the upper part over the selected cantus firmus.
    TNotationContentOptions counterpointOptions;
    counterpointOptions.partsUsage = TNotationContentOptions::PartsUsage::Edit;
    counterpointOptions.partEntry(0).voice1 = TNotationContentOptions::VoiceUsage::Editable;
    counterpointOptions.partEntry(1).voice1 = TNotationContentOptions::VoiceUsage::Active;
    // Bars count from 0, so BarCount() - 1 is the last one and both parts are selected over their
    // full length.
    counterpointOptions.selectionAdd(0, 0, 0, exercise.BarCount() - 1);
    counterpointOptions.selectionAdd(1, 0, 0, exercise.BarCount() - 1);
    counterpoint->questionExtract(TQuestionExtract::NotationUpdate)->optionsText = counterpointOptions.toString();
    TNotationScore fourPart;
    // The stored score has the clean voices. Each rule test replaces them in the entry score, so
    // the faults come from the test and not from the library.
    writeDrillAnswer(fourPart, kCleanVoices, kCleanChords);
    const int fourPartUpdate = mFixture.addFile(cmtNotation, fourPart.SaveData(false), QStringLiteral("chorale.kdml"));
    TContentQuestionPtr chorale =
        mFixture.addQuestion(FourPart, Q::FourPartWriting, {{TQuestionExtract::NotationUpdate, fourPartUpdate}});
    // The student writes the soprano of the four shown voices.
    TNotationContentOptions choraleOptions;
    choraleOptions.partsUsage = TNotationContentOptions::PartsUsage::Edit;
    choraleOptions.partEntry(0).voice1 = TNotationContentOptions::VoiceUsage::Editable;
    choraleOptions.partEntry(0).voice2 = TNotationContentOptions::VoiceUsage::Active;
    choraleOptions.partEntry(1).voice1 = TNotationContentOptions::VoiceUsage::Active;
    choraleOptions.partEntry(1).voice2 = TNotationContentOptions::VoiceUsage::Active;
    choraleOptions.selectionAdd(0, 0, 0, 0);
    chorale->questionExtract(TQuestionExtract::NotationUpdate)->optionsText = choraleOptions.toString();
}

void tst_GenericDrillFormAnswer::cleanupTestCase()
{
    mFixture.clear();
}

// Adds an EnterText question with these limits to the shared library and returns its number, ready
// to be handed to a FormRun. A limit of 0 means that there is none.
int tst_GenericDrillFormAnswer::addTextQuestion(bool singleLine, int maxWords, int maxChars, bool hideCounts,
                                                bool phonetic)
{
    const int questionNum = ++mLastText;
    TContentQuestionPtr question =
        mFixture.addQuestion(questionNum, Q::EnterText, {{TQuestionExtract::NotationBlank, 0}});
    TNotationContentOptions options;
    options.textSingleLine = singleLine;
    options.textMaxWords = maxWords;
    options.textMaxChars = maxChars;
    options.textHideCounts = hideCounts;
    options.textSingleAssessList = QStringLiteral("answer");
    options.textPhonetic = phonetic;
    // Names two palette buttons to hide. phoneticEntryAndBack() checks that both are hidden and
    // that a button not named here still shows.
    if (phonetic)
        options.phoneticButtonsHidden = QStringLiteral("V69,btnStress");
    question->questionExtract(TQuestionExtract::NotationBlank)->optionsText = options.toString();
    return questionNum;
}

// --- Text answers ---------------------------------------------------------------------

void tst_GenericDrillFormAnswer::textCountsAndLimits_data()
{
    QTest::addColumn<bool>("singleLine");
    QTest::addColumn<int>("maxWords");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("reason");

    // The label keeps the word count and the character count apart with five blanks.
    const QString gap(5, QLatin1Char(' '));
    const QString tooManyCharacters = QStringLiteral("You have entered %1 too many characters.");
    // Without a character limit the label gives the bare count, "7 Characters"; with one it reads
    // "7 / 10 Characters".
    QTest::newRow("default limits") << true << 200 << 0 << "one two" << "2 / 200 Words" + gap + "7 Characters"
                                    << QString();
    QTest::newRow("character limit") << true << 200 << 10 << "one two"
                                     << "2 / 200 Words" + gap + "7 / 10 Characters" << QString();
    // The text has 12 characters against a limit of 10, so the reason names the excess of 2 and
    // not the length.
    QTest::newRow("too many characters") << false << 200 << 10 << "twelve chars"
                                         << "2 / 200 Words" + gap + "12 / 10 Characters" << tooManyCharacters.arg(2);
    QTest::newRow("too many words") << false << 200 << 0 << repeatedWords(203)
                                    << "203 / 200 Words" + gap + "405 Characters"
                                    << QStringLiteral("You have entered 3 too many words.");
    // Both limits are broken, by one word and by two characters. The reason names the words, so
    // the word limit has to be looked at first.
    QTest::newRow("words before characters") << false << 2 << 3 << "a b c" << "3 / 2 Words" + gap + "5 / 3 Characters"
                                             << QStringLiteral("You have entered 1 too many words.");
    QTest::newRow("no word limit") << false << 0 << 0 << repeatedWords(250)
                                   << "250 Words" + gap + "499 Characters" << QString();
    // An empty text leaves the label empty instead of showing "0 / 200 Words".
    QTest::newRow("empty") << true << 200 << 0 << QString() << QString()
                           << QStringLiteral("You must enter some text.");
}

void tst_GenericDrillFormAnswer::textCountsAndLimits()
{
    QFETCH(bool, singleLine);
    QFETCH(int, maxWords);
    QFETCH(int, maxChars);
    QFETCH(QString, text);
    QFETCH(QString, count);
    QFETCH(QString, reason);

    // The question is added while the argument is evaluated, so it is in the library before the
    // drill is made.
    FormRun run({addTextQuestion(singleLine, maxWords, maxChars, false)});
    TTaskResult result;
    QVERIFY2(run.start(result), qPrintable(result.fullMessage()));
    auto *line = run.widget<QLineEdit>("lineEdit");
    auto *edit = run.widget<QTextEdit>("textEdit");
    // Something typed first, so that an empty text has to clear the count.
    if (singleLine) {
        // Setting an empty text on an empty line emits no change signal, so without this step the
        // empty row would not make the form count again.
        line->setText(QStringLiteral("x"));
        line->setText(text);
    } else {
        edit->setPlainText(QStringLiteral("x"));
        edit->setPlainText(text);
    }
    // Each of the two text entries has a count label of its own.
    QCOMPARE(run.widget<QLabel>(singleLine ? "lineWordCount" : "textWordCount")->text(), count);
    // The reason why the answer is not complete; an empty string means that it is complete.
    QCOMPARE(run.form->isAnswerComplete(), reason);
    // The text is already in the answer record here, without scrapeDrill() having been called.
    QCOMPARE(run.answer().text, text);
}

void tst_GenericDrillFormAnswer::hiddenCountsStayUnwritten()
{
    FormRun run({addTextQuestion(true, 200, 0, true)});
    TTaskResult result;
    QVERIFY2(run.start(result), qPrintable(result.fullMessage()));
    auto *count = run.widget<QLabel>("lineWordCount");
    // Compared with its own earlier text, as the label need not be empty before the typing.
    const QString before = count->text();
    run.widget<QLineEdit>("lineEdit")->setText(QStringLiteral("one two"));
    QCOMPARE(count->text(), before);
}

void tst_GenericDrillFormAnswer::reviewAsksOnlyForTextLimits_data()
{
    QTest::addColumn<bool>("reviewing");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");

    QTest::newRow("new question, empty") << false << QString() << QStringLiteral("You must enter some text.");
    // In review an empty text gives no reason, while the word limit still holds, as the next row
    // shows.
    QTest::newRow("review, empty") << true << QString() << QString();
    QTest::newRow("review, too long") << true << "a b c" << QStringLiteral("You have entered 1 too many words.");
}

void tst_GenericDrillFormAnswer::reviewAsksOnlyForTextLimits()
{
    QFETCH(bool, reviewing);
    QFETCH(QString, text);
    QFETCH(QString, reason);

    const int questionNum = addTextQuestion(true, 2, 0, false);
    FormRun run({questionNum});
    TTaskResult result;
    QVERIFY2(run.start(result), qPrintable(result.fullMessage()));
    if (reviewing)
        run.drill.reviewQuestionNum = questionNum;
    run.widget<QLineEdit>("lineEdit")->setText(text);
    QCOMPARE(run.form->isAnswerComplete(), reason);
}

void tst_GenericDrillFormAnswer::tooManyWordsKeepsTheQuestionOpen()
{
    // With a limit of one word, "two words" is one too many.
    FormRun run({addTextQuestion(false, 1, 0, false)});
    TTaskResult result;
    QVERIFY2(run.start(result), qPrintable(result.fullMessage()));
    run.widget<QTextEdit>("textEdit")->setPlainText(QStringLiteral("two words"));
    // Made after the start, so that it counts just what the click on Submit sets off.
    QSignalSpy ended(run.form.get(), &TDrillForm::questionEnded);
    BoxLog boxes;
    run.drillButton(TDrillButtonBox::Submit)->click();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Answer incomplete: You have entered 1 too many words.")});
    // The refused answer must not end the question, and the form has to stay open for the student
    // to shorten the text.
    QCOMPARE(ended.count(), 0);
    QVERIFY(run.form->isVisible());
}

void tst_GenericDrillFormAnswer::phoneticEntryAndBack()
{
    // The phonetic question comes first and the plain one second, so the change between them has
    // to undo everything the palette brought along.
    FormRun run({addTextQuestion(true, 200, 0, false, true), addTextQuestion(true, 200, 0, false)});
    TTaskResult result;
    QVERIFY2(run.start(result), qPrintable(result.fullMessage()));
    auto *line = run.widget<QLineEdit>("lineEdit");
    // Taken from the other entry because the line already has the phonetic font by now. After the
    // change of question the line must match this font again.
    const QFont designerFont = run.widget<QTextEdit>("textEdit")->font();
    auto *palette = run.widget<TPhoneticPalette>("phoneticPalette");
    // Visibility is asked relative to the form, so the result doesn't depend on whether the form
    // itself is on the screen.
    QVERIFY(palette && palette->isVisibleTo(run.form.get()));
    QVERIFY(palette->findChild<QWidget *>(QStringLiteral("C66")));
    QVERIFY(palette->findChild<QWidget *>(QStringLiteral("V69"))->isHidden());
    QVERIFY(palette->findChild<QWidget *>(QStringLiteral("btnStress"))->isHidden());
    QVERIFY(!palette->findChild<QWidget *>(QStringLiteral("C66"))->isHidden());
    QCOMPARE(line->font().family(), TPhoneticPalette::phoneticFont().family());
    QCOMPARE(line->placeholderText(), QString());
    // Letters come from the palette only; the blank is typed as usual.
    QTest::keyClicks(line, QStringLiteral("a"));
    QTest::keyClick(line, Qt::Key_Space);
    // The typed letter was dropped and the blank went in, so the text is one blank.
    QCOMPARE(line->text(), QStringLiteral(" "));

    // The test sets the counter itself: 1 stands for the second of the two questions.
    run.drill.counters.que = 1;
    QVERIFY2(run.form->nextQuestion(result, false), qPrintable(result.fullMessage()));
    QVERIFY(!palette->isVisibleTo(run.form.get()));
    QCOMPARE(line->font(), designerFont);
    QCOMPARE(line->placeholderText(), QStringLiteral("Enter your answer here."));
    // Removes whatever the first question left behind, so that the typed letter is the whole text.
    line->clear();
    QTest::keyClicks(line, QStringLiteral("a"));
    QCOMPARE(line->text(), QStringLiteral("a"));
}

void tst_GenericDrillFormAnswer::phoneticPaletteWritesIntoTheAnswer_data()
{
    QTest::addColumn<bool>("singleLine");
    QTest::newRow("single line") << true;
    QTest::newRow("text edit") << false;
}

void tst_GenericDrillFormAnswer::phoneticPaletteWritesIntoTheAnswer()
{
    QFETCH(bool, singleLine);

    FormRun run({addTextQuestion(singleLine, 200, 0, false)});
    TTaskResult result;
    QVERIFY2(run.start(result), qPrintable(result.fullMessage()));
    auto *line = run.widget<QLineEdit>("lineEdit");
    auto *edit = run.widget<QTextEdit>("textEdit");
    const auto answerText = [&] { return singleLine ? line->text() : edit->toPlainText(); };
    if (singleLine) {
        line->setText(QStringLiteral("ab"));
        // With the cursor between the two letters, the test can tell inserting at the cursor from
        // adding at the end.
        line->setCursorPosition(1);
    } else {
        edit->setPlainText(QStringLiteral("ab"));
        // textCursor() returns a copy, so the moved cursor has to be set back on the edit to have
        // an effect.
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(1);
        edit->setTextCursor(cursor);
    }
    // Calls the form's slot directly, with two characters in one insertion. The backspace below
    // takes away just the second, so one press removes a character and not the whole insertion.
    run.form->on_phoneticPalette_insertText(QStringLiteral("\u0259\u02d0"));
    QCOMPARE(answerText(), QStringLiteral("a\u0259\u02d0b"));
    run.form->on_phoneticPalette_backspace();
    QCOMPARE(answerText(), QStringLiteral("a\u0259b"));
    // The other entry of the text page is left alone.
    QCOMPARE(singleLine ? edit->toPlainText() : line->text(), QString());
}

// --- Choices --------------------------------------------------------------------------

void tst_GenericDrillFormAnswer::choiceClicks_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QList<int>>("ticked");

    // Choices 2 and 0 are clicked in turn. The second click replaces the first, so both the
    // recorded choice and the ticked button are 0.
    QTest::newRow("one answer, the last click counts") << int(ThreeChoices) << QList<int>{2, 0} << 0 << QList<int>{0};
    // With several answers the single choice stays at -1, and the positions go into the list of
    // indexes.
    QTest::newRow("several answers") << int(TickAny) << QList<int>{0, 2, 3} << -1 << QList<int>{0, 2, 3};
    QTest::newRow("a box ticked twice is unticked") << int(TickAny) << QList<int>{0, 1, 0} << -1 << QList<int>{1};
    // Boxes 0 and 1 use up the limit of two, so the click on 2 has to leave that box unticked and
    // the answer unchanged.
    QTest::newRow("a third box over a limit of two") << int(TickThree) << QList<int>{0, 1, 2} << -1
                                                     << QList<int>{0, 1};
    // The second click on 0 frees a place, so box 3 can be ticked and the result is 1 and 3.
    QTest::newRow("room again after unticking") << int(TickThree) << QList<int>{0, 1, 0, 3} << -1
                                                << QList<int>{1, 3};
}

void tst_GenericDrillFormAnswer::choiceClicks()
{
    QFETCH(int, questionNum);
    QFETCH(QList<int>, clicks);
    QFETCH(int, choice);
    QFETCH(QList<int>, ticked);

    FormRun run({questionNum});
    TTaskResult result;
    QVERIFY2(run.start(result), qPrintable(result.fullMessage()));
    const bool several = questionNum != ThreeChoices;
    for (int id : std::as_const(clicks))
        run.form->choiceButton(id)->click();
    QCOMPARE(run.answer().choice, choice);
    QCOMPARE(run.form->checkedChoices(), ticked);
    // The list of indexes is compared just for the questions with several answers, as the other
    // one records its answer in the single choice.
    if (several)
        QCOMPARE(run.answer().choiceIndexes, ticked);
}

void tst_GenericDrillFormAnswer::choiceNotationClicks_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QList<int>>("highlighted");

    // The click on 2 moves the highlight away from 0, so just one notation stays marked.
    QTest::newRow("one answer highlights only the chosen notation") << int(NotationChoices) << QList<int>{0, 2}
                                                                   << QList<int>{2} << QList<int>{2};
    // Notation 1 is clicked twice and ends up unticked, which leaves 3 ticked and highlighted.
    QTest::newRow("several answers toggle their boxes") << int(TickNotations) << QList<int>{1, 3, 1}
                                                        << QList<int>{3} << QList<int>{3};
}

void tst_GenericDrillFormAnswer::choiceNotationClicks()
{
    QFETCH(int, questionNum);
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, ticked);
    QFETCH(QList<int>, highlighted);

    FormRun run({questionNum});
    TTaskResult result;
    QVERIFY2(run.start(result), qPrintable(result.fullMessage()));
    const bool several = questionNum == TickNotations;
    QCOMPARE(run.form->notations().size(), several ? 4 : 3);
    // Emits the notation's own signal instead of a mouse event, so the test covers the link from a
    // shown notation to its choice button.
    for (int index : std::as_const(clicks))
        Q_EMIT run.form->notations().at(index)->Clicked();
    QCOMPARE(run.form->checkedChoices(), ticked);
    QList<int> shown;
    for (const TNotation *notation : run.form->notations()) {
        // The tags of the highlighted notations are compared with choice positions, so each tag
        // has to equal the position of its choice.
        if (notation->choiceHighlight)
            shown.append(notation->Tag());
    }
    QCOMPARE(shown, highlighted);
    if (several)
        QCOMPARE(run.answer().choiceIndexes, ticked);
    else
        QCOMPARE(run.answer().choice, ticked.first());
}

void tst_GenericDrillFormAnswer::extendedCombos_data()
{
    QTest::addColumn<QVariant>("position");
    QTest::addColumn<QList<int>>("indexes");

    // The position says which entry of the answer the combo writes. Position 1 puts the selected
    // index 1 into the second entry and leaves the first at -1.
    QTest::newRow("second combo") << QVariant(1) << QList<int>{-1, 1};
    QTest::newRow("first combo") << QVariant(0) << QList<int>{1, -1};
    // The question has two answers, at positions 0 and 1, so 2 is the first position that must be
    // ignored.
    QTest::newRow("past the last combo") << QVariant(2) << QList<int>{-1, -1};
    // QVariant::toInt() gives 0 for an invalid value and for text that is no number. The form has
    // to tell both from a real position 0, or the first answer would be overwritten.
    QTest::newRow("no position") << QVariant() << QList<int>{-1, -1};
    QTest::newRow("a position that is no number") << QVariant(QStringLiteral("x")) << QList<int>{-1, -1};
}

void tst_GenericDrillFormAnswer::extendedCombos()
{
    QFETCH(QVariant, position);
    QFETCH(QList<int>, indexes);

    FormRun run({Extended});
    TTaskResult result;
    QVERIFY2(run.start(result), qPrintable(result.fullMessage()));
    QVERIFY(run.engine()->choiceSets);
    QCOMPARE(run.engine()->choiceSets->answerCount, 2);
    // Starts with both answers open, so any entry that is written shows up against -1.
    run.answer().choiceIndexes = {-1, -1};
    QComboBox combo;
    combo.addItems({QStringLiteral("one"), QStringLiteral("two")});
    // Filling an empty combo selects its first item. The selection is taken back before the signal
    // is connected, so the change to 1 below is the one that reaches the form.
    combo.setCurrentIndex(-1);
    combo.setProperty(TGenericDrillForm::extendedAnswerIndexProperty, position);
    // The signal carries just the new index. The position is on the combo as a property, so the
    // form has to get at the combo as the sender, which needs a real connection and not a direct
    // call.
    QObject::connect(&combo, &QComboBox::currentIndexChanged, run.form.get(),
                     &TGenericDrillForm::extendedComboIndexChanged);
    combo.setCurrentIndex(1);
    QCOMPARE(run.answer().choiceIndexes, indexes);
}

void tst_GenericDrillFormAnswer::midiNoteSubmits()
{
    FormRun run({ThreeChoices});
    TTaskResult result;
    QVERIFY2(run.start(result), qPrintable(result.fullMessage()));
    // Choosing an answer first makes it complete, so the note can submit it without a message.
    run.form->choiceButton(1)->click();
    QSignalSpy ended(run.form.get(), &TDrillForm::questionEnded);
    BoxLog boxes;
    run.form->noteOn(TNoteNameNS::nnC, 4);
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(0).toInt(), 0);
    // The note submits the answer but doesn't change the choice made before it.
    QCOMPARE(run.answer().choice, 1);
}

// --- Creative scores: bars and settings --------------------------------------------------

namespace {

// A creative question on a score of the bars (full bars after a pick-up of pickUp ticks),
// shown on the form, over an engine that the test sets up as question generation would.
struct CreativeRun
{
    // The engine, its question, its answer record and the score are put together by hand, without
    // a library. A pick-up adds one bar to the texts: 3 bars with a pick-up give 4 texts, of which
    // BarCountFull() counts 3.
    CreativeRun(int bars, int pickUp, int barsMin, int barsMax, bool settings = false)
    {
        engine = QSharedPointer<TGenericDrillInfo>::create(&drill);
        drill.genericInfo = engine;
        auto question = QSharedPointer<TContentQuestion>::create();
        question->questionNum = 1;
        question->questionType = Q::Creative;
        engine->state.question = question;
        engine->answerRecord = QSharedPointer<TDrill::UserAnswer>::create();
        auto update = QSharedPointer<TNotationScore>::create();
        QStringList texts;
        for (int b = 0; b < bars + (pickUp > 0 ? 1 : 0); ++b)
            texts.append(QStringLiteral("4=C 4=D 4=E 4=F"));
        scoreBarsFill(*update, texts);
        update->anacrusisLength = pickUp;
        update->MouseModeSet(Mode::EditingNotes, false);
        engine->updateNotation = update;
        auto creative = QSharedPointer<TNotationCreativeOptions>::create();
        creative->barsMin = barsMin;
        creative->barsMax = barsMax;
        // The settings flag decides whether the student may change the score settings. The tests
        // see it in the settings button and in the question asked before clearing.
        creative->barsChangesAllowed = settings ? TNotationCreativeOptions::AllowAnyValue
                                                : TNotationCreativeOptions::UseExtractValue;
        engine->state.entryOptions.creative = creative;
        engine->creativeEditModes.add(Mode::EditingNotes, QStringLiteral("Notes"));
        engine->creativeEditModes.add(Mode::EditingChords, QStringLiteral("Chords"));
        form = std::make_unique<TAnswerForm>(&drill);
        // Comes after the engine is filled, as the form shows what it finds there; a change to the
        // engine above would have to go before this call.
        form->showDrill();
        form->show();
        // Points to the entry score inside the form, which owns it, so it is valid as long as the
        // form is.
        score = form->findChild<TNotation *>(QStringLiteral("notationEnter"));
    }

    QWidget *child(const char *name) const { return form->findChild<QWidget *>(QLatin1String(name)); }

    // The order of these members matters. The drill takes the address of the topic, so the topic
    // is made first, and the form is destroyed before the engine and the drill it works on.
    TGenericTopic topic{1000003};
    TGenericDrill drill{&topic, nullptr};
    QSharedPointer<TGenericDrillInfo> engine;
    std::unique_ptr<TAnswerForm> form;
    TNotation *score = nullptr;
};

} // namespace

void tst_GenericDrillFormAnswer::barButtons_data()
{
    QTest::addColumn<int>("bars");
    QTest::addColumn<int>("pickUp");
    QTest::addColumn<int>("barsMin");
    QTest::addColumn<int>("barsMax");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("insert");
    QTest::addColumn<bool>("remove");

    const int notes = Mode::EditingNotes;
    // Two bars lie between the least and the most, so one can be added and one removed.
    QTest::newRow("room both ways") << 2 << 0 << 1 << 4 << notes << true << true;
    // The least is 0 here, yet the last bar can't be deleted, so a score is not left without bars.
    QTest::newRow("the only bar") << 1 << 0 << 0 << 4 << notes << true << false;
    // Two is both the count and the least, so a bar can be added but none removed.
    QTest::newRow("at the least bars") << 2 << 0 << 2 << 4 << notes << true << false;
    QTest::newRow("at the most bars") << 4 << 0 << 1 << 4 << notes << false << true;
    // The score has two bars with the pick-up, but it counts as one full bar, so deleting is off
    // as for the only bar.
    QTest::newRow("a pick-up is no bar") << 1 << 256 << 0 << 4 << notes << true << false;
    // The bar count is that of the first row; the mode alone turns inserting off, while the delete
    // button stays on.
    QTest::newRow("while deleting") << 2 << 0 << 1 << 4 << int(Mode::SelectToDelete) << false << true;
    QTest::newRow("while clearing") << 2 << 0 << 1 << 4 << int(Mode::SelectToClear) << false << false;
}

void tst_GenericDrillFormAnswer::barButtons()
{
    QFETCH(int, bars);
    QFETCH(int, pickUp);
    QFETCH(int, barsMin);
    QFETCH(int, barsMax);
    QFETCH(int, mode);
    QFETCH(bool, insert);
    QFETCH(bool, remove);

    CreativeRun run(bars, pickUp, barsMin, barsMax);
    // Makes sure of the starting count first, so that a pick-up counted as a full bar fails here
    // and not at the buttons.
    QCOMPARE(run.score->BarCountFull(), bars);
    run.score->MouseModeSet(mode, false);
    // Called by hand to bring the buttons up to date with the mode just set on the score.
    run.form->mouseModeChanged();
    QCOMPARE(run.child("btnInsertBar")->isEnabled(), insert);
    QCOMPARE(run.child("btnDeleteBar")->isEnabled(), remove);
    // In both selecting modes the next click on the score picks what is to go, so the settings and
    // the edit mode are locked until then.
    const bool selecting = mode == Mode::SelectToDelete || mode == Mode::SelectToClear;
    QCOMPARE(run.child("btnSettings")->isEnabled(), !selecting);
    QCOMPARE(run.child("editMode")->isEnabled(), !selecting);
}

void tst_GenericDrillFormAnswer::deletingBars()
{
    // Three full bars after a pick-up, with room for one more: a single insertion reaches the most
    // of 4 and turns the insert button off.
    CreativeRun run(3, 256, 1, 4);
    auto *insert = qobject_cast<QAbstractButton *>(run.child("btnInsertBar"));
    auto *remove = qobject_cast<QAbstractButton *>(run.child("btnDeleteBar"));
    insert->click();
    QCOMPARE(run.score->BarCountFull(), 4);
    QVERIFY(!insert->isEnabled());

    // The button just switches to delete mode. The bar goes with the next click on the score.
    remove->click();
    QCOMPARE(run.score->mouseMode, int(Mode::SelectToDelete));
    BoxLog boxes;
    // The pick-up bar stays, and so does delete mode.
    run.score->selection.firstPart = 0;
    // Bar 0 is the pick-up bar. The selection is set by hand and Clicked() emitted, in place of a
    // mouse click on that bar.
    run.score->selection.firstBar = 0;
    Q_EMIT run.score->Clicked();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Delete Bar: You cannot delete the pick-up, or compensating "
                                                       "bars.\nUse Settings to change the anacrusis.")});
    QCOMPARE(run.score->BarCountFull(), 4);
    QCOMPARE(run.score->mouseMode, int(Mode::SelectToDelete));

    // A full bar goes, and entry goes on in the mode chosen before.
    run.score->ModifiedSet(false);
    run.score->selection.firstPart = 0;
    // With the pick-up at 0, bar 2 is the second full bar.
    run.score->selection.firstBar = 2;
    Q_EMIT run.score->Clicked();
    QCOMPARE(run.score->BarCountFull(), 3);
    QVERIFY(run.score->modified);
    QCOMPARE(run.score->mouseMode, int(Mode::EditingNotes));
    // The selection is gone after the deletion, so it can't point to a bar that is no longer
    // there.
    QCOMPARE(run.score->selection.firstPart, -1);
    // Three of at most four bars are left, so a bar can be inserted again.
    QVERIFY(insert->isEnabled());
    // Still the one message about the pick-up: deleting a full bar asks nothing.
    QCOMPARE(boxes.texts().size(), 1);
}

void tst_GenericDrillFormAnswer::scoreSettingsChangeTheAnswer()
{
    // Two bars, at most 6, and the settings allowed, which is what makes the settings button show.
    CreativeRun run(2, 0, 1, 6, true);
    QVERIFY(run.child("btnSettings")->isVisibleTo(run.form.get()));
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        // Leaves any other box unanswered, so that just the settings dialog is operated here.
        if (asked.kind != QLatin1String("TNotationEditorSettings"))
            return std::nullopt;
        // The dialog has no Cancel: it applies what it shows when it is closed.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<TNotationEditorSettings *>(widget)) {
                // Changes the bars in the dialog's own control, so the new count takes the same
                // way into the score as a student's entry.
                widget->findChild<QSpinBox *>(QStringLiteral("NumBars"))->setValue(5);
                widget->close();
            }
        }
        return QDialog::Accepted;
    });
    // The handler runs within this click, so it can be taken away right after it and the score
    // already has its new bars.
    qobject_cast<QAbstractButton *>(run.child("btnSettings"))->click();
    TScriptedAnswers::clear();
    QCOMPARE(run.score->BarCountFull(), 5);
    QVERIFY(run.score->modified);
    QCOMPARE(run.score->mouseMode, int(Mode::EditingNotes));
    // The least and most bars still rule the bar buttons.
    QVERIFY(run.child("btnInsertBar")->isEnabled());
    // Takes the score over into the answer record, which has to receive the five bars and not the
    // two of the question.
    run.form->scrapeDrill();
    QCOMPARE(run.engine->answerRecord->notation->BarCountFull(), 5);
}

void tst_GenericDrillFormAnswer::clearingACreativeAnswerAsksFirst_data()
{
    QTest::addColumn<bool>("settings");
    QTest::addColumn<int>("reply");
    // The full bars left after the click on Clear Answer. The test starts with 2 and inserts one,
    // so 2 means cleared and 3 means kept.
    QTest::addColumn<int>("bars");
    QTest::addColumn<QStringList>("asked");

    const QStringList question{QStringLiteral("Clear Answer: This will reset the question back to the original and "
                                              "all score settings will be lost.\nAre you sure?")};
    QTest::newRow("confirmed") << true << int(QMessageBox::Yes) << 2 << question;
    QTest::newRow("editing goes on") << true << int(QMessageBox::No) << 3 << question;
    // Without settings there is nothing to confirm: the answer is cleared at once and the reply
    // goes unused.
    QTest::newRow("no settings, no question") << false << int(QMessageBox::No) << 2 << QStringList();
}

void tst_GenericDrillFormAnswer::clearingACreativeAnswerAsksFirst()
{
    QFETCH(bool, settings);
    QFETCH(int, reply);
    QFETCH(int, bars);
    QFETCH(QStringList, asked);

    CreativeRun run(2, 0, 1, 6, settings);
    // Makes the entry differ from the question; otherwise a cleared score and a kept one would
    // look the same.
    qobject_cast<QAbstractButton *>(run.child("btnInsertBar"))->click();
    QCOMPARE(run.score->BarCountFull(), 3);
    QStringList shown;
    // The handler writes into a local list by reference, so it has to be taken away before this
    // function returns.
    TScriptedAnswers::install([&shown, reply](const TScriptedAnswers::TAsked &question) -> std::optional<int> {
        shown.append(question.title + QLatin1String(": ") + question.text);
        return reply;
    });
    run.form->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))
        ->button(TDrillButtonBox::ClearAnswer)
        ->click();
    TScriptedAnswers::clear();
    QCOMPARE(shown, asked);
    QCOMPARE(run.score->BarCountFull(), bars);
}

// --- Rule checks ----------------------------------------------------------------------

namespace {

// The entry score holds the exercise with the counterpoint bars, in the entry mode the
// page set up.
void enterCounterpoint(TNotation &score, const QStringList &bars)
{
    // The score is emptied and written anew below, so the mode is saved first and put back
    // afterwards; the student would otherwise not be sure to be in the page's entry mode.
    const int mode = score.mouseMode;
    score.Reset();
    CounterpointFixture::ModelAnswer answer = CounterpointFixture::modelAnswers().constFirst();
    // Replaces the upper part alone; the cantus firmus stays that of the first model answer, as in
    // the stored question.
    answer.counterpoint = bars;
    CounterpointFixture::modelAnswerSet(score, answer);
    score.MouseModeSet(mode, false);
    score.Relayout();
}

} // namespace

// Follows the count of checks through a whole round: 3 at the start, 2 after the first check,
// still 2 after Resume Editing and 1 after the second check, which ends with the answer being
// taken.
void tst_GenericDrillFormAnswer::partWritingChecks()
{
    FormRun run({FourPart});
    TTaskResult result;
    QVERIFY2(run.start(result), qPrintable(result.fullMessage()));
    QVERIFY(run.engine()->partWritingRules);
    QCOMPARE(run.engine()->state.checkAnswerLimit, 3);
    auto *score = run.widget<TNotation>("notationEnter");
    auto *results = run.widget<QWidget>("parwriRuleResults");
    QPushButton *check = run.drillButton(TDrillButtonBox::CheckAnswer);
    const int editing = score->mouseMode;
    QVERIFY(editing != Mode::FourPartChecking);
    score->Reset();
    // Replaces the clean voices of the question with complete but faulty ones, so a check finds
    // failures to show and not missing notes.
    writeDrillAnswer(*score, kCompleteFaultyVoices, kCleanChords);
    score->MouseModeSet(editing, false);
    score->ModifiedSet(true);
    // Saved before the first check, as the measure for both ways back from the marks.
    const QByteArray entered = score->SaveData(false);
    // Any mode change shows the checks left.
    run.form->mouseModeChanged();
    QCOMPARE(check->text(), QStringLiteral("Check My Answer (3)"));
    QVERIFY(check->isEnabled());

    BoxLog boxes;
    check->click();
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(run.engine()->state.checkAnswerLimit, 2);
    // While the marks show, the same button leads back to editing, which is why its text changes
    // and it stays enabled.
    QCOMPARE(score->mouseMode, int(Mode::FourPartChecking));
    QCOMPARE(check->text(), QStringLiteral("Resume Editing"));
    QVERIFY(check->isEnabled());
    QVERIFY(!results->isHidden());
    // There has to be at least one mark here, or their absence after Resume Editing would prove
    // nothing.
    QVERIFY(score->FeedbackItemsCount() > 0);

    // Resume Editing: what was entered comes back, without the marks.
    check->click();
    QCOMPARE(score->mouseMode, editing);
    QCOMPARE(check->text(), QStringLiteral("Check My Answer (2)"));
    QVERIFY(results->isHidden());
    QCOMPARE(score->FeedbackItemsCount(), 0);
    QCOMPARE(score->SaveData(false), entered);
    // Going back to editing neither uses up a check nor gives one back.
    QCOMPARE(run.engine()->state.checkAnswerLimit, 2);

    // Taking the answer while the marks show takes what was entered, with the checks left.
    check->click();
    QCOMPARE(score->mouseMode, int(Mode::FourPartChecking));
    // Has to leave the checking mode before it takes the score, or the marks would end up in the
    // answer.
    run.form->scrapeDrill();
    QCOMPARE(score->mouseMode, editing);
    QCOMPARE(run.answer().checkAnswerRemaining, 1);
    QVERIFY(run.answer().notation);
    QCOMPARE(run.answer().notation->FeedbackItemsCount(), 0);
    QCOMPARE(run.answer().notation->SaveData(false), entered);
    // The change made before the checks is still flagged, so the trip through the marks doesn't
    // make the answer look untouched.
    QVERIFY(run.answer().notation->modified);
}

namespace {

// The rule of each row the four-part rule panel lists.
QStringList listedRuleCodes(FormRun &run)
{
    // Read from the model behind the panel, in its row order, so comparing the codes checks the
    // order as well. The engine has its rules only once the question has started.
    QStringList codes;
    for (const TPartWriting::RuleFeedbackItem &item : run.engine()->partWritingRules->feedbackModel()->items())
        codes.append(item.ruleCode);
    return codes;
}

// Starts the four-part question under every rule, writes the answer over its score as the
// student would and clicks Check My Answer, which shows the rule panel and no message.
void checkFourPartAnswer(FormRun &run, const std::function<void(TNotationScore &)> &write)
{
    // Replaces the smaller choice of rules that FormRun put in, and has to come before the
    // question starts with them.
    run.drill.partWritingRules = allRulesJson();
    TTaskResult result;
    // A failed check in here returns from this helper alone. The callers therefore ask
    // currentTestFailed() before they go on.
    QVERIFY2(run.start(result), qPrintable(result.fullMessage()));
    auto *score = run.widget<TNotation>("notationEnter");
    auto *results = run.widget<TPartWriting::RulesFeedbackWidget>("parwriRuleResults");
    QVERIFY(results);
    // Writing the answer rebuilds the score, so the entry mode is kept and set again afterwards.
    const int editing = score->mouseMode;
    score->Reset();
    write(*score);
    score->MouseModeSet(editing, false);
    score->ModifiedSet(true);

    BoxLog boxes;
    // The score is left showing its marks, so the callers can go straight on to the panel.
    run.drillButton(TDrillButtonBox::CheckAnswer)->click();
    QCOMPARE(boxes.texts(), QStringList());
    QVERIFY(!results->isHidden());
}

} // namespace

// Under every rule, Check My Answer on an answer whose only fault is a pair of parallel fifths
// lists that failure in the rule panel and marks it when selected; the answer is then wrong.
void tst_GenericDrillFormAnswer::partWritingChecksListVoiceLeading()
{
    FormRun run({FourPart});
    checkFourPartAnswer(run,
                        [](TNotationScore &score) { writeDrillAnswer(score, kParallelFifthsVoices, kCleanChords); });
    // The helper can only leave itself on a failure; without this test the lines below would run
    // on a panel that was not filled.
    if (QTest::currentTestFailed())
        return;
    auto *score = run.widget<TNotation>("notationEnter");
    auto *results = run.widget<TPartWriting::RulesFeedbackWidget>("parwriRuleResults");
    const QList<TPartWriting::RulesFeedbackWidgetItem *> rows =
        results->findChildren<TPartWriting::RulesFeedbackWidgetItem *>();
    // One fault makes one row, although it is drawn with two lines.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0)->errorTypeLabel()->text(), QStringLiteral("PARALLEL 5THS"));
    QCOMPARE(listedRuleCodes(run), QStringList{QStringLiteral("4P10.01")});

    // Selecting the row draws its two lines, and only those.
    results->item_clicked(rows.at(0));
    QCOMPARE(score->FeedbackItemsCount(), 2);
    for (const TNotationFeedbackItem &mark : score->FeedbackItemsGet())
        QCOMPARE(mark.failureIds, QList<qint32>{rows.at(0)->failureId});

    // Leaves the marks and takes the entered score as the answer, which checkAnswer() then judges.
    // The other order would judge an answer that is not there yet.
    run.form->scrapeDrill();
    run.drill.checkAnswer();
    QVERIFY(!run.drill.correct);
}

void tst_GenericDrillFormAnswer::partWritingChecksListTextbookFaults_data()
{
    QTest::addColumn<TextbookAnswer>("answer");
    // The expected rules, in the order of the panel's rows.
    QTest::addColumn<QStringList>("codes");

    // A single wrong note can break more than one rule, so one faulty answer may list several
    // codes.
    QTest::newRow("leading tone falls in the soprano") << leadingToneFallsInSoprano()
                                                       << QStringList{"4P16.01", "4P12.01"};
    QTest::newRow("seventh leaps") << seventhLeaps() << QStringList{"4P17.01"};
    QTest::newRow("parallel unisons") << parallelUnisons() << QStringList{"4P20.01", "4P15.01", "4P17.03"};
}

// Under every rule, Check My Answer on a faulty copy of a textbook answer lists each of its
// failures in the rule panel, and selecting the first draws that failure's marks only.
void tst_GenericDrillFormAnswer::partWritingChecksListTextbookFaults()
{
    QFETCH(TextbookAnswer, answer);
    QFETCH(QStringList, codes);

    FormRun run({FourPart});
    // The lambda holds the answer by reference, which is fine as the helper calls it before it
    // returns.
    checkFourPartAnswer(run, [&answer](TNotationScore &score) { writeTextbookAnswer(score, answer); });
    if (QTest::currentTestFailed())
        return;
    auto *score = run.widget<TNotation>("notationEnter");
    auto *results = run.widget<TPartWriting::RulesFeedbackWidget>("parwriRuleResults");
    // The whole list has to match, so an extra failure fails the test just as a missing one does.
    QCOMPARE(listedRuleCodes(run), codes);
    const QList<TPartWriting::RulesFeedbackWidgetItem *> rows =
        results->findChildren<TPartWriting::RulesFeedbackWidgetItem *>();
    QCOMPARE(rows.size(), codes.size());

    results->item_clicked(rows.at(0));
    // Without this the loop below would pass on an empty list of marks.
    QVERIFY(score->FeedbackItemsCount() > 0);
    for (const TNotationFeedbackItem &mark : score->FeedbackItemsGet())
        QCOMPARE(mark.failureIds, QList<qint32>{rows.at(0)->failureId});

    run.form->scrapeDrill();
    run.drill.checkAnswer();
    QVERIFY(!run.drill.correct);
}

void tst_GenericDrillFormAnswer::partWritingChecksListChromaticFaults_data()
{
    QTest::addColumn<ChromaticProgression>("progression");
    // The rule of each row, in the panel's order.
    QTest::addColumn<QStringList>("codes");

    for (const FaultyProgression &copy : kFaultyProgressions) {
        QStringList codes;
        // A row is text with fields split by "|", and the code is the first field: "4P17.01|x"
        // gives "4P17.01".
        for (const QString &row : copy.rows)
            codes.append(row.section(QLatin1Char('|'), 0, 0));
        QTest::newRow(copy.progression.name) << copy.progression << codes;
    }
}

// Under every rule, Check My Answer on a copy of a chromatic progression with one fault lists
// the failures it makes in the rule panel, and the answer is then wrong.
void tst_GenericDrillFormAnswer::partWritingChecksListChromaticFaults()
{
    QFETCH(ChromaticProgression, progression);
    QFETCH(QStringList, codes);

    FormRun run({FourPart});
    checkFourPartAnswer(run, [&progression](TNotationScore &score) {
        // The key's mode is passed along with voices and chords, as the progressions are not all
        // written the same way.
        writeCheckAnswer(score, progression.voices, progression.chords, progression.minor);
    });
    if (QTest::currentTestFailed())
        return;
    auto *results = run.widget<TPartWriting::RulesFeedbackWidget>("parwriRuleResults");
    // The widgets shown and the rows of the model are compared separately, so a row that is in the
    // model but not on the panel is noticed.
    QCOMPARE(results->findChildren<TPartWriting::RulesFeedbackWidgetItem *>().size(), codes.size());
    QCOMPARE(listedRuleCodes(run), codes);

    run.form->scrapeDrill();
    run.drill.checkAnswer();
    QVERIFY(!run.drill.correct);
}

void tst_GenericDrillFormAnswer::counterpointChecks_data()
{
    QTest::addColumn<int>("checksLeft");
    QTest::addColumn<QStringList>("counterpoint");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("buttonEnabled");

    const QStringList textbook = CounterpointFixture::modelAnswers().constFirst().counterpoint;
    QStringList gap = textbook;
    // Empties the third bar, as the list counts from 0, which leaves the counterpoint incomplete.
    gap[2] = QString();
    QTest::newRow("notes missing") << 3 << gap << QStringList{"One or more notes are missing."} << true;
    // A check that finds nothing wrong costs no check: the test expects all 3 to be left.
    QTest::newRow("nothing wrong") << 3 << textbook << QStringList{"No errors found."} << true;
    // The same textbook answer with no checks left gives no message at all, so the form has to
    // stop before it looks at the notes.
    QTest::newRow("no checks left") << 0 << textbook << QStringList() << false;
}

void tst_GenericDrillFormAnswer::counterpointChecks()
{
    QFETCH(int, checksLeft);
    QFETCH(QStringList, counterpoint);
    QFETCH(QStringList, boxes);
    QFETCH(bool, buttonEnabled);

    FormRun run({Counterpoint});
    TTaskResult result;
    QVERIFY2(run.start(result), qPrintable(result.fullMessage()));
    QVERIFY(run.engine()->counterpointRules);
    auto *score = run.widget<TNotation>("notationEnter");
    const int editing = score->mouseMode;
    enterCounterpoint(*score, counterpoint);
    // Counted after the answer is entered and before the check, so rows that the analysis adds and
    // leaves behind would show up.
    const int rowsBelow = score->RowCount(false);
    const int rowsAbove = score->RowCount(true);
    // Overrides the 3 from the options for this question; the mode change below then makes the
    // button follow it.
    run.engine()->state.checkAnswerLimit = checksLeft;
    run.form->mouseModeChanged();
    QPushButton *check = run.drillButton(TDrillButtonBox::CheckAnswer);
    QCOMPARE(check->isEnabled(), buttonEnabled);

    BoxLog log;
    // Emits the box's signal because click() does nothing on a disabled button. This way the row
    // with no checks left also reaches the form, which has to refuse by itself.
    Q_EMIT run.widget<TDrillButtonBox>("drillButtons")->clicked(check);
    QStringList shown;
    for (const TScriptedAnswers::TAsked &asked : log.asked_)
        shown.append(asked.text);
    QCOMPARE(shown, boxes);
    // Nothing was checked: no check is used up and the score is back to editing, without
    // what the analysis added.
    QCOMPARE(score->mouseMode, editing);
    QCOMPARE(run.engine()->state.checkAnswerLimit, checksLeft);
    QCOMPARE(score->FeedbackItemsCount(), 0);
    QCOMPARE(score->RowCount(false), rowsBelow);
    QCOMPARE(score->RowCount(true), rowsAbove);
    QVERIFY(run.widget<QWidget>("counterpointRuleResults")->isHidden());
}

void tst_GenericDrillFormAnswer::counterpointFailuresListed()
{
    FormRun run({Counterpoint});
    TTaskResult result;
    QVERIFY2(run.start(result), qPrintable(result.fullMessage()));
    auto *score = run.widget<TNotation>("notationEnter");
    // The model answer with the natural 7th before the final: one failure, CP10.01.
    QStringList faulty = CounterpointFixture::modelAnswers().constFirst().counterpoint;
    // Index 9 is the tenth bar. The marks count bars from 1, so they are expected at bar 10.
    faulty[9] = QStringLiteral("C6:1");
    enterCounterpoint(*score, faulty);
    run.form->mouseModeChanged();
    QPushButton *check = run.drillButton(TDrillButtonBox::CheckAnswer);
    QCOMPARE(check->text(), QStringLiteral("Check My Answer (3)"));

    BoxLog boxes;
    check->click();
    QCOMPARE(boxes.texts(), QStringList());
    // Counterpoint shows its marks in the same mode as four-part writing.
    QCOMPARE(score->mouseMode, int(Mode::FourPartChecking));
    QCOMPARE(run.engine()->state.checkAnswerLimit, 2);
    auto *panel = run.widget<TCounterpoint::RulesFeedbackWidget>("counterpointRuleResults");
    QVERIFY(!panel->isHidden());
    QVERIFY(panel->model());
    QCOMPARE(panel->model()->rowCount(), 1);
    const QList<TCounterpoint::RulesFeedbackWidgetItem *> rows =
        panel->findChildren<TCounterpoint::RulesFeedbackWidgetItem *>();
    QCOMPARE(rows.size(), 1);
    // Every failure is marked at first, at the natural 7th of bar 10.
    const int allMarks = score->FeedbackItemsCount();
    // Makes sure that the loop has marks to look at, as it would pass on none.
    QVERIFY(allMarks > 0);
    // as_const keeps the loop from detaching the score's list.
    for (const TNotationFeedbackItem &mark : std::as_const(score->feedbackItems)) {
        QCOMPARE(mark.startBar, 10);
        QCOMPARE(mark.annotation, QStringLiteral("CP10.01"));
    }
    // Selecting the row marks that failure; with no row selected every failure shows again.
    panel->item_clicked(rows.first());
    QCOMPARE(panel->selectedItems().size(), 1);
    // There is one failure, so selecting its row shows as many marks as showing all failures does.
    QCOMPARE(score->FeedbackItemsCount(), allMarks);
    // A second click on the same row takes the selection back.
    panel->item_clicked(rows.first());
    QVERIFY(panel->selectedItems().isEmpty());
    QCOMPARE(score->FeedbackItemsCount(), allMarks);

    // Resume Editing hides the panel and the marks.
    check->click();
    QVERIFY(panel->isHidden());
    QCOMPARE(score->FeedbackItemsCount(), 0);
}

// The form needs a QApplication for its widgets, which this macro sets up.
QTEST_MAIN(tst_GenericDrillFormAnswer)
#include "tst_generic_drill_form_answer.moc"
