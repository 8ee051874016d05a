// The extract selection frame on the fixture library of every media kind (its bytes in the
// local store of a copy of the packaged database): what it shows for a link of each kind
// and for none, the select dialog it opens and what follows a new choice (the options
// dialog for notation, the image settings for a picture), the play-as-piano switch and an
// extract that cannot be loaded. Modal dialogs are closed through close().

#include "../../../content/topics/support/library_fixture.h"

#include "application/session/app_session.h"
#include "content/music/time_sig_data.h"
#include "content/topics/class.h"
#include "content/topics/syllabus.h"
#include "content/library/question_choice.h"
#include "forms/admin/content_editors/content_image_editor.h"
#include "forms/admin/extract_select/content_extracted_widget.h"
#include "forms/admin/extract_select/extract_select_form.h"
#include "forms/admin/question_extract/question_extract_options.h"
#include "notation/model/notation_score.h"
#include "topics/drill/drill_question.h"
#include "widget/controls/line_edit.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <functional>
#include <memory>

namespace {

using U = TQuestionExtract;
using Q = TDrill::Question;

// The details label shows this text with its angle brackets, while selectionText() answers "Not
// selected" for the same state, so the two are compared separately.
const QString NotSelected = QStringLiteral("< Not Selected >");

// Calls action once on the first modal dialog of type T that runs, then closes it; seen
// tells whether one ran. The watch ends after ten seconds.
template <typename T>
void onModal(QObject *context, std::function<void(T *)> action, bool *seen)
{
    // A modal dialog blocks the call that opens it, so the watch is set up before that call, and
    // its timer then fires inside the dialog's own event loop.
    auto *timer = new QTimer(context);
    // Shared with the connection, so it goes with the timer however the watch ends.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, context, [timer, tries, action, seen] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            // The timer stops before the action runs, so no second tick can handle the same dialog
            // while the action or close() processes events. It is deleted later rather than at
            // once because its own signal is still being delivered.
            timer->stop();
            timer->deleteLater();
            *seen = true;
            // An empty action is allowed, for tests that only need to know that the dialog ran;
            // playing the "Modify Selections" button passes nullptr this way.
            if (action)
                action(dialog);
            // The select form's tests rely on close() alone to hand over the current row; no
            // button of the dialog is pressed.
            dialog->close();
        } else if (++*tries > 500) {
            // At 20 ms a tick the 501st miss comes after about ten seconds. The watch then gives
            // up with seen left as it was, so a test that waits for the dialog fails on its own
            // check.
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(20);
}

} // namespace

// Tests of the frame that share one fixture database, one media library and one session for the
// whole run, set up once in initTestCase(). Each test builds its own question and widget, so links
// never carry over between tests. The extracts behind the library are shared, however, and a test
// that alters one has to put it back.
class TstContentExtractedWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    // Qt Test pairs a function with its rows through the _data suffix, so the two names have to
    // change together.
    void nothingLinked_data();
    void nothingLinked();
    void linkShown_data();
    void linkShown();
    void blankNotationIsRefused();
    void unloadableNotation();
    void selectWritesAndAnnounces_data();
    void selectWritesAndAnnounces();
    void newNotationOpensOptionsDialog();
    void newImageOpensSettings();
    void requirementWordsStartTheSearch_data();
    void requirementWordsStartTheSearch();
    void playAsPiano();

private:
    // Finds a part of the frame by its object name and type. The result is null when either does
    // not match, and the tests use it without a check, so the names here follow those set in the
    // form.
    template <typename T>
    T *child(TContentExtractedWidget &widget, const char *name)
    {
        return widget.findChild<T *>(QLatin1String(name));
    }

    // Declared first and therefore destroyed last, after the library and the session that were
    // built on its database.
    TLibraryFixture mFixture;
    TLibraryFixture::MediaLibrary mLibrary;
    TAppSession mSession;
    // Incremented before each use, so the first question is 7001 and no two tests or data rows
    // share a question number.
    int mNextQuestion = 7000;
    // The file number of "Lost score", set in initTestCase() for the test of a notation that
    // cannot be loaded.
    int mUnstoredNotation = 0;
};

