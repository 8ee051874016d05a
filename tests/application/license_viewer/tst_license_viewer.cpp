// The agreement and privacy-policy viewer: the page of the support folder of the local
// stand-in of the cloud service, else the page built into the program.

#include "application/dialogs/license_viewer.h"
#include "application/i18n/i18n_system.h"
#include "application/settings/program_build_settings.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "message_box_catcher.h"
#include "test_database.h"
#include "widget/message/fatal_quit.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

namespace {

// Answers every message box that opens while it lives with the button, and keeps its text.
class TBoxAnswer : public QObject
{
public:
    // A message box run with exec blocks the code that opened it, so the answer has to come from
    // the event loop. Create this object before the action that opens the box.
    explicit TBoxAnswer(QMessageBox::StandardButton answer)
        : mAnswer(answer)
    {
        connect(&mPoll, &QTimer::timeout, this, [this] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(window);
                // The mark keeps a box from being clicked and recorded twice if it is still
                // visible at the next timer tick.
                if (!box || !box->isVisible() || box->property("answered").toBool())
                    continue;
                box->setProperty("answered", true);
                seen.append(box->text());
                // A box without the wanted button, such as one that only informs, is closed with
                // its first button, so the test does not hang.
                QAbstractButton *button = box->button(mAnswer);
                (button ? button : box->buttons().constFirst())->click();
            }
        });
        // An interval of 0 fires on each pass of the event loop, including the loop a message box
        // runs for itself.
        mPoll.start(0);
    }

    QStringList seen;

private:
    QMessageBox::StandardButton mAnswer;
    QTimer mPoll;
};

// Gives an empty array if the resource cannot be opened; shownPage rejects that before comparing.
QByteArray resourcePage(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Depends on the object name "textView", as the other lookups in these tests depend on theirs:
// findChild returns null when a name changes.
QString shownText(TLicenseViewer &viewer)
{
    return viewer.findChild<QTextEdit *>(QStringLiteral("textView"))->toPlainText();
}

// The text of a page as the viewer shows it.
QString pageText(const QByteArray &html)
{
    // The expected page goes through a QTextEdit as well, so both sides lose tags and spacing
    // alike. "<p>The school's own terms of use.</p>" becomes "The school's own terms of use."
    QTextEdit edit;
    edit.setHtml(QString::fromUtf8(html));
    return edit.toPlainText();
}

} // namespace

class TstLicenseViewer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void shownPage_data();
    void shownPage();
    void boxSwitchesTheButton();
    void closingUnaccepted_data();
    void closingUnaccepted();
    void acceptedCloses();

private:
    // Tests that need another download address call this after init has set the usual one.
    void useSupportFolder(const QString &base);

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    // One process serves all tests. As the last member it is also destroyed first, before the
    // folder that holds its database.
    std::unique_ptr<TCloudPeerProcess> mStandIn;
};

void TstLicenseViewer::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    const QString support = mFolder.filePath(QStringLiteral("support"));
    QVERIFY(QDir().mkpath(support));
    // The language code is part of the file name. Only en_US pages are written, so a request for
    // German finds nothing in this folder.
    for (const auto &[name, text] : {std::pair{"licence_en_US.html", "<p>The school's own terms of use.</p>"},
                                     std::pair{"privacy_en_US.html", "<p>The school's own privacy policy.</p>"}}) {
        // The file is closed at the end of each pass, so its text is on disk before the server
        // starts.
        QFile page(QDir(support).filePath(QString::fromLatin1(name)));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write(text);
    }
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(database, {}, &error), qPrintable(error));
    // Needs the prepared database, the authority and the support folder from the steps above.
    mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error, {QStringLiteral("--support-folder"), support});
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstLicenseViewer::cleanupTestCase()
{
    // Ends the server while its folder still exists.
    mStandIn.reset();
}

void TstLicenseViewer::init()
{
    TProgramSettings::setInstance(TProgramSettings());
    useSupportFolder(QStringLiteral("https://127.0.0.1:%1/support/").arg(mStandIn->port()));
}

void TstLicenseViewer::cleanup()
{
    Ti18nSystem::setThreadLanguage(QString());
    // A failed check must not leave a fatal quit behind for the next test.
    if (isFatalQuitPending())
        runMainLoop();
}

void TstLicenseViewer::useSupportFolder(const QString &base)
{
    // Starts from the built-in settings each time, so nothing but the address differs from them.
    TProgramBuildSettings build = TProgramBuildSettings::builtIn();
    build.supportDownloadBaseUrl = base;
    TProgramBuildSettings::setCurrent(build);
}

void TstLicenseViewer::shownPage_data()
{
    QTest::addColumn<int>("document");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QByteArray>("page");

    const QString standIn = QStringLiteral("stand-in");
    // Nothing is expected to listen on port 1, so the download fails without leaving the machine.
    const QString unreachable = QStringLiteral("https://127.0.0.1:1/support/");
    const QByteArray english = resourcePage(QStringLiteral(":/setup/english_licence.html"));
    const QByteArray german = resourcePage(QStringLiteral(":/setup/german_licence.html"));
    const QByteArray privacy = resourcePage(QStringLiteral(":/setup/english_privacy.html"));
    const QString agreement = QStringLiteral("License agreement");
    const QString policy = QStringLiteral("Privacy policy");

    QTest::newRow("the folder's agreement") << 0 << "en_US" << standIn << agreement
                                            << QByteArray("<p>The school's own terms of use.</p>");
    QTest::newRow("the folder's privacy policy") << 1 << "en_US" << standIn << policy
                                                 << QByteArray("<p>The school's own privacy policy.</p>");
    // The server answers here but has no German page. The built-in German agreement is expected,
    // not the English page of the folder.
    QTest::newRow("no German page in the folder") << 0 << "de_DE" << standIn << agreement << german;
    QTest::newRow("German, no network") << 0 << "de_DE" << unreachable << agreement << german;
    // The expected text is the built-in English policy, even though the language is German.
    QTest::newRow("German privacy policy, no network") << 1 << "de_DE" << unreachable << policy << privacy;
    QTest::newRow("English, no network") << 0 << "en_US" << unreachable << agreement << english;
}

