// The starting pitch and count-in dialog on fixture questions of the fixture library (its
// bytes in the local store of a copy of the packaged database): what it offers for
// recording, video and notation questions, what it stores when it closes, and the count-in
// taken from a starting notation chosen in the dialog. Modal dialogs are closed through
// close().

#include "../../../content/topics/support/library_fixture.h"

#include "application/session/app_session.h"
#include "content/music/time_sig_data.h"
#include "content/reference/midi_instrument.h"
#include "content/topics/class.h"
#include "content/topics/syllabus.h"
#include "forms/admin/extract_select/content_extracted_widget.h"
#include "forms/admin/extract_select/extract_select_form.h"
#include "forms/admin/question_extract/question_extract_options.h"
#include "forms/admin/starting_pitch/question_starting_pitch.h"
#include "notation/widgets/tempo_input.h"
#include "topics/drill/drill_question.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"
#include "widget/value/tree_widget.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>

#include <functional>

namespace {

using U = TQuestionExtract;
using Q = TDrill::Question;
using S = TContentQuestion;

// Calls action once on the first modal dialog of type T that runs, then closes it; seen
// tells whether one ran. The watch ends after ten seconds.
template <typename T>
void onModal(QObject *context, std::function<void(T *)> action, bool *seen)
{
    // The timer fires inside the modal dialog's own event loop, so onModal() has to be called
    // before the step that opens the dialog. The context owns the timer.
    auto *timer = new QTimer(context);
    // Kept on the heap because the lambda's captures are constant and the count must last from one
    // tick to the next. Both ways of ending the watch delete it.
    auto *tries = new int(0);
    QObject::connect(timer, &QTimer::timeout, context, [timer, tries, action, seen] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            // Stopped before the action runs: the action or the close may start another event
            // loop, in which a running timer would fire again with its counter already gone.
            timer->stop();
            timer->deleteLater();
            delete tries;
            *seen = true;
            // An empty action is allowed and means that the dialog is simply closed.
            if (action)
                action(dialog);
            dialog->close();
        } else if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
            delete tries;
        }
    });
    // 500 misses at 20 ms apart make up the ten seconds.
    timer->start(20);
}

// A click on a check or radio button's indicator: a click in a wide button's middle may
// miss its text.
void clickButton(QAbstractButton *button)
{
    // Qt's check boxes and radio buttons accept clicks only on the indicator and text, so the
    // point lies 6 pixels from the left edge at half the height.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// A question's fields as the tables below name them; an absent tempo override reads -1.
QVariant field(const TContentQuestion &question, const QString &name)
{
    if (name == QLatin1String("startingType"))
        return question.startingType;
    if (name == QLatin1String("startingTonality"))
        return question.startingTonality;
    if (name == QLatin1String("countinBars"))
        return question.countinBars;
    if (name == QLatin1String("countinCopyFrom"))
        return question.countinCopyFrom;
    if (name == QLatin1String("countinTimeSig"))
        return question.countinTimeSig;
    if (name == QLatin1String("countinTempo"))
        return question.countinTempo;
    if (name == QLatin1String("playMetronome"))
        return question.playMetronome;
    if (name == QLatin1String("recordOptions"))
        return question.recordOptions;
    if (name == QLatin1String("playTempoOverride"))
        return question.playTempoOverride.value_or(-1);
    // An unknown name gives an invalid value, which matches no number in the tables, so a misspelt
    // field makes its row fail.
    return QVariant();
}

} // namespace

