/*
 * Runs the static show operations of a modal lesson dialog and checks what a user would have seen.
 * Such a call returns only once its dialog has ended, so runShown starts a timer beforehand; the
 * handler fires inside the dialog's event loop, fills a TShown and ends the dialog with an action
 * supplied by the test. The tests check that record after the call and then deliver the pending
 * deletion to see the dialog go. The language is set once for all tests, while the application
 * number is set by the tests whose page depends on it.
 */
#include "application/i18n/i18n_system.h"
#include "application/settings/program_settings.h"
#include "forms/lesson_viewer_modal.h"
#include "sounding_wave.h"
#include "widget/forms/dpi_scale.h"
#include "widget/lesson/lesson_widget.h"
#include "widget/lesson/text_browser.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <functional>

namespace {

// What the test saw of the modal dialog while it ran.
struct TShown
{
    // Turns null by itself when the dialog is deleted, so it can be checked once for having come
    // and again for having gone.
    QPointer<TLessonViewerModal> dialog;
    QString title;
    QString url;
    QString text;
    QString buttonText;
    QString style;
    bool buttonRow = false;
    bool zoom = false;
    QSize size;
    QSize lessonMinimum;
};

// Runs the static operation and, once its dialog is in front, records it and ends it with
// the closing action. A dialog that never came leaves shown.dialog null.
TShown runShown(const std::function<void()> &operation, const std::function<void(TLessonViewerModal *)> &close)
{
    TShown shown;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        // Null until the dialog is in front, and the cast also turns down any other modal widget.
        // The timer then simply tries again.
        auto *dialog = qobject_cast<TLessonViewerModal *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the closing action, which may run events and would otherwise let this
        // handler start a second time.
        watcher.stop();
        shown.dialog = dialog;
        shown.title = dialog->windowTitle();
        TextBrowser *browser = dialog->lessonWidget()->browser();
        shown.url = browser->document()->metaInformation(QTextDocument::DocumentUrl);
        shown.text = browser->toPlainText();
        shown.style = browser->property("style").toString();
        shown.buttonText = dialog->findChild<QPushButton *>(QStringLiteral("btnNext"))->text();
        shown.buttonRow = dialog->findChild<QWidget *>(QStringLiteral("buttons"))->isVisible();
        shown.zoom = dialog->findChild<QToolButton *>(QStringLiteral("btnZoomIn"))->isVisible()
            || dialog->findChild<QToolButton *>(QStringLiteral("btnZoomOut"))->isVisible();
        shown.size = dialog->size();
        shown.lessonMinimum = dialog->lessonWidget()->minimumSize();
        // Last, because the visibility and sizes above can only be read while the dialog is open.
        close(dialog);
    });
    // An interval of 0 fires whenever the event loop is idle. If the operation shows nothing, no
    // loop runs, the handler is never called and the record keeps its defaults.
    watcher.start(0);
    operation();
    return shown;
}

} // namespace

class TstLessonViewerModal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void welcomePageOfTheProduct_data();
    void welcomePageOfTheProduct();
    void nothingShown_data();
    void nothingShown();
    void textPageInInstructionStyle();
    void languageChangeRenames();

private:
    TSoundingWave mSound;
};

void TstLessonViewerModal::initTestCase()
{
    QVERIFY(Ti18nSystem::instance()->changeLanguage(QStringLiteral("en_US"), true, QStringLiteral("Zentoria")));
    // The locale en_US becomes en-US in the path. The URLs in the rows below build on this folder.
    QCOMPARE(Ti18nSystem::instance()->lessonsUrl(), QStringLiteral("qrc:/lessons/en-US/"));
}