// A check that fails here makes Qt Test skip all the tests, so none of them runs on a half-built
// fixture.
void TstContentExtractedWidget::initTestCase()
{
    QString error;
    // The database has to be open before the time signatures are read from it and the library is
    // added to it.
    QVERIFY2(mFixture.open(error), qPrintable(error));
    // The time signatures' names, which the program reads at start-up.
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, mFixture.database()), qPrintable(result.fullMessage()));
    mLibrary = mFixture.addMediaLibrary();
    // The file is listed in the shared file data like the others, so it also turns up in the
    // select dialog: requirementWordsStartTheSearch() expects "Lost score" among the files when no
    // words narrow the search.
    mUnstoredNotation = mFixture.addFile(cmtNotation, TLibraryFixture::nativeNotation({{QStringLiteral("1=C")}}),
                                         QStringLiteral("lost.kdml"), false);
    TContentFileData::instance()->findFile(mUnstoredNotation)->setTitle(QStringLiteral("Lost score"));
    // The jazz chord-symbol names of the default syllabus, which scores are read with.
    auto syllabus = TSyllabusPtr::create();
    // The syllabus takes the default number because the scores are read with the chord symbols of
    // that one.
    syllabus->syllabusNum = TClass::DefaultSyllabusNum;
    syllabus->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
    mSession.syllabi()->append(syllabus);
    // Called after the syllabus has been appended, so that the chord map is built with its
    // symbols. The check that follows makes a missing map fail here and not later as a puzzling
    // score error.
    mSession.chordsUpdated();
    QVERIFY(!mSession.chordSymbolMap().isEmpty());
}

// Runs before each test function, and for data-driven tests before every row, so scripted answers
// are set up anew each time.
void TstContentExtractedWidget::init()
{
    TScriptedAnswers::startQueue();
}

void TstContentExtractedWidget::cleanup()
{
    // Qt Test calls cleanup() after a failed check too, so answers left over from a test that
    // returned early do not reach the next one.
    TScriptedAnswers::clear();
}

// The usage travels as an int, the type showQuestion() takes, and is cast back to the enumeration
// where a link is set.
void TstContentExtractedWidget::nothingLinked_data()
{
    QTest::addColumn<int>("usage");
    QTest::addColumn<int>("choice"); // 0 the question, 1 a choice, 2 a choice that is gone
    QTest::addColumn<bool>("deletedLink");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("selectShown");

    QTest::newRow("drill audio") << int(U::DrillAudio) << 0 << false << NotSelected << true;
    QTest::newRow("choice image") << int(U::ChoiceDrillImage) << 1 << false << NotSelected << true;
    // The link stays in the question's map but is flagged as deleted, which must look the same as
    // no link at all.
    QTest::newRow("notation shown, deleted link") << int(U::NotationShow) << 0 << true << NotSelected << true;
    QTest::newRow("drill MIDI") << int(U::DrillMidi) << 0 << false << NotSelected << true;
    QTest::newRow("drill video") << int(U::DrillVideo) << 0 << false << NotSelected << true;
    // Text has no media to choose, so the description is empty, not "< Not Selected >", and the
    // Select button is hidden.
    QTest::newRow("choice text") << int(U::ChoiceDrillText) << 1 << false << QString() << false;
    // The question itself links "Birdsong" for the same usage here, so a frame that fell back from
    // the missing choice to the question would show that title and fail.
    QTest::newRow("choice that is gone") << int(U::ChoiceDrillAudio) << 2 << false << NotSelected << true;
}