// What a fixture question holds before the dialog opens.
struct QuestionSetup
{
    // The defaults describe an editable question with no notation, no starting pitch and no
    // count-in; a row sets just what it needs to differ.
    int questionType = Q::UpdateNotation;
    int promptPlayType = 0;
    // Matters to recording questions: in the tables, type 2 offers the metronome while recording,
    // type 1 does not, and type 0 allows no count-in.
    int recordDrillType = 0;
    int startingType = S::StartingNone;
    // Links the waltz file as the starting notation, while playbackNotation links the jig as the
    // played one. Their metres and tempos differ, so a count-in shows which of the two it came
    // from.
    bool startingNotation = false;
    bool playbackNotation = false;
    int countinBars = 0;
    // Where the count-in takes its metre and tempo: 1 the played notation, 2 the starting
    // notation, 3 custom values. With 0 it is not set, and the dialog works it out.
    int countinCopyFrom = 0;
    bool playMetronome = false;
    // Any negative value means no override; makeQuestion() then leaves the optional empty.
    int playTempoOverride = -1;
    // Bit 0 is the metronome while recording, so the default of 2 has it off and another bit on.
    int recordOptions = 2;
    bool editable = true;
};
// Lets Qt Test carry the struct in a table column. The macro has to stand at global scope, outside
// any namespace.
Q_DECLARE_METATYPE(QuestionSetup)

class TstQuestionStartingPitch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void opening_data();
    void opening();
    void storing_data();
    void storing();
    void generatedPitchLists();
    void countinFollowsChosenStartingNotation();
    void languageChangeKeepsShownTexts();

private:
    TContentQuestionPtr makeQuestion(const QuestionSetup &setup);
    // Warns with the name before it returns null, so the log tells which control was not found.
    template <typename T>
    static T *child(QWidget &widget, const char *name)
    {
        T *found = widget.findChild<T *>(QLatin1String(name));
        if (!found)
            qWarning("no child %s", name);
        return found;
    }

    // Declared first and so destroyed last, after the library, the session and the other members.
    TLibraryFixture mFixture;
    TLibraryFixture::MediaLibrary mLibrary;
    TAppSession mSession;
    // Raised before use, so the first question is 8001. Each question gets a number of its own,
    // and no row meets what an earlier one stored.
    int mNextQuestion = 8000;
    // A notation file in 3/4 at 72 and one in 6/8 at 132, for the count-in.
    int mWaltz = 0;
    int mJig = 0;
    int mWaltzTimeSig = 0;
    int mJigTimeSig = 0;
};

// The order matters: the fixture's database has to be open before the time signatures and
// instruments are read from it, and the time signature list is used further down to build the two
// files.
void TstQuestionStartingPitch::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, mFixture.database()), qPrintable(result.fullMessage()));
    QVERIFY2(TMidiInstrumentList::instance().readDB(result, mFixture.database()), qPrintable(result.fullMessage()));
    QVERIFY(TMidiInstrumentList::instance().size() > 100);
    mLibrary = mFixture.addMediaLibrary();
    auto syllabus = TSyllabusPtr::create();
    syllabus->syllabusNum = TClass::DefaultSyllabusNum;
    syllabus->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
    mSession.syllabi()->append(syllabus);
    mSession.chordsUpdated();

    const TIntTextList timeSigs = TTimeSigData::timeSigList();
    // The ids are taken from the list by position rather than written as numbers. They must
    // differ, or a count-in from the wrong notation would go unnoticed.
    mWaltzTimeSig = timeSigs.at(2).value;
    mJigTimeSig = timeSigs.at(5).value;
    QVERIFY(mWaltzTimeSig != mJigTimeSig);
    // The number returned serves both as the file's number, for findFile(), and as the extract
    // number that a question links to.
    const auto notationFile = [this](const QString &title, int timeSig, int tempo) {
        const int number = mFixture.addFile(cmtNotation, TLibraryFixture::nativeNotation({{QStringLiteral("4=C 4=D 4=E")}}),
                                            title + QStringLiteral(".kdml"));
        // Metre and tempo are set on the file's default extract, where the count-in is expected to
        // find them.
        const TContentFilePtr file = TContentFileData::instance()->findFile(number);
        file->setTitle(title);
        file->defaultExtract()->startTimeSig = timeSig;
        file->defaultExtract()->startTempo = tempo;
        return number;
    };
    mWaltz = notationFile(QStringLiteral("Waltz"), mWaltzTimeSig, 72);
    mJig = notationFile(QStringLiteral("Jig"), mJigTimeSig, 132);
    TContentFileData::instance()->sortFiles();
}

