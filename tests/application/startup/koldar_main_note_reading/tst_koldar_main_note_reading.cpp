// A student of the demo school practises note reading end to end: the window signs in to
// the local service in its own process, the topic is opened on the practice page and a
// supplied level picked in the chooser; notes are named by ticking one of six names (once
// a wrong one, whose offer of another try is declined) and clicked onto the empty staff,
// their accidental chosen on the palette first, each followed by its result page. The rows
// the run stored are read back through the service as the school's teacher. Another
// student practises advanced note reading in the alto and tenor clefs, and sets a custom
// level of click-in questions in the topic's editor and practises it.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/music/note_name.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/level_custom_form.h"
#include "forms/result_desktop_form.h"
#include "forms/results/retry_form.h"
#include "notation/bar/notation_bar.h"
#include "notation/controls/note_palette.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_staff_position.h"
#include "notation/palette/note_palette_flags.h"
#include "notation/part/notation_part.h"
#include "notation/system/notation_system.h"
#include "notation/widget/notation_widget.h"
#include "sound/midi/midi_play_list.h"
#include "topics/z_notrea/z_notrea_drill.h"
#include "topics/level_editor/select_clefs.h"
#include "topics/z_notrea/z_notrea_drill_form.h"
#include "topics/z_notrea/z_notrea_level_editor.h"
#include "widget/drill/drill_button_box.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

namespace {

constexpr int NoteReadingTopicNum = 123;
constexpr int AdvancedTopicNum = 125;
constexpr int SyllabusNum = 47;
// Treble and bass clefs, lines and spaces, two ledger places a side, sharps and flats.
constexpr int PractisedLevel = 123005;
const QList<int> NoteReadingLevels{123001, 123002, 123003, 123004, 123005};
// The alto and tenor clefs with two ledger places a side.
constexpr int AdvancedLevel = 125003;
const QList<int> AdvancedLevels{125001, 125002, 125003, 125004, 125005};
// Enough questions for both kinds to come up.
constexpr int MaxQuestions = 40;

const TWindowStep::TStepVariables Steps("KD_NOTE_READING");

using TSignIn::TAccount;

struct TResultSeen
{
    bool correct = false;
    QString title;
    QString topCaption;
    QString bottomCaption;
    bool bottomScoreShown = false;
};

// Plays the student: signs in, accepts what comes, declines each offer to try a wrong
// answer again and continues from each result page, keeping what the pages and offers
// said.
class TReadingStudent : public TSignIn::TUser
{
public:
    explicit TReadingStudent(TAccount account)
        : TUser(std::move(account))
    {
    }

    QStringList retryOffers;
    // Each offer's count of the asking window's answer choices it hid.
    QList<int> retryHiddenChoices;
    QList<TResultSeen> results;

private:
    bool answer(QWidget *window) override
    {
        if (auto *result = qobject_cast<TResultDesktopForm *>(window)) {
            TResultPageMobile *page = result->page();
            if (!page)
                return false;
            window->setProperty("answered", true);
            const auto text = [page](const char *name) {
                const auto *label = page->findChild<QLabel *>(QLatin1String(name));
                return label && label->isVisible() ? label->text() : QString();
            };
            const auto *bottom = page->findChild<QWidget *>(QStringLiteral("scoreTwoBottom"));
            results.append({page->property("correct").toBool(), text("correctText"), text("scoreTwoTopCaption"),
                            text("scoreTwoBottomCaption"), bottom && bottom->isVisible()});
            if (QAbstractButton *yes = page->yesButton())
                pressLater(yes);
            return true;
        }
        if (auto *retry = qobject_cast<TRetryForm *>(window)) {
            auto *buttons = retry->findChild<QDialogButtonBox *>(QStringLiteral("buttons"));
            if (!buttons)
                return false;
            window->setProperty("answered", true);
            QStringList texts;
            for (const char *name : {"correctText", "continueText"}) {
                if (const auto *label = retry->findChild<QLabel *>(QLatin1String(name)))
                    texts.append(label->text());
            }
            retryOffers.append(texts.join(QLatin1Char(' ')));
            int hidden = 0;
            if (QWidget *asking = retry->parentWidget() ? retry->parentWidget()->window() : nullptr) {
                for (const QRadioButton *choice : asking->findChildren<QRadioButton *>()) {
                    if (choice->isVisible()
                        && QRect(choice->mapToGlobal(QPoint(0, 0)), choice->size()).intersects(retry->frameGeometry()))
                        ++hidden;
                }
            }
            retryHiddenChoices.append(hidden);
            pressLater(buttons->button(QDialogButtonBox::No));
            return true;
        }
        return false;
    }
};

QList<TPitch> staffPitches(const TNotation &notation)
{
    TMidiPlayList notes;
    notation.Part(0)->PlayNotesGet(notes, 0);
    QList<TPitch> pitches;
    for (const TMidiPlayNote &note : std::as_const(notes)) {
        if (note.isNote())
            pitches << note.pitch();
    }
    return pitches;
}

} // namespace

