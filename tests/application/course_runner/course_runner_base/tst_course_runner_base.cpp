#include "application/course_runner/course_runner_base.h"
#include "application/course_runner/course_timer.h"
#include "application/course_runner/course_tree.h"
#include "application/course_runner/question_grading_runner.h"
#include "application/course_runner/question_runner.h"
#include "application/network/get_small_file_from_url.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "runner_topic_fixture.h"

#include "content/course/course_type_enums.h"
#include "content/course/records/course_entry.h"
#include "content/course/records/course_entry_drill.h"
#include "content/files/content_file_data.h"
#include "core/task_result.h"
#include "database/database/database.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtGui/QCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <memory>

using TCourseTypeEnumNS::TCourseEntryType;
using U = TQuestionExtract::TExtractUsage;

namespace {

// The order matters: the first account is opened as mAnn and the second as mBen.
const QList<TCloudPeerProcess::Account> Accounts = {
    {QStringLiteral("ann"), QStringLiteral("ann's password"), 0},
    {QStringLiteral("ben"), QStringLiteral("ben's password"), 0},
};

// The form the recorder posts: the fields in name order, then the file.
QHttpMultiPart *recorderForm(const QMap<QString, QString> &fields, const QByteArray &bytes)
{
    // The form has no parent, so it belongs to the caller; the callers here hold it in a
    // unique_ptr until the transfer is over.
    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    const QString disposition = QStringLiteral("form-data; name=\"%1\"");
    // A QMap is walked in key order, which gives the name order without sorting.
    for (auto field = fields.cbegin(); field != fields.cend(); ++field) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition.arg(field.key()));
        part.setBody(field.value().toUtf8());
        form->append(part);
    }
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader, disposition.arg(QStringLiteral("file")));
    file.setBody(bytes);
    form->append(file);
    return form;
}

} // namespace
namespace {

// A course-shaped runner that counts what its navigator asks of it.
class TProbeRunner : public TCourseRunnerBase
{
    Q_OBJECT

public:
    // The base takes the given question runner before the widgets, while here it comes last so
    // that most tests can leave it out. When it is null the base makes its own.
    explicit TProbeRunner(QWidget *parentWidget = nullptr, QWidget *resultWidget = nullptr,
                          TQuestionRunnerBase *given = nullptr)
        : TCourseRunnerBase(nullptr, given, parentWidget, resultWidget, {}, false)
    {
    }

    // Counting instead of acting lets a test see exactly when a request of the navigator arrives.
    void activateEntryWindow() override { ++activations; }
    void submitTest() override { ++submissions; }

    int activations = 0;
    int submissions = 0;
};

void deliverDeferredDeletes()
{
    // Naming the event type carries out pending deleteLater() calls at once, for all objects,
    // without an event loop. Other posted events stay in the queue, so queued signals and timers
    // are not set off by it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A library drill entry that asks the given library questions.
TCourseRunnerEntryPtr libraryEntry(int entryNum, const QList<int> &questionNums)
{
    // The drill is attached before the runner entry is made from the record, since the entry's
    // question places are needed right after that. Two numbers, for example, give QUESTIONS = 2
    // and fill places 0 and 1.
    auto record = TCourseEntryPtr::create();
    record->ENTRY_NUM = entryNum;
    record->ENTRY_TYPE = TCourseEntryType::cetDrillLibrary;
    auto drill = TCourseEntryDrillPtr::create();
    drill->QUESTIONS = int(questionNums.size());
    record->setDrill(drill);
    auto entry = TCourseRunnerEntryPtr::create(record);
    // Bounded by both lists, so an entry with fewer places than numbers is not overrun.
    for (qsizetype i = 0; i < questionNums.size() && i < entry->questions.size(); ++i)
        entry->questions.at(i)->questionNum = questionNums.at(i);
    return entry;
}

TCourseRunnerEntryPtr lessonEntry(int entryNum)
{
    // It has no drill and asks nothing; placed between two drill entries, it shows that
    // preparation goes on past it.
    auto record = TCourseEntryPtr::create();
    record->ENTRY_NUM = entryNum;
    record->ENTRY_TYPE = TCourseEntryType::cetLesson;
    return TCourseRunnerEntryPtr::create(record);
}

} // namespace

// The runner base: what it owns and how it lets go of it, the library questions and media of
// a run, and the answer attachments, offered only over a cloud connection to the stand-in,
// with the upload and download made as the recorder makes them.
class TstCourseRunnerBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void questionRunnerIsMadeOrTaken();
    void navigatorBesideTheResults();
    void navigatorGoesWithTheRunner();
    void navigatorRequestsReachTheRunnerAfterTheirEvent();
    void countdownAndDrillAreCleared();
    void micSetupOnlyForANewMicrophone_data();
    void micSetupOnlyForANewMicrophone();