// Without a link (a deleted one counts as none, and so does the link of a choice that is
// gone, whatever the question itself links) the frame says so and offers only Select, no
// Select at all for a usage without media.
void TstContentExtractedWidget::nothingLinked()
{
    QFETCH(int, usage);
    QFETCH(int, choice);
    QFETCH(bool, deletedLink);
    QFETCH(QString, description);
    QFETCH(bool, selectShown);

    const TContentQuestionPtr question = mFixture.addQuestion(++mNextQuestion, Q::MultipleChoice);
    // Choice number 0 stands for the question itself; a real choice brings its own number.
    int choiceNum = 0;
    if (choice == 1)
        choiceNum = TLibraryFixture::addChoice(question, QStringLiteral("a choice"), true)->choiceNum;
    if (choice == 2) {
        question->setQuestionExtract(U::TExtractUsage(usage), mLibrary.file(QStringLiteral("Birdsong")).fileNum,
                                     QString());
        // No choice was added in this case, so 99 matches none of the question's choices.
        choiceNum = 99;
    }
    if (deletedLink) {
        question->setQuestionExtract(U::TExtractUsage(usage), mLibrary.file(QStringLiteral("Chorale")).fileNum, QString());
        // The link has to be set first, since questionExtract() is asked for the very link that is
        // then flagged.
        question->questionExtract(U::TExtractUsage(usage))->setDeleted();
    }
    TContentExtractedWidget widget;
    widget.showQuestion(&mSession, question, usage, choiceNum, nullptr);
    // A child widget reports isVisible() as false while its window is hidden, so without show()
    // the checks for visible buttons would fail and those for hidden ones would prove nothing.
    widget.show();
    QCOMPARE(child<QLabel>(widget, "extractDetails")->text(), description);
    auto *select = child<QPushButton>(widget, "btnSelect");
    QCOMPARE(select->isVisible(), selectShown);
    QCOMPARE(select->text(), QStringLiteral("&Select"));
    // Enabled and visible are independent states: in the "choice text" row the button is hidden
    // and still has to be enabled.
    QVERIFY(select->isEnabled());
    QVERIFY(!child<QWidget>(widget, "nonSelectButtonGroup")->isVisible());
    QVERIFY(!child<QWidget>(widget, "btnPreview")->isVisible());
    QVERIFY(!child<QWidget>(widget, "btnSelectParts")->isVisible());
    QVERIFY(!child<QWidget>(widget, "playControls")->isVisible());
    QCOMPARE(widget.selectionText(), QStringLiteral("Not selected"));
    QVERIFY(!widget.selectedExtract());
}

// Index 0 of a file's extracts is the whole file and the higher ones are ranges: "Chorale" gives
// "all, 4 bars" at 0 and "from bar 3 to end of bar 4" at 2. The shown column lists every one of
// the four checked controls that must be visible; the rest must be hidden.
void TstContentExtractedWidget::linkShown_data()
{
    QTest::addColumn<int>("usage");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("extractIndex");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("showSelection");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("shown");

    const QStringList select{QStringLiteral("btnSelect")};
    QTest::newRow("drill audio, played")
        << int(U::DrillAudio) << QStringLiteral("Minuet in G") << 1 << true << true
        << QStringLiteral("Minuet in G from beginning to 0:00.100") << (select + QStringList{"playControls"});
    // The usage decides about the play bar, not the kind of file: this is audio as well, yet only
    // Select is expected.
    QTest::newRow("starting audio, not played")
        << int(U::AudioStarting) << QStringLiteral("Birdsong") << 0 << true << true
        << QStringLiteral("Birdsong all 0:00.250") << select;
    QTest::newRow("drill image, previewed")
        << int(U::DrillImage) << QStringLiteral("Portrait") << 0 << true << true
        << QStringLiteral("Portrait width 40, height 30") << (select + QStringList{"btnPreview"});
    QTest::newRow("notation played, parts")
        << int(U::NotationPlay) << QStringLiteral("Chorale") << 2 << true << true
        << QStringLiteral("Chorale from bar 3 to end of bar 4")
        << (select + QStringList{"btnSelectParts", "playControls"});
    QTest::newRow("MusicXML notation shown")
        << int(U::NotationShow) << QStringLiteral("Sonata theme") << 1 << true << true
        << QStringLiteral("Sonata theme from bar 1 to end of bar 2") << (select + QStringList{"btnSelectParts"});
    QTest::newRow("drill MIDI, played")
        << int(U::DrillMidi) << QStringLiteral("Nocturne") << 2 << true << true
        << QStringLiteral("Nocturne from 0:05 to end") << (select + QStringList{"playControls"});
    QTest::newRow("drill video, previewed")
        << int(U::DrillVideo) << QStringLiteral("Masterclass") << 1 << true << true
        << QStringLiteral("Masterclass from beginning to 0:30") << (select + QStringList{"btnPreview"});
    // Select stays visible for a read-only question and is merely disabled.
    QTest::newRow("read-only question")
        << int(U::NotationShow) << QStringLiteral("Chorale") << 0 << false << true
        << QStringLiteral("Chorale all, 4 bars") << (select + QStringList{"btnSelectParts"});
    // Without showSelection the description is empty and Select is hidden, while Preview remains
    // because the picture is still linked.
    QTest::newRow("selection not shown")
        << int(U::DrillImage) << QStringLiteral("Score page") << 1 << true << false << QString()
        << QStringList{QStringLiteral("btnPreview")};
}