void TstQuestionStartingPitch::init()
{
    // Runs before each test and each data row. Its counterpart cleanup() also runs after a row
    // that failed, so nothing scripted is carried into the next one.
    TScriptedAnswers::startQueue();
}

void TstQuestionStartingPitch::cleanup()
{
    TScriptedAnswers::clear();
}

// Builds a question from a setup row and adds it to the fixture. The dialog works on this same
// object, so the tests read the results straight from it.
TContentQuestionPtr TstQuestionStartingPitch::makeQuestion(const QuestionSetup &setup)
{
    const TContentQuestionPtr question = mFixture.addQuestion(++mNextQuestion, setup.questionType);
    question->promptPlayType = setup.promptPlayType;
    question->recordDrillType = setup.recordDrillType;
    question->startingType = setup.startingType;
    question->countinBars = setup.countinBars;
    question->countinCopyFrom = setup.countinCopyFrom;
    question->playMetronome = setup.playMetronome;
    question->recordOptions = setup.recordOptions;
    question->editable = setup.editable;
    // Written only when given, since an override that is absent differs from one that holds a
    // number.
    if (setup.playTempoOverride >= 0)
        question->playTempoOverride = setup.playTempoOverride;
    if (setup.startingNotation)
        question->setQuestionExtract(U::NotationStarting, mWaltz, QString());
    if (setup.playbackNotation)
        question->setQuestionExtract(U::NotationPlay, mJig, QString());
    // Comes last, so that the flag storing() compares at the end can only have been set after the
    // question was built.
    question->setModified(false);
    return question;
}

void TstQuestionStartingPitch::opening_data()
{
    QTest::addColumn<QuestionSetup>("setup");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("checkedStarting");
    QTest::addColumn<QString>("checkedSource");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");

    // The stored Audio type has no button to show it in a recording question, so None must be
    // checked instead.
    QuestionSetup recordAudio;
    recordAudio.questionType = Q::Record;
    recordAudio.recordDrillType = 2;
    recordAudio.startingType = S::StartingAudio;
    QTest::newRow("recording question stored with audio")
        << recordAudio << QStringLiteral("Starting Pitch & Count-in") << QStringLiteral("startingNone")
        << QStringLiteral("countinCustom") << QStringList{"metronomeRecording", "countinMetronomeGroup"}
        << QStringList{"startingAudio", "startingMidi", "playbackTempoGroup"};

    // The question type stays at its default here: the video prompt alone drops the count-in group
    // and shortens the caption.
    QuestionSetup video;
    video.promptPlayType = U::DrillVideo;
    video.startingType = S::StartingMidi;
    QTest::newRow("video question") << video << QStringLiteral("Starting Pitch") << QStringLiteral("startingMidi")
                                    << QStringLiteral("countinCustom") << QStringList{"startingAudio", "startingMidi"}
                                    << QStringList{"countinMetronomeGroup", "playbackTempoGroup"};

    // With countinCopyFrom left at 0, the starting notation makes the dialog choose source 2, the
    // waltz.
    QuestionSetup startingNotation;
    startingNotation.startingType = S::StartingNotation;
    startingNotation.startingNotation = true;
    QTest::newRow("starting notation, source not set")
        << startingNotation << QStringLiteral("Starting Pitch & Count-in") << QStringLiteral("startingNotation")
        << QStringLiteral("countinFromStarting") << QStringList{"countinMetronomeGroup"}
        << QStringList{"playbackTempoGroup", "metronomeRecording"};

    // Again an unset source, but the question plays its notation, so the playback is chosen even
    // though the starting type is a cadence.
    QuestionSetup played;
    played.promptPlayType = U::NotationPlay;
    played.playbackNotation = true;
    played.startingType = S::StartingCadence;
    QTest::newRow("played notation, source not set")
        << played << QStringLiteral("Starting Pitch & Count-in") << QStringLiteral("startingCadence")
        << QStringLiteral("countinFromPlayback") << QStringList{"playbackTempoGroup", "countinMetronomeGroup"}
        << QStringList{"metronomeRecording"};

    // Differs from the first row in its drill type, which swaps the recording metronome for the
    // playback one while the count-in stays.
    QuestionSetup recordNoMetronome = recordAudio;
    recordNoMetronome.recordDrillType = 1;
    recordNoMetronome.startingType = S::StartingChord;
    QTest::newRow("recording question of drill type 1")
        << recordNoMetronome << QStringLiteral("Starting Pitch & Count-in") << QStringLiteral("startingChord")
        << QStringLiteral("countinCustom") << QStringList{"countinMetronomeGroup", "metronomePlay"}
        << QStringList{"startingAudio", "startingMidi", "metronomeRecording"};

    // The jig is still linked, but the prompt does not play it. The link alone must neither show
    // the Playback group nor become the source of the count-in.
    QuestionSetup playLinkOnly = played;
    playLinkOnly.promptPlayType = 0;
    QTest::newRow("played notation linked but not played")
        << playLinkOnly << QStringLiteral("Starting Pitch & Count-in") << QStringLiteral("startingCadence")
        << QStringLiteral("countinCustom") << QStringList{"countinMetronomeGroup"}
        << QStringList{"playbackTempoGroup"};
}

