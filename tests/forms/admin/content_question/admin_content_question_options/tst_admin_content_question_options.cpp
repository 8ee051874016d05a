// The question editor's options texts and extract links on the fixture questions: what the
// scrape writes into the question, entry and assessed options of each notation type
// (compared as parsed options) and what a save stores, the links it creates, a part token
// outside the score, the note-text placement, the entry notation carrying the played and
// assessed notation along, the starting values a played extract supplies and the assessed
// notation of tapping, and the phonetic palette, creative options and notation palette
// dialogs.

#include "content_question_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/files/content_extract.h"
#include "content/files/content_file_data.h"
#include "content/files/content_file_settings.h"
#include "content/users/user.h"
#include "forms/admin/content_question/admin_content_question.h"
#include "forms/admin/extract_select/content_extracted_widget.h"
#include "forms/admin/question_creative/notation_creative_options_form.h"
#include "forms/admin/question_palette/notation_update_options.h"
#include "forms/admin/question_palette/phonetic_palette_options.h"
#include "notation/controls/note_palette.h"
#include "widget/drill/phonetic_palette.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSpinBox>

#include <functional>
#include <memory>

using namespace ContentQuestionFixture;

namespace {

using U = TQuestionExtract;
using Options = TNotationContentOptions;
using VoiceUsage = Options::VoiceUsage;

// Changes controls of the shown form.
using FormAction = std::function<void(QWidget &)>;
// Changes the options read before the form opened into those expected after its close.
using OptionsChange = std::function<void(Options &)>;

// User number given to the administrator that init() signs in to the session.
constexpr int AdminUser = 1000060;
// Security level that init() sets for the length of a test; cleanup() puts back the level saved in
// initTestCase().
constexpr int AccessLevelsInForce = 2;
// Both parsing helpers pass this to fromString(), so expected and actual texts are read against
// the part count of the fixture's notation. A different count would change which part tokens are
// accepted.
constexpr int PartCount = ContentQuestionFixture::TContentQuestionFixture::notationPartCount();

// Finds a control by object name at any depth below the form. The other helpers dereference the
// result at once, so the name must exist and belong to a T; the warning names the control when it
// doesn't.
template <typename T>
T *control(QWidget &form, const char *name)
{
    // findChild() matches the class as well as the name, so a control that exists under this name
    // but is not a T also counts as not found.
    T *found = form.findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no control %s", name);
    return found;
}

// Goes through QAbstractButton, so one helper serves push, radio and check buttons. click() emits
// the signals of a user's click and does nothing on a disabled button.
void click(QWidget &form, const char *name)
{
    control<QAbstractButton>(form, name)->click();
}

void setSpin(QWidget &form, const char *name, int value)
{
    control<QSpinBox>(form, name)->setValue(value);
}

void setCombo(QWidget &form, const char *name, int value)
{
    // The number is the value attached to a combo box entry, not its position in the list, so rows
    // stay valid if entries are reordered.
    control<TComboBox>(form, name)->setCurrentValue(value);
}

// Brings a checkable button to the wanted state as a user would. A click is made just when the
// state differs, since a click on a button already in that state would turn it the wrong way.
void setChecked(QWidget &form, const char *name, bool checked)
{
    auto *box = control<QAbstractButton>(form, name);
    if (box->isChecked() != checked)
        box->click();
}

// The options of a text as a value that compares by content.
QString parsed(const QString &text)
{
    Options options;
    // fromString() hands back what it could not read. That text is returned behind a prefix, so
    // comparing it with a cleanly written options text fails and the failure message shows the
    // offending token.
    const QString unrecognised = options.fromString(text, PartCount);
    if (!unrecognised.isEmpty())
        return QStringLiteral("unrecognised: ") + unrecognised;
    return options.toString();
}

// Reads a text into options that a test can then alter. Unlike parsed() it drops the report of
// unreadable tokens, so it is meant for texts that are known to read.
Options optionsOf(const QString &text)
{
    Options options;
    options.fromString(text, PartCount);
    return options;
}

// Runs work on the modal dialog of the class once it is open, then closes it; opened tells
// whether it came.
template <typename Dialog>
void whenOpen(QObject *context, bool &opened, const std::function<void(Dialog *)> &work)
{
    // Call this before the statement that opens the dialog: that statement blocks until the dialog
    // is closed, so nothing placed after it could reach the open dialog.
    opened = false;
    // The zero timer fires once an event loop runs, which is the dialog's own loop. The work is
    // copied because the argument may be a temporary that is gone by then, while opened is a
    // reference and must outlive the blocking call.
    QTimer::singleShot(0, context, [&opened, work] {
        // When no modal window is active, or it is of another class, the cast gives null; opened
        // stays false and the caller's check on it fails.
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        opened = true;
        work(dialog);
        dialog->close();
        // A dialog can refuse close() in its close event. reject() then ends its loop, without
        // which the test would wait for ever in the opening call.
        if (dialog->isVisible())
            dialog->reject();
    });
}

// The first hidden-able button of the phonetic palette.
QString firstPhoneticButton()
{
    // A palette of its own supplies the name, so the tests need no fixed button name. An empty
    // result means that no checkable button was built, which the caller must rule out.
    TPhoneticPalette palette;
    palette.buildButtons(true);
    for (const QToolButton *button : palette.findChildren<QToolButton *>()) {
        // Buttons that cannot be checked are passed over, because a click on them could not switch
        // anything between hidden and shown.
        if (button->isCheckable())
            return button->objectName();
    }
    return QString();
}

// Sets both voices of a zero-based part, so whatever an earlier call gave that part is replaced as
// a whole.
void setPart(Options &options, int part, VoiceUsage voice1, VoiceUsage voice2)
{
    // The entry must be held by reference; assigning to a copy would leave the options unchanged.
    Options::PartEntry &entry = options.partEntry(part);
    entry.voice1 = voice1;
    entry.voice2 = voice2;
}

} // namespace

// Qt Test stores column values through the meta-type system, so both function types must be
// declared before addColumn() and QFETCH() can use them. The macro has to stand at global scope,
// outside the unnamed namespace that holds the aliases.
Q_DECLARE_METATYPE(FormAction)
Q_DECLARE_METATYPE(OptionsChange)

class TstAdminContentQuestionOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs initTestCase() once, and init() and cleanup() around each test, for a
    // data-driven test around each of its rows. Every row therefore starts from a reset fixture
    // and a new session.
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a slot ending in _data with the slot of the same name: the first fills the
    // table, the second runs once for each row. Renaming one without the other breaks the pair.
    void unchangedCloseKeepsTheShownOptions_data();
    void unchangedCloseKeepsTheShownOptions();
    void controlsWriteTheirOptions_data();
    void controlsWriteTheirOptions();
    void missingLinks_data();
    void missingLinks();
    void reusedFormKeepsTheIntervalOctaveChoice();
    void partTokenOutsideTheScoreIsRefused_data();
    void partTokenOutsideTheScoreIsRefused();
    void verticalPlacementMovesTheAnswerWidgets();
    void entryNotationCarriesTheSameAsExtracts();
    void clearedEntryNotationCarriesNothing();
    void playedExtractSuppliesStartingValues_data();
    void playedExtractSuppliesStartingValues();
    void tappingAssessedNotationFollowsThePrompt_data();
    void tappingAssessedNotationFollowsThePrompt();
    void tappingDuringPlaybackTakesThePlayedNotation();
    void phoneticButtonsHidden_data();
    void phoneticButtonsHidden();
    void creativeOptionsWaitForTheScrape();
    void notationPaletteWritesOnlyAnEditableQuestion_data();
    void notationPaletteWritesOnlyAnEditableQuestion();