    void usedQuestionsAndTheirMedia_data();
    void usedQuestionsAndTheirMedia();
    void usedQuestionsFailure();

    void attachmentsOnlyOverTheCloud_data();
    void attachmentsOnlyOverTheCloud();
    void recordingTravelsBothWays();
    void anotherUsersSessionIsRefused();
    void storeFailures_data();
    void storeFailures();
    void stalledTransferIsHeld();

private:
    // Uploads the bytes as the recorder does; the location is given or made.
    bool upload(TTaskResult &result, const TCourseRunnerBase &state, QString &location, const QByteArray &bytes);
    void setSwitch(const QByteArray &value);
    QUuid fileUuid(int extractNum) const;

    TRunnerTopicFixture mTopic;
    // The media of the library questions: files by their part in the questions.
    int mPrompt = 0;
    // Linked to a question but not chosen as its shown part, so it must not be fetched.
    int mUnusedSecondImage = 0;
    int mVideo = 0;
    int mChoiceResult = 0;
    // Shown by a question that no entry asks.
    int mElsewhere = 0;
    static constexpr int RecordQuestionNum = 19703;
    static constexpr int ChoiceQuestionNum = 19704;
    static constexpr int UnusedQuestionNum = 19705;

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    // The file exists only while a test has set a switch; without it the store works normally.
    QString mSwitchesFile;
    QSqlDatabase mAnn;
    QSqlDatabase mBen;
};