// The caption, the buttons and groups on show and the checked starting type and count-in
// source follow the question: a recording question hides Audio and MIDI (a stored Audio
// opens as None), a video question drops the count-in, the played notation brings the
// Playback group, and an unset count-in source is worked out from the question.
void TstQuestionStartingPitch::opening()
{
    QFETCH(QuestionSetup, setup);
    QFETCH(QString, caption);
    QFETCH(QString, checkedStarting);
    QFETCH(QString, checkedSource);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);

    const TContentQuestionPtr question = makeQuestion(setup);
    TQuestionStartingPitch dialog(nullptr);
    dialog.showQuestion(&mSession, question);
    // Needed for the checks below, because isVisible() is false for all children of a window that
    // is not shown.
    dialog.show();
    QCOMPARE(child<QLabel>(dialog, "windowCaption")->text(), caption);
    QVERIFY(child<QRadioButton>(dialog, qPrintable(checkedStarting))->isChecked());
    QVERIFY(child<QRadioButton>(dialog, qPrintable(checkedSource))->isChecked());
    // Looked up as plain QWidget, so a table may name buttons and groups alike.
    for (const QString &name : shown)
        QVERIFY2(child<QWidget>(dialog, qPrintable(name))->isVisible(), qPrintable(name));
    for (const QString &name : hidden)
        QVERIFY2(!child<QWidget>(dialog, qPrintable(name))->isVisible(), qPrintable(name));
    // The caption is shown by a label inside the dialog; the window's own title is a single space.
    QCOMPARE(dialog.windowTitle(), QStringLiteral(" "));
    QCOMPARE(dialog.size(), QSize(428, 516));
}

