// The instrument recognition drill form and result page offscreen, on the null wave
// device: the names of a question's choices on the first buttons, Submit waiting for a
// tick, the question's recording decoded and played, the answer's recording loaded (the
// question's own for the right instrument), a recording that cannot be loaded, and the
// result page's pictures and caption after right and wrong answers.

#include "topics/z_insrec/z_insrec_drill.h"
#include "topics/z_insrec/z_insrec_drill_form.h"
#include "topics/z_insrec/z_insrec_level.h"
#include "topics/z_insrec/z_insrec_result_widget.h"

#include "core/random/random.h"
#include "forms/results/result_form.h"
#include "sound/audio/audio_system.h"
#include "sound/wave/wave_output_null.h"
#include "sound/wave/wave_system_null.h"
#include "widget/controls/button_group.h"
#include "widget/controls/label_widget.h"
#include "widget/message/scripted_answers.h"

#include "packaged_test_database.h"
#include "test_paths.h"
#include "z_insrec_fixture.h"

#include <QtCore/QTextStream>
#include <QtGui/QTextDocument>
#include <QtTest/QSignalSpy>
#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

#include <memory>

class TstZInsRecDrillForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void choicesOnTheFirstButtons_data();
    void choicesOnTheFirstButtons();
    void submitWaitsForATick();
    void questionRecordingPlays();
    void answerRecordingLoaded_data();
    void answerRecordingLoaded();
    void missingRecordingsReported();
    void resultPage_data();
    void resultPage();

private:
    void start(const QList<int> &numbers, unsigned seed);
    void startLevel(const TInstrumentList &instruments, unsigned seed);

    TPackagedTestDatabase mDatabases{QStringLiteral("insrec-form")};
    std::unique_ptr<TWaveSystemNull> mWave;
    TZInsRecLevel mLevel;
    std::unique_ptr<TZInsRecDrill> mDrill;
    std::unique_ptr<TZInsRecDrillForm> mForm;
};

void TstZInsRecDrillForm::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TInstrumentData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
    // Played at once, as fast as it is written.
    mWave = std::make_unique<TWaveSystemNull>(QStringList(), QStringList{QStringLiteral("Speakers")});
    TAudioSystem::instance()->setWaveSystem(mWave.get());
    // After the audio system set the program's own search paths.
    QDir::setSearchPaths(QStringLiteral("instruments"), {kdTestPath(KD_INSTRUMENTS_PACK_DIR)});
}

void TstZInsRecDrillForm::init()
{
    TScriptedAnswers::startQueue();
}

void TstZInsRecDrillForm::cleanup()
{
    mForm.reset();
    mDrill.reset();
    const QString problems = TScriptedAnswers::queueProblems();
    TScriptedAnswers::clear();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void TstZInsRecDrillForm::start(const QList<int> &numbers, unsigned seed)
{
    startLevel(instrumentsNumbered(numbers), seed);
}

void TstZInsRecDrillForm::startLevel(const TInstrumentList &instruments, unsigned seed)
{
    mLevel.instruments.instruments = instruments;
    mDrill = std::make_unique<TZInsRecDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(&mLevel, {});
    TRandom::seed(seed);
    QCOMPARE(mDrill->generateQuestion(), QString());
    mForm = std::make_unique<TZInsRecDrillForm>(mDrill.get(), nullptr);
    mForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(mForm.get()));
    mForm->showDrill();
    mForm->playDelayTimer.stop();
}

void TstZInsRecDrillForm::choicesOnTheFirstButtons_data()
{
    QTest::addColumn<QString>("instruments");
    QTest::addColumn<QString>("shown");

    QTest::newRow("three") << "9,4,1" << "Flute,Trombone,Violin";
    QTest::newRow("two") << "6,5" << "Clarinet,Oboe";
}

// The choices' names stand on the first buttons in their order, the other buttons are
// hidden and none is ticked, also after a ticked question.
void TstZInsRecDrillForm::choicesOnTheFirstButtons()
{
    QFETCH(QString, instruments);
    QFETCH(QString, shown);
    start(numbersOf(instruments), 1);
    mForm->answerButton(1)->setChecked(true);
    mForm->showDrill();
    mForm->playDelayTimer.stop();
    const QStringList names = shown.split(u',');
    for (int id = 0; id < TZInsRecDrill::MaxChoices; ++id) {
        QRadioButton *button = mForm->answerButton(id);
        QVERIFY(button);
        QCOMPARE(button->objectName(), QStringLiteral("answer%1").arg(id + 1));
        QCOMPARE(button->isVisible(), id < names.size());
        if (id < names.size())
            QCOMPARE(button->text(), names.at(id));
    }
    QCOMPARE(mForm->answerButtons()->checkedId(), -1);
}

