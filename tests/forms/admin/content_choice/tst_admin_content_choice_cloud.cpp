// The multiple-choice editor saving through the cloud stand-in as a teacher: each save is
// one transaction document, so the rows a session of edits leaves are checked in the
// service's database, and a commit the service refuses leaves it unchanged until the next
// close.

#include "content_choice_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "core/json/binary_json.h"

#include <QtCore/QFile>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include <memory>

using namespace ContentChoiceFixture;

// Drives the multiple-choice editor against a local peer process that plays the cloud service, and
// judges each save by what a separate connection then reads. The process and its database are
// started once and shared by both tests, which is why they edit different questions. Before a
// test, init() opens a new connection, builds a session on it and loads the two questions into the
// shared question list; cleanup() undoes this in reverse. Connections, dialogs and session depend
// on one another, so a dialog has to be gone before cleanup() resets the session.
class TstAdminContentChoiceCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void editsStoredThroughTheService();
    void refusedCommitThroughTheService();

private:
    std::unique_ptr<TAdminContentChoice> open(int questionNum);
    QSqlDatabase reader();

    // Holds the certificate files, the served database and the switch file. It is declared first,
    // so it is destroyed after the members that use paths inside it.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    QString mRefuseSwitch;
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    TBoxes mBoxes;
    // Shared by init() and reader(), so that no two connections of a run get the same name; adding
    // a connection under a name in use would replace the earlier one.
    int mConnections = 0;
};

void TstAdminContentChoiceCloud::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    mRefuseSwitch = mFolder.filePath(QStringLiteral("refuse-commit"));
    mStandIn = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("school.fdb")),
                                                  TCloudPeerProcess::defaultAccounts(), textQuestions(), mAuthority,
                                                  &error, {QStringLiteral("--refuse-commit-switch"), mRefuseSwitch});
    QVERIFY2(mStandIn, qPrintable(error));
    // The cloud setting is switched on before initApplication() runs and stays on for both tests.
    TProgramSettings::instance()->mDatabaseCloud = true;
    TProgramSettings::instance()->initApplication(2, QString());
}

void TstAdminContentChoiceCloud::init()
{
    QString error;
    mDatabase = TCloudPeerFixture::openConnection(QStringLiteral("content-choice-%1").arg(++mConnections), *mStandIn,
                                                  &error);
    QVERIFY2(mDatabase.isOpen(), qPrintable(error));
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    QVERIFY2(loadQuestions(mDatabase, {TextQuestion, LimitedQuestion}, error), qPrintable(error));
    mBoxes.install();
}