void TstQuestionStartingPitch::storing_data()
{
    QTest::addColumn<QuestionSetup>("setup");
    // "click NAME" clicks a button, "tempo NAME N" sets a tempo input, "bars N" the count-in bars.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<bool>("modified");

    // The source is set to 3 in this row, so that the replaced Audio type is the change under test
    // and not a source worked out by the dialog.
    QuestionSetup recordAudio;
    recordAudio.questionType = Q::Record;
    recordAudio.recordDrillType = 2;
    recordAudio.startingType = S::StartingAudio;
    recordAudio.countinCopyFrom = 3;
    QTest::newRow("recording question stored with audio")
        << recordAudio << QStringList() << QVariantMap{{"startingType", S::StartingNone}} << true;

    // 6 is binary 110 and becomes 111, which is 7: the metronome's bit is added and the other two
    // survive.
    QuestionSetup recording;
    recording.questionType = Q::Record;
    recording.recordDrillType = 2;
    recording.countinCopyFrom = 3;
    recording.recordOptions = 6;
    QTest::newRow("metronome while recording sets bit 0 only")
        << recording << QStringList{"click metronomeRecording"} << QVariantMap{{"recordOptions", 7}} << true;
    // The way back: 7 loses bit 0 and becomes 6 again.
    QuestionSetup recordingOn = recording;
    recordingOn.recordOptions = 7;
    QTest::newRow("metronome while recording cleared")
        << recordingOn << QStringList{"click metronomeRecording"} << QVariantMap{{"recordOptions", 6}} << true;

    // There are no steps: opening and closing the dialog is enough to turn the stored 2 bars into
    // 0.
    QuestionSetup recordNoCountin = recording;
    recordNoCountin.recordDrillType = 0;
    recordNoCountin.countinBars = 2;
    QTest::newRow("recording drill type 0 allows no count-in")
        << recordNoCountin << QStringList() << QVariantMap{{"countinBars", 0}} << true;

    // Two bars from custom values, the starting point for the rows that change or drop the
    // count-in.
    QuestionSetup counted;
    counted.countinBars = 2;
    counted.countinCopyFrom = 3;
    QTest::newRow("audio starting pitch drops the count-in")
        << counted << QStringList{"click startingAudio"}
        << QVariantMap{{"startingType", S::StartingAudio}, {"countinBars", 0}} << true;
    QTest::newRow("bars and custom metre")
        << counted << QStringList{"bars 4", "tempo countinTempo 150"}
        << QVariantMap{{"countinBars", 4}, {"countinCopyFrom", 3}, {"countinTempo", 150}} << true;
    QTest::newRow("count-in switched off") << counted << QStringList{"click countinNone"}
                                           << QVariantMap{{"countinBars", 0}} << true;

    // Without a played notation the metronome flag is cleared, but the override of 120 must stay,
    // although the group that would show it is hidden.
    QuestionSetup noPlayback;
    noPlayback.countinCopyFrom = 3;
    noPlayback.playMetronome = true;
    noPlayback.playTempoOverride = 120;
    QTest::newRow("no played notation: no metronome, override kept")
        << noPlayback << QStringList() << QVariantMap{{"playMetronome", false}, {"playTempoOverride", 120}} << true;

    // The counterpart to the other rows: a question that needs no correction closes unmodified.
    // Its source is 3, because an unset one is worked out on opening and could count as a change
    // itself.
    QuestionSetup unchanged;
    unchanged.countinCopyFrom = 3;
    QTest::newRow("nothing changed") << unchanged << QStringList()
                                     << QVariantMap{{"startingType", 0}, {"countinCopyFrom", 3}} << false;

    // The prompt type and the linked jig are both needed for the playback controls that the next
    // rows click.
    QuestionSetup played;
    played.promptPlayType = U::NotationPlay;
    played.playbackNotation = true;
    played.countinBars = 1;
    played.countinCopyFrom = 3;
    QTest::newRow("custom playback tempo")
        << played << QStringList{"click playbackTempoCustom", "tempo playbackTempo 96"}
        << QVariantMap{{"playTempoOverride", 96}} << true;
    // Choosing source 1 must bring the jig's values with it, its metre and its tempo of 132,
    // without any being typed in.
    QTest::newRow("count-in from the played notation")
        << played << QStringList{"click countinFromPlayback"}
        << QVariantMap{{"countinCopyFrom", 1}, {"countinTimeSig", -2}, {"countinTempo", 132}} << true;
    // Going back to the notation's tempo has to empty the optional, not store the 132; field()
    // then reads -1.
    QuestionSetup overridden = played;
    overridden.playTempoOverride = 100;
    QTest::newRow("playback tempo from the notation clears the override")
        << overridden << QStringList{"click tempoFromPlayback"} << QVariantMap{{"playTempoOverride", -1}} << true;
    QTest::newRow("played question keeps its metronome")
        << played << QStringList{"click metronomePlay"} << QVariantMap{{"playMetronome", true}} << true;

    // No step is taken, yet the source found on opening is stored, together with the waltz's metre
    // and tempo of 72.
    QuestionSetup startingNotation;
    startingNotation.startingType = S::StartingNotation;
    startingNotation.startingNotation = true;
    startingNotation.countinBars = 2;
    QTest::newRow("unset source of a starting notation stored as 2")
        << startingNotation << QStringList()
        << QVariantMap{{"countinCopyFrom", 2}, {"countinTimeSig", -1}, {"countinTempo", 72}} << true;

    // The same click that drops the count-in of an editable question above; here the type stays 0
    // and the 2 bars remain.
    QuestionSetup readOnly = counted;
    readOnly.editable = false;
    QTest::newRow("read-only question") << readOnly << QStringList{"click startingAudio"}
                                        << QVariantMap{{"startingType", 0}, {"countinBars", 2}} << false;

    // 2 is the entry's value, not its position in the list.
    QTest::newRow("generated chord") << unchanged << QStringList{"click startingChord", "tonality 2"}
                                     << QVariantMap{{"startingType", S::StartingChord}, {"startingTonality", 2}}
                                     << true;
}

