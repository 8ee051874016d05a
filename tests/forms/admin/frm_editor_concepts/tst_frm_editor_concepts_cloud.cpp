// The concept editor saving through the cloud stand-in: a teacher's answers and ratings of a
// supplied concept and a new concept are stored by the service, a close without changes
// sends it nothing, and an assistant's save is refused by it and leaves the edits pending.
// The cloud connection sends the statements with the commit, so that the service's refusals
// come as failed commits.

#include "concept_editor_fixture.h"

#include "content/reference/concept.h"
#include "core/task_result.h"
#include "editor_cloud_fixture.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

const TCloudPeerProcess::Account &Assistant = TEditorCloudFixture::Assistant;
const TCloudPeerProcess::Account &Teacher = TEditorCloudFixture::Teacher;

constexpr int SuppliedScale = 1;

const QString SuppliedState = QStringLiteral(
    "SELECT QUESTION || '/' || ANSWER_8 || '/' || RATING_6 || '/' || EDITABLE FROM C_CONCEPT WHERE CONCEPT_NUM = 1");

} // namespace

class TstFrmEditorConceptsCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void teacherStoresThroughTheService();
    void closeWithoutChangesSendsNothing();
    void assistantIsRefused();

private:
    bool openEditor(const TCloudPeerProcess::Account &account);
    // The rows of the query as stored.
    QStringList read(const QString &sql) { return mCloud.read(sql, TEditorCloudFixture::TValues::AsStored); }

    TEditorCloudFixture mCloud{QStringLiteral("editor-concepts")};
    std::unique_ptr<TfrmEditorConcepts> mEditor;
    TConceptEditorFixture f;
};

bool TstFrmEditorConceptsCloud::openEditor(const TCloudPeerProcess::Account &account)
{
    if (!mCloud.openDatabase(account))
        return false;
    TTaskResult result;
    if (!TConceptData::instance()->readDB(result, mCloud.database)) {
        qWarning().noquote() << result.fullMessage();
        return false;
    }
    mCloud.startSession();
    mEditor = std::make_unique<TfrmEditorConcepts>(52, 0, mCloud.session.get(), nullptr);
    f.editor = mEditor.get();
    return true;
}

void TstFrmEditorConceptsCloud::initTestCase()
{
    QString error;
    QVERIFY2(mCloud.serve({}, &error), qPrintable(error));
}

void TstFrmEditorConceptsCloud::init()
{
    f.boxes.clear();
    f.answerBoxes();
}

void TstFrmEditorConceptsCloud::cleanup()
{
    TScriptedAnswers::clear();
    mEditor.reset();
    f.editor = nullptr;
    mCloud.closeAll();
}

void TstFrmEditorConceptsCloud::cleanupTestCase()
{
    mCloud.stop();
}

void TstFrmEditorConceptsCloud::teacherStoresThroughTheService()
{
    QVERIFY(openEditor(Teacher));
    QVERIFY(f.selectConcept(SuppliedScale));
    f.answer(8)->setText(QStringLiteral("A kind of dance"));
    f.rating(6)->setCurrentIndex(3);
    f.button("btnInsertConcept")->click();
    const int conceptNum = f.currentConcept();
    QVERIFY(conceptNum >= 1000000);
    f.question()->setText(QStringLiteral("What is a metronome?"));
    f.fillAnswers(QStringLiteral("answer"));
    QVERIFY(f.close());
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(read(SuppliedState), QStringList{"What is a scale?/A kind of dance/4/0"});
    QCOMPARE(read(QStringLiteral("SELECT QUESTION || '/' || EDITABLE || '/' || ANSWER_8 || '/' || RATING_8 FROM "
                                 "C_CONCEPT WHERE CONCEPT_NUM = %1")
                      .arg(conceptNum)),
             QStringList{"What is a metronome?/1/answer 8/4"});
}

void TstFrmEditorConceptsCloud::closeWithoutChangesSendsNothing()
{
    QVERIFY(openEditor(Teacher));
    for (int row = 0; row < f.concepts()->count(); ++row) {
        f.concepts()->setCurrentRow(row);
        QCoreApplication::processEvents();
    }
    const int posted = TCloudPeerFixture::postedRequests(mCloud.database);
    QVERIFY(posted > 0);
    QVERIFY(f.close());
    QCOMPARE(TCloudPeerFixture::postedRequests(mCloud.database), posted);
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
}

void TstFrmEditorConceptsCloud::assistantIsRefused()
{
    const QStringList before = read(SuppliedState);
    QVERIFY(openEditor(Assistant));
    QVERIFY(f.selectConcept(SuppliedScale));
    f.answer(8)->setText(QStringLiteral("An assistant's dance"));
    QVERIFY(f.close());
    QCOMPARE(f.boxes.size(), 1);
    QVERIFY2(f.boxes.first().startsWith(QLatin1String("error: We couldn't commit concept details.")),
             qPrintable(f.boxes.first()));
    QVERIFY2(f.boxes.first().contains(QLatin1String("You may not change C_CONCEPT.")), qPrintable(f.boxes.first()));
    QCOMPARE(read(SuppliedState), before);
    QVERIFY(TConceptData::instance()->findConceptByNum(SuppliedScale)->modified());
}

QTEST_MAIN(TstFrmEditorConceptsCloud)
#include "tst_frm_editor_concepts_cloud.moc"