private:
    // Shows a form on the question and hands its ownership to the test. Options texts and database
    // changes must be in place before the call.
    std::unique_ptr<TAdminContentQuestion> open(int questionNum);
    // Replaces a stored options text and reloads the content, so it belongs before open().
    void setLinkOptions(int questionNum, int usage, const QString &options);
    // Result of a query as one text: rows are joined by line breaks, and a single value comes back
    // as it is. No row gives an empty text, which differs from a stored 0.
    QString cell(const QString &sql) const { return mFixture.rows(sql).join(QLatin1Char('\n')); }
    // An empty text is the good result. Tests that expect a message first queue its answer; the
    // others expect none.
    static QString queueProblems() { return TScriptedAnswers::queueProblems(); }

    // Declared before the session, so if both are still alive at the end the session, which uses
    // this fixture's database, is destroyed first.
    TContentQuestionFixture mFixture;
    std::unique_ptr<TAppSession> mSession;
    // The level found after the application was initialised. The setting is program-wide, so a
    // test must not leave its own level behind.
    int mSecurityLevel = 0;
    // The played extracts' starting values, put back after each test.
    QList<std::pair<QSharedPointer<TContentExtract>, TContentExtract>> mExtractsChanged;
};

// Opens the fixture and prepares the program-wide settings once for all tests. A failed check here
// makes Qt Test skip the tests.
void TstAdminContentQuestionOptions::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    TProgramSettings::instance()->initApplication(2, QString());
    // Everything, the supplied syllabi too, is read from the fixture's database.
    TContentFileSettings::current().readBuiltInContentLocally = false;
    // Saved after initApplication(), so that cleanup() restores the level of the initialised
    // application and not an earlier one.
    mSecurityLevel = TProgramSettings::instance()->mSecurityLevel;
}

// Builds the state that each test starts from. The order matters: the database is reset first, and
// the session gets it before the syllabi and chords are loaded. A failed check leaves the function
// at once, so the later steps are not run.
void TstAdminContentQuestionOptions::init()
{
    QString error;
    // Undoes what an earlier test or row wrote, so rows can use the same question numbers again
    // without affecting each other.
    QVERIFY2(mFixture.reset(error), qPrintable(error));
    TProgramSettings::instance()->mSecurityLevel = AccessLevelsInForce;
    // Generating a question on close needs the syllabi, the extract views the chord names.
    mSession = std::make_unique<TAppSession>();
    // Must come before reloadSyllabi(), which reads from this database.
    mSession->setDatabase(mFixture.database());
    QVERIFY2(mSession->reloadSyllabi(true, true), qPrintable(mSession->taskResult().fullMessage()));
    // Fills the chord symbol map; the check below catches an empty map here, where the cause is
    // plain, and not later in a view that names chords.
    mSession->chordsUpdated();
    QVERIFY(!mSession->chordSymbolMap().isEmpty());
    TUser user;
    user.userNum = AdminUser;
    user.access = TUserAccessLevel::Admin;
    // The form is opened with this session, so the administrator has to be set before a test calls
    // open().
    mSession->setCurrentUser(user, false, false);
    // Each test begins with an empty list of scripted answers, so a message left over from another
    // test cannot answer or confuse this one.
    TScriptedAnswers::startQueue();
}

// Undoes the changes outside the database; the database itself is put right by the next init(). A
// test's form is a local variable and is already gone here, so the session can be destroyed.
void TstAdminContentQuestionOptions::cleanup()
{
    // The saved values are assigned into the shared extract object. Replacing the pointer would
    // not help, since other holders of the extract would keep the changed one.
    for (auto &[extract, original] : mExtractsChanged)
        *extract = original;
    mExtractsChanged.clear();
    TScriptedAnswers::clear();
    TProgramSettings::instance()->mSecurityLevel = mSecurityLevel;
    mSession.reset();
}

std::unique_ptr<TAdminContentQuestion> TstAdminContentQuestionOptions::open(int questionNum)
{
    // The form receives a plain pointer to the session and does not keep it alive. It has to be
    // destroyed before the session, which holds while tests keep it in a local variable.
    auto form = std::make_unique<TAdminContentQuestion>(ADMIN_CONTENT_QUESTION, 0, mSession.get(), nullptr,
                                                        questionNum);
    // Shown without blocking, so the test goes on and drives the controls itself.
    form->show();
    return form;
}

// Changes the link of the question itself (choice 0), not those of its answer choices. As an
// UPDATE it creates nothing, so the link must already exist. A failed check leaves this helper and
// marks the test as failed, but the calling test continues.
void TstAdminContentQuestionOptions::setLinkOptions(int questionNum, int usage, const QString &options)
{
    QString error;
    // The text is placed between single quotes and the markers are filled in one after another, so
    // the options must contain neither a single quote nor a marker such as %2.
    QVERIFY2(mFixture.run(QStringLiteral("UPDATE C_QUESTION_EXTRACT SET OPTIONS = '%1' WHERE QUESTION_NUM = %2 AND "
                                         "CHOICE_NUM = 0 AND EXTRACT_USAGE = %3")
                              .arg(options)
                              .arg(questionNum)
                              .arg(usage),
                          error),
             qPrintable(error));
    // The form shows the content held in memory, so the change has no effect on it until the
    // content is loaded again.
    QVERIFY2(mFixture.load(error), qPrintable(error));
}

// Every question type reads its three options texts into the controls and, closed without
// a change, stores the options it showed; the question options link exists afterwards,
// without an extract. (The recording questions do not generate outside a cloud session.)
void TstAdminContentQuestionOptions::unchangedCloseKeepsTheShownOptions_data()
{
    QTest::addColumn<int>("number");
    for (const TFixtureQuestion &q : questions()) {
        // Supplied questions are left out because the test requires an editable form.
        if (!q.supplied && q.questionType != 15)
            QTest::newRow(q.label().constData()) << q.number;
    }
}

void TstAdminContentQuestionOptions::unchangedCloseKeepsTheShownOptions()
{
    QFETCH(int, number);
    auto form = open(number);
    QCOMPARE(form->shownQuestionNum(), number);
    QVERIFY(form->isEditable());
    // The extract views give a link without options its usage's defaults as they show it.
    const QList<int> usages{U::NotationBlank, U::NotationUpdate, U::NotationCorrect};
    // Taken from the opened form and not from the database, because opening may already have
    // filled in defaults. These texts are what the save has to reproduce.
    QStringList shown;
    for (int usage : usages) {
        const TQuestionExtractPtr link = form->question()->questionExtract(U::TExtractUsage(usage));
        // A missing link counts as an empty text, which reads as the default options, so questions
        // without some of the links go through the same comparison.
        shown.append(parsed(link ? link->optionsText : QString()));
    }

    // Closing is what saves here; the texts compared below are read from the database again.
    QVERIFY(form->close());
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));

    // Both sides are parsed, so a stored text may be spelt differently as long as it holds the
    // same options.
    for (int i = 0; i < usages.size(); ++i)
        QCOMPARE(parsed(mFixture.linkOptions(number, usages.at(i))), shown.at(i));
    // COALESCE turns a link without an extract into 0. A missing link gives no row and so an empty
    // text, which fails the comparison: the one check covers both that the link exists and that it
    // has no extract.
    QCOMPARE(cell(QStringLiteral("SELECT COALESCE(EXTRACT_NUM, 0) FROM C_QUESTION_EXTRACT WHERE QUESTION_NUM = %1 "
                                 "AND CHOICE_NUM = 0 AND EXTRACT_USAGE = %2")
                      .arg(number)
                      .arg(int(U::NotationBlank))),
             QStringLiteral("0"));
}

