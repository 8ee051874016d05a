// The courses page's export, then import, of a course and a test: the exported file is
// proposed under the course's kind and name, and its import makes a copy with the same
// entries, named as an imported copy, shown on the page and announced to the window.

#include "../support/courses_page_support.h"

#include "core/task_result.h"
#include "database/database/database.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace F = CoursesPageFixture;
namespace S = CoursesPageSupport;
using Page = TAdminCoursesPage;

namespace {

// A drill entry of the quiz, so that the test's copy has an entry to compare.
constexpr int QuizEntry = 1;

QStringList extraRows()
{
    return {
        QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, TIME_LIMIT_SECS, "
                       "WARNING_TIME_SECS, TIMER_ALERT_TYPE) VALUES (%1, %2, 0, 'Intervals', 90, 30, 1)")
            .arg(F::QuizTest)
            .arg(QuizEntry),
        QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, %2, 5)")
            .arg(F::QuizTest)
            .arg(QuizEntry),
    };
}

// A session whose versions are those of its database, as a signed-in session's are: the
// import compares the file's versions with them.
class TVersionedSession : public TAppSession
{
public:
    explicit TVersionedSession(const QSqlDatabase &database)
    {
        setDatabase(database);
        TTaskResult result;
        TDatabase::dbVersions(result, database, mDb, mContent);
    }
    int dbVersion() const override { return mDb; }
    int contentVersion() const override { return mContent; }

private:
    int mDb = 0;
    int mContent = 0;
};

} // namespace

class TstAdminCoursesTransfer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void exportThenImportRoundTrips_data();
    void exportThenImportRoundTrips();

private:
    std::unique_ptr<Page> openPage(int pageId);
    QString one(const QString &sql) const { return TPackagedTestDatabase::rows(mDatabase, sql).value(0); }

    TPackagedTestDatabase mDatabases{QStringLiteral("courses-page-transfer")};
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    QStringList mBoxes;
    QTemporaryDir mHome;
    // The export's proposed file, taken as the user's choice.
    QString mExported;
};

void TstAdminCoursesTransfer::initTestCase()
{
    // The import's file question is Qt's own dialog, driven as a user would.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QVERIFY(mHome.isValid());
    qputenv("HOME", QFile::encodeName(mHome.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(mHome.filePath(QStringLiteral("config"))));
    QVERIFY(QDir(mHome.path()).mkpath(QStringLiteral("Documents")));
    S::useApplication();
    TProgramSettings::instance()->mLangRhythm = 0;
}

void TstAdminCoursesTransfer::init()
{
    mDatabase = mDatabases.open(F::rows() + extraRows());
    QVERIFY(mDatabase.isOpen());
    mBoxes.clear();
    mExported.clear();
    // The export's file question takes the proposed file; the import's file question and
    // its import dialog show and are driven; other boxes are recorded and answered.
    TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        if (asked.kind == QLatin1String("QFileDialog") && asked.title.startsWith(QLatin1String("Export "))) {
            mExported = asked.text;
            return int(QDialog::Accepted);
        }
        if (asked.kind.startsWith(QLatin1Char('T')))
            return std::nullopt;
        mBoxes.append(asked.kind + QStringLiteral(": ") + asked.title + QStringLiteral(" ") + asked.text);
        if (asked.kind == QLatin1String("QFileDialog"))
            return std::nullopt;
        return QMessageBox::Ok;
    });
}