void TstLicenseViewer::shownPage()
{
    QFETCH(int, document);
    QFETCH(QString, language);
    QFETCH(QString, folder);
    QFETCH(QString, heading);
    QFETCH(QByteArray, page);

    // Without this, a missing resource would make the expected text empty, and an empty view would
    // pass.
    QVERIFY(!page.isEmpty());
    if (folder != QLatin1String("stand-in"))
        useSupportFolder(folder);
    // The built-in agreement follows the program's language, the fetched page the user's.
    TProgramSettings::instance()->mLangCurrent = language;
    // Both places get the same language, so the fetched and the built-in page cannot disagree
    // about it.
    Ti18nSystem::setThreadLanguage(language);
    TLicenseViewer viewer(document, nullptr);
    QCOMPARE(viewer.findChild<QLabel *>(QStringLiteral("heading"))->text(), heading);
    // The page may arrive only after the constructor returns, so the comparison is repeated for up
    // to 20 seconds while events are handled.
    QTRY_COMPARE_WITH_TIMEOUT(shownText(viewer), pageText(page), 20000);
}

void TstLicenseViewer::boxSwitchesTheButton()
{
    TLicenseViewer viewer(TLicenseViewer::Agreement, nullptr);
    auto *box = viewer.findChild<QCheckBox *>(QStringLiteral("acceptance"));
    auto *button = viewer.findChild<QPushButton *>(QStringLiteral("btnClose"));
    QVERIFY(!box->isChecked() && box->isEnabled() && button->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("Close"));
    // Ticking changes the button's text, and clearing the tick changes it back. The button can be
    // used in both states, so an unaccepted viewer can still be closed.
    box->click();
    QCOMPARE(button->text(), QStringLiteral("I accept"));
    box->click();
    QCOMPARE(button->text(), QStringLiteral("Close"));
}

void TstLicenseViewer::closingUnaccepted_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("byWindow"); // the window closed (window manager, Alt+F4), not the button

    // The two answers are combined with the two ways of closing, and both ways must end the same.
    QTest::newRow("No keeps the viewer open") << int(QMessageBox::No) << false << false;
    QTest::newRow("Yes ends the program") << int(QMessageBox::Yes) << true << false;
    QTest::newRow("window closed, No keeps the viewer open") << int(QMessageBox::No) << false << true;
    QTest::newRow("window closed, Yes ends the program") << int(QMessageBox::Yes) << true << true;
}

void TstLicenseViewer::closingUnaccepted()
{
    QFETCH(int, answer);
    QFETCH(bool, ends);
    QFETCH(bool, byWindow);

    TLicenseViewer viewer(TLicenseViewer::Agreement, nullptr);
    // show returns at once, unlike exec, so the test can close the viewer itself and look at it
    // afterwards.
    viewer.show();
    // Usable at once: no hint that they wait for the reading.
    QVERIFY(!viewer.findChild<QLabel *>(QStringLiteral("label"))->isVisible());
    // Has to exist before the close, which returns only after the question has been answered.
    TBoxAnswer boxes{QMessageBox::StandardButton(answer)};
    if (byWindow)
        viewer.close();
    else
        viewer.findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
    QStringList expected{QStringLiteral("You have not accepted the agreement and you will NOT be able to use the "
                                        "software without accepting the agreement.\n\nAre you sure you wish to close?")};
    // Yes brings a second box with the final message; No leaves it at the question.
    if (ends)
        expected.append(QStringLiteral("You have not accepted the agreement."));
    // A fatal box adds that the program closes.
    QCOMPARE(boxes.seen.size(), expected.size());
    for (qsizetype box = 0; box < expected.size(); ++box)
        QVERIFY2(boxes.seen[box].startsWith(expected[box]), qPrintable(boxes.seen[box]));
    QCOMPARE(viewer.isVisible(), !ends);
    // QDialog::Rejected is itself 0, so 0 is expected in both cases: the viewer must not report an
    // acceptance.
    QCOMPARE(viewer.result(), ends ? int(QDialog::Rejected) : 0);
    QCOMPARE(isFatalQuitPending(), ends);
    // Running the loop carries out the pending quit, so it ends with the failure code and leaves
    // nothing for cleanup.
    if (ends)
        QCOMPARE(runMainLoop(), EXIT_FAILURE);
}

void TstLicenseViewer::acceptedCloses()
{
    // Queued beforehand because execAgreement blocks until its dialog closes; the lambda runs
    // inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        // execAgreement creates the viewer itself, so the test has to look for it among the open
        // windows.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *viewer = qobject_cast<TLicenseViewer *>(window)) {
                // The tick must come before the button. Closing unaccepted would open the
                // question, and nothing here answers it.
                viewer->findChild<QCheckBox *>(QStringLiteral("acceptance"))->click();
                viewer->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
            }
        }
    });
    QVERIFY(TLicenseViewer::execAgreement(TLicenseViewer::PrivacyPolicy, nullptr));
    QVERIFY(!isFatalQuitPending());
}

QTEST_MAIN(TstLicenseViewer)
#include "tst_license_viewer.moc"