void TstAdminContentQuestionOptions::controlsWriteTheirOptions_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<FormAction>("action");
    QTest::addColumn<int>("usage");
    // Each row states just its difference from the stored options. The test applies it to the full
    // set, so an option that changes without being named in the row makes the row fail.
    QTest::addColumn<OptionsChange>("change");

    const int notate = customNumber(2, 3);
    QTest::newRow("scoring rhythm only")
        << notate << FormAction([](QWidget &f) { click(f, "notationScoringRhythmOnly"); }) << int(U::NotationCorrect)
        << OptionsChange([](Options &o) {
               o.scoringMode = Options::ScoringRhythmOnly;
               // One click, two options: choosing rhythm only is also expected to switch off the
               // scoring of all pitches.
               o.scoreAllPitches = false;
           });
    QTest::newRow("all notes off")
        << notate << FormAction([](QWidget &f) { setChecked(f, "scoreAllPitches", false); }) << int(U::NotationCorrect)
        << OptionsChange([](Options &o) { o.scoreAllPitches = false; });
    QTest::newRow("octaves by intervals")
        << notate << FormAction([](QWidget &f) { setCombo(f, "octavesAssess", 2); }) << int(U::NotationCorrect)
        << OptionsChange([](Options &o) {
               // The interval choice replaces the same-structure choice, so one flag goes off as
               // the other comes on.
               o.octavesSameStructure = false;
               o.octavesUseIntervals = true;
           });
    QTest::newRow("octaves at random")
        << notate << FormAction([](QWidget &f) { setCombo(f, "octavesAssess", 0); }) << int(U::NotationCorrect)
        << OptionsChange([](Options &o) { o.octavesSameStructure = false; });
    QTest::newRow("different octaves not allowed")
        << notate << FormAction([](QWidget &f) { setChecked(f, "allowDifferentOctaves", false); })
        << int(U::NotationCorrect) << OptionsChange([](Options &o) { o.octavesSameStructure = false; });
    QTest::newRow("leger lines")
        << notate << FormAction([](QWidget &f) { setSpin(f, "legerLinesEnterMax", 5); }) << int(U::NotationUpdate)
        << OptionsChange([](Options &o) { o.legerLinesMax = 5; });
    QTest::newRow("display spacing")
        << notate << FormAction([](QWidget &f) { control<QDoubleSpinBox>(f, "displaySpacingBelow")->setValue(2.5); })
        << int(U::NotationBlank) << OptionsChange([](Options &o) { o.spacingDisplayBelow = 2.5; });
    QTest::newRow("no display, no display spacing")
        << notate << FormAction([](QWidget &f) { click(f, "showNone"); }) << int(U::NotationBlank)
        << OptionsChange([](Options &o) { o.spacingDisplayBelow = 0; });

    const int keySignature = customNumber(2, 12);
    // Three controls are changed in one go, which also shows that writing one of the options does
    // not undo another.
    QTest::newRow("key signature clef, palette and final bar line")
        << keySignature << FormAction([](QWidget &f) {
               setCombo(f, "KeySigClef", 2);
               setChecked(f, "KeySigPaletteVisible", false);
               setChecked(f, "KeySigDisplayFinalBarLine", false);
           })
        << int(U::NotationBlank) << OptionsChange([](Options &o) {
               // The combo box value 2 set above is expected to be stored as the alto clef.
               o.keySigClefType = TClefTypeNS::ctAlto;
               o.keySigPalette = false;
               o.finalBarLineShown = false;
           });

    QTest::newRow("bar lines")
        << customNumber(2, 11) << FormAction([](QWidget &f) {
               setSpin(f, "barLinesMax", 6);
               setChecked(f, "barLinesOverBeams", false);
           })
        << int(U::NotationUpdate) << OptionsChange([](Options &o) {
               o.barLinesMax = 6;
               o.barLinesOverBeams = false;
           });
    QTest::newRow("first species stored empty")
        << customNumber(2, 17) << FormAction([](QWidget &f) { click(f, "counterpointFirst"); }) << int(U::NotationUpdate)
        << OptionsChange([](Options &o) { o.counterpointSpecies.clear(); });
    QTest::newRow("note text answers optional, right")
        << customNumber(2, 8) << FormAction([](QWidget &f) {
               setCombo(f, "noteTextOptional", 1);
               setCombo(f, "noteTextHAlign", 2);
               setCombo(f, "noteTextComboDefault", 1);
           })
        << int(U::NotationUpdate) << OptionsChange([](Options &o) {
               // The combo boxes work with numbers while the options hold flags: value 1 becomes
               // true for the optional and the default choice, and value 2 becomes right
               // alignment.
               o.noteTextOptional = true;
               o.noteTextHAlign = TNotationAlignNS::AlignRight;
               o.noteTextComboFirst = true;
           });
    QTest::newRow("four-part writing from figured bass with Roman numerals")
        << customNumber(2, 14) << FormAction([](QWidget &f) {
               click(f, "fourPartFiguredBass");
               setChecked(f, "fourPartFBEnterRN", true);
           })
        << int(U::NotationUpdate) << OptionsChange([](Options &o) {
               o.fourPartSource = TFiguredChordsSelectionTypeNS::FromBass;
               o.fourPartEnterRoman = true;
           });
    QTest::newRow("chord symbols: all chords, direct modulations")
        << customNumber(2, 7) << FormAction([](QWidget &f) {
               setCombo(f, "comboFiguredChords", 0);
               setChecked(f, "chordSymbolFiguredDirectAllowed", true);
           })
        << int(U::NotationUpdate) << OptionsChange([](Options &o) {
               o.figuredSelectionType = TFiguredChordsSelectionTypeNS::TFiguredChordsSelectionType::TonalityAll;
               o.figuredDirectAllowed = true;
           });
    // Shared by the two rows below. The form has one hints field, and its text must reach both the
    // entry options and the question options; each row looks at one of the links.
    const FormAction hints = [](QWidget &f) {
        control<QPlainTextEdit>(f, "gradingHints")->setPlainText(QStringLiteral("Listen for the plagal close."));
    };
    const OptionsChange hintsChange = [](Options &o) { o.gradingHints = QStringLiteral("Listen for the plagal close."); };
    QTest::newRow("grading hints in the entry options")
        << customNumber(2, 13) << hints << int(U::NotationUpdate) << hintsChange;
    QTest::newRow("grading hints in the question options")
        << customNumber(2, 13) << hints << int(U::NotationBlank) << hintsChange;

    const int freeText = customNumber(2, 1);
    QTest::newRow("free text counts and answers")
        << freeText << FormAction([](QWidget &f) {
               setSpin(f, "textMaxWords", 25);
               setSpin(f, "textMaxChars", 300);
               setChecked(f, "textShowCounts", false);
               setChecked(f, "textSingleCaseInsensitive", false);
               setChecked(f, "textSingleStripInternal", true);
               // Tests the tidying of the answer list. The spaces before "tonic" and after "key
               // note" and the empty last line must go, while the space inside "key note" stays,
               // leaving two answers.
               control<QPlainTextEdit>(f, "textSingleAssessList")->setPlainText(QStringLiteral("  tonic\nkey note \n"));
           })
        << int(U::NotationBlank) << OptionsChange([](Options &o) {
               o.textMaxWords = 25;
               o.textMaxChars = 300;
               // Stored the other way round from the control: showing the counts switched off
               // means hiding them is true.
               o.textHideCounts = true;
               o.textSingleCaseInsensitive = false;
               o.textSingleStripInt = true;
               o.textSingleAssessList = QStringLiteral("tonic\nkey note");
           });
    QTest::newRow("free text multiple lines, phonetic")
        << freeText << FormAction([](QWidget &f) {
               // The entry kind is chosen first and phonetic second. Neither click touches the
               // word limit, yet the limit is expected to change with the entry kind.
               click(f, "textMultiLine");
               click(f, "textPhonetic");
           })
        << int(U::NotationBlank) << OptionsChange([](Options &o) {
               o.textSingleLine = false;
               o.textPhonetic = true;
               // The multiple-line entry's own default.
               o.textMaxWords = 200;
           });
}