class TstKoldarMainNoteReading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void notesNamedAndClickedAreStored();
    void advancedTopicAsksAltoAndTenor();
    void customLevelIsSetAndPractised();

private:
    void practise(TKoldarMain &window, TReadingStudent &student);
    void practiseAdvanced(TKoldarMain &window, TReadingStudent &student);
    void practiseCustomLevel(TKoldarMain &window, TReadingStudent &student);
    // Opens the topic from the practice page: its level chooser listing the levels, or
    // null with what went wrong.
    TfrmLevelSyllabusChoose *openChooser(TKoldarMain &window, int topicNum, const QList<int> &levels,
                                         QString *problem);
    // Opens the topic and starts the level: the drill, or null with what went wrong.
    TZNotReaDrill *startLevel(TKoldarMain &window, int topicNum, const QList<int> &levels, int levelNum,
                              QString *problem);
    // Answers the question shown as the student does and submits: the name ticked, or the
    // note clicked in at its own staff place with its accidental chosen first. The text
    // of the answer as the result page names it.
    QString answer(TZNotReaDrillForm &form, const TZNotReaDrill &drill, bool right);
    // The staff's form and whether it shows a question; the caller waits for it.
    TZNotReaDrillForm *shownForm(TKoldarMain &window) const;

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainNoteReading::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainNoteReading::init()
{
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainNoteReading::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainNoteReading::notesNamedAndClickedAreStored()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainNoteReading::practise);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("notesNamedAndClickedAreStored"), &output),
             "the practice in the window failed");
    const int answered = TPracticeRoad::answeredIn(mFolder);
    QVERIFY(answered >= 3);

    // One row of the level for the day: every answer but one was right.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("reading-teacher"),
                                       mDemo.accounts.value(QStringLiteral("Student")).loginName, SyllabusNum,
                                       NoteReadingTopicNum, PractisedLevel, answered, answered - 1);
}

void TstKoldarMainNoteReading::advancedTopicAsksAltoAndTenor()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainNoteReading::practiseAdvanced);
        return;
    }
    // The school's second student, so that the first one's rows stay the first run's.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("advancedTopicAsksAltoAndTenor"), &output,
                       QStringLiteral("student2")),
             "the advanced practice in the window failed");
}

void TstKoldarMainNoteReading::customLevelIsSetAndPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainNoteReading::practiseCustomLevel);
        return;
    }
    // The second student again: no rows of this student's are looked at.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("customLevelIsSetAndPractised"), &output,
                       QStringLiteral("student2")),
             "the custom level's practice in the window failed");
}

TfrmLevelSyllabusChoose *TstKoldarMainNoteReading::openChooser(TKoldarMain &window, int topicNum,
                                                                  const QList<int> &levels, QString *problem)
{
    TfrmLevelSyllabusChoose *chooser = TPracticeRoad::openTopic(window, SyllabusNum, topicNum, problem);
    if (!chooser)
        return nullptr;
    if (!chooser->drill()) {
        *problem = QStringLiteral("the level chooser did not come up");
        return nullptr;
    }
    QList<int> listed;
    for (const QSharedPointer<TLevel> &level : std::as_const(chooser->drill()->levels))
        listed.append(level->levelNum);
    if (listed != levels) {
        *problem = QStringLiteral("the chooser lists other levels");
        return nullptr;
    }
    return chooser;
}