// A link shows its file and range, Change, and the buttons of its kind: parts for notation,
// Preview for pictures and videos, the play bar for the played usages. A read-only question
// offers its selections for viewing only and no change.
void TstContentExtractedWidget::linkShown()
{
    QFETCH(int, usage);
    QFETCH(QString, title);
    QFETCH(int, extractIndex);
    QFETCH(bool, editable);
    QFETCH(bool, showSelection);
    QFETCH(QString, description);
    QFETCH(QStringList, shown);

    const TContentQuestionPtr question = mFixture.addQuestion(++mNextQuestion, Q::UpdateNotation);
    // Set before showQuestion(), as is showSelection below, so that the frame is first filled with
    // these settings in place.
    question->editable = editable;
    const int extractNum = mLibrary.file(title).extracts.at(extractIndex);
    question->setQuestionExtract(U::TExtractUsage(usage), extractNum, QString());
    TContentExtractedWidget widget;
    widget.showSelection = showSelection;
    widget.showQuestion(&mSession, question, usage, 0, nullptr);
    widget.show();
    QCOMPARE(child<QLabel>(widget, "extractDetails")->text(), description);
    // Checks both directions: a control missing from the row's list must be hidden. For "drill
    // audio, played" that means btnSelectParts and btnPreview. The name is the failure message, as
    // the loop would not tell which control was wrong.
    for (const char *name : {"btnSelect", "btnSelectParts", "btnPreview", "playControls"})
        QVERIFY2(child<QWidget>(widget, name)->isVisible() == shown.contains(QLatin1String(name)), name);
    auto *select = child<QPushButton>(widget, "btnSelect");
    QCOMPARE(select->text(), QStringLiteral("&Change"));
    QCOMPARE(select->isEnabled(), editable);
    // The caption is compared in every row, also where the button is hidden, so it follows the
    // question's editable state whatever the usage.
    QCOMPARE(child<QPushButton>(widget, "btnSelectParts")->text(),
             editable ? QStringLiteral("&Modify Selections") : QStringLiteral("&View Selections"));
    QCOMPARE(widget.selectedExtract()->extractNum, extractNum);
    QCOMPARE(widget.selectionText(), TContentFileData::instance()->findExtract(extractNum)->name.text());
    // Only notation usages have a score to ask. The part counts, two for "Chorale" and one for
    // "Sonata theme", show that the linked file was really read.
    if (TQuestionExtract::mediaKind(usage) == cmtNotation)
        QCOMPARE(widget.notationScore()->PartCount(), title == QLatin1String("Chorale") ? 2 : 1);
}

// A blank notation is never chosen: the frame names the fault and Select only warns.
void TstContentExtractedWidget::blankNotationIsRefused()
{
    const TContentQuestionPtr question = mFixture.addQuestion(++mNextQuestion, Q::EnterNotation);
    TContentExtractedWidget widget;
    widget.showQuestion(&mSession, question, U::NotationBlank, 0, nullptr);
    // Only the end of the text is compared, because the fault is appended on a line of its own
    // after the description.
    QVERIFY(child<QLabel>(widget, "extractDetails")->text().endsWith(QLatin1String("\nUnexpected NotationBlank extract type.")));
    // The expected message is queued before the click that raises it: its kind, the button to
    // answer with, its title and its text. queueProblems() stays empty only if the warning came as
    // described.
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, QStringLiteral("Notation Settings"),
                               QStringLiteral("Unexpected NotationBlank extract type.")});
    QSignalSpy selected(&widget, &TContentExtractedWidget::extractSelected);
    // The slot is called directly because this widget is never shown, so there is no visible
    // button to click.
    widget.on_btnSelect_clicked();
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    QCOMPARE(selected.count(), 0);
    QVERIFY(question->extracts.isEmpty());
}