// Closing the dialog stores the controls into the question, each field only when it differs
// and marking the question modified then; a read-only question is left as it was. In the
// tables a time signature of -1 stands for the waltz's and -2 for the jig's.
void TstQuestionStartingPitch::storing()
{
    QFETCH(QuestionSetup, setup);
    QFETCH(QStringList, steps);
    QFETCH(QVariantMap, stored);
    QFETCH(bool, modified);

    const TContentQuestionPtr question = makeQuestion(setup);
    TQuestionStartingPitch dialog(nullptr);
    dialog.showQuestion(&mSession, question);
    dialog.show();
    for (const QString &step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        if (words.at(0) == QLatin1String("click")) {
            auto *button = child<QAbstractButton>(dialog, qPrintable(words.at(1)));
            // A step on a control that is hidden or disabled would prove nothing, so this is
            // checked first. The read-only row is exempt: it clicks regardless, to show that
            // nothing is stored.
            if (setup.editable)
                QVERIFY2(button->isVisible() && button->isEnabled(), qPrintable(step));
            clickButton(button);
        } else if (words.at(0) == QLatin1String("tempo")) {
            // The tempo input wraps a spin box, and setting that one sends the same change signal
            // as typing a value.
            auto *spin = child<TTempoInput>(dialog, qPrintable(words.at(1)))->findChild<QSpinBox *>();
            QVERIFY2(spin->isEnabled(), qPrintable(step));
            spin->setValue(words.at(2).toInt());
        } else if (words.at(0) == QLatin1String("bars")) {
            child<QSpinBox>(dialog, "countinBars")->setValue(words.at(1).toInt());
        } else if (words.at(0) == QLatin1String("tonality")) {
            child<TComboBox>(dialog, "startingTonality")->setCurrentValue(words.at(1).toInt());
        }
    }
    // The dialog writes its controls into the question while it closes, so the comparisons have to
    // come after this.
    dialog.close();
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        QVariant expected = it.value();
        // Only the time signature is translated. The -1 of playTempoOverride is compared as it is,
        // since field() returns it for an absent override.
        if (it.key() == QLatin1String("countinTimeSig") && expected.toInt() < 0)
            expected = expected.toInt() == -1 ? mWaltzTimeSig : mJigTimeSig;
        QCOMPARE(field(*question, it.key()), expected);
    }
    // Compared in every row, so a field written without need would also show, even if the table
    // does not list it.
    QCOMPARE(question->modifiedFlag(), modified);
}