void TstLessonViewerModal::cleanup()
{
    TAudioSystem::instance()->stopAll();
    // Removes a dialog that a failed test left waiting for its deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TstLessonViewerModal::welcomePageOfTheProduct_data()
{
    QTest::addColumn<int>("appNum");
    QTest::addColumn<bool>("staff");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("heading");
    // What the page tells (the pages of this test's own): the students their work, the
    // staff what they set up.
    QTest::addColumn<QString>("told");

    QTest::newRow("Yarvela") << 1 << false << "qrc:/lessons/en-US/html-display/welcome_yarvela_stu.html"
                             << "Welcome to Yarvela" << "Start with the first lesson.";
    QTest::newRow("Zentoria") << 2 << false << "qrc:/lessons/en-US/html-display/welcome_zentoria_stu.html"
                              << "Welcome to Zentoria" << "Start with the first lesson.";
    // Both staff rows expect the same page: for staff the application number makes no difference
    // here.
    QTest::newRow("Yarvela, staff") << 1 << true << "qrc:/lessons/en-US/html-display/welcome_staff.html"
                                    << "Welcome!" << "Set up your classes.";
    QTest::newRow("Zentoria, staff") << 2 << true << "qrc:/lessons/en-US/html-display/welcome_staff.html"
                                     << "Welcome!" << "Set up your classes.";
}

void TstLessonViewerModal::welcomePageOfTheProduct()
{
    QFETCH(int, appNum);
    QFETCH(bool, staff);
    QFETCH(QString, url);
    QFETCH(QString, heading);
    QFETCH(QString, told);
    // showWelcome is not given the number and takes the product from the settings, so this has to
    // come first. welcomeUrl gets it as an argument.
    TProgramSettings::instance()->initApplication(appNum, QString());
    QCOMPARE(TLessonViewerModal::welcomeUrl(appNum, staff), url);
    QWidget parent;
    parent.show();
    int printAsks = 0;
    TLessonWidget::setPrinterChooser([&](QPrinter &, QWidget *) {
        ++printAsks;
        return false;
    });
    // Clears the static chooser while the counter it refers to still exists, even after a failed
    // check.
    const auto restore = qScopeGuard([] { TLessonWidget::setPrinterChooser({}); });

    bool stoppedOnStart = false;
    const TShown shown = runShown([&] { TLessonViewerModal::showWelcome(&parent, staff); },
                                  [&](TLessonViewerModal *dialog) {
                                      dialog->findChild<QToolButton *>(QStringLiteral("btnPrint"))->click();
                                      // Starting must succeed for the result to count; otherwise a
                                      // sound that never played would look like one that was
                                      // stopped.
                                      const bool sounding = mSound.start().isEmpty();
                                      dialog->findChild<QPushButton *>(QStringLiteral("btnNext"))->click();
                                      stoppedOnStart = sounding && !mSound.playing();
                                  });
    // Still set although the dialog has ended, because its deletion is pending until the events
    // are sent below. That is why its result can be read as well.
    QVERIFY(shown.dialog);
    QCOMPARE(shown.title, QStringLiteral("Welcome!"));
    QCOMPARE(shown.url, url);
    QVERIFY2(shown.text.startsWith(heading), qPrintable(shown.text));
    QVERIFY2(shown.text.contains(told), qPrintable(shown.text));
    QVERIFY(shown.buttonRow);
    QVERIFY(!shown.zoom);
    QCOMPARE(shown.buttonText, QStringLiteral("&Start"));
    QCOMPARE(printAsks, 1);
    // Most of the height of the parent's screen, as wide as the page needs.
    const double scale = dpiScaleForWidget(shown.dialog);
    // The minimum height is 200 before scaling; at a scale of 1.5 the pair would be 1200 by 300.
    QCOMPARE(shown.lessonMinimum, QSize(qRound(800 * scale), qRound(200 * scale)));
    QCOMPARE(shown.size.height(), parent.screen()->availableGeometry().height() * 80 / 100);
    // The button starts: the sound stops and the dialog is accepted, then it goes.
    QVERIFY(stoppedOnStart);
    QCOMPARE(shown.dialog->result(), int(QDialog::Accepted));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!shown.dialog);
}

void TstLessonViewerModal::nothingShown_data()
{
    QTest::addColumn<int>("appNum");
    QTest::addColumn<bool>("closing");

    // The numbers 0 and 3 have no welcome page, and 2 has no closing page. The operations must
    // then return without opening a dialog.
    QTest::newRow("welcome of no product") << 0 << false;
    QTest::newRow("welcome of a product without a page") << 3 << false;
    QTest::newRow("closing page of Zentoria") << 2 << true;
}