// A notation whose bytes cannot be had keeps the frame usable: the description carries the
// error and the play bar gets nothing to play.
void TstContentExtractedWidget::unloadableNotation()
{
    const TContentQuestionPtr question = mFixture.addQuestion(++mNextQuestion, Q::MultipleChoice);
    question->setQuestionExtract(U::NotationPlay, mUnstoredNotation, QString());
    TContentExtractedWidget widget;
    widget.showQuestion(&mSession, question, U::NotationPlay, 0, nullptr);
    const QString text = child<QLabel>(widget, "extractDetails")->text();
    QVERIFY2(text.startsWith(QLatin1String("There was an issue loading an extract;  the content may not appear or "
                                           "sound correctly.\n")),
             qPrintable(text));
    // The fixed sentence with its line break takes 87 characters, so a text of more than 100 has
    // at least 14 characters of the actual error after it.
    QVERIFY(text.size() > 100);
    // The link itself is intact although its file cannot be loaded, so the button offers a change,
    // and that is the way out of the faulty link.
    QCOMPARE(child<QPushButton>(widget, "btnSelect")->text(), QStringLiteral("&Change"));
    QVERIFY(child<QPushButton>(widget, "btnSelect")->isEnabled());
}

// Both indexes point into the extracts of the file named by title. Where they are equal the user
// picks what is already linked, and announced is 0; otherwise it is 1.
void TstContentExtractedWidget::selectWritesAndAnnounces_data()
{
    QTest::addColumn<int>("usage");
    QTest::addColumn<bool>("onChoice");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("linkedIndex"); // -1: no link before
    QTest::addColumn<int>("chosenIndex");
    QTest::addColumn<int>("announced");

    QTest::newRow("first audio of the question") << int(U::DrillAudio) << false << QStringLiteral("Birdsong") << -1 << 2 << 1;
    QTest::newRow("MIDI of a choice changed") << int(U::ChoiceDrillMidi) << true << QStringLiteral("Nocturne") << 0 << 1 << 1;
    QTest::newRow("video kept") << int(U::DrillVideo) << false << QStringLiteral("Masterclass") << 1 << 1 << 0;
    QTest::newRow("audio of a choice kept") << int(U::ChoiceResultAudio) << true << QStringLiteral("Minuet in G") << 2 << 2
                                            << 0;
}

