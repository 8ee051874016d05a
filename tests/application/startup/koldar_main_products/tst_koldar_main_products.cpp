/*
 * Checks that the main window carries the identity of the product it was built for. One test
 * program plays two roles, told apart by an environment variable. The parent starts a demo school
 * and, for each data row, runs this program again with the school's folder, port and student
 * account in the environment. The child builds the window, waits for the sign-in to finish, then
 * compares names, pictures, sounds and the Practice page with the row. The parent's row passes
 * only if its child succeeded.
 */
#include "sign_in_support.h"

#include "application/program_identity.h"
#include "application/settings/program_settings.h"
#include "application/splash_image.h"
#include "application/startup/koldar_main.h"
#include "forms/main/main_page_practise.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/label_widget.h"
#include "widget/message/fatal_quit.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

namespace {

// What the parent hands the process of each product: the demo school's folder and port, the
// student's account.
const char *const FolderVariable = "KD_PRODUCTS_FOLDER";
const char *const PortVariable = "KD_PRODUCTS_PORT";
const char *const LoginVariable = "KD_PRODUCTS_LOGIN";
const char *const PasswordVariable = "KD_PRODUCTS_PASSWORD";

// Presence alone decides the role, whatever the value, so the variable must not be set where the
// parent starts.
bool inWindowProcess()
{
    return qEnvironmentVariableIsSet(FolderVariable);
}

// Pixels only: an "@2x" file loads with a pixel ratio of 2.
QImage pixelsOf(QImage image)
{
    // QCOMPARE on images also fails when formats or pixel ratios differ, so both sides are brought
    // to one format and a ratio of 1.
    image = image.convertToFormat(QImage::Format_ARGB32);
    image.setDevicePixelRatio(1);
    return image;
}

// The picture under ":/images/" as the resources hold it.
QImage resourceImage(const QString &name)
{
    return pixelsOf(QImage(QStringLiteral(":/images/%1.png").arg(name)));
}

QImage asImage(const QPixmap &pixmap)
{
    return pixelsOf(pixmap.toImage());
}

// The first bytes of a resource: an Ogg stream starts with "OggS".
QByteArray resourceStart(const QString &path)
{
    QFile file(path);
    // A resource that will not open gives an empty array, which then fails the comparison with
    // "OggS".
    return file.open(QIODevice::ReadOnly) ? file.read(4) : QByteArray();
}

} // namespace

class TstKoldarMainProducts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void productShowsItsOwnIdentity_data();
    void productShowsItsOwnIdentity();

private:
    // Removed with the test object, so the folder lasts over both rows.
    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
};

void TstKoldarMainProducts::initTestCase()
{
    QString error;
    // Runs in both processes; a failure here makes QTest skip the rows.
    QVERIFY2(TSignIn::startTestCase(inWindowProcess(), FolderVariable, mFolder, mDemo, &error), qPrintable(error));
}

void TstKoldarMainProducts::init()
{
    TScriptedAnswers::install(&TSignIn::usualAnswer);
}

void TstKoldarMainProducts::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

// Both roles read this table: the parent uses the row's tag to pick the child's row, and the child
// fetches the values.
void TstKoldarMainProducts::productShowsItsOwnIdentity_data()
{
    QTest::addColumn<int>("appNum");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("logo");
    QTest::addColumn<QString>("splash");
    QTest::addColumn<bool>("topicsOffered");
    QTest::newRow("Zentoria") << 2 << "Zentoria" << "Zentoria-Hero-DARK-RGB_8bit" << "splash_cloud" << true;
    QTest::newRow("Yarvela") << 1 << "Yarvela" << "Yarvela-Hero-DARK-RGB_8bit" << "splash_yarvela" << false;
}