void TstAdminContentQuestionOptions::controlsWriteTheirOptions()
{
    QFETCH(int, number);
    QFETCH(FormAction, action);
    QFETCH(int, usage);
    QFETCH(OptionsChange, change);

    // Read before the form opens, so nothing the form does can slip into the expected value.
    Options expected = optionsOf(mFixture.linkOptions(number, usage));
    change(expected);

    auto form = open(number);
    QCOMPARE(form->shownQuestionNum(), number);
    action(*form);
    // Copies the controls into the question in memory without storing it, so the result is looked
    // up in the form's question and not in the database.
    form->scrapeQuestionNoSave();
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));

    const TQuestionExtractPtr link = form->question()->questionExtract(U::TExtractUsage(usage));
    QVERIFY(link);
    // Compares the complete options and not just the changed field, which catches a control that
    // writes its value into a neighbouring option.
    QCOMPARE(parsed(link->optionsText), expected.toString());
    // The flag marks the link as changed; a right text alone would not show that the link was
    // marked.
    QVERIFY(link->modified());
}

// A scrape creates the entry and question options links that are missing, without an
// extract; a missing assessed notation link stays missing.
void TstAdminContentQuestionOptions::missingLinks_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("usage");
    QTest::addColumn<bool>("created");

    // The third column tells whether the scrape should make the link again after the test has
    // deleted it.
    QTest::newRow("entry options of a text question") << customNumber(2, 8) << int(U::NotationUpdate) << true;
    QTest::newRow("question options of a chord-symbol question") << customNumber(2, 7) << int(U::NotationBlank) << true;
    QTest::newRow("question options of a multiple-choice question") << customNumber(1, 0) << int(U::NotationBlank)
                                                                    << true;
    QTest::newRow("assessed notation of a notate question") << customNumber(2, 3) << int(U::NotationCorrect) << false;
}

void TstAdminContentQuestionOptions::missingLinks()
{
    QFETCH(int, number);
    QFETCH(int, usage);
    QFETCH(bool, created);

    QString error;
    // The deletion is not limited to choice 0, so links of this usage are removed from the answer
    // choices as well.
    QVERIFY2(mFixture.run(QStringLiteral("DELETE FROM C_QUESTION_EXTRACT WHERE QUESTION_NUM = %1 AND EXTRACT_USAGE = %2")
                              .arg(number)
                              .arg(usage),
                          error),
             qPrintable(error));
    QVERIFY2(mFixture.load(error), qPrintable(error));

    auto form = open(number);
    QCOMPARE(form->shownQuestionNum(), number);
    // Opening must not create the link by itself; otherwise the check after the scrape would say
    // nothing about the scrape.
    QVERIFY(!form->question()->questionExtract(U::TExtractUsage(usage)));
    form->scrapeQuestionNoSave();

    const TQuestionExtractPtr link = form->question()->questionExtract(U::TExtractUsage(usage));
    QCOMPARE(bool(link), created);
    if (created) {
        QCOMPARE(link->extractNum, 0);
        // Marks the link as new, as opposed to a changed link that already has a stored row.
        QVERIFY(link->insertedFlag());
        QCOMPARE(link->questionNum, number);
    }
}

// A form that showed a question scored on both rhythm and pitch, without the interval
// octave choice, still shows and keeps that choice of the next question it opens.
void TstAdminContentQuestionOptions::reusedFormKeepsTheIntervalOctaveChoice()
{
    const int both = customNumber(1, 3);
    // Left at the defaults, which are scoring on both rhythm and pitch and no interval octaves.
    Options bothOptions;
    // Both texts are stored before the form opens, since each call reloads the content.
    setLinkOptions(both, U::NotationCorrect, bothOptions.toString());
    const int intervals = customNumber(2, 3);
    Options intervalOptions;
    intervalOptions.scoringMode = Options::ScoringPitchOnly;
    intervalOptions.octavesUseIntervals = true;
    const QString text = intervalOptions.toString();
    setLinkOptions(intervals, U::NotationCorrect, text);

    auto form = open(both);
    QCOMPARE(form->shownQuestionNum(), both);
    auto *octaves = control<TComboBox>(*form, "octavesAssess");
    // Confirms the starting point: for the first question the combo box has no entry for
    // intervals. If it were there already, the later check would not show that the form adds it
    // again.
    QVERIFY(octaves->indexOfValue(int(Options::OctavesAssess::UseIntervals)) < 0);
    // Takes the same form on to the second question, which is the point of the test; a newly
    // opened form would start with a fresh combo box.
    form->checkUsage(intervals);
    QCOMPARE(form->shownQuestionNum(), intervals);
    QCOMPARE(octaves->currentValue(-1), int(Options::OctavesAssess::UseIntervals));

    form->scrapeQuestionNoSave();
    const TQuestionExtractPtr link = form->question()->questionExtract(U::NotationCorrect);
    QCOMPARE(parsed(link->optionsText), parsed(text));
    // The scrape writes back options equal to the stored ones, so the link must not count as
    // changed. A choice lost while loading would show up here too.
    QVERIFY(!link->modified());
}

// The entry options are read with the part count of the entry extract's score (two parts):
// a text naming a part beyond it leaves the defaults in the controls and is not rewritten.
void TstAdminContentQuestionOptions::partTokenOutsideTheScoreIsRefused_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<bool>("accepted");

    // Parts count from zero. With two parts, 0 and 1 exist, so 1 is accepted, and 2 and 5 are
    // refused.
    QTest::newRow("second part") << 1 << true;
    QTest::newRow("third part") << 2 << false;
    QTest::newRow("sixth part") << 5 << false;
}