void TstCourseRunnerBase::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(mTopic.open(error), qPrintable(error));
    TLibraryFixture &library = mTopic.library();
    const QByteArray png = TLibraryFixture::pngImage(40, 30);
    mPrompt = library.addFile(cmtImage, png, QStringLiteral("prompt.png"));
    mUnusedSecondImage = library.addFile(cmtImage, png, QStringLiteral("second.png"));
    mVideo = library.addFile(cmtVideo, "https://video.example/clip", QStringLiteral("clip"), false);
    mChoiceResult = library.addFile(cmtImage, png, QStringLiteral("result.png"), false);
    mElsewhere = library.addFile(cmtImage, png, QStringLiteral("elsewhere.png"));
    // Each size follows from the file's own number, so the total tells which files were counted.
    // Files 1 and 4 would give 10 + 40 = 50 KB, and a wrong choice of file would give another sum.
    for (const int extractNum : {mPrompt, mUnusedSecondImage, mVideo, mChoiceResult, mElsewhere})
        TContentFileData::instance()->findExtract(extractNum)->contentFile()->sizeKb = extractNum * 10;

    // The runner topic's first question shows an image; its second image is linked but not
    // shown. The second question plays a web video.
    const QSharedPointer<TContentQuestionData> questions = TContentQuestionData::instance();
    const TContentQuestionPtr first = questions->findQuestion(TRunnerTopicFixture::FirstQuestionNum);
    // Linking a file and showing it are separate: setQuestionExtract() makes the link, and
    // promptShowType or promptPlayType picks the linked part that is used.
    first->setQuestionExtract(U::DrillImage, mPrompt, QString());
    first->promptShowType = U::DrillImage;
    first->setQuestionExtract(U::DrillImage2, mUnusedSecondImage, QString());
    const TContentQuestionPtr second = questions->findQuestion(TRunnerTopicFixture::SecondQuestionNum);
    second->setQuestionExtract(U::DrillVideo, mVideo, QString());
    second->promptPlayType = U::DrillVideo;
    // A recording, which a teacher marks.
    library.addQuestion(RecordQuestionNum, TDrill::Question::Record);
    // A choice that shows an image after the answer, linked under its result usage.
    const TContentQuestionPtr choices = library.addQuestion(ChoiceQuestionNum, TDrill::Question::MultipleChoice);
    TLibraryFixture::addChoice(choices, QStringLiteral("Right"), true, {{U::ChoiceResultImage, mChoiceResult}})
        ->resultShowType = U::ChoiceResultImage;
    TLibraryFixture::addChoice(choices, QStringLiteral("Wrong"), false);
    // A question no entry asks.
    library.addQuestion(UnusedQuestionNum, TDrill::Question::MultipleChoice)
        ->setQuestionExtract(U::DrillImage, mElsewhere, QString());
    // The image is shown here as well, so only the lack of an entry can keep it out of the media
    // to fetch.
    questions->findQuestion(UnusedQuestionNum)->promptShowType = U::DrillImage;

    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(database, Accounts, {}, &error), qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    mSwitchesFile = database + QStringLiteral(".switches.json");
    // The pairs hold pointers to the members, so assigning through them fills mAnn and mBen
    // themselves. The connection names, runner-ann and runner-ben, must differ, because Qt
    // replaces a connection that is added again under the same name.
    for (const auto &[connection, account] : {std::pair{&mAnn, Accounts.at(0)}, std::pair{&mBen, Accounts.at(1)}}) {
        *connection = TDatabase::addCloudConnection(QStringLiteral("runner-") + account.loginName, QStringLiteral("DEMO"),
                                                    account.loginName, account.password, 2, true,
                                                    mStandIn->entryPoint().toString(), true);
        QVERIFY2(connection->open(), qPrintable(connection->lastError().text()));
    }
}

void TstCourseRunnerBase::cleanupTestCase()
{
    mAnn.close();
    mBen.close();
    mAnn = QSqlDatabase();
    mBen = QSqlDatabase();
    mStandIn.reset();
}

void TstCourseRunnerBase::init()
{
    // Runs before every test function and every data row, so a switch left by a test that failed
    // midway does not reach the next one. A missing file is no error.
    QFile::remove(mSwitchesFile);
}

QUuid TstCourseRunnerBase::fileUuid(int extractNum) const
{
    // The runner lists media by the content file's uuid, while the tests know the files by extract
    // number.
    return TContentFileData::instance()->findExtract(extractNum)->contentFile()->uuid;
}

void TstCourseRunnerBase::questionRunnerIsMadeOrTaken()
{
    QWidget window;
    QWidget drillArea(&window);
    {
        TProbeRunner runner(&window, &drillArea);
        // The runner is a child of the window, but leaving the block destroys it first, so the
        // window does not delete it a second time.
        QCOMPARE(runner.parent(), &window);
        QCOMPARE(runner.parentWidget, &window);
        auto *made = qobject_cast<TQuestionRunner *>(runner.questionRunner);
        QVERIFY(made);
        // The question runner it makes is its child and goes with it.
        QCOMPARE(made->parent(), &runner);
        QCOMPARE(made->resultWidget(), &drillArea);
    }
    // A grading runner brings its own, and no second one is made.
    auto *given = new TQuestionGradingRunner(nullptr, &window, &drillArea, nullptr);
    // The given runner has no parent, and the guard turns null if anyone deletes it. That is how
    // the test sees that the course runner left it alone.
    const QPointer<TQuestionRunnerBase> guard(given);
    {
        TProbeRunner runner(&window, &drillArea, given);
        QCOMPARE(runner.questionRunner, given);
        // Empty children mean two things: no second question runner was made, and the given one
        // was not taken over.
        QVERIFY(runner.findChildren<TQuestionRunnerBase *>().isEmpty());
    }
    QVERIFY(guard);
    // Ownership stayed with the test, so the test deletes it.
    delete given;
}