void TstAdminCoursesTransfer::cleanup()
{
    TScriptedAnswers::clear();
    mSession.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::unique_ptr<Page> TstAdminCoursesTransfer::openPage(int pageId)
{
    mSession = std::make_unique<TVersionedSession>(mDatabase);
    TUser user;
    user.userNum = 1000100;
    user.access = TUserAccessLevel::Teacher;
    mSession->setCurrentUser(user, false, false);
    if (!mSession->reloadSyllabi(true, true))
        qWarning().noquote() << mSession->taskResult().fullMessage();
    auto page = std::make_unique<Page>(pageId, mSession.get(), nullptr);
    page->resize(1148, 860);
    page->show();
    return page;
}

void TstAdminCoursesTransfer::exportThenImportRoundTrips_data()
{
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<int>("importPage");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("course") << int(F::PopBallads) << int(ADMIN_COURSE_COURSE)
                            << QStringLiteral("course_Pop Ballads.zentoria");
    QTest::newRow("test") << int(F::QuizTest) << int(ADMIN_COURSE_TEST) << QStringLiteral("test_Quiz.zentoria");
}

void TstAdminCoursesTransfer::exportThenImportRoundTrips()
{
    QFETCH(int, courseNum);
    QFETCH(int, importPage);
    QFETCH(QString, fileName);

    // Exported from the page of every kind, which shows courses and tests alike.
    {
        const auto page = openPage(ADMIN_COURSE_FULL);
        QVERIFY(S::selectCourse(*page, courseNum));
        page->on_actionExportCourse_triggered();
        QCOMPARE(mBoxes, QStringList());
        QCOMPARE(QFileInfo(mExported).fileName(), fileName);
        QVERIFY(QFileInfo::exists(mExported));
    }
    mSession.reset();

    const QString typeAndName =
        one(QStringLiteral("SELECT COURSE_TYPE, COURSE_NAME FROM G_COURSE WHERE COURSE_NUM = %1").arg(courseNum));
    const QString courses = one(QStringLiteral("SELECT COUNT(*) FROM G_COURSE"));
    const auto page = openPage(importPage);
    QVERIFY(S::selectCourse(*page, courseNum));
    bool chosen = false;
    bool stuck = false;
    bool imported = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&]() {
        QWidget *modal = QApplication::activeModalWidget();
        auto *files = qobject_cast<QFileDialog *>(modal);
        if (files && chosen) {
            // The typed file was not taken: cancelled, so that the test fails instead of waiting.
            stuck = true;
            files->reject();
            return;
        }
        if (files) {
            // Typed into the name field, as a user does: the shown dialog's name field has
            // the focus, and a focused field keeps its text at selectFile().
            auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(mExported);
            chosen = true;
            static_cast<QDialog *>(files)->accept();
            return;
        }
        if (!modal || imported || modal->metaObject()->className() != QByteArray("TXmlImportDialog"))
            return;
        auto *close = modal->findChild<QPushButton *>(QStringLiteral("btnClose"));
        if (!close->isEnabled() || modal->findChild<QLabel *>(QStringLiteral("labelError"))->text().isEmpty())
            return;
        imported = true;
        modal->findChild<QPushButton *>(QStringLiteral("btnImport"))->click();
        close->click();
    });
    poll.start(20);
    QSignalSpy asked(page.get(), &TAdminPage::showAdmin);
    page->on_actionImportCourse_triggered();
    poll.stop();
    QVERIFY(chosen);
    QVERIFY(!stuck);
    QVERIFY(imported);
    QCOMPARE(mBoxes.size(), 1); // the file question
    const int copy = page->shownCourse();
    QVERIFY2(copy > 0 && copy != courseNum, qPrintable(QString::number(copy)));
    QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM G_COURSE")).toInt(), courses.toInt() + 1);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.constFirst().at(0).toInt(), int(cmdReloadContent));
    QCOMPARE(asked.constFirst().at(1).toULongLong(), qulonglong(importPage));
    QCOMPARE(asked.constFirst().at(2).toInt(), 0);
    // The copy holds what was exported, named as an imported copy.
    const QString copied =
        one(QStringLiteral("SELECT COURSE_TYPE, COURSE_NAME FROM G_COURSE WHERE COURSE_NUM = %1").arg(copy));
    QVERIFY2(copied.startsWith(typeAndName + QStringLiteral(" (Imported - ")), qPrintable(copied));
    const QString entries = QStringLiteral("SELECT ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, TIME_LIMIT_SECS FROM "
                                           "G_COURSE_ENTRY WHERE COURSE_NUM = %1 ORDER BY ENTRY_NUM");
    QCOMPARE(TPackagedTestDatabase::rows(mDatabase, entries.arg(copy)),
             TPackagedTestDatabase::rows(mDatabase, entries.arg(courseNum)));
}

QTEST_MAIN(TstAdminCoursesTransfer)
#include "tst_admin_courses_transfer.moc"