void TstAdminContentQuestionOptions::partTokenOutsideTheScoreIsRefused()
{
    QFETCH(int, part);
    QFETCH(bool, accepted);

    const int number = customNumber(2, 3);
    Options stored;
    stored.legerLinesMax = 3;
    stored.partsUsage = Options::PartsUsage::Edit;
    // The first part is the same in all rows, so the outcome depends on the second token alone.
    setPart(stored, 0, VoiceUsage::Active, VoiceUsage::NotActive);
    setPart(stored, part, VoiceUsage::Editable, VoiceUsage::NotActive);
    const QString text = stored.toString();
    setLinkOptions(number, U::NotationUpdate, text);

    auto form = open(number);
    QCOMPARE(form->shownQuestionNum(), number);
    // For an accepted text the control shows the stored 3. For a refused one it shows -1, so
    // nothing of the text is taken over, not even the leger lines that would read by themselves.
    QCOMPARE(control<QSpinBox>(*form, "legerLinesEnterMax")->value(), accepted ? 3 : -1);
    // A real change by the user, made so that the refused rows show the stored text surviving even
    // when a control has a new value to write.
    setSpin(*form, "legerLinesEnterMax", 7);
    form->scrapeQuestionNoSave();

    const TQuestionExtractPtr link = form->question()->questionExtract(U::NotationUpdate);
    QVERIFY(link);
    if (accepted) {
        Options expected = stored;
        expected.legerLinesMax = 7;
        QCOMPARE(parsed(link->optionsText), expected.toString());
        QVERIFY(link->modified());
    } else {
        // Compared as raw text, unlike the accepted case: a text that could not be read has to
        // stay as it was, character for character.
        QCOMPARE(link->optionsText, text);
        QVERIFY(!link->modified());
    }
}

// Moving the note-text row while answer widgets are placed moves them with it.
void TstAdminContentQuestionOptions::verticalPlacementMovesTheAnswerWidgets()
{
    const int number = customNumber(2, 8);
    Options stored = optionsOf(mFixture.linkOptions(number, U::NotationUpdate));
    // The move is from below to above, so the fixture must start below. Otherwise choosing "above"
    // would change nothing and the test would prove nothing.
    QCOMPARE(stored.noteTextVAlign, int(TNotationTextPlacementNS::TextBelow));
    // Two widgets in different bars, so that moving just the first one would be noticed.
    for (int bar : {1, 2}) {
        TNotationBarWidgetEntry entry;
        entry.bar = bar;
        entry.above = false;
        // Derived from the question's own note-text type, so the widgets suit the answers this
        // question takes.
        entry.type = libraryTypeBarWidgetType(stored.noteTextType);
        entry.text = QStringLiteral("Tonic");
        stored.barWidgets.append(entry);
    }
    setLinkOptions(number, U::NotationUpdate, stored.toString());

    auto form = open(number);
    QCOMPARE(form->shownQuestionNum(), number);
    setCombo(*form, "noteTextVAlign", int(TNotationTextPlacementNS::TextAbove));
    QVERIFY(form->close());
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));

    const Options after = optionsOf(mFixture.linkOptions(number, U::NotationUpdate));
    QCOMPARE(after.noteTextVAlign, int(TNotationTextPlacementNS::TextAbove));
    // Checked before the loop, because a loop over an empty list would pass without testing
    // anything.
    QCOMPARE(after.barWidgets.size(), stored.barWidgets.size());
    for (const TNotationBarWidgetEntry &entry : after.barWidgets)
        QVERIFY(entry.above);
}

// While the played and assessed notation are the entry notation, choosing another entry
// extract moves them along; a played notation the teacher made different stays as chosen.
void TstAdminContentQuestionOptions::entryNotationCarriesTheSameAsExtracts()
{
    const int number = customNumber(1, 3);
    Options entry;
    entry.legerLinesMax = 3;
    entry.partsUsage = Options::PartsUsage::Edit;
    setPart(entry, 0, VoiceUsage::Editable, VoiceUsage::NotActive);
    setPart(entry, 1, VoiceUsage::Active, VoiceUsage::NotActive);
    entry.selectionAdd(0, 0, 1, 2);
    entry.figuredKeyStart = TFiguredChordsSelectionTypeNS::Edit;
    // What the played notation is when it is the entry notation: nothing editable.
    Options played = entry;
    // Of the two parts only the first was editable, so making it merely active leaves nothing to
    // edit; the second part is already active.
    setPart(played, 0, VoiceUsage::Active, VoiceUsage::NotActive);
    played.selections.clear();
    // And the assessed notation: every part as entered, scored as the question scores.
    Options assessed = entry;
    assessed.selections.clear();
    assessed.figuredKeyStart = TFiguredChordsSelectionTypeNS::Show;
    assessed.scoringMode = Options::ScoringPitchOnly;
    // The three texts have to agree with what the form derives from the entry notation. If played
    // or assessed differed, the form would take it for the teacher's own choice and not move it.
    setLinkOptions(number, U::NotationUpdate, entry.toString());
    setLinkOptions(number, U::NotationPlay, played.toString());
    setLinkOptions(number, U::NotationCorrect, assessed.toString());

    auto form = open(number);
    QCOMPARE(form->shownQuestionNum(), number);
    const TContentQuestionPtr question = form->question();
    auto *entryView = control<TContentExtractedWidget>(*form, "extractEnterNotation");
    auto *playView = control<TContentExtractedWidget>(*form, "extractDrillPlay");

    // The teacher chooses the phrase for the entry notation, with one more leger line.
    Options phraseEntry = entry;
    phraseEntry.legerLinesMax = 4;
    // The link is set first and the signal sent second, in place of the teacher's choice in the
    // extract view: the form reacts to the signal and then reads the link.
    question->setQuestionExtract(U::NotationUpdate, mFixture.phraseExtract(), phraseEntry.toString());
    Q_EMIT entryView->extractSelected();

    // The leger lines go from 3 to 4 in the derived texts too, while the voices, selections and
    // scoring keep the differences they had from the entry options.
    Options phrasePlayed = played;
    phrasePlayed.legerLinesMax = 4;
    Options phraseAssessed = assessed;
    phraseAssessed.legerLinesMax = 4;
    QCOMPARE(question->questionExtract(U::NotationPlay)->extractNum, mFixture.phraseExtract());
    QCOMPARE(parsed(question->questionExtract(U::NotationPlay)->optionsText), phrasePlayed.toString());
    QCOMPARE(question->questionExtract(U::NotationCorrect)->extractNum, mFixture.phraseExtract());
    QCOMPARE(parsed(question->questionExtract(U::NotationCorrect)->optionsText), phraseAssessed.toString());

    // The teacher makes the played notation play everything of the first extract.
    Options ownPlayed;
    // All four voices active is not what the form would derive from the entry options, so this
    // counts as a choice of its own.
    setPart(ownPlayed, 0, VoiceUsage::Active, VoiceUsage::Active);
    setPart(ownPlayed, 1, VoiceUsage::Active, VoiceUsage::Active);
    ownPlayed.partsUsage = Options::PartsUsage::Play;
    question->setQuestionExtract(U::NotationPlay, mFixture.notationExtract(), ownPlayed.toString());
    Q_EMIT playView->extractSelected();

    // Back to the first extract for the entry notation: the assessed notation follows, the
    // played notation keeps the teacher's options.
    question->setQuestionExtract(U::NotationUpdate, mFixture.notationExtract(), entry.toString());
    Q_EMIT entryView->extractSelected();
    // The played extract is now the same as the entry extract, so its number cannot show whether
    // it was left alone; the options compared next do.
    QCOMPARE(question->questionExtract(U::NotationPlay)->extractNum, mFixture.notationExtract());
    QCOMPARE(parsed(question->questionExtract(U::NotationPlay)->optionsText), ownPlayed.toString());
    QCOMPARE(question->questionExtract(U::NotationCorrect)->extractNum, mFixture.notationExtract());
    QCOMPARE(parsed(question->questionExtract(U::NotationCorrect)->optionsText), assessed.toString());

    // Once the teacher picks another assessed notation, it stays too.
    // (Its scoring is the scoring controls', which every scrape writes.)
    Options ownAssessed;
    ownAssessed.scoringMode = Options::ScoringPitchOnly;
    // The unusual 9 leger lines, together with the other extract, make this notation recognisable
    // as chosen by hand.
    ownAssessed.legerLinesMax = 9;
    question->setQuestionExtract(U::NotationCorrect, mFixture.phraseExtract(), ownAssessed.toString());
    Q_EMIT control<TContentExtractedWidget>(*form, "extractCorrectNotation")->extractSelected();
    question->setQuestionExtract(U::NotationUpdate, mFixture.phraseExtract(), phraseEntry.toString());
    Q_EMIT entryView->extractSelected();
    QCOMPARE(question->questionExtract(U::NotationCorrect)->extractNum, mFixture.phraseExtract());
    QCOMPARE(parsed(question->questionExtract(U::NotationCorrect)->optionsText), ownAssessed.toString());
    // Here the entry notation is the phrase while the played one is still the first extract, so
    // this time the number alone shows that the played notation did not follow.
    QCOMPARE(question->questionExtract(U::NotationPlay)->extractNum, mFixture.notationExtract());
}