void TstCourseRunnerBase::navigatorBesideTheResults()
{
    QWidget window;
    window.resize(400, 300);
    auto *drillArea = new QWidget(&window);
    drillArea->move(30, 40);
    window.show();
    TProbeRunner runner(&window, drillArea);
    QVERIFY(runner.courseTree);
    QCOMPARE(runner.courseTree->parentWidget(), &window);
    QVERIFY(!runner.courseTree->isVisible());
    // The navigator is a window of its own, so its position is in screen coordinates. It lies ten
    // pixels below the top left corner of the drill area: with the window's contents at (100, 100)
    // and the area at (30, 40), that is (130, 150).
    QCOMPARE(runner.courseTree->pos(), drillArea->mapToGlobal(QPoint(0, 10)));
    // A second call keeps the window it has.
    const QPointer<TCourseTree> first = runner.courseTree;
    runner.ensureCourseTree();
    QCOMPARE(runner.courseTree, first);
}

void TstCourseRunnerBase::navigatorGoesWithTheRunner()
{
    QWidget window;
    QPointer<TCourseTree> tree;
    {
        TProbeRunner runner(&window);
        // The window is the navigator's parent and outlives the runner, so the runner has to let
        // the navigator go itself. It does so by a deferred delete, which is why the pointer still
        // holds after the block.
        tree = runner.courseTree;
        QVERIFY(tree);
    }
    // The runner may be deleted from inside one of the navigator's events.
    QVERIFY(tree);
    deliverDeferredDeletes();
    QVERIFY(!tree);

    // A navigator that went first is neither touched again nor missed: another is made.
    auto runner = std::make_unique<TProbeRunner>(&window);
    // The runner keeps the navigator in a guarded pointer, which turns null by itself when the
    // object is deleted from outside.
    delete runner->courseTree.data();
    QVERIFY(!runner->courseTree);
    runner->ensureCourseTree();
    QVERIFY(runner->courseTree);
    // Deleted once more, so that the runner's destructor meets a null pointer.
    delete runner->courseTree.data();
    runner.reset();
    deliverDeferredDeletes();
    // Neither the deleted navigators nor the replacement are left in the window.
    QVERIFY(window.findChildren<TCourseTree *>().isEmpty());
}

void TstCourseRunnerBase::navigatorRequestsReachTheRunnerAfterTheirEvent()
{
    QWidget window;
    TProbeRunner runner(&window);
    // Both signals reach the runner through the event queue, so nothing has been counted right
    // after they are emitted. This lets the navigator finish handling its event before the runner
    // acts on it, perhaps by closing the navigator.
    Q_EMIT runner.courseTree->closed();
    Q_EMIT runner.courseTree->submitTest();
    QCOMPARE(runner.activations, 0);
    QCOMPARE(runner.submissions, 0);
    QTRY_COMPARE(runner.activations, 1);
    // Both calls were posted together to the same runner, so the pass that delivers the first
    // delivers the second as well, and no further wait is needed.
    QCOMPARE(runner.submissions, 1);
}

void TstCourseRunnerBase::countdownAndDrillAreCleared()
{
    TProbeRunner runner;
    // Nothing to clear.
    runner.clearCourseTimer();
    runner.clearCurrentDrill();

    runner.courseTimer = new TCourseTimer(&runner);
    runner.courseTimer->startTimer(1, 60, 0, 0);
    // The runner's own pointers become null on clearing, so separate guards are needed to follow
    // the objects until they are really deleted.
    const QPointer<TCourseTimer> timer = runner.courseTimer;
    QSignalSpy ticks(timer.data(), &TCourseTimer::wholeTicking);
    runner.currentDrill = new QObject(&runner);
    const QPointer<QObject> drill = runner.currentDrill;

    runner.clearCourseTimer();
    runner.clearCurrentDrill();
    QVERIFY(!runner.courseTimer);
    QVERIFY(!runner.currentDrill);
    // Until they are deleted, neither ticks nor goes on as the current one.
    QVERIFY(timer && !timer->isTicking());
    // Clearing again while the deletes are still pending must do nothing.
    runner.clearCourseTimer();
    runner.clearCurrentDrill();
    deliverDeferredDeletes();
    QVERIFY(!timer);
    QVERIFY(!drill);
    // The timer was started and then stopped before any tick was reported.
    QCOMPARE(ticks.count(), 0);
}

