// The term editor saving through the cloud stand-in: a teacher's change of a supplied term's
// answers and a new term are stored by the service, a close without changes sends it
// nothing, a supplied term's question changed in memory is refused before anything is sent,
// and an assistant's save is refused by the service and leaves the edits pending. The cloud
// connection sends the statements with the commit, so that the service's refusals come as
// failed commits.

#include "term_editor_fixture.h"

#include "content/reference/term.h"
#include "core/task_result.h"
#include "editor_cloud_fixture.h"

#include <QtTest/QtTest>

#include <algorithm>
#include <memory>

namespace {

const TCloudPeerProcess::Account &Assistant = TEditorCloudFixture::Assistant;
const TCloudPeerProcess::Account &Teacher = TEditorCloudFixture::Teacher;

// Allegro is the term whose row SuppliedState reads; Andante is a second supplied term, to be
// edited beside it.
constexpr int SuppliedAllegro = 1;
constexpr int SuppliedAndante = 2;

// Joins what a teacher may change with what has to stay, the question and EDITABLE, so one
// comparison covers both.
const QString SuppliedState = QStringLiteral(
    "SELECT QUESTION || '/' || CATEGORY || '/' || QUESTION_LANGUAGE || '/' || ANSWER_8 || '/' || EDITABLE "
    "FROM C_TERM WHERE TERM_NUM = 1");

// Looks in the shared data the editor works on, not in the service, so it shows what is still
// pending after a refused save. Null when the number is not there.
QSharedPointer<TTerm> findTerm(int termNum)
{
    const QSharedPointer<TTermData> data = TTermData::instance();
    const auto found = std::find_if(data->cbegin(), data->cend(),
                                    [termNum](const QSharedPointer<TTerm> &term) { return term->number == termNum; });
    return found == data->cend() ? QSharedPointer<TTerm>() : *found;
}

} // namespace

class TstFrmEditorTermsCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void teacherStoresThroughTheService();
    void closeWithoutChangesSendsNothing();
    void suppliedQuestionChangeIsRefused();
    void assistantIsRefused();

private:
    bool openEditor(const TCloudPeerProcess::Account &account);
    // The rows of the query as stored.
    QStringList read(const QString &sql) { return mCloud.read(sql, TEditorCloudFixture::TValues::AsStored); }

    // Has to outlive the editor, which holds a plain pointer to its session; being declared first,
    // it is destroyed last.
    TEditorCloudFixture mCloud{QStringLiteral("editor-terms")};
    std::unique_ptr<TfrmEditorTerms> mEditor;
    TTermEditorFixture f;
};

// The account decides what the service will accept later, but the assistant too must be able to
// open the database and read the terms. The terms are read before the editor is built on them.
bool TstFrmEditorTermsCloud::openEditor(const TCloudPeerProcess::Account &account)
{
    if (!mCloud.openDatabase(account))
        return false;
    TTaskResult result;
    if (!TTermData::instance()->readDB(result, mCloud.database)) {
        qWarning().noquote() << result.fullMessage();
        return false;
    }
    mCloud.startSession();
    mEditor = std::make_unique<TfrmEditorTerms>(54, 0, mCloud.session.get(), nullptr);
    f.editor = mEditor.get();
    return true;
}

void TstFrmEditorTermsCloud::initTestCase()
{
    // One service runs for the whole set of tests, so what a test stores may still be there for
    // the next. The refusal tests therefore compare with a state they read themselves.
    QString error;
    QVERIFY2(mCloud.serve({}, &error), qPrintable(error));
}

void TstFrmEditorTermsCloud::init()
{
    f.boxes.clear();
    f.answerBoxes();
}

void TstFrmEditorTermsCloud::cleanup()
{
    TScriptedAnswers::clear();
    // The editor is destroyed while its session and database are still open; closeAll() ends those
    // afterwards.
    mEditor.reset();
    f.editor = nullptr;
    mCloud.closeAll();
}

void TstFrmEditorTermsCloud::cleanupTestCase()
{
    mCloud.stop();
}

