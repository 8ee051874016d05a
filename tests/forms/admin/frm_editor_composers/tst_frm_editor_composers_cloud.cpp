// The composer editor saving through the cloud stand-in: a teacher's change of a composer of
// the school's and a new composer are stored by the service, a close without changes sends
// it nothing, and an assistant's save is refused by it and leaves the edits pending. The
// cloud connection sends the statements with the commit, so that the service's refusals come
// as failed commits.

#include "content/country.h"
#include "content/reference/composer.h"
#include "core/task_result.h"
#include "editor_cloud_fixture.h"
#include "forms/admin/frm_editor_composers.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/list_widget.h"

#include <QtGui/QCloseEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

const TCloudPeerProcess::Account &Assistant = TEditorCloudFixture::Assistant;
const TCloudPeerProcess::Account &Teacher = TEditorCloudFixture::Teacher;

constexpr int Ownby = 1900001;

const QStringList Fixture = {
    QStringLiteral("INSERT INTO C_COMPOSER (COMPOSER_NUM, NAME_FIRST, NAME_LAST, DATE_BIRTH, MUSIC_PERIOD, EDITABLE, "
                   "URL, COUNTRY_BIRTH) VALUES (1900001, 'Anna', 'Ownby', '1950-05-01', 6, 1, '', 'GB')"),
};

const QString OwnState = QStringLiteral("SELECT NAME_LAST || '/' || URL FROM C_COMPOSER WHERE COMPOSER_NUM = 1900001");

} // namespace

class TstFrmEditorComposersCloud : public QObject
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
    template<class T = QWidget>
    T *child(const char *name) const
    {
        return mEditor->findChild<T *>(QString::fromLatin1(name));
    }
    TListWidget *composers() const { return child<TListWidget>("lwComposers"); }
    bool selectComposer(int composerNum) const
    {
        composers()->setCurrentRow(composers()->rowOfValue(composerNum));
        QCoreApplication::processEvents();
        return composers()->currentItem() && composers()->itemValue(composers()->currentItem()) == composerNum;
    }
    bool close() const
    {
        QCloseEvent event;
        QCoreApplication::sendEvent(mEditor.get(), &event);
        return event.isAccepted();
    }

    TEditorCloudFixture mCloud{QStringLiteral("editor-composers")};
    std::unique_ptr<TfrmEditorComposers> mEditor;
    QStringList mBoxes;
};

bool TstFrmEditorComposersCloud::openEditor(const TCloudPeerProcess::Account &account)
{
    if (!mCloud.openDatabase(account))
        return false;
    TTaskResult result;
    if (!TComposerData::instance()->readDB(result, mCloud.database) || !TCountryList::instance().readDB(result, mCloud.database)) {
        qWarning().noquote() << result.fullMessage();
        return false;
    }
    mCloud.startSession();
    mEditor = std::make_unique<TfrmEditorComposers>(mCloud.session.get(), nullptr);
    return true;
}

void TstFrmEditorComposersCloud::initTestCase()
{
    QString error;
    QVERIFY2(mCloud.serve(Fixture, &error), qPrintable(error));
}

void TstFrmEditorComposersCloud::init()
{
    mBoxes.clear();
    TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        mBoxes.append(asked.kind + QStringLiteral(": ") + asked.text
                      + (asked.detail.isEmpty() ? QString() : QStringLiteral(" | ") + asked.detail));
        return asked.kind == QLatin1String("question") ? QMessageBox::Yes : QMessageBox::Ok;
    });
}

void TstFrmEditorComposersCloud::cleanup()
{
    TScriptedAnswers::clear();
    mEditor.reset();
    mCloud.closeAll();
}

void TstFrmEditorComposersCloud::cleanupTestCase()
{
    mCloud.stop();
}

void TstFrmEditorComposersCloud::teacherStoresThroughTheService()
{
    QVERIFY(openEditor(Teacher));
    QVERIFY(selectComposer(Ownby));
    child<QLineEdit>("leURL")->setText(QStringLiteral("https://example.org/ownby"));
    child<QToolButton>("btnInsertComposer")->click();
    const int composerNum = composers()->itemValue(composers()->currentItem());
    QVERIFY(composerNum >= 1000000 && composerNum != Ownby);
    child<QLineEdit>("leNameFirst")->setText(QStringLiteral("Neil"));
    child<QLineEdit>("leNameLast")->setText(QStringLiteral("Newman"));
    QVERIFY(close());
    QVERIFY2(mBoxes.isEmpty(), qPrintable(mBoxes.join(QLatin1Char('\n'))));
    QCOMPARE(mCloud.read(OwnState), QStringList{"Ownby/https://example.org/ownby"});
    QCOMPARE(mCloud.read(QStringLiteral("SELECT NAME_FIRST || '/' || NAME_LAST || '/' || EDITABLE || '/' || "
                                 "IIF(UUID IS NULL, 'no uuid', 'uuid') FROM C_COMPOSER WHERE COMPOSER_NUM = %1")
                      .arg(composerNum)),
             QStringList{"Neil/Newman/1/uuid"});
}

void TstFrmEditorComposersCloud::closeWithoutChangesSendsNothing()
{
    QVERIFY(openEditor(Teacher));
    for (int row = 0; row < composers()->count(); ++row) {
        composers()->setCurrentRow(row);
        QCoreApplication::processEvents();
    }
    const int posted = TCloudPeerFixture::postedRequests(mCloud.database);
    QVERIFY(posted > 0);
    QVERIFY(close());
    QCOMPARE(TCloudPeerFixture::postedRequests(mCloud.database), posted);
    QVERIFY2(mBoxes.isEmpty(), qPrintable(mBoxes.join(QLatin1Char('\n'))));
}

void TstFrmEditorComposersCloud::assistantIsRefused()
{
    const QStringList before = mCloud.read(OwnState);
    QVERIFY(openEditor(Assistant));
    QVERIFY(selectComposer(Ownby));
    child<QLineEdit>("leURL")->setText(QStringLiteral("https://example.org/assistant"));
    QVERIFY(close());
    QCOMPARE(mBoxes.size(), 1);
    QVERIFY2(mBoxes.first().startsWith(QLatin1String("error: We couldn't commit composer details.")),
             qPrintable(mBoxes.first()));
    QVERIFY2(mBoxes.first().contains(QLatin1String("You may not change C_COMPOSER.")), qPrintable(mBoxes.first()));
    QCOMPARE(mCloud.read(OwnState), before);
    QVERIFY(TComposerData::instance()->findByNum(Ownby)->modified());
}

QTEST_MAIN(TstFrmEditorComposersCloud)
#include "tst_frm_editor_composers_cloud.moc"