void TstZInsRecDrillForm::submitWaitsForATick()
{
    start({4, 5, 6}, 2);
    QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You have not selected an answer!"));
    mForm->scrapeDrill();
    QCOMPARE(mDrill->answerIndex, -1);
    QVERIFY(!mDrill->answerInstrument);
    QVERIFY(mDrill->answerSound.isEmpty());
    QTest::mouseClick(mForm->answerButton(2), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(mForm->isAnswerComplete(), QString());
}

// The question's recording is read from the instruments resource, decoded and played on the
// null device: frames come out, and at the recording's length.
void TstZInsRecDrillForm::questionRecordingPlays()
{
    start({4, 5, 6}, 3);
    TAudioSystem *audio = TAudioSystem::instance();
    QSignalSpy stopped(audio, &TAudioSystem::wavePlayStopped);
    auto *output = static_cast<TWaveOutputNull *>(mWave->outputs().at(0));
    output->clearPlayed();
    mForm->playQuestion();
    QByteArray expected;
    QVERIFY(mDrill->questionInstrument->soundData(mDrill->questionRecordingNum, expected));
    QCOMPARE(mDrill->questionSound, expected);
    QVERIFY(stopped.count() > 0 || stopped.wait(10000));
    const QByteArray played = output->playedBytes();
    const double seconds = double(played.size()) / 2 / output->channels() / output->sampleRate();
    // Four quarter notes at 120 a minute and the rendered tail: a little over three seconds.
    QVERIFY2(seconds > 2.5 && seconds < 4.5, qPrintable(QString::number(seconds)));
    qint64 peak = 0;
    const auto *frames = reinterpret_cast<const qint16 *>(played.constData());
    for (qsizetype i = 0; i < played.size() / 2; ++i)
        peak = std::max<qint64>(peak, std::abs(int(frames[i])));
    QVERIFY2(peak > 1000, qPrintable(QString::number(peak)));
}

void TstZInsRecDrillForm::answerRecordingLoaded_data()
{
    QTest::addColumn<bool>("right");

    QTest::newRow("the played instrument") << true;
    QTest::newRow("another instrument") << false;
}

// The right instrument loads the recording played; another one a recording of its own,
// drawn at random from its recordings. Nothing is played.
void TstZInsRecDrillForm::answerRecordingLoaded()
{
    QFETCH(bool, right);
    QSet<QByteArray> loaded;
    QSet<QByteArray> recordings;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        start({1, 4}, seed);
        const int chosen = right ? int(mDrill->correctIndex) : 1 - int(mDrill->correctIndex);
        mForm->answerButton(chosen)->setChecked(true);
        mForm->scrapeDrill();
        QCOMPARE(mDrill->answerIndex, chosen);
        const auto instrument = mDrill->choices.at(chosen);
        QCOMPARE(mDrill->answerInstrument, instrument);
        QVERIFY(!TAudioSystem::instance()->isWavePlaying());
        if (right) {
            QByteArray played;
            QVERIFY(instrument->soundData(mDrill->questionRecordingNum, played));
            QCOMPARE(mDrill->answerSound, played);
        } else {
            for (int n = 1; n <= instrument->numberWaveFiles; ++n) {
                QByteArray recording;
                QVERIFY(instrument->soundData(n, recording));
                recordings.insert(recording);
            }
            QVERIFY(recordings.contains(mDrill->answerSound));
            loaded.insert(mDrill->answerSound);
        }
        mForm.reset();
    }
    // Another instrument's recording is drawn: over the seeds both of each come up.
    if (!right)
        QVERIFY2(loaded.size() > 2, qPrintable(QString::number(loaded.size())));
}