TZNotReaDrill *TstKoldarMainNoteReading::startLevel(TKoldarMain &window, int topicNum, const QList<int> &levels,
                                                     int levelNum, QString *problem)
{
    TfrmLevelSyllabusChoose *chooser = openChooser(window, topicNum, levels, problem);
    if (!chooser)
        return nullptr;
    auto *list = chooser->findChild<QListWidget *>(QStringLiteral("levelListBox"));
    QListWidgetItem *item = list ? list->item(int(levels.indexOf(levelNum))) : nullptr;
    if (!item) {
        *problem = QStringLiteral("the chooser has no row of level %1").arg(levelNum);
        return nullptr;
    }
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
    // Beside the list of names the chooser describes the picked level, as the school stores it.
    auto *memo = chooser->findChild<QTextEdit *>(QStringLiteral("memoLevelInfo"));
    const QStringList stored = TSignIn::rowsOf(
        window.session().database(),
        QStringLiteral("SELECT LEVEL_DESC FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1").arg(levelNum));
    if (!memo || stored.size() != 1 || stored.constFirst().isEmpty() || memo->toPlainText() != stored.constFirst()
        || memo->toPlainText() == item->text()) {
        *problem = QStringLiteral("the chooser describes level %1 as \"%2\" (its name \"%3\", its description \"%4\")")
                       .arg(QString::number(levelNum), memo ? memo->toPlainText() : QString(), item->text(),
                            stored.join(QLatin1Char('|')));
        return nullptr;
    }
    QTest::mouseClick(chooser->findChild<QPushButton *>(QStringLiteral("btnStart")), Qt::LeftButton);
    auto *drill = qobject_cast<TZNotReaDrill *>(window.practiseRunner()->currentDrill());
    if (!drill || !drill->currentLevel() || drill->currentLevel()->levelNum != levelNum) {
        *problem = QStringLiteral("the practice did not start at level %1").arg(levelNum);
        return nullptr;
    }
    return drill;
}

TZNotReaDrillForm *TstKoldarMainNoteReading::shownForm(TKoldarMain &window) const
{
    auto *form = window.findChild<TZNotReaDrillForm *>();
    return form && form->isVisible() ? form : nullptr;
}

QString TstKoldarMainNoteReading::answer(TZNotReaDrillForm &form, const TZNotReaDrill &drill, bool right)
{
    QString answered;
    if (drill.questionType == TZNotReaDrill::NameNoteType) {
        const int slot = right ? drill.answerSlot : (drill.answerSlot + 1) % TZNotReaDrill::ChoiceCount;
        auto *button = form.findChild<QRadioButton *>(QStringLiteral("rbMulti%1").arg(slot + 1));
        if (!button || !button->isVisible())
            return QString();
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, button->height() / 2));
        if (!button->isChecked())
            return QString();
        answered = button->text();
    } else {
        auto *notation = form.findChild<TNotation *>(QStringLiteral("NotationPiece"));
        auto *palette = form.findChild<TfrmNotePalette *>(QStringLiteral("notePalette"));
        if (!notation || !notation->isVisible() || !palette || !palette->isVisible()
            || !staffPitches(*notation).isEmpty())
            return QString();
        const TPitch asked = drill.questionPitch;
        using Bit = TNotePaletteFlags::Bit;
        static const quint64 accidentalBits[] = {Bit::DoubleFlat, Bit::Flat, 0, Bit::Sharp, Bit::DoubleSharp};
        if (const quint64 bit = accidentalBits[noteNameAccidental(asked.noteName)]) {
            QToolButton *accidental = palette->button(bit);
            if (!accidental || !accidental->isVisible())
                return QString();
            QTest::mouseClick(accidental, Qt::LeftButton);
        }
        const TNotationBar *bar = notation->BarAt(0);
        const TNotationMeasure *measure = bar->Measure(0);
        const QPoint units(bar->System()->x + bar->x + measure->NoteAreaCentre(),
                           bar->System()->y + bar->y + measure->y
                               + staffPosition(noteNameNatural(asked.noteName), asked.octave, false,
                                               TClefType(drill.clef), 0));
        const QPoint pixels(notation->UnitsToPixels(units.x()), notation->UnitsToPixels(units.y()));
        QWidget *inner = notation->InnerWidget();
        QTest::mouseMove(inner, pixels + QPoint(1, 1));
        QTest::mouseMove(inner, pixels);
        QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, pixels);
        if (staffPitches(*notation) != QList<TPitch>{asked})
            return QString();
        answered = noteNameWords(asked.noteName, false);
    }
    if (!form.isAnswerComplete().isEmpty())
        return QString();
    QPushButton *submit = form.findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit);
    if (!submit || !submit->isVisible())
        return QString();
    QTest::mouseClick(submit, Qt::LeftButton);
    return answered;
}