void TstCourseRunnerBase::micSetupOnlyForANewMicrophone_data()
{
    QTest::addColumn<int>("appNum");
    QTest::addColumn<bool>("deviceSetUp");
    QTest::addColumn<int>("offers");
    QTest::newRow("device not set up") << 1 << false << 1;
    QTest::newRow("device set up") << 1 << true << 0;
    // The device is not set up in this row either, so only the program can be the reason that
    // nothing is offered.
    QTest::newRow("program without the microphone") << 2 << false << 0;
}

void TstCourseRunnerBase::micSetupOnlyForANewMicrophone()
{
    QFETCH(int, appNum);
    QFETCH(bool, deviceSetUp);
    QFETCH(int, offers);
    TProgramSettings *settings = TProgramSettings::instance();
    // The settings are shared by the whole process, so a copy is kept. It is put back before the
    // first comparison, because a failed one returns at once and would leave the changes behind.
    const TProgramSettings kept = *settings;
    settings->initApplication(appNum, TProgramSettings::appNameFor(appNum));
    settings->mMicInputDevice = QStringLiteral("Headset microphone");
    // A device counts as set up when it has a stored volume. Any entry that was already there is
    // removed first, so the row alone decides.
    settings->mMicrophoneVolumes.remove(settings->mMicInputDevice);
    if (deviceSetUp)
        settings->mMicrophoneVolumes.insert(settings->mMicInputDevice, 70);
    QWidget window;
    TProbeRunner runner(&window);
    // The dialog waits for the user; the test closes it and counts it.
    int offered = 0;
    bool arrowCursor = false;
    // Set before the call, because checkMicSetup() does not return while the dialog is open and
    // only the dialog's own event loop can run this. When no dialog opens, the timer does not fire
    // before the runner, its context object, is gone, and the count stays 0.
    QTimer::singleShot(0, &runner, [&offered, &arrowCursor] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            ++offered;
            // The cursor has to be read while the dialog is open, since the override is taken back
            // when it closes.
            arrowCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::ArrowCursor;
            modal->close();
        }
    });
    runner.checkMicSetup();
    *settings = kept;
    QCOMPARE(offered, offers);
    QCOMPARE(arrowCursor, offers > 0);
    // The dialog goes when it is closed, and the cursor is the application's own again.
    deliverDeferredDeletes();
    QVERIFY(window.findChildren<QDialog *>().isEmpty());
    QVERIFY(!QApplication::overrideCursor());
}

void TstCourseRunnerBase::usedQuestionsAndTheirMedia_data()
{
    QTest::addColumn<bool>("strictChoiceLinks");
    QTest::addColumn<bool>("choiceResultFetched");
    // Strict: a choice's link counts for the part the choice gives it; else only links of
    // the question's choice kind count.
    QTest::newRow("strict choice links") << true << true;
    QTest::newRow("choice kind only") << false << false;
}