// Note, Chord and Cadence fill the first list with the tonalities or the cadences in their
// order; Note shows it disabled.
void TstQuestionStartingPitch::generatedPitchLists()
{
    QuestionSetup setup;
    const TContentQuestionPtr question = makeQuestion(setup);
    TQuestionStartingPitch dialog(nullptr);
    dialog.showQuestion(&mSession, question);
    dialog.show();
    auto *first = child<TComboBox>(dialog, "startingTonality");
    auto *label = child<QLabel>(dialog, "lblTonality");
    // Reads the list anew on each call, because every change of the starting type fills the same
    // combo box again.
    const auto texts = [first] {
        QStringList list;
        for (int i = 0; i < first->count(); ++i)
            list.append(first->itemText(i));
        return list;
    };
    clickButton(child<QRadioButton>(dialog, "startingChord"));
    QCOMPARE(child<QStackedWidget>(dialog, "stackedWidget")->currentWidget()->objectName(), QStringLiteral("pageGenerate"));
    QCOMPARE(texts(), (QStringList{"Major", "Minor"}));
    QCOMPARE(label->text(), QStringLiteral("Chord"));
    QVERIFY(first->isEnabled());
    clickButton(child<QRadioButton>(dialog, "startingCadence"));
    QCOMPARE(texts(), (QStringList{"V-I", "V7-I", "V-i", "V7-i"}));
    QCOMPARE(label->text(), QStringLiteral("Cadence"));
    clickButton(child<QRadioButton>(dialog, "startingNote"));
    // Coming from the cadences, the list must be back to the two tonalities even though it cannot
    // be used for a note.
    QCOMPARE(texts(), (QStringList{"Major", "Minor"}));
    QVERIFY(!first->isEnabled());
    QCOMPARE(child<QLabel>(dialog, "lblTonic")->text(), QStringLiteral("Note"));
    auto *tonics = child<TComboBox>(dialog, "startingTonicNote");
    QCOMPARE(tonics->count(), 22);
    // valueAt() gives the value kept with the entry, not its text, so -1 is what choosing the
    // first entry would yield.
    QCOMPARE(tonics->valueAt(0), -1);
    clickButton(child<QRadioButton>(dialog, "startingNotation"));
    // A starting notation is picked from the library, so the stack turns from the lists to the
    // page with the extract frame.
    QCOMPARE(child<QStackedWidget>(dialog, "stackedWidget")->currentWidget()->objectName(), QStringLiteral("pageExtract"));
}