void TstLessonViewerModal::nothingShown()
{
    QFETCH(int, appNum);
    QFETCH(bool, closing);
    TProgramSettings::instance()->initApplication(appNum, QStringLiteral("Koldar"));
    QWidget parent;
    parent.show();
    // The closing action is only a way out: if a dialog does come, it is rejected and the test
    // fails instead of waiting forever.
    const TShown shown = runShown(
        [&] {
            if (closing)
                TLessonViewerModal::showClosingPage(&parent);
            else
                TLessonViewerModal::showWelcome(&parent);
        },
        [](TLessonViewerModal *dialog) { dialog->reject(); });
    QVERIFY(!shown.dialog);
    // Also finds a dialog that was created for the parent but never came to the front.
    QVERIFY(parent.findChildren<TLessonViewerModal *>().isEmpty());
}

void TstLessonViewerModal::textPageInInstructionStyle()
{
    // A text from the database may name a local picture: it is not read.
    QTemporaryDir folder;
    const QString picturePath = folder.filePath(QStringLiteral("secret.png"));
    // One strong colour, so that a single pixel is enough to recognise the picture later.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(picturePath));
    const QUrl pictureUrl = QUrl::fromLocalFile(picturePath);
    // The percent sign after 100 is followed by a space, so arg() leaves it alone and replaces
    // only %1. It would not survive being decoded as part of a URL.
    const QString html = QStringLiteral("<h2>Intervals</h2><p>100% sure: 3 &lt; 5 <img src=\"%1\"></p>")
                             .arg(pictureUrl.toString());

    QWidget parent;
    parent.show();
    QVariant pictureResource = QStringLiteral("not asked");
    bool stoppedOnClose = false;
    const TShown shown = runShown([&] { TLessonViewerModal::showPage(html, QStringLiteral("Messages"), &parent); },
                                  [&](TLessonViewerModal *dialog) {
                                      // Asks the browser directly for the picture, the way its
                                      // document does when it lays out the img tag.
                                      pictureResource = dialog->lessonWidget()->browser()->loadResource(
                                          QTextDocument::ImageResource, pictureUrl);
                                      const bool sounding = mSound.start().isEmpty();
                                      dialog->close();
                                      stoppedOnClose = sounding && !mSound.playing();
                                  });
    QVERIFY(shown.dialog);
    QCOMPARE(shown.title, QStringLiteral("Messages"));
    // The text as it stands: nothing in it is decoded as a URL would be.
    QVERIFY2(shown.text.startsWith(QStringLiteral("Intervals\n100% sure: 3 < 5")), qPrintable(shown.text));
    QCOMPARE(shown.style, QStringLiteral("topicInstructions"));
    // Its own Close button, for a window manager that shows none.
    QVERIFY(shown.buttonRow);
    QCOMPARE(shown.buttonText, QStringLiteral("&Close"));
    // Neither the file's bytes nor its picture: at most a blank stand-in.
    QFile pictureFile(picturePath);
    QVERIFY(pictureFile.open(QIODevice::ReadOnly));
    // A resource can arrive as encoded bytes or as a decoded image, so both forms are compared.
    QVERIFY(pictureResource.toByteArray() != pictureFile.readAll());
    const QImage loaded = qvariant_cast<QImage>(pictureResource);
    // The null test comes first because a null image has no pixel to read.
    QVERIFY(loaded.isNull() || loaded.pixelColor(0, 0) != QColor(Qt::red));
    // The dialog keeps the size of its form and is left through the window's close button
    // too, which stops the sound.
    QCOMPARE(shown.size, QSize(826, 609));
    QVERIFY(stoppedOnClose);
    // Closing the window counts as a rejection, whereas the button of the welcome page accepts.
    QCOMPARE(shown.dialog->result(), int(QDialog::Rejected));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!shown.dialog);
}

void TstLessonViewerModal::languageChangeRenames()
{
    QWidget parent;
    // Built directly and never shown, so no event loop is needed. The title and button text given
    // here are the ones a language change replaces with the defaults.
    TLessonViewerModal dialog(QStringLiteral("qrc:/lessons/en-US/html-display/welcome_zentoria_stu.html"),
                              QStringLiteral("Welcome!"), QStringLiteral("&Start"), &parent);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&dialog, &change);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("View lesson"));
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("btnNext"))->text(), QStringLiteral("&Next"));
}

// The generated main sets up no screen of its own, which is why the welcome test takes the height
// from the parent's screen.
QTEST_MAIN(TstLessonViewerModal)
#include "tst_lesson_viewer_modal.moc"