void TstCourseRunnerBase::usedQuestionsAndTheirMedia()
{
    QFETCH(bool, strictChoiceLinks);
    QFETCH(bool, choiceResultFetched);
    TProbeRunner runner;
    // The topic's database stands in for the course's own; the entries are built by hand and not
    // loaded from it.
    runner.database = mTopic.database();
    runner.entries = {libraryEntry(1, TRunnerTopicFixture::libraryQuestions()), lessonEntry(2),
                      libraryEntry(3, {ChoiceQuestionNum, RecordQuestionNum})};
    // The count is kept apart from the list, so it has to be set to match.
    runner.entryCount = 3;
    // What an earlier preparation listed goes.
    runner.mediaToFetch = {QUuid::createUuid()};

    // The return value is the total size in KB, and errors are reported in taskResult. Were the
    // prompt image file 1 and the result image file 4, strict links would give 50 and the other
    // mode 10.
    const int sizeKb = runner.prepareUsedQuestions(strictChoiceLinks);
    QVERIFY2(runner.taskResult.isOk(), qPrintable(runner.taskResult.fullMessage()));
    // The shown prompt image, and the choice's result image when its link counts; neither
    // the linked but unshown image, nor the streamed video, nor what no entry asks.
    QSet<QUuid> expected{fileUuid(mPrompt)};
    int expectedKb = mPrompt * 10;
    if (choiceResultFetched) {
        expected.insert(fileUuid(mChoiceResult));
        expectedKb += mChoiceResult * 10;
    }
    // The random uuid put in beforehand would make the sets differ if the list were added to and
    // not replaced.
    QCOMPARE(runner.mediaToFetch, expected);
    QCOMPARE(sizeKb, expectedKb);
    // Only the entry with the recording waits for a teacher.
    QCOMPARE(runner.entries.at(0)->needsGrading, false);
    // The choice question in the same entry needs no teacher; one recording is enough to mark the
    // whole entry.
    QCOMPARE(runner.entries.at(2)->needsGrading, true);
}

void TstCourseRunnerBase::usedQuestionsFailure()
{
    // A question that is not loaded is read from the connection, which is not open.
    TProbeRunner runner;
    // The first question is already loaded, so the failure comes from the second alone. The
    // returned size is ignored, because only taskResult tells of an error.
    runner.entries = {libraryEntry(1, {TRunnerTopicFixture::FirstQuestionNum, 1999999})};
    runner.entryCount = 1;
    runner.prepareUsedQuestions(true);
    QVERIFY(!runner.taskResult.isOk());
}

bool TstCourseRunnerBase::upload(TTaskResult &result, const TCourseRunnerBase &state, QString &location,
                                  const QByteArray &bytes)
{
    // Two steps, either of which may fail and leave its reason in the result: the runner gives the
    // address and the form fields, then the form is posted there. An empty location is filled with
    // a new one, while a location already given is kept and its file replaced.
    QString url;
    QMap<QString, QString> fields;
    if (!state.getAttachmentUpload(result, location, QStringLiteral("audio/mpeg"), url, fields))
        return false;
    const std::unique_ptr<QHttpMultiPart> form(recorderForm(fields, bytes));
    return TGetSmallFileFromUrl::upload(result, nullptr, QStringLiteral("Uploading"), url, form.get());
}

void TstCourseRunnerBase::setSwitch(const QByteArray &value)
{
    QFile file(mSwitchesFile);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write("{\"attachment_store\": \"" + value + "\"}") > 0);
}

void TstCourseRunnerBase::attachmentsOnlyOverTheCloud_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<bool>("usable");
    QTest::newRow("cloud") << "cloud" << true;
    QTest::newRow("embedded database") << "embedded" << false;
    QTest::newRow("no connection") << "none" << false;
}

void TstCourseRunnerBase::attachmentsOnlyOverTheCloud()
{
    QFETCH(QString, connection);
    QFETCH(bool, usable);
    // In the row without a connection the runner keeps its default, invalid database.
    TProbeRunner state;
    if (connection == QLatin1String("cloud"))
        state.database = mAnn;
    else if (connection == QLatin1String("embedded"))
        state.database = mTopic.database();
    TTaskResult result;
    QCOMPARE(state.canUseAttachments(result), usable);
    // Not being able to use attachments is an answer and not an error, so the result stays clean
    // in all three rows.
    QVERIFY(result.isOk());
    if (usable)
        return;
    // The operations themselves refuse as well, and leave what they were given.
    QString location = QStringLiteral("kept");
    // The values are recognisable, so any change made before the refusal would show.
    QString url = QStringLiteral("before");
    QMap<QString, QString> fields{{QStringLiteral("a"), QStringLiteral("b")}};
    QVERIFY(!state.getAttachmentUpload(result, location, QStringLiteral("audio/mpeg"), url, fields));
    QVERIFY(!result.isOk());
    QCOMPARE(location, QStringLiteral("kept"));
    QCOMPARE(url, QStringLiteral("before"));
    QCOMPARE(fields.size(), 1);
    // Cleared so that the next error can come only from the download call.
    result.clear();
    QVERIFY(!state.getAttachmentDownloadUrl(result, location, url));
    QVERIFY(!result.isOk());
    QCOMPARE(url, QStringLiteral("before"));
}