void TstKoldarMainNoteReading::practise(TKoldarMain &window, TReadingStudent &student)
{
    QString problem;
    TZNotReaDrill *drill = startLevel(window, NoteReadingTopicNum, NoteReadingLevels, PractisedLevel, &problem);
    QVERIFY2(drill, qPrintable(problem));

    QSet<int> kinds;
    QSet<int> clefs;
    bool wrongGiven = false;
    int answered = 0;
    TZNotReaDrillForm *form = nullptr;
    while (kinds.size() < 2 || !wrongGiven) {
        QVERIFY2(answered < MaxQuestions, "both kinds of question did not come up");
        QTRY_VERIFY_WITH_TIMEOUT((form = shownForm(window)), 30000);
        const int kind = drill->questionType;
        clefs.insert(drill->clef);
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("instructions"))->text(), drill->instructions);
        // The first naming question is answered wrongly.
        const bool right = kind != TZNotReaDrill::NameNoteType || wrongGiven;
        const QString answerText = drill->answerText;
        const QString given = answer(*form, *drill, right);
        QVERIFY2(!given.isEmpty(), qPrintable(QStringLiteral("question %1 could not be answered").arg(answered + 1)));

        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QCOMPARE(student.retryOffers,
                 wrongGiven || !right ? QStringList{QStringLiteral("Not quite... Do you wish to try again?")}
                                      : QStringList());
        // The offer leaves the choices the wrong answer was picked from in sight.
        QCOMPARE(student.retryHiddenChoices, wrongGiven || !right ? QList<int>{0} : QList<int>());
        const TResultSeen &seen = student.results.constLast();
        QCOMPARE(seen.correct, right);
        QCOMPARE(seen.topCaption, QStringLiteral("Correct answer - ") + answerText);
        QCOMPARE(seen.bottomCaption, right ? QString() : QStringLiteral("Your answer - ") + given);
        QCOMPARE(seen.bottomScoreShown, !right);
        QCOMPARE(seen.title, right ? QStringLiteral("Excellent") : QStringLiteral("Keep practising"));
        if (kind == TZNotReaDrill::EnterNoteType)
            QVERIFY2(answerText.endsWith(QStringLiteral(" on a line or space")), qPrintable(answerText));
        if (right)
            kinds.insert(kind);
        else
            wrongGiven = true;
        ++answered;
        QTRY_VERIFY_WITH_TIMEOUT(shownForm(window) && drill->counters.att == answered, 30000);
    }
    QVERIFY((clefs - QSet<int>{TClefTypeNS::ctTreble, TClefTypeNS::ctBass}).isEmpty());

    TPracticeRoad::closeDrillForm(window, *shownForm(window), student);
    if (QTest::currentTestFailed())
        return;
    TPracticeRoad::keepAnswered(Steps, answered);
}