// Clearing the entry notation disables its options and leaves the played and assessed
// notation as they were.
void TstAdminContentQuestionOptions::clearedEntryNotationCarriesNothing()
{
    const int number = customNumber(1, 3);
    auto form = open(number);
    QCOMPARE(form->shownQuestionNum(), number);
    const TContentQuestionPtr question = form->question();
    QVERIFY(control<QWidget>(*form, "notationOptionsGroup")->isEnabled());
    // Kept as raw texts, since these links must come through untouched and not merely with equal
    // options.
    const QString played = question->questionExtract(U::NotationPlay)->optionsText;
    const QString assessed = question->questionExtract(U::NotationCorrect)->optionsText;

    // Extract number 0 with empty options clears the link. It is marked as deleted but stays in
    // the question, so it can still be fetched and its flag checked.
    question->setQuestionExtract(U::NotationUpdate, 0, QString());
    QVERIFY(question->questionExtract(U::NotationUpdate)->deletedFlag());
    Q_EMIT control<TContentExtractedWidget>(*form, "extractEnterNotation")->extractSelected();

    QVERIFY(!control<QWidget>(*form, "notationOptionsGroup")->isEnabled());
    for (const auto &[usage, options] : {std::pair{U::NotationPlay, played}, std::pair{U::NotationCorrect, assessed}}) {
        const TQuestionExtractPtr link = question->questionExtract(usage);
        QCOMPARE(link->extractNum, mFixture.notationExtract());
        QVERIFY(!link->deletedFlag());
        QCOMPARE(link->optionsText, options);
    }
}

// A played audio, notation or MIDI extract gives a question without a starting notation
// its tonality, tonic and, when the count-in follows the played notation, its metre and
// tempo; the question is saved at once.
void TstAdminContentQuestionOptions::playedExtractSuppliesStartingValues_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("startingType");
    QTest::addColumn<int>("tonality");
    QTest::addColumn<int>("tonic");
    QTest::addColumn<bool>("tonalityCopied");
    QTest::addColumn<bool>("tonicCopied");
    // The three flags tell which values should arrive. A false flag means the question has to keep
    // its own value, not that it is emptied.
    QTest::addColumn<bool>("countInCopied");

    const int notate = customNumber(1, 3);
    const int freeText = customNumber(1, 1);
    QTest::newRow("notation, minor") << notate << 0 << 2 << 5 << true << true << true;
    QTest::newRow("notation, major") << notate << 0 << 1 << 7 << true << true << true;
    // Tonality 0 and, in the next row, tonic 35 stand for "none". Such a value is not copied,
    // while the other values of the same extract still are.
    QTest::newRow("notation, no tonality") << notate << 0 << 0 << 5 << false << true << true;
    QTest::newRow("notation, no tonic") << notate << 0 << 2 << 35 << true << false << true;
    // With a starting notation set, none of the extract's values may be copied.
    QTest::newRow("notation, starting notation set") << notate << 1 << 2 << 5 << false << false << false;
    QTest::newRow("audio, count-in of its own") << freeText << 0 << 2 << 5 << true << true << false;
}

void TstAdminContentQuestionOptions::playedExtractSuppliesStartingValues()
{
    QFETCH(int, number);
    QFETCH(int, startingType);
    QFETCH(int, tonality);
    QFETCH(int, tonic);
    QFETCH(bool, tonalityCopied);
    QFETCH(bool, tonicCopied);
    QFETCH(bool, countInCopied);

    // The extract stores a time signature as a code, so 3/4 is first looked up by its two numbers
    // and then converted.
    const int threeFour = TTimeSigData::codeForTimeSigNum(TTimeSigData::findTimeSigNum(3, 4));
    QString error;
    QVERIFY2(mFixture.update(number, QStringLiteral("STARTING_TYPE = %1").arg(startingType), error), qPrintable(error));
    QVERIFY2(mFixture.load(error), qPrintable(error));
    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(number);
    QVERIFY(question);
    // A copy by value, because the form changes the question object itself; a second pointer would
    // show the new values as the old ones.
    const TContentQuestion before = *question;
    // The question's own values have to differ from the extract's. If they were equal, a copied
    // value could not be told from a kept one.
    QVERIFY(threeFour != before.countinTimeSig);
    QVERIFY(before.startingTonality != 2 && before.startingTonic != 5 && before.startingTonic != 7
            && before.countinTempo != 132);

    // Looked up through the question's prompt type, so the same steps serve the notation and the
    // audio rows.
    const QSharedPointer<TContentExtract> extract = question->extract(U::TExtractUsage(question->promptPlayType));
    QVERIFY(extract);
    // The extract is shared content that outlives the test. Its values are noted before the first
    // change, so cleanup() can restore them even if a check fails halfway.
    mExtractsChanged.append({extract, *extract});
    extract->startTonality = tonality;
    extract->startTonicNote = tonic;
    extract->startTempo = 132;
    extract->startTimeSig = threeFour;

    auto form = open(number);
    QCOMPARE(form->shownQuestionNum(), number);
    // Sent without setting a link first: the extract stays the same, and the form is to read the
    // starting values changed above.
    Q_EMIT control<TContentExtractedWidget>(*form, "extractDrillPlay")->extractSelected();

    // The pointer was taken before the form opened. It shows the new values because the form edits
    // the question of the content data itself.
    QCOMPARE(question->startingTonality, tonalityCopied ? tonality : before.startingTonality);
    QCOMPARE(question->startingTonic, tonicCopied ? tonic : before.startingTonic);
    QCOMPARE(question->countinTempo, countInCopied ? 132 : before.countinTempo);
    QCOMPARE(question->countinTimeSig, countInCopied ? threeFour : before.countinTimeSig);
    // Stored at once, before any close.
    QCOMPARE(cell(QStringLiteral("SELECT STARTING_TONALITY, STARTING_TONIC, COUNTIN_TEMPO FROM C_CONTENT_QUESTION "
                                 "WHERE QUESTION_NUM = %1")
                      .arg(number)),
             QStringLiteral("%1|%2|%3")
                 .arg(question->startingTonality)
                 .arg(question->startingTonic)
                 .arg(question->countinTempo));
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
}