// With the count-in taken from the starting notation, choosing another starting notation in
// the dialog's extract frame brings its metre and tempo at once, and they are stored.
void TstQuestionStartingPitch::countinFollowsChosenStartingNotation()
{
    QuestionSetup setup;
    setup.startingType = S::StartingNotation;
    setup.startingNotation = true;
    setup.countinBars = 2;
    setup.countinCopyFrom = 2;
    const TContentQuestionPtr question = makeQuestion(setup);
    TQuestionStartingPitch dialog(nullptr);
    dialog.showQuestion(&mSession, question);
    dialog.show();
    auto *timeSig = child<TComboBox>(dialog, "countinTimeSig");
    auto *tempo = child<TTempoInput>(dialog, "countinTempo");
    // Confirms the starting state, the waltz's metre at 72, so that the later change to the jig
    // cannot be mistaken for it.
    QCOMPARE(timeSig->currentValue(-1), mWaltzTimeSig);
    QCOMPARE(tempo->value(), 72);

    bool seen = false;
    // Set up before the click, because the click opens the selection form and does not return
    // until that form has closed.
    onModal<TExtractSelectForm>(this, [this](TExtractSelectForm *form) {
        auto *tree = form->findChild<TTreeWidget *>(QStringLiteral("fileTree"));
        tree->expandAll();
        // Selecting the row is all the action does; onModal() then closes the form, and the
        // closing takes over the selection.
        tree->setCurrentItem(tree->findItem(mJig, TExtractSelectForm::FileRow));
    }, &seen);
    auto *frame = child<TContentExtractedWidget>(dialog, "startingExtract");
    QTest::mouseClick(frame->findChild<QPushButton *>(QStringLiteral("btnSelect")), Qt::LeftButton);
    QVERIFY(seen);
    // The question already links the jig at this point, before the options dialog has been dealt
    // with and the count-in has followed.
    QCOMPARE(question->questionExtract(U::NotationStarting)->extractNum, mJig);
    // A new notation opens its options dialog; the choice is announced when it closes.
    bool optionsSeen = false;
    onModal<TQuestionExtractOptions>(this, nullptr, &optionsSeen);
    // Waiting runs the event loop, in which the options dialog opens and the watch finds it. The
    // limit equals the ten seconds of the watch.
    QTRY_VERIFY_WITH_TIMEOUT(optionsSeen, 10000);
    // Waited for as well: onModal() sets its flag before it closes the dialog, and the new metre
    // arrives only after that.
    QTRY_COMPARE(timeSig->currentValue(-1), mJigTimeSig);
    QCOMPARE(tempo->value(), 132);
    dialog.close();
    QCOMPARE(question->countinTimeSig, mJigTimeSig);
    QCOMPARE(question->countinTempo, 132);
    // The source itself is unchanged: the count-in still follows the starting notation, which is
    // now another one.
    QCOMPARE(question->countinCopyFrom, 2);
}

// A language change re-applies the form's texts but keeps those the question decided: the
// caption of a video question, the recording caption of the metronome and the cadence list.
void TstQuestionStartingPitch::languageChangeKeepsShownTexts()
{
    // One question combines all the texts at stake: the video prompt decides the caption, drill
    // type 2 the metronome's text and the cadence type the list.
    QuestionSetup setup;
    setup.questionType = Q::Record;
    setup.recordDrillType = 2;
    setup.promptPlayType = U::DrillVideo;
    setup.startingType = S::StartingCadence;
    const TContentQuestionPtr question = makeQuestion(setup);
    // Set here because QuestionSetup has no such field, and before showQuestion(), so that the
    // dialog opens with this cadence selected.
    question->startingTonality = S::StartingCadenceV7i;
    TQuestionStartingPitch dialog(nullptr);
    dialog.showQuestion(&mSession, question);
    dialog.show();
    QEvent change(QEvent::LanguageChange);
    // sendEvent() delivers the event before it returns, so the event may live on the stack and the
    // checks can follow at once.
    QCoreApplication::sendEvent(&dialog, &change);
    QCOMPARE(child<QLabel>(dialog, "windowCaption")->text(), QStringLiteral("Starting Pitch"));
    QCOMPARE(child<QCheckBox>(dialog, "metronomePlay")->text(), QStringLiteral("Play metronome during playback"));
    QCOMPARE(child<QLabel>(dialog, "lblTonality")->text(), QStringLiteral("Cadence"));
    auto *first = child<TComboBox>(dialog, "startingTonality");
    // Four entries mean the cadences are still listed, as the tonalities are two. The selection
    // must survive too, or closing would store another cadence.
    QCOMPARE(first->count(), 4);
    QCOMPARE(first->currentValue(-1), int(S::StartingCadenceV7i));
    QCOMPARE(dialog.windowTitle(), QStringLiteral(" "));
    dialog.close();
    QCOMPARE(question->startingTonality, int(S::StartingCadenceV7i));
}

// The dialogs need a QApplication, which this macro creates before it runs the test class.
QTEST_MAIN(TstQuestionStartingPitch)
#include "tst_question_starting_pitch.moc"