// Select runs the select dialog on the frame's link; a new choice is shown and announced
// once, the same extract again changes and announces nothing.
void TstContentExtractedWidget::selectWritesAndAnnounces()
{
    QFETCH(int, usage);
    QFETCH(bool, onChoice);
    QFETCH(QString, title);
    QFETCH(int, linkedIndex);
    QFETCH(int, chosenIndex);
    QFETCH(int, announced);

    const TLibraryFixture::MediaFile file = mLibrary.file(title);
    const TContentQuestionPtr question = mFixture.addQuestion(++mNextQuestion, Q::MultipleChoice);
    TQuestionChoiceList workingChoices;
    int choiceNum = 0;
    // Points at the map the frame is expected to write to, the question's own or that of the
    // working copy, so the checks below are the same for both cases.
    TQuestionExtractMap *links = &question->extracts;
    if (onChoice) {
        // The editor's working copy of the choices, not the question's own.
        TLibraryFixture::addChoice(question, QStringLiteral("first"), true);
        // The second of two choices is used, so a frame that took the first choice instead of
        // going by the number would be found out.
        const TQuestionChoicePtr choice = TLibraryFixture::addChoice(question, QStringLiteral("second"), false);
        choiceNum = choice->choiceNum;
        const auto copy = TQuestionChoicePtr::create(*choice);
        // The copy starts without links and has a map of its own, so a link written to it does not
        // appear in the question's choice.
        copy->extracts = {};
        workingChoices.append(copy);
        // The pointer stays valid after this block because workingChoices holds the copy as well.
        links = &copy->extracts;
    }
    if (linkedIndex >= 0)
        setExtractLink(*links, question->questionNum, U::TExtractUsage(usage), file.extracts.at(linkedIndex), choiceNum,
                       QString());

    TContentExtractedWidget widget;
    widget.showQuestion(&mSession, question, usage, choiceNum, onChoice ? &workingChoices : nullptr);
    widget.show();
    QSignalSpy selected(&widget, &TContentExtractedWidget::extractSelected);
    const int chosen = file.extracts.at(chosenIndex);
    bool seen = false;
    QString caption;
    // The click below returns only after the dialog has closed, so caption and seen are already
    // filled in when they are checked.
    onModal<TExtractSelectForm>(this, [&](TExtractSelectForm *form) {
        auto *tree = form->findChild<TTreeWidget *>(QStringLiteral("fileTree"));
        tree->expandAll();
        caption = form->findChild<QLabel *>(QStringLiteral("windowCaption"))->text();
        // The whole file is found on its file row and a range on an extract row, so the index
        // decides which row type to look for: index 2 of "Birdsong" is an extract row.
        tree->setCurrentItem(tree->findItem(chosen, chosenIndex == 0 ? TExtractSelectForm::FileRow
                                                                     : TExtractSelectForm::ExtractRow));
    }, &seen);
    QTest::mouseClick(child<QPushButton>(widget, "btnSelect"), Qt::LeftButton);
    QVERIFY(seen);
    QVERIFY(!caption.isEmpty());
    // Gives late events time to arrive, so that a second announcement, or one where none is due,
    // is counted too.
    QTest::qWait(50);
    QCOMPARE(selected.count(), announced);
    QCOMPARE(links->value(U::TExtractUsage(usage))->extractNum, chosen);
    // The new link belongs to the working copy alone; the question's own second choice must still
    // have none.
    if (onChoice)
        QVERIFY(question->choices.constLast()->extracts.isEmpty());
    QCOMPARE(widget.selectedExtract()->extractNum, chosen);
    QCOMPARE(child<QPushButton>(widget, "btnSelect")->text(), QStringLiteral("&Change"));
    QVERIFY2(TScriptedAnswers::asked().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
}

// A newly chosen notation opens the extract options dialog by itself, on the new link;
// its end is announced after the selections are written.
void TstContentExtractedWidget::newNotationOpensOptionsDialog()
{
    // The options dialog does not open inside the Select call but later, from the event loop. The
    // test therefore goes in two steps, with one watch for each dialog.
    const TLibraryFixture::MediaFile chorale = mLibrary.file(QStringLiteral("Chorale"));
    const TContentQuestionPtr question = mFixture.addQuestion(++mNextQuestion, Q::MultipleChoice);
    TContentExtractedWidget widget;
    widget.showQuestion(&mSession, question, U::NotationShow, 0, nullptr);
    widget.show();
    QSignalSpy aboutToChange(&widget, &TContentExtractedWidget::aboutToChangeSelections);
    QSignalSpy selected(&widget, &TContentExtractedWidget::extractSelected);
    bool selectSeen = false;
    onModal<TExtractSelectForm>(this, [&](TExtractSelectForm *form) {
        auto *tree = form->findChild<TTreeWidget *>(QStringLiteral("fileTree"));
        tree->expandAll();
        tree->setCurrentItem(tree->findItem(chorale.extracts.at(1), TExtractSelectForm::ExtractRow));
    }, &selectSeen);
    widget.on_btnSelect_clicked();
    QVERIFY(selectSeen);
    // At this point the link is already written but not yet announced, since the announcement
    // waits for the options dialog to end.
    QCOMPARE(selected.count(), 0);
    QCOMPARE(question->questionExtract(U::NotationShow)->extractNum, chorale.extracts.at(1));

    bool optionsSeen = false;
    // Starts as true so that the check below can pass only if the dialog ran and nothing had been
    // announced while it was open.
    bool selectedBeforeOptions = true;
    onModal<TQuestionExtractOptions>(this, [&](TQuestionExtractOptions *) {
        selectedBeforeOptions = selected.count() > 0;
    }, &optionsSeen);
    // Keeps the event loop running, which is what lets the options dialog open at all; its limit
    // matches the ten seconds of the watch.
    QTRY_VERIFY_WITH_TIMEOUT(optionsSeen, 10000);
    QTRY_COMPARE(selected.count(), 1);
    QVERIFY(!selectedBeforeOptions);
    QCOMPARE(aboutToChange.count(), 1);
    QCOMPARE(child<QLabel>(widget, "extractDetails")->text(), QStringLiteral("Chorale from bar 1 to end of bar 2"));
    QVERIFY2(TScriptedAnswers::asked().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));

    // "Modify selections" opens the same dialog on demand.
    optionsSeen = false;
    // Here the dialog opens within the click, so its end needs no waiting. Both signals are
    // expected again, from one to two, although the dialog is closed without touching anything.
    onModal<TQuestionExtractOptions>(this, nullptr, &optionsSeen);
    QTest::mouseClick(child<QPushButton>(widget, "btnSelectParts"), Qt::LeftButton);
    QVERIFY(optionsSeen);
    QCOMPARE(aboutToChange.count(), 2);
    QCOMPARE(selected.count(), 2);
}