// The advanced topic's level asks in the alto and tenor clefs; each question is answered
// right until both clefs came up.
void TstKoldarMainNoteReading::practiseAdvanced(TKoldarMain &window, TReadingStudent &student)
{
    QString problem;
    TZNotReaDrill *drill = startLevel(window, AdvancedTopicNum, AdvancedLevels, AdvancedLevel, &problem);
    QVERIFY2(drill, qPrintable(problem));
    QSet<int> clefs;
    int answered = 0;
    while (clefs.size() < 2) {
        QVERIFY2(answered < MaxQuestions, "both clefs did not come up");
        TZNotReaDrillForm *form = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((form = shownForm(window)), 30000);
        QVERIFY2(drill->clef == TClefTypeNS::ctAlto || drill->clef == TClefTypeNS::ctTenor,
                 qPrintable(QString::number(drill->clef)));
        clefs.insert(drill->clef);
        QCOMPARE(form->findChild<TNotation *>(QStringLiteral("NotationPiece"))->Part(0)->clefType, drill->clef);
        QVERIFY(!answer(*form, *drill, true).isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QVERIFY(student.results.constLast().correct);
        ++answered;
        QTRY_VERIFY_WITH_TIMEOUT(shownForm(window) && drill->counters.att == answered, 30000);
    }
    shownForm(window)->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

// From the chooser's Custom Level the topic's editor comes up with the advanced topic's
// four clefs; the student asks for click-in questions only, in the alto and tenor clefs,
// and practises them.
void TstKoldarMainNoteReading::practiseCustomLevel(TKoldarMain &window, TReadingStudent &student)
{
    QString problem;
    TfrmLevelSyllabusChoose *chooser = openChooser(window, AdvancedTopicNum, AdvancedLevels, &problem);
    QVERIFY2(chooser, qPrintable(problem));
    auto *custom = chooser->findChild<QToolButton *>(QStringLiteral("btnCustomLevel"));
    QVERIFY(custom && custom->isVisible());
    QTest::mouseClick(custom, Qt::LeftButton);
    TLevelCustomForm *form = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((form = chooser->customForm()) && form->isVisible(), 30000);
    auto *editor = qobject_cast<TZNotReaLevelEditor *>(form->editor());
    QVERIFY(editor && editor->isVisible());
    auto *clefs = editor->findChild<TSelectClefs *>(QStringLiteral("clefs"));
    QVERIFY(clefs);
    for (const int clef : {TClefTypeNS::ctTreble, TClefTypeNS::ctAlto, TClefTypeNS::ctTenor, TClefTypeNS::ctBass})
        QVERIFY(clefs->isClefChecked(clef));
    for (const char *name : {"question2", "question1", "clef_treble", "clef_bass"}) {
        auto *box = editor->findChild<QCheckBox *>(QLatin1String(name));
        QVERIFY2(box && box->isVisible() && box->isEnabled(), name);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
    }
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("btnStart")), Qt::LeftButton);

    TPractiseRunner *runner = window.practiseRunner();
    QVERIFY(runner);
    auto *drill = qobject_cast<TZNotReaDrill *>(runner->currentDrill());
    QVERIFY(drill);
    QSet<int> clefsAsked;
    for (int answered = 0; answered < 4; ++answered) {
        TZNotReaDrillForm *shown = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((shown = shownForm(window)) && drill->counters.att == answered, 30000);
        QCOMPARE(drill->questionType, int(TZNotReaDrill::EnterNoteType));
        QVERIFY2(drill->clef == TClefTypeNS::ctAlto || drill->clef == TClefTypeNS::ctTenor,
                 qPrintable(QString::number(drill->clef)));
        clefsAsked.insert(drill->clef);
        QVERIFY(!answer(*shown, *drill, true).isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QVERIFY(student.results.constLast().correct);
    }
    QTRY_VERIFY_WITH_TIMEOUT(shownForm(window) && drill->counters.att == 4, 30000);
    shownForm(window)->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

QTEST_MAIN(TstKoldarMainNoteReading)
#include "tst_koldar_main_note_reading.moc"