void TstKoldarMainProducts::productShowsItsOwnIdentity()
{
    // The program has one main window in its life: each product runs in a process of its
    // own, this program again with the one row.
    if (!inWindowProcess()) {
        const TSignIn::TAccount student = mDemo.accounts.value(QStringLiteral("Student"));
        // The variables go into a copy of the environment, so the child inherits the rest while
        // the parent itself stays in its role.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(FolderVariable), mFolder.path());
        environment.insert(QString::fromLatin1(PortVariable), QString::number(mDemo.peer->port()));
        environment.insert(QString::fromLatin1(LoginVariable), student.loginName);
        environment.insert(QString::fromLatin1(PasswordVariable), student.password);
        QString output;
        // QTest takes "function:tag", for example "productShowsItsOwnIdentity:Yarvela", and runs
        // that row alone.
        QVERIFY2(TSignIn::runWindowProcess(
                     environment,
                     QStringLiteral("productShowsItsOwnIdentity:") + QString::fromLatin1(QTest::currentDataTag()),
                     &output),
                 "the product's window failed");
        return;
    }

    QFETCH(int, appNum);
    QFETCH(QString, name);
    QFETCH(QString, logo);
    QFETCH(QString, splash);
    QFETCH(bool, topicsOffered);

    QVERIFY(TSignIn::writeDemoUserFile(qEnvironmentVariable(FolderVariable), qEnvironmentVariableIntValue(PortVariable)));
    TSignIn::TUser student(TSignIn::TAccount{qEnvironmentVariable(LoginVariable), qEnvironmentVariable(PasswordVariable)});
    // The identity as the product's main() chooses it.
    TProgramIdentity identity(appNum);
    productIdentityChoose(identity);
    // Declared after the identity whose address it takes, so the window is destroyed first.
    TKoldarMain window(&identity);
    QSignalSpy finished(&window, &TKoldarMain::loginFinished);
    // Returns as soon as the signal arrives; two minutes is the limit. The signal's first argument
    // tells whether the login succeeded.
    QVERIFY(finished.wait(120000));
    QVERIFY2(finished.constFirst().constFirst().toBool(), qPrintable(student.boxes.join(QLatin1Char('\n'))));

    // Its name.
    QCOMPARE(TProgramSettings::instance()->appName(), name);
    QCOMPARE(QCoreApplication::applicationName(), name);
    QVERIFY2(window.windowTitle().startsWith(name), qPrintable(window.windowTitle()));

    // Its pictures, each the product's own from the resources.
    const QImage ownLogo = resourceImage(QStringLiteral("main_toolbar/") + logo);
    // Two null images compare equal, so without this check a missing picture could pass.
    QVERIFY(!ownLogo.isNull());
    auto *logoLabel = window.findChild<TLabelWidget *>(QStringLiteral("mainPagesToolBarLogo"));
    QVERIFY(logoLabel);
    QCOMPARE(asImage(logoLabel->pixmap()), ownLogo);
    auto *wordmarkLabel = window.findChild<TLabelWidget *>(QStringLiteral("mainPagesToolBarWordmark"));
    QVERIFY(wordmarkLabel);
    QVERIFY(!wordmarkLabel->pixmap().isNull());
    const QImage iconImage = asImage(QApplication::windowIcon().pixmap(88, 88));
    QCOMPARE(iconImage, resourceImage(QStringLiteral("main_toolbar/") + logo + QStringLiteral("@2x")));
    QCOMPARE(asImage(window.windowIcon().pixmap(88, 88)), iconImage);
    QVERIFY(QFile::exists(QStringLiteral(":/images/main_toolbar/%1.svg").arg(identity.wordmarkName)));
    // The file existing is not enough, as it could be the other product's: application 1 needs a
    // name ending in "_yar", application 2 one in "_zen".
    QVERIFY(identity.wordmarkName.endsWith(appNum == 1 ? QStringLiteral("_yar") : QStringLiteral("_zen")));
    const QImage ownSplash = resourceImage(splash);
    QVERIFY(!ownSplash.isNull());
    QCOMPARE(asImage(programSplashPixmap()), ownSplash);
    QCOMPARE(asImage(programAboutPixmap()), ownSplash);

    // Its start and finish sounds, rendered into the resources.
    for (const int number : {-1, -2}) {
        const QString sound = TProgramSettings::instance()->soundFilePath(true, number);
        // The folder is the lower-case product name: "Zentoria" needs ":/wave/zentoria/".
        QVERIFY2(sound.startsWith(QStringLiteral(":/wave/%1/").arg(name.toLower())), qPrintable(sound));
        QCOMPARE(resourceStart(sound), QByteArray("OggS"));
    }

    // The student's Practice button opens the page, which offers the product's topics or
    // says in one line that it has none.
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QAction *practice = pages->toolBarAction(STUDENT_PRACTISE_PAGE);
    // An explicitly disabled action ignores trigger(), so the page would not open.
    QVERIFY(practice && practice->isEnabled());
    practice->trigger();
    TMainPagePractise *practise = pages->practisePage();
    // A label on a hidden page is never visible, so the page must be showing before the label's
    // visibility means anything.
    QVERIFY(practise && practise->isVisible());
    // Hidden for Zentoria, shown for Yarvela, whose text must then name Yarvela.
    QCOMPARE(practise->noTopicsLabel()->isVisible(), !topicsOffered);
    if (!topicsOffered)
        QCOMPARE(practise->noTopicsLabel()->text(),
                 QStringLiteral("This syllabus has no topics that %1 can practise.").arg(name));
    QVERIFY(!isFatalQuitPending());
}

// The moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstKoldarMainProducts)
#include "tst_koldar_main_products.moc"