// An instrument whose recording is not in the resource: the question goes on with an error
// box for each sound, and nothing is played.
void TstZInsRecDrillForm::missingRecordingsReported()
{
    auto flute = instrumentCopy(4);
    flute->waveFilePrefix = QStringLiteral("no_such_sound");
    auto oboe = instrumentCopy(6);
    oboe->waveFilePrefix = QStringLiteral("no_such_sound");
    TScriptedAnswers::enqueue({QStringLiteral("error"), 0, std::nullopt,
                               QStringLiteral("Unable to load question instrument sound.")});
    TScriptedAnswers::enqueue({QStringLiteral("error"), 0, std::nullopt,
                               QStringLiteral("Unable to load answer instrument sound.")});
    startLevel({flute, oboe}, 4);
    mForm->playQuestion();
    QVERIFY(!TAudioSystem::instance()->isWavePlaying());
    mForm->answerButton(0)->setChecked(true);
    mForm->scrapeDrill();
    QCOMPARE(mDrill->answerIndex, 0);
    QVERIFY(mDrill->answerSound.isEmpty());
    QVERIFY(mForm->isVisible());
}

void TstZInsRecDrillForm::resultPage_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("name"); // the played instrument's, as stored
    QTest::addColumn<QString>("caption"); // as shown

    QTest::newRow("right") << true << "Flute" << "The instrument was Flute.";
    QTest::newRow("wrong") << false << "Flute" << "The instrument was Flute.  You chose Oboe.";
    QTest::newRow("wrong, a name with markup") << false << "Flute <b>&</b> co"
                                               << "The instrument was Flute <b>&</b> co.  You chose Oboe.";
}

// After a right answer only the played instrument's picture shows, after a wrong one the
// chosen one's beside it; the caption is the answer text or the feedback, names as written;
// a click on a picture plays the recording the form loaded for it.
void TstZInsRecDrillForm::resultPage()
{
    QFETCH(bool, right);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    auto flute = instrumentCopy(4);
    flute->name.setSourceUtf8(name.toUtf8(), false);
    flute->name.retranslate();
    startLevel({flute, instrumentCopy(6)}, 5);
    // The flute plays.
    for (unsigned seed = 6; mDrill->questionInstrument != flute; ++seed) {
        QVERIFY(seed < 100);
        TRandom::seed(seed);
        QCOMPARE(mDrill->generateQuestion(), QString());
    }
    mForm->showDrill();
    mForm->playDelayTimer.stop();
    TAudioSystem *audio = TAudioSystem::instance();
    QSignalSpy stopped(audio, &TAudioSystem::wavePlayStopped);
    mForm->playQuestion();
    QVERIFY(stopped.count() > 0 || stopped.wait(10000));
    QVERIFY(!mDrill->questionSound.isEmpty());
    const int chosen = right ? int(mDrill->correctIndex) : 1 - int(mDrill->correctIndex);
    mForm->answerButton(chosen)->setChecked(true);
    mForm->scrapeDrill();
    mDrill->feedbackText = mDrill->isAnswerCorrect();
    mDrill->correct = mDrill->feedbackText.isEmpty();
    QCOMPARE(mDrill->correct, right);

    auto *page = qobject_cast<TResultForm *>(mDrill->resultForm(nullptr));
    QVERIFY(page);
    page->show();
    auto *widget = page->findChild<TZInsRecResultWidget *>();
    QVERIFY(widget);
    QVERIFY(widget->correctImage()->isVisible());
    QCOMPARE(widget->userAnswer()->isVisible(), !right);
    auto *label = page->findChild<QLabel *>(QStringLiteral("customWidgetCaption"));
    QVERIFY(label);
    QTextDocument shown;
    if (label->textFormat() == Qt::RichText)
        shown.setHtml(label->text());
    else
        shown.setPlainText(label->text());
    QCOMPARE(shown.toPlainText().replace(QChar::Nbsp, u' '), caption);

    auto *output = static_cast<TWaveOutputNull *>(mWave->outputs().at(0));
    stopped.clear();
    output->clearPlayed();
    QTest::mouseClick(widget->correctImage(), Qt::LeftButton);
    QVERIFY(stopped.count() > 0 || stopped.wait(10000));
    QVERIFY(output->playedBytes().size() > 0);
    if (!right) {
        stopped.clear();
        output->clearPlayed();
        QTest::mouseClick(widget->userImage(), Qt::LeftButton);
        QVERIFY(stopped.count() > 0 || stopped.wait(10000));
        QVERIFY(output->playedBytes().size() > 0);
    }
    page->hide();
}

QTEST_MAIN(TstZInsRecDrillForm)
#include "tst_z_insrec_drill_form.moc"