void TstFrmEditorTermsCloud::teacherStoresThroughTheService()
{
    QVERIFY(openEditor(Teacher));
    QVERIFY(f.selectTerm(SuppliedAllegro));
    f.radio(QStringLiteral("rbCategory3"))->setChecked(true);
    f.answer(8)->setText(QStringLiteral("In a teacher's words"));
    f.button("btnInsertTerm")->click();
    // Read while the new term is still current, for the query after the close.
    const int termNum = f.currentTerm();
    QVERIFY(termNum >= 1000000);
    f.question()->setText(QStringLiteral("Teacher's Rubato"));
    f.fillAnswers(QStringLiteral("Robbed time"));
    QVERIFY(f.close());
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    // Category 3 and the eighth answer are the teacher's; the question, the language 16 and
    // EDITABLE 0 have to come through the save unchanged.
    QCOMPARE(read(SuppliedState), QStringList{"Allegro/3/16/In a teacher's words/0"});
    QCOMPARE(read(QStringLiteral("SELECT QUESTION || '/' || EDITABLE || '/' || ANSWER_1 FROM C_TERM WHERE TERM_NUM = %1")
                      .arg(termNum)),
             QStringList{"Teacher's Rubato/1/Robbed time 1"});
}

void TstFrmEditorTermsCloud::closeWithoutChangesSendsNothing()
{
    QVERIFY(openEditor(Teacher));
    // Goes through every term as a teacher browsing would, so that merely showing a term or
    // checking it on leaving cannot count as a change.
    for (int row = 0; row < f.terms()->count(); ++row) {
        f.terms()->setCurrentRow(row);
        QCoreApplication::processEvents();
    }
    const int posted = TCloudPeerFixture::postedRequests(mCloud.database);
    // Proves that the counter works at all: opening and reading must have posted something, or
    // equal counts after the close would mean nothing.
    QVERIFY(posted > 0);
    QVERIFY(f.close());
    QCOMPARE(TCloudPeerFixture::postedRequests(mCloud.database), posted);
    QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
}

void TstFrmEditorTermsCloud::suppliedQuestionChangeIsRefused()
{
    const QStringList before = read(SuppliedState);
    QVERIFY(openEditor(Teacher));
    QVERIFY(f.selectTerm(SuppliedAndante));
    // A change the service would take from a teacher, made so that its absence afterwards shows
    // the whole save was held back.
    f.answer(8)->setText(QStringLiteral("Sent with the rename"));
    const QSharedPointer<TTerm> term = findTerm(SuppliedAllegro);
    QVERIFY(term);
    // Written straight to the shared record and marked by hand, because the editor does not let a
    // supplied term's question be edited.
    term->question = QStringLiteral("Allegretto");
    term->setModified();
    // Counted just before the close, so that any request made by the save itself would show as a
    // difference.
    const int posted = TCloudPeerFixture::postedRequests(mCloud.database);
    QVERIFY(f.close());
    // "Couldn't save" is the editor's side refusing before the write; a refusal by the service
    // reads "couldn't commit", as in the assistant's test.
    QCOMPARE(f.boxes.size(), 1);
    QVERIFY2(f.boxes.first().startsWith(QLatin1String("error: We couldn't save term details.")),
             qPrintable(f.boxes.first()));
    QVERIFY2(f.boxes.first().contains(QLatin1String("The supplied term 'Allegro' keeps its question")),
             qPrintable(f.boxes.first()));
    QCOMPARE(TCloudPeerFixture::postedRequests(mCloud.database), posted);
    QCOMPARE(read(SuppliedState), before);
    // Andante still has the answer it had before the edit, so nothing was stored for it either.
    QCOMPARE(read(QStringLiteral("SELECT ANSWER_8 FROM C_TERM WHERE TERM_NUM = %1").arg(SuppliedAndante)),
             QStringList{"With the left hand"});
}

void TstFrmEditorTermsCloud::assistantIsRefused()
{
    const QStringList before = read(SuppliedState);
    QVERIFY(openEditor(Assistant));
    QVERIFY(f.selectTerm(SuppliedAllegro));
    f.answer(8)->setText(QStringLiteral("Assistant's answer"));
    // The editor lets the assistant edit and accepts the close; only the commit brings the
    // refusal, shown in the one box.
    QVERIFY(f.close());
    QCOMPARE(f.boxes.size(), 1);
    QVERIFY2(f.boxes.first().startsWith(QLatin1String("error: We couldn't commit term details.")),
             qPrintable(f.boxes.first()));
    QVERIFY2(f.boxes.first().contains(QLatin1String("You may not change C_TERM.")), qPrintable(f.boxes.first()));
    QCOMPARE(read(SuppliedState), before);
    // The edit is still marked in memory although the stored row is unchanged, so it is pending
    // and not lost.
    QVERIFY(findTerm(SuppliedAllegro)->modified());
}

QTEST_MAIN(TstFrmEditorTermsCloud)
#include "tst_frm_editor_terms_cloud.moc"