void TstCourseRunnerBase::recordingTravelsBothWays()
{
    TProbeRunner state;
    state.database = mAnn;
    TTaskResult result;
    QString location;
    // The length is given because the text holds a zero byte, at which a plain literal would be
    // cut. The take is 5 + 204800 = 204805 bytes, and 0xFB is not valid UTF-8, so treating the
    // bytes as text on the way would change them.
    const QByteArray take = QByteArray("ID3\x03\x00", 5) + QByteArray(200 * 1024, '\xfb');
    QVERIFY2(upload(result, state, location, take), qPrintable(result.fullMessage()));
    // A new recording is given a location of its own.
    QVERIFY(!location.isEmpty());
    // Empty again, so that the second upload has to be given a location of its own.
    QString other;
    QVERIFY2(upload(result, state, other, "another take"), qPrintable(result.fullMessage()));
    QVERIFY(other != location);

    QString url;
    QVERIFY2(state.getAttachmentDownloadUrl(result, location, url), qPrintable(result.fullMessage()));
    QByteArray fetched;
    QVERIFY2(TGetSmallFileFromUrl::download(result, nullptr, QStringLiteral("Downloading"), url, fetched),
             qPrintable(result.fullMessage()));
    QCOMPARE(fetched, take);

    // A second upload to the same location replaces the file.
    const QString first = location;
    // The location is no longer empty, so it is used as it is and must come back unchanged.
    QVERIFY2(upload(result, state, location, "retaken"), qPrintable(result.fullMessage()));
    QCOMPARE(location, first);
    QVERIFY(state.getAttachmentDownloadUrl(result, location, url));
    QVERIFY(TGetSmallFileFromUrl::download(result, nullptr, QStringLiteral("Downloading"), url, fetched));
    QCOMPARE(fetched, QByteArray("retaken"));
}

void TstCourseRunnerBase::anotherUsersSessionIsRefused()
{
    TProbeRunner anns;
    anns.database = mAnn;
    TProbeRunner bens;
    bens.database = mBen;
    TTaskResult result;
    QString location;
    QVERIFY2(upload(result, anns, location, "ann's take"), qPrintable(result.fullMessage()));

    QString url;
    // The session is valid but the file is another user's. The address must stay empty, as any
    // address given out could be used for the transfer.
    QVERIFY(!bens.getAttachmentDownloadUrl(result, location, url));
    QCOMPARE(result.errorType(), TErrorTypeNS::etUnauthorized);
    QVERIFY(url.isEmpty());

    result.clear();
    // A copy is passed because the call may change its argument, and Ann's location is needed
    // again below.
    QString bensLocation = location;
    QMap<QString, QString> fields;
    QVERIFY(!bens.getAttachmentUpload(result, bensLocation, QStringLiteral("audio/mpeg"), url, fields));
    QCOMPARE(result.errorType(), TErrorTypeNS::etUnauthorized);

    // Ann's upload address is for Ann's location only: Ben's file cannot be put there.
    result.clear();
    // Ben can store a file of his own, so the refusals above concern the location and not his
    // session.
    QString bensOwn;
    QVERIFY(upload(result, bens, bensOwn, "ben's take"));
    QString annsUrl;
    QMap<QString, QString> annsFields;
    QString again = location;
    QVERIFY(anns.getAttachmentUpload(result, again, QStringLiteral("audio/mpeg"), annsUrl, annsFields));
    // The form goes to Ann's address with her own fields, but the location now names Ben's file.
    // The store has to compare the two and not rely on the form.
    annsFields.insert(QStringLiteral("location"), bensOwn);
    const std::unique_ptr<QHttpMultiPart> form(recorderForm(annsFields, "ann over ben"));
    QVERIFY(!TGetSmallFileFromUrl::upload(result, nullptr, QStringLiteral("Uploading"), annsUrl, form.get()));
    result.clear();
    // A refused upload alone would not show that nothing was written, so Ben's file is read back.
    QVERIFY(bens.getAttachmentDownloadUrl(result, bensOwn, url));
    QByteArray fetched;
    QVERIFY(TGetSmallFileFromUrl::download(result, nullptr, QStringLiteral("Downloading"), url, fetched));
    QCOMPARE(fetched, QByteArray("ben's take"));
}