// A newly chosen picture opens its display settings for the link, then is announced.
void TstContentExtractedWidget::newImageOpensSettings()
{
    // Same two steps as for a new notation, with the image settings in place of the options
    // dialog. The picture is chosen as a whole file, so the number stored in the link is the file
    // number itself.
    const TLibraryFixture::MediaFile portrait = mLibrary.file(QStringLiteral("Portrait"));
    const TContentQuestionPtr question = mFixture.addQuestion(++mNextQuestion, Q::MultipleChoice);
    TContentExtractedWidget widget;
    widget.showQuestion(&mSession, question, U::DrillImage2, 0, nullptr);
    widget.show();
    QSignalSpy selected(&widget, &TContentExtractedWidget::extractSelected);
    bool selectSeen = false;
    onModal<TExtractSelectForm>(this, [&](TExtractSelectForm *form) {
        auto *tree = form->findChild<TTreeWidget *>(QStringLiteral("fileTree"));
        tree->expandAll();
        tree->setCurrentItem(tree->findItem(portrait.fileNum, TExtractSelectForm::FileRow));
    }, &selectSeen);
    widget.on_btnSelect_clicked();
    QVERIFY(selectSeen);
    bool settingsSeen = false;
    bool selectedBeforeSettings = true;
    // Noted while the settings are open, because afterwards the order of the dialog and the
    // announcement could no longer be told.
    onModal<TContentImageEditor>(this, [&](TContentImageEditor *) { selectedBeforeSettings = selected.count() > 0; },
                                 &settingsSeen);
    QTRY_VERIFY_WITH_TIMEOUT(settingsSeen, 10000);
    QTRY_COMPARE(selected.count(), 1);
    QVERIFY(!selectedBeforeSettings);
    QCOMPARE(question->questionExtract(U::DrillImage2)->extractNum, portrait.fileNum);
}

// The metre and length of the notation to update make up the words: number 8 on the whole
// "Chorale" gives "4/4, 4 bars", and 21 on its bars 3 to 4 gives "7/8, 2 bars". An empty words
// column means that the search starts blank.
void TstContentExtractedWidget::requirementWordsStartTheSearch_data()
{
    QTest::addColumn<int>("questionType");
    QTest::addColumn<int>("usage");
    QTest::addColumn<int>("extractIndex");
    QTest::addColumn<int>("timeSig");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("words");
    QTest::addColumn<bool>("items");

    QTest::newRow("update notation, correct answer")
        << int(Q::UpdateNotation) << int(U::NotationCorrect) << 0 << 8 << false << QStringLiteral("4/4, 4 bars") << true;
    // The notation to update is hidden from the library, and nothing else is in 7/8.
    QTest::newRow("update notation, metre nothing has")
        << int(Q::UpdateNotation) << int(U::NotationCorrect) << 2 << 21 << true << QStringLiteral("7/8, 2 bars") << false;
    // This row and the next each change one condition, the question type or the usage. With either
    // one different no words are set, so the dialog opens even though the metre matches nothing.
    QTest::newRow("other question type")
        << int(Q::EnterNotation) << int(U::NotationCorrect) << 2 << 21 << true << QString() << true;
    QTest::newRow("other usage")
        << int(Q::UpdateNotation) << int(U::NotationShow) << 2 << 21 << true << QString() << true;
}

