// The extract selection frame reading its notation through the cloud stand-in's media store:
// the fixture library's files are uploaded to the service, and showing a notation link
// downloads the file under the shared progress window's "Fetching media", with the store's
// progress reaching 100; from the local store nothing is downloaded. Both ways the score is
// the same.

#include "../../../content/topics/support/library_fixture.h"
#include "../../../content/topics/support/library_media_service.h"

#include "application/session/app_session.h"
#include "content/music/time_sig_data.h"
#include "content/topics/class.h"
#include "content/topics/syllabus.h"
#include "forms/admin/extract_select/content_extracted_widget.h"
#include "notation/model/notation_score.h"
#include "topics/drill/drill_question.h"
#include "widget/progress/long_running_task.h"
#include "widget/progress/progress_form.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

namespace {

using U = TQuestionExtract;

} // namespace

// One fixture, service and session serve every data row and are set up once in initTestCase(). A
// row adds its own question and puts the service back on the local store when it ends.
class TstContentExtractedWidgetCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void notationFetched_data();
    void notationFetched();

private:
    TLibraryFixture mFixture;
    TLibraryFixture::MediaLibrary mLibrary;
    // Declared after mFixture, so it is destroyed first: the service was started on the fixture's
    // store.
    TLibraryMediaService mService;
    TAppSession mSession;
    int mNextQuestion = 8000;
};

void TstContentExtractedWidgetCloud::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, mFixture.database()), qPrintable(result.fullMessage()));
    mLibrary = mFixture.addMediaLibrary();
    QVERIFY2(mService.start(mFixture.store(), error), qPrintable(error));
    auto syllabus = TSyllabusPtr::create();
    syllabus->syllabusNum = TClass::DefaultSyllabusNum;
    syllabus->drillOptions.jazzSymbols = TLibraryFixture::allJazzSymbols();
    mSession.syllabi()->append(syllabus);
    mSession.chordsUpdated();
}

void TstContentExtractedWidgetCloud::notationFetched_data()
{
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<int>("usage");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("parts");

    // Local rows come first, then the cloud ones. The two cloud rows show different files, so the
    // Chorale fetched by the first does not leave "Sonata theme" already cached for the second.
    for (const bool cloud : {false, true}) {
        const char *where = cloud ? "cloud" : "local";
        QTest::addRow("%s, native notation shown", where) << cloud << int(U::NotationShow) << QStringLiteral("Chorale") << 2;
        QTest::addRow("%s, MusicXML played", where) << cloud << int(U::NotationPlay) << QStringLiteral("Sonata theme")
                                                    << 1;
    }
}

void TstContentExtractedWidgetCloud::notationFetched()
{
    QFETCH(bool, cloud);
    QFETCH(int, usage);
    QFETCH(QString, title);
    QFETCH(int, parts);

    mService.use(cloud);
    // A failed check returns from the function at once. The guard still runs then, and the next
    // row starts on the local store.
    const auto back = qScopeGuard([this] { mService.use(false); });
    const TLibraryFixture::MediaFile file = mLibrary.file(title);
    const TContentQuestionPtr question =
        mFixture.addQuestion(++mNextQuestion, TDrill::Question::MultipleChoice, {{U::TExtractUsage(usage), file.fileNum}});
    const QUuid uuid = TContentFileData::instance()->findFile(file.fileNum)->uuid;
    // A file already cached would need no download, and the progress checks of a cloud row would
    // have nothing to see.
    QVERIFY(!mService.store()->isCachedAndTrusted(uuid));

    QSignalSpy progress(mService.store(), &TContentFileStore::transferProgress);
    QStringList messages;
    const QMetaObject::Connection watch =
        connect(mService.store(), &TContentFileStore::transferProgress, this, [&messages] {
            // The message is read while the signal is being sent, as the shared form may be gone
            // once showQuestion() returns. With no form a null string is recorded.
            const TProgressForm *form = TLongRunningTask::sharedForm();
            messages.append(form ? form->progressMessage() : QString());
        });
    // The receiver is the test object, which outlives the row, while the lambda writes to the
    // local messages. The guard is declared after that list and so disconnects before it is
    // destroyed.
    const auto unwatch = qScopeGuard([watch] { disconnect(watch); });

    QWidget window;
    // The widget is declared after its parent window and so is destroyed first, which keeps the
    // window from deleting an object on the stack.
    TContentExtractedWidget widget(&window);
    window.show();
    // Nothing waits for events after this call, so the score has to be fetched and loaded by the
    // time it returns.
    widget.showQuestion(&mSession, question, usage, 0, nullptr);
    QCOMPARE(widget.findChild<QLabel *>(QStringLiteral("extractDetails"))->text(), title + QStringLiteral(" all, 4 bars"));
    QCOMPARE(widget.notationScore()->PartCount(), parts);
    QCOMPARE(widget.notationScore()->parts.Part(0)->MeasureCount(), 4);
    if (cloud) {
        // constLast() needs a list that is not empty, so this check comes before it.
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.constLast().at(0).toInt(), 100);
        QVERIFY(!messages.isEmpty());
        QCOMPARE(messages.constLast(), QStringLiteral("Fetching media"));
        QVERIFY(mService.store()->isCachedAndTrusted(uuid));
    } else {
        QVERIFY(progress.isEmpty());
    }
}

QTEST_MAIN(TstContentExtractedWidgetCloud)
#include "tst_content_extracted_widget_cloud.moc"