// The assessed notation of a tapping question after playback is the played notation with
// one part to tap: the first voice the assessed options edit, else the first part heard.
void TstAdminContentQuestionOptions::tappingAssessedNotationFollowsThePrompt_data()
{
    // An edited part of -1 means that the assessed options have no editable voice. Voice 0 stands
    // for voice1 and voice 1 for voice2, in the tapped columns too.
    QTest::addColumn<int>("editedPart");
    QTest::addColumn<int>("editedVoice");
    QTest::addColumn<int>("tappedPart");
    QTest::addColumn<int>("tappedVoice");

    QTest::newRow("nothing tapped before") << -1 << 0 << 0 << 0;
    QTest::newRow("second part tapped before") << 1 << 0 << 1 << 0;
    QTest::newRow("second voice of the second part tapped before") << 1 << 1 << 1 << 1;
}

void TstAdminContentQuestionOptions::tappingAssessedNotationFollowsThePrompt()
{
    QFETCH(int, editedPart);
    QFETCH(int, editedVoice);
    QFETCH(int, tappedPart);
    QFETCH(int, tappedVoice);

    const int number = customNumber(1, 9);
    // The teacher plays the phrase, with its second voice of the first part editable.
    Options played;
    played.partsUsage = Options::PartsUsage::Play;
    played.legerLinesMax = 2;
    // An editable voice in the played options must not decide what is tapped. It is there to show
    // that the form clears it and looks at the assessed options.
    setPart(played, 0, VoiceUsage::Active, VoiceUsage::Editable);
    setPart(played, 1, VoiceUsage::Active, VoiceUsage::Active);
    setLinkOptions(number, U::NotationPlay, played.toString());
    Options assessed;
    assessed.partsUsage = Options::PartsUsage::Edit;
    setPart(assessed, 0, VoiceUsage::Active, VoiceUsage::Active);
    setPart(assessed, 1, VoiceUsage::Active, VoiceUsage::Active);
    // Makes one voice editable on top of four active ones, so the earlier choice is unambiguous.
    if (editedPart >= 0) {
        Options::PartEntry &entry = assessed.partEntry(editedPart);
        (editedVoice == 1 ? entry.voice2 : entry.voice1) = VoiceUsage::Editable;
    }
    setLinkOptions(number, U::NotationCorrect, assessed.toString());

    auto form = open(number);
    QCOMPARE(form->shownQuestionNum(), number);
    const TContentQuestionPtr question = form->question();
    // Makes sure that the fixture question is of the tapping kind this test is about; the other
    // kind has its own test below.
    QCOMPARE(question->tapDrillType, 2);

    question->setQuestionExtract(U::NotationPlay, mFixture.phraseExtract(), played.toString());
    Q_EMIT control<TContentExtractedWidget>(*form, "extractDrillPlay")->extractSelected();

    // Starts from the played options, so their 2 leger lines must carry over. For the last row the
    // result is a first part with both voices active, and a second part with voice1 active and
    // voice2 editable.
    Options expected = played;
    expected.partsUsage = Options::PartsUsage::Edit;
    // Takes the editable mark off the played voice before the tapped voice gets it, so exactly one
    // voice can be tapped.
    setPart(expected, 0, VoiceUsage::Active, VoiceUsage::Active);
    Options::PartEntry &tapped = expected.partEntry(tappedPart);
    (tappedVoice == 1 ? tapped.voice2 : tapped.voice1) = VoiceUsage::Editable;

    const TQuestionExtractPtr link = question->questionExtract(U::NotationCorrect);
    QCOMPARE(link->extractNum, mFixture.phraseExtract());
    QCOMPARE(parsed(link->optionsText), expected.toString());
    QVERIFY(link->modified());
}

// Tapping along during playback without an assessed notation: the played extract becomes
// the displayed and the assessed notation.
void TstAdminContentQuestionOptions::tappingDuringPlaybackTakesThePlayedNotation()
{
    const int number = customNumber(2, 9);
    QString error;
    QVERIFY2(mFixture.update(number, QStringLiteral("TAP_DRILL_TYPE = 1, PROMPT_PLAY_TYPE = %1").arg(int(U::NotationPlay)),
                             error),
             qPrintable(error));
    QVERIFY2(mFixture.run(QStringLiteral("DELETE FROM C_QUESTION_EXTRACT WHERE QUESTION_NUM = %1 AND EXTRACT_USAGE = %2")
                              .arg(number)
                              .arg(int(U::NotationCorrect)),
                          error),
             qPrintable(error));
    // One reload after both changes; until then the content in memory still has the old tapping
    // type and the deleted link.
    QVERIFY2(mFixture.load(error), qPrintable(error));

    auto form = open(number);
    QCOMPARE(form->shownQuestionNum(), number);
    const TContentQuestionPtr question = form->question();
    // Opening must not supply an assessed notation, so the one found at the end comes from the
    // choice of the played extract.
    QVERIFY(!question->questionExtract(U::NotationCorrect));

    Options played;
    played.partsUsage = Options::PartsUsage::Play;
    setPart(played, 0, VoiceUsage::Active, VoiceUsage::NotActive);
    setPart(played, 1, VoiceUsage::Active, VoiceUsage::NotActive);
    question->setQuestionExtract(U::NotationPlay, mFixture.phraseExtract(), played.toString());
    Q_EMIT control<TContentExtractedWidget>(*form, "extractDrillPlay")->extractSelected();

    Options expected = played;
    expected.partsUsage = Options::PartsUsage::Edit;
    // With no earlier assessed notation to go by, the first voice of the first part becomes the
    // one to tap; the second part stays active.
    setPart(expected, 0, VoiceUsage::Editable, VoiceUsage::NotActive);
    // Both links must hold the same extract and the same options, although neither was set by the
    // test.
    for (const U::TExtractUsage usage : {U::NotationShow, U::NotationCorrect}) {
        const TQuestionExtractPtr link = question->questionExtract(usage);
        QVERIFY(link);
        QCOMPARE(link->extractNum, mFixture.phraseExtract());
        QCOMPARE(parsed(link->optionsText), expected.toString());
    }
}

// The hidden phonetic buttons go into the question options of an editable question whose
// text reads; a supplied question, or a text with a token the parser does not know, shows
// the palette read-only and keeps its text.
void TstAdminContentQuestionOptions::phoneticButtonsHidden_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("extraToken");
    QTest::addColumn<bool>("written");

    QTest::newRow("custom question") << customNumber(2, 1) << QString() << true;
    QTest::newRow("supplied question") << suppliedNumber(2, 1) << QString() << false;
    QTest::newRow("unread token") << customNumber(2, 1) << QStringLiteral("Unheard of;") << false;
}