// Also runs after a failed test, so it must cope with a switch file that is still there or was
// never made; QFile::remove() just returns false for a missing file.
void TstAdminContentChoiceCloud::cleanup()
{
    TScriptedAnswers::clear();
    QFile::remove(mRefuseSwitch);
    TContentQuestionData::instance()->clear();
    mSession.reset();
    // Qt warns and leaves queries unusable when a connection is removed while a handle to it is
    // alive, so the session and this member let go of theirs before the loop.
    mDatabase = QSqlDatabase();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // Passing false looks the connection up without opening it again. The loop covers the
        // connections made by reader() too, as they stay registered by name until here.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

void TstAdminContentChoiceCloud::cleanupTestCase()
{
    mStandIn.reset();
}

// Looks the question up in the shared list and returns null when it is not loaded, which callers
// check. The dialog gets a bare pointer to mSession and must not outlive it.
std::unique_ptr<TAdminContentChoice> TstAdminContentChoiceCloud::open(int questionNum)
{
    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(questionNum);
    if (!question)
        return nullptr;
    auto dialog = std::make_unique<TAdminContentChoice>(question, 0, mSession.get(), nullptr);
    dialog->show();
    return dialog;
}

// A connection of its own, so that what is read was committed by the service.
QSqlDatabase TstAdminContentChoiceCloud::reader()
{
    QString error;
    const QSqlDatabase database = TCloudPeerFixture::openConnection(
        QStringLiteral("content-choice-reader-%1").arg(++mConnections), *mStandIn, &error);
    if (!database.isOpen())
        qWarning().noquote() << error;
    return database;
}

void TstAdminContentChoiceCloud::editsStoredThroughTheService()
{
    const auto dialog = open(TextQuestion);
    QVERIFY(dialog);
    type(*dialog, QStringLiteral("Home chord"));
    // The new choice becomes number 6 and is placed last. After the deletion and the move below,
    // the order by choice number is 5, 2, 6.
    control<QToolButton>(*dialog, "btnNew")->click();
    QCOMPARE(dialog->shownNum(), 6);
    type(*dialog, QStringLiteral("Leading note"));
    const QString newText = control<HtmlEditor>(*dialog, "textEditor")->bodyHtml();
    control<QDoubleSpinBox>(*dialog, "spacingBelow")->setValue(1.5);
    control<QRadioButton>(*dialog, "answersLimited")->click();
    control<QSpinBox>(*dialog, "maximumAnswers")->setValue(3);
    selectRow(*dialog, 1);
    // Deleting the first choice closes the gap it leaves.
    selectRow(*dialog, 0);
    // The row that was second moves up and becomes current, so the next two clicks act on
    // "Dominant": it is marked correct, then moved below "Subdominant".
    control<QToolButton>(*dialog, "btnDelete")->click();
    QCOMPARE(table(*dialog)->item(table(*dialog)->currentRow(), 0)->text(), QStringLiteral("Dominant"));
    control<QCheckBox>(*dialog, "choiceIsCorrect")->setChecked(true);
    control<QToolButton>(*dialog, "btnDown")->click();
    QVERIFY(close(*dialog));
    // The deletion question is the sole box, so the close saved without an error message.
    QCOMPARE(mBoxes.boxes, QStringList{QStringLiteral("question: Are you sure you wish to delete choice 1?")});

    const QSqlDatabase stored = reader();
    // Each row reads number:position:text:correct. Positions run 1 to 3 without a gap, while the
    // choices keep their own numbers: 5 is now first and 2, the correct one, second.
    QCOMPARE(storedChoices(stored, TextQuestion),
             (QStringList{"5:1:Subdominant:0", "2:2:Dominant:1", "6:3:" + newText + ":0"}));
    // Only the new choice had its spacing changed, so the other two rows have empty options.
    // COALESCE makes a null column compare as an empty string.
    QCOMPARE(TPackagedTestDatabase::rows(
                 stored, QStringLiteral("SELECT COALESCE(OPTIONS, '') FROM C_QUESTION_CHOICE WHERE QUESTION_NUM = %1 "
                                        "ORDER BY CHOICE_SEQ_NUM")
                             .arg(TextQuestion)),
             (QStringList{QString(), QString(),
                          QString::fromLatin1(
                              documentToBinaryJson(QJsonDocument(QJsonObject{{"spacingBelow", 1.5}})).toBase64())}));
    // The limit of 3 ends up in the extract's options as "MultipleChoiceMax 3;", next to the "V2
    // V;" entry, and the must-select-all flag is 1.
    QCOMPARE(TPackagedTestDatabase::rows(
                 stored, QStringLiteral("SELECT Q.CHOICE_MUST_SELECT_ALL_CORRECT || ':' || E.EXTRACT_USAGE || ':' || "
                                        "E.OPTIONS FROM C_CONTENT_QUESTION Q JOIN C_QUESTION_EXTRACT E ON "
                                        "E.QUESTION_NUM = Q.QUESTION_NUM WHERE Q.QUESTION_NUM = %1")
                             .arg(TextQuestion)),
             QStringList{QStringLiteral("1:25:V2 V;MultipleChoiceMax 3;")});
}

void TstAdminContentChoiceCloud::refusedCommitThroughTheService()
{
    // Keeps the record alive across both dialogs. The refused edits remain in it, which is what
    // lets the second close save them without any typing.
    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(LimitedQuestion);
    const QStringList before = storedChoices(reader(), LimitedQuestion);
    {
        const auto dialog = open(LimitedQuestion);
        QVERIFY(dialog);
        type(*dialog, QStringLiteral("Root note"));
        control<QRadioButton>(*dialog, "answersSingle")->click();
        {
            // An empty file is enough to arm the refusal. The inner scope closes it before the
            // dialog tries to save.
            QFile armed(mRefuseSwitch);
            QVERIFY(armed.open(QIODevice::WriteOnly));
        }
        // The dialog still closes when the commit is refused; the failure shows as one error box.
        QVERIFY(close(*dialog));
        QCOMPARE(mBoxes.boxes.size(), 1);
        QVERIFY2(mBoxes.boxes.first().startsWith(QLatin1String("error: We couldn't save question details.")),
                 qPrintable(mBoxes.boxes.first()));
        QVERIFY(!QFile::exists(mRefuseSwitch));
    }
    const QString flagAndOptions =
        QStringLiteral("SELECT Q.CHOICE_MUST_SELECT_ALL_CORRECT || ':' || E.OPTIONS FROM C_CONTENT_QUESTION Q JOIN "
                       "C_QUESTION_EXTRACT E ON E.QUESTION_NUM = Q.QUESTION_NUM WHERE Q.QUESTION_NUM = %1")
            .arg(LimitedQuestion);
    // Choices, flag and options all keep their old values, so no part of the refused transaction
    // was stored.
    QCOMPARE(storedChoices(reader(), LimitedQuestion), before);
    QCOMPARE(TPackagedTestDatabase::rows(reader(), flagAndOptions),
             QStringList{QStringLiteral("1:V2 V;MultipleChoiceMax 3;ShowFiguredBass;")});

    mBoxes.boxes.clear();
    auto again = std::make_unique<TAdminContentChoice>(question, 0, mSession.get(), nullptr);
    again->show();
    QVERIFY(close(*again));
    QVERIFY2(mBoxes.boxes.isEmpty(), qPrintable(mBoxes.boxes.join(QLatin1Char('\n'))));
    const QStringList stored = storedChoices(reader(), LimitedQuestion);
    // Only the first choice was retyped, so the rows after it must match the ones read at the
    // start.
    QCOMPARE(stored.mid(1), before.mid(1));
    QVERIFY2(stored.first().startsWith(QLatin1String("1:1:")) && stored.first().contains(QLatin1String("Root note")),
             qPrintable(stored.first()));
    // Choosing a single answer clears the flag and drops "MultipleChoiceMax 3;" from the options,
    // but the unrelated "ShowFiguredBass;" entry survives.
    QCOMPARE(TPackagedTestDatabase::rows(reader(), flagAndOptions), QStringList{QStringLiteral("0:V2 V;ShowFiguredBass;")});
}

QTEST_MAIN(TstAdminContentChoiceCloud)
#include "tst_admin_content_choice_cloud.moc"