// The correct notation of an update question is looked for by the metre and length of the
// notation to update: the select dialog starts with those words, and warns instead of
// opening when nothing meets them.
void TstContentExtractedWidget::requirementWordsStartTheSearch()
{
    QFETCH(int, questionType);
    QFETCH(int, usage);
    QFETCH(int, extractIndex);
    QFETCH(int, timeSig);
    QFETCH(bool, hidden);
    QFETCH(QString, words);
    QFETCH(bool, items);

    const TLibraryFixture::MediaFile chorale = mLibrary.file(QStringLiteral("Chorale"));
    const TContentExtractPtr update = TContentFileData::instance()->findExtract(chorale.extracts.at(extractIndex));
    // The extract belongs to the file data shared by all tests, so its metre is kept for putting
    // back.
    const int savedTimeSig = update->startTimeSig;
    update->startTimeSig = timeSig;
    update->hidden = hidden;
    // A guard restores the extract also when a failed check returns early; otherwise later rows
    // and tests would see a changed metre or a hidden extract.
    const auto restore = qScopeGuard([&] {
        update->startTimeSig = savedTimeSig;
        update->hidden = false;
    });
    // The question needs its NotationUpdate link before the frame is shown, as that link is the
    // source of the words.
    const TContentQuestionPtr question =
        mFixture.addQuestion(++mNextQuestion, questionType, {{U::NotationUpdate, update->extractNum}});
    TContentExtractedWidget widget;
    widget.showQuestion(&mSession, question, usage, 0, nullptr);
    QString searched;
    QStringList files;
    bool seen = false;
    onModal<TExtractSelectForm>(this, [&](TExtractSelectForm *form) {
        searched = form->findChild<TLineEdit *>(QStringLiteral("search"))->text();
        auto *tree = form->findChild<TTreeWidget *>(QStringLiteral("fileTree"));
        tree->expandAll();
        // The wildcard with the recursive flag visits the rows at every level; the type check then
        // keeps the file rows and drops the others.
        for (QTreeWidgetItem *item : tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive)) {
            if (item->type() == TExtractSelectForm::FileRow)
                files.append(item->text(0));
        }
    }, &seen);
    if (!items)
        TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, QStringLiteral("Select Extract"),
                                   QStringLiteral("There are no items of the required type to choose from.")});
    widget.on_btnSelect_clicked();
    // The dialog must have run exactly when items are expected. In the other case only the queued
    // warning may appear, which the next check confirms.
    QVERIFY2(seen == items, qPrintable(files.join(QLatin1Char(','))));
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    if (items) {
        QCOMPARE(searched, words);
        // A blank search has to list exactly these files in this order, whereas with words it is
        // enough that "Chorale" is among the results.
        if (words.isEmpty())
            QCOMPARE(files, (QStringList{QStringLiteral("Lost score"), QStringLiteral("Chorale"),
                                         QStringLiteral("Sonata theme")}));
        else
            QVERIFY2(files.contains(QStringLiteral("Chorale")), qPrintable(files.join(QLatin1Char(','))));
    }
}

// The play-as-piano switch is offered for the played notation only; it sets the question's
// flag (marking it modified) and the score's instruments; a read-only question keeps it.
void TstContentExtractedWidget::playAsPiano()
{
    const TLibraryFixture::MediaFile chorale = mLibrary.file(QStringLiteral("Chorale"));
    for (const bool editable : {true, false}) {
        const TContentQuestionPtr question =
            mFixture.addQuestion(++mNextQuestion, Q::MultipleChoice, {{U::NotationPlay, chorale.fileNum},
                                                                      {U::NotationShow, chorale.fileNum}});
        question->editable = editable;
        // Clears the flag after the set-up, so that a modified question at the end can only come
        // from what happens to the frame.
        question->setModified(false);
        TContentExtractedWidget widget;
        widget.setShowPlayPianoInstead(true);
        QVERIFY(widget.showPlayPianoInstead());
        widget.showQuestion(&mSession, question, U::NotationShow, 0, nullptr);
        widget.show();
        auto *box = child<QCheckBox>(widget, "playPianoInstead");
        // The box is disabled at first even for an editable question, because the frame starts on
        // the shown notation.
        QVERIFY(!box->isEnabled());
        // Switches the same frame to the played notation, as choosing that type in the editor
        // would, without showing the question again.
        widget.typeGroupClicked(U::NotationPlay);
        QCOMPARE(box->isEnabled(), editable);
        // A disabled box ignores the click, so for the read-only question the flag, the modified
        // state and the score's instruments must all remain false.
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(question->playPianoInstead, editable);
        QCOMPARE(question->modifiedFlag(), editable);
        QCOMPARE(widget.notationScore()->defaultInstruments, editable);
    }
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TstContentExtractedWidget)
#include "tst_content_extracted_widget.moc"