void TstAdminContentQuestionOptions::phoneticButtonsHidden()
{
    QFETCH(int, number);
    QFETCH(QString, extraToken);
    QFETCH(bool, written);

    Options stored = optionsOf(mFixture.linkOptions(number, U::NotationBlank));
    stored.textPhonetic = true;
    // The extra token is added behind a text that reads, so it is the sole reason for the question
    // options to be refused.
    const QString text = stored.toString() + extraToken;
    setLinkOptions(number, U::NotationBlank, text);
    const QString button = firstPhoneticButton();
    QVERIFY(!button.isEmpty());

    auto form = open(number);
    QCOMPARE(form->shownQuestionNum(), number);
    bool opened = false;
    bool readOnlyShown = false;
    // The captures by reference are valid because the slot called below does not return before the
    // dialog is closed.
    whenOpen<TPhoneticPaletteOptions>(this, opened, [&](TPhoneticPaletteOptions *dialog) {
        // isHidden() tells whether the label itself was hidden, whatever the state of the windows
        // around it.
        readOnlyShown = !dialog->findChild<QLabel *>(QStringLiteral("labelReadOnly"))->isHidden();
        // The button is clicked in the read-only rows as well, so they show that a click there
        // does not reach the stored text.
        dialog->palette()->findChild<QToolButton *>(button)->click();
    });
    // The slot is called directly and blocks while the dialog is open; the work prepared above
    // runs inside this call.
    form->on_btnPhoneticOptions_clicked();
    QVERIFY(opened);
    QCOMPARE(readOnlyShown, !written);

    const TQuestionExtractPtr link = form->question()->questionExtract(U::NotationBlank);
    QVERIFY(link);
    if (written) {
        Options expected = stored;
        // One click hides one button, so the option is expected to hold just that button's name.
        expected.phoneticButtonsHidden = button;
        QCOMPARE(parsed(link->optionsText), expected.toString());
        QVERIFY(link->modified());
        QVERIFY(form->question()->modified());
    } else {
        // Compared as raw text, because the row with the unread token would not parse; the token
        // itself has to be kept.
        QCOMPARE(link->optionsText, text);
        QVERIFY(!link->modified());
    }
}

// The creative options dialog edits the form's pending creative options and the chord
// palette controls; the scrape then writes them into the entry options.
void TstAdminContentQuestionOptions::creativeOptionsWaitForTheScrape()
{
    const int number = customNumber(2, 13);
    const Options before = optionsOf(mFixture.linkOptions(number, U::NotationUpdate));
    // The click below is meant to switch this on, so it must be off in the fixture.
    QVERIFY(!before.figuredPivotAllowed);
    // The creative options can be absent from the stored text. The dialog then starts from the
    // defaults, so the value to be flipped is taken from there.
    const bool tempo = before.creative ? before.creative->tempoAllowed : TNotationCreativeOptions().tempoAllowed;

    auto form = open(number);
    QCOMPARE(form->shownQuestionNum(), number);
    bool opened = false;
    whenOpen<TNotationCreativeOptionsForm>(this, opened, [](TNotationCreativeOptionsForm *dialog) {
        dialog->findChild<QAbstractButton *>(QStringLiteral("allowTempo"))->click();
        dialog->findChild<QAbstractButton *>(QStringLiteral("chordSymbolFiguredPivotAllowed"))->click();
    });
    form->on_btnNotationUpdateOptions_clicked();
    QVERIFY(opened);
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    // The chord setting is passed on to the form's own check box as soon as the dialog closes,
    // from where the scrape picks it up.
    QVERIFY(control<QCheckBox>(*form, "chordSymbolFiguredPivotAllowed")->isChecked());
    // Not written until the scrape.
    QCOMPARE(parsed(form->question()->questionExtract(U::NotationUpdate)->optionsText), before.toString());

    form->scrapeQuestionNoSave();
    const Options after = optionsOf(form->question()->questionExtract(U::NotationUpdate)->optionsText);
    QVERIFY(after.figuredPivotAllowed);
    // Checked before the next line uses it, since the creative part is a pointer that may be null.
    QVERIFY(after.creative);
    QCOMPARE(after.creative->tempoAllowed, !tempo);
}

// The notation palette dialog writes the entry options of an editable question; of a
// question opened read-only because its usage could not be checked (it has results) the
// entry options stay as stored.
void TstAdminContentQuestionOptions::notationPaletteWritesOnlyAnEditableQuestion_data()
{
    QTest::addColumn<bool>("usageFails");
    QTest::newRow("editable") << false;
    QTest::newRow("usage unknown") << true;
}

void TstAdminContentQuestionOptions::notationPaletteWritesOnlyAnEditableQuestion()
{
    QFETCH(bool, usageFails);
    const int number = customNumber(2, 3);
    QString error;
    // Declared before the form, so this handle is destroyed after it.
    QSqlDatabase broken;
    if (usageFails) {
        QVERIFY2(mFixture.addCourseResult(number, error), qPrintable(error));
        broken = mFixture.openWithoutUsageTable(error);
        QVERIFY2(broken.isOpen(), qPrintable(error));
        // Exchanged after init() has loaded the syllabi from the full database and before the form
        // opens, so the usage check is what meets the absent table.
        mSession->setDatabase(broken);
        // The failed usage check brings up an error message. Its answer has to be queued before
        // the form opens, or nothing would be there to answer it.
        TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt, std::nullopt});
    }
    auto form = open(number);
    QCOMPARE(form->shownQuestionNum(), number);
    QCOMPARE(form->isEditable(), !usageFails);
    const TQuestionExtractPtr entry = form->question()->questionExtract(U::NotationUpdate);
    // A copy of the text: the entry pointer refers to the live link and would show any change the
    // dialog makes.
    const QString before = entry->optionsText;
    // The click flips the Sharp flag, so its earlier state is noted and no particular setting of
    // the fixture is assumed.
    const bool sharpBefore = optionsOf(before).palette.test(TNotePaletteFlags::Sharp);

    bool opened = false;
    whenOpen<TFormNotationUpdateOptions>(this, opened, [](TFormNotationUpdateOptions *dialog) {
        // Clicked in both rows. In the read-only one the dialog still opens, but the click must
        // not reach the entry options.
        dialog->findChild<TfrmNotePalette *>(QStringLiteral("notePalette"))->button(TNotePaletteFlags::Sharp)->click();
    });
    form->on_btnNotationUpdateOptions_clicked();
    QVERIFY(opened);
    // Covers the queued error as well as unexpected messages, after both the opening of the form
    // and the dialog.
    QVERIFY2(queueProblems().isEmpty(), qPrintable(queueProblems()));
    if (usageFails) {
        QCOMPARE(entry->optionsText, before);
        QVERIFY(!entry->modified());
    } else {
        QCOMPARE(optionsOf(entry->optionsText).palette.test(TNotePaletteFlags::Sharp), !sharpBefore);
        QVERIFY(entry->modified());
    }
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstAdminContentQuestionOptions)
#include "tst_admin_content_question_options.moc"