void TstCourseRunnerBase::storeFailures_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("message");
    // This switch already fails the request for an address, and the store's own words reach the
    // user. The other row gives out the address and fails the transfer that follows.
    QTest::newRow("address refused") << QByteArray("refuse") << "The attachment store is unavailable.";
    // 503 is a network error to the transfer.
    QTest::newRow("transfer fails")
        << QByteArray("fail")
        << "We couldn't connect to the server - check your internet connection and try again.  Error code 403.";
}

void TstCourseRunnerBase::storeFailures()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, message);
    TProbeRunner state;
    state.database = mAnn;
    TTaskResult result;
    QString stored;
    // Stored while the store still works, so that the download below asks for a file that exists.
    QVERIFY(upload(result, state, stored, "kept"));
    setSwitch(value);

    QString location;
    // The helper stops at the first step that fails, so one check serves both rows.
    QVERIFY(!upload(result, state, location, "lost"));
    QCOMPARE(result.message(), message);
    result.clear();
    QString url;
    QByteArray fetched;
    // Either step may be the one that fails. With a refused address the download is not tried, and
    // in both cases the message is the same as for the upload.
    QVERIFY(!state.getAttachmentDownloadUrl(result, stored, url)
            || !TGetSmallFileFromUrl::download(result, nullptr, QStringLiteral("Downloading"), url, fetched));
    QCOMPARE(result.message(), message);
    QVERIFY(fetched.isEmpty());
}

// While the switch says stall, a transfer gets no answer, and the service goes on answering
// other requests; the recorder's cancel ends the wait.
void TstCourseRunnerBase::stalledTransferIsHeld()
{
    TProbeRunner state;
    state.database = mAnn;
    TTaskResult result;
    QString location;
    QVERIFY(upload(result, state, location, "take"));
    QString url;
    // The address is obtained before the switch is set, so that only the transfer itself meets the
    // stall.
    QVERIFY(state.getAttachmentDownloadUrl(result, location, url));
    setSwitch("stall");

    QNetworkAccessManager manager;
    // Sent through a plain network manager, because the download helper would wait for the end and
    // leave no room for the second request. The reply is declared after its manager, so it is
    // destroyed before it.
    std::unique_ptr<QNetworkReply> held(manager.get(QNetworkRequest(QUrl(url))));
    QSignalSpy sent(held.get(), &QNetworkReply::requestSent);
    // Without this wait the address below might be asked for before the transfer had left, and the
    // test would not show the two side by side.
    QVERIFY(sent.wait(30000));
    // An address asked for after the transfer was sent comes while the transfer waits.
    QString second;
    // An answer here shows that the waiting transfer does not block the service.
    QVERIFY2(state.getAttachmentDownloadUrl(result, location, second), qPrintable(result.fullMessage()));
    QVERIFY(!held->isFinished());
    // Aborting ends the reply at once with the cancelled error, so no further wait is needed.
    held->abort();
    QCOMPARE(held->error(), QNetworkReply::OperationCanceledError);

    // With the switch gone, the address given out during the stall works, and the file is whole.
    QFile::remove(mSwitchesFile);
    QByteArray fetched;
    QVERIFY(TGetSmallFileFromUrl::download(result, nullptr, QStringLiteral("Downloading"), second, fetched));
    QCOMPARE(fetched, QByteArray("take"));
}

QTEST_MAIN(TstCourseRunnerBase)
#include "tst_course_runner_base.moc"
