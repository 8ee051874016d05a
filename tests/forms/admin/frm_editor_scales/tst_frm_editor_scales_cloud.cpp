// The scale editor saving through the cloud stand-in: a teacher's custom name of a supplied
// scale and a new scale are stored by the service, a close without changes sends it
// nothing, and an assistant's save is refused by it and leaves the edits pending. The cloud
// connection sends the statements with the commit, so that the service's refusals come as
// failed commits.

#include "scale_editor_fixture.h"

#include "content/theory_reference/scale.h"
#include "core/task_result.h"
#include "editor_cloud_fixture.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

const TCloudPeerProcess::Account &Assistant = TEditorCloudFixture::Assistant;
const TCloudPeerProcess::Account &Teacher = TEditorCloudFixture::Teacher;

// SuppliedState spells the same number out in its SQL, so the two have to change together.
constexpr int SuppliedMajor = 1;

// The four columns come back as one string, so a single comparison shows a change in whichever of
// them was touched.
const QString SuppliedState = QStringLiteral(
    "SELECT SCALE_NAME || '/' || SCALE_NAME_USER || '/' || NOTES_MP || '/' || TONALITY FROM C_SCALE WHERE SCALE_NUM = 1");

} // namespace

class TstFrmEditorScalesCloud : public QObject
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

    // Declared before the editor, so it is destroyed after it: the editor is given a plain pointer
    // to the session kept here.
    TEditorCloudFixture mCloud{QStringLiteral("editor-scales")};
    std::unique_ptr<TfrmEditorScales> mEditor;
    TScaleEditorFixture f;
};

// Connects as the account, fills the shared scale data from that connection and only then builds
// the editor on the session. A false return leaves f.editor unset, so callers have to stop there,
// which their QVERIFY does.
bool TstFrmEditorScalesCloud::openEditor(const TCloudPeerProcess::Account &account)
{
    if (!mCloud.openDatabase(account))
        return false;
    TTaskResult result;
    if (!TScaleData::instance()->readDB(result, mCloud.database)) {
        qWarning().noquote() << result.fullMessage();
        return false;
    }
    mCloud.startSession();
    mEditor = std::make_unique<TfrmEditorScales>(50, mCloud.session.get(), nullptr);
    f.editor = mEditor.get();
    return true;
}

void TstFrmEditorScalesCloud::initTestCase()
{
    // The service is started once for all the tests, while each test opens its own connection to
    // it under the account it needs.
    QString error;
    QVERIFY2(mCloud.serve({}, &error), qPrintable(error));
}

void TstFrmEditorScalesCloud::init()
{
    f.boxes.clear();
    f.answerBoxes();
}

void TstFrmEditorScalesCloud::cleanup()
{
    // The editor goes before closeAll(), because it was built on the session and database closed
    // there. A test that stopped at a failed check also ends here, possibly with its editor still
    // open.
    TScriptedAnswers::clear();
    mEditor.reset();
    f.editor = nullptr;
    mCloud.closeAll();
}

void TstFrmEditorScalesCloud::cleanupTestCase()
{
    mCloud.stop();
}

void TstFrmEditorScalesCloud::teacherStoresThroughTheService()
{
    QVERIFY(openEditor(Teacher));
    QVERIFY(f.selectScale(SuppliedMajor));
    f.edit("leScaleNameUser")->setText(QStringLiteral("Ionian"));
    f.button("btnInsertScale")->click();
    // The number is kept now, while the new scale is the current one, because the query after the
    // close needs it to find the row.
    const int scaleNum = f.currentScale();
    QVERIFY(scaleNum >= 1000000);
    // The apostrophe has to arrive intact in the stored name, although it is also the quote
    // character of SQL.
    f.edit("leScaleName")->setText(QStringLiteral("Teacher's Lydian"));
    f.setNotes(QStringLiteral("FGAB>CDEF"));
    QVERIFY(f.close());
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(read(QStringLiteral("SELECT SCALE_NAME_USER FROM C_SCALE WHERE SCALE_NUM = 1")), QStringList{"Ionian"});
    QCOMPARE(read(QStringLiteral("SELECT SCALE_NAME || '/' || EDITABLE FROM C_SCALE WHERE SCALE_NUM = %1").arg(scaleNum)),
             QStringList{"Teacher's Lydian/1"});
}

void TstFrmEditorScalesCloud::closeWithoutChangesSendsNothing()
{
    QVERIFY(openEditor(Teacher));
    // Each scale is made current once, so that an editor which marked a scale as changed merely by
    // showing it would send something on the close below.
    for (int row = 0; row < f.scales()->count(); ++row) {
        f.scales()->setCurrentRow(row);
        QCoreApplication::processEvents();
    }
    // Opening the database and reading the scales must already have been counted. Without the
    // check for more than zero, a counter stuck at 0 would pass the comparison after the close.
    const int posted = TCloudPeerFixture::postedRequests(mCloud.database);
    QVERIFY(posted > 0);
    QVERIFY(f.close());
    QCOMPARE(TCloudPeerFixture::postedRequests(mCloud.database), posted);
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
}

void TstFrmEditorScalesCloud::assistantIsRefused()
{
    // Taken from the service at this moment and not written out as a literal, so the test does not
    // depend on what an earlier one stored.
    const QStringList before = read(SuppliedState);
    QVERIFY(openEditor(Assistant));
    QVERIFY(f.selectScale(SuppliedMajor));
    f.edit("leScaleNameUser")->setText(QStringLiteral("Assistant's major"));
    // The close is accepted although the save fails; the failure shows only in the single error
    // box.
    QVERIFY(f.close());
    QCOMPARE(f.boxes.size(), 1);
    QVERIFY2(f.boxes.first().startsWith(QLatin1String("error: We couldn't commit scale details.")),
             qPrintable(f.boxes.first()));
    QVERIFY2(f.boxes.first().contains(QLatin1String("You may not change C_SCALE.")), qPrintable(f.boxes.first()));
    QCOMPARE(read(SuppliedState), before);
    // The mark has to survive the refusal, since it is what keeps the edit pending.
    QVERIFY(TScaleData::instance()->findScale(SuppliedMajor)->modified());
}

QTEST_MAIN(TstFrmEditorScalesCloud)
#include "tst_frm_editor_scales_cloud.moc"
