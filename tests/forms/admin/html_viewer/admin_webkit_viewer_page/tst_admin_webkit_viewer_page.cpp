// The HTML viewer page as the page registry makes it: it starts at the maker's address,
// shows a chosen file and a typed address, reads them again on Refresh (edits made
// meanwhile shown), and is left as it was by a dialog cancelled or an empty address. The
// file and address dialogs are the real ones, answered as a user answers them.

#include "application/settings/program_build_settings.h"
#include "forms/admin/html_viewer/admin_webkit_viewer_page.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page_factory.h"
#include "widget/lesson/lesson_widget.h"
#include "widget/lesson/text_browser.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLineEdit>

#include <functional>
#include <memory>

namespace {

using Page = TAdminWebKitViewerPage;

bool writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

QString shownText(const Page &page)
{
    return page.viewer()->browser()->toPlainText();
}

// Answers the next modal dialog of class T that comes up with answer, then stops; a dialog
// of another kind is rejected, so that a test never waits for a user.
template <typename T>
class TDialogAnswer
{
public:
    explicit TDialogAnswer(std::function<void(T *)> answer)
        : mAnswer(std::move(answer))
    {
        QObject::connect(&mPoll, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            auto *dialog = qobject_cast<T *>(modal);
            if (!dialog) {
                wrongDialog = QString::fromLatin1(modal->metaObject()->className());
                if (auto *other = qobject_cast<QDialog *>(modal))
                    other->reject();
                return;
            }
            mPoll.stop();
            answered = true;
            prefilled = dialogText(dialog);
            title = dialog->windowTitle();
            mAnswer(dialog);
        });
        mPoll.start(20);
    }

    bool answered = false;
    QString wrongDialog;
    QString title;
    // What the dialog offered before the answer: the address dialog's text.
    QString prefilled;

private:
    static QString dialogText(QFileDialog *) { return QString(); }
    static QString dialogText(QInputDialog *dialog) { return dialog->textValue(); }

    std::function<void(T *)> mAnswer;
    QTimer mPoll;
};

} // namespace

class TstAdminWebKitViewerPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void registeredPageStartsAtTheMakersAddress_data();
    void registeredPageStartsAtTheMakersAddress();
    void chosenFileShownAndReadAgainOnRefresh();
    void typedAddressShown_data();
    void typedAddressShown();
    void cancelledDialogsChangeNothing_data();
    void cancelledDialogsChangeNothing();

private:
    // A page of the registry, shown on a window of its own.
    std::unique_ptr<Page> makePage();
    // Opens the file through the File menu's action and the file dialog.
    bool openFile(Page &page, const QString &path);

    QTemporaryDir mFolder;
    TProgramBuildSettings mBuiltIn;
};

void TstAdminWebKitViewerPage::initTestCase()
{
    QVERIFY(mFolder.isValid());
    mBuiltIn = TProgramBuildSettings::current();
}

void TstAdminWebKitViewerPage::cleanup()
{
    TProgramBuildSettings::setCurrent(mBuiltIn);
    TScriptedAnswers::clear();
}

std::unique_ptr<Page> TstAdminWebKitViewerPage::makePage()
{
    TAdminPageFactory *factory = TAdminPageFactory::find(ADMIN_WEBKIT_VIEWER);
    if (!factory)
        return {};
    auto page = std::unique_ptr<Page>(qobject_cast<Page *>(factory->createPage(nullptr, nullptr)));
    if (page) {
        page->resize(900, 600);
        page->show();
    }
    return page;
}

bool TstAdminWebKitViewerPage::openFile(Page &page, const QString &path)
{
    TDialogAnswer<QFileDialog> answer([path](QFileDialog *dialog) {
        // Typed into the name field, as a user does.
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(path);
        static_cast<QDialog *>(dialog)->accept();
    });
    page.openAction()->trigger();
    return answer.answered && answer.wrongDialog.isEmpty() && answer.title == QLatin1String("Open html file");
}

void TstAdminWebKitViewerPage::registeredPageStartsAtTheMakersAddress_data()
{
    QTest::addColumn<bool>("onDisk");
    QTest::addColumn<QString>("shown");

    // A page on disk, which the lesson widget reads itself.
    QTest::newRow("a page on disk") << true << QStringLiteral("The maker's home page");
    // A web address, which the lesson widget does not read: an empty view, and no box.
    QTest::newRow("a web address") << false << QString();
}

void TstAdminWebKitViewerPage::registeredPageStartsAtTheMakersAddress()
{
    QFETCH(bool, onDisk);
    QFETCH(QString, shown);

    const QString start = mFolder.filePath(QStringLiteral("maker.html"));
    QVERIFY(writeFile(start, "<p>The maker's home page</p>"));
    TProgramBuildSettings settings = mBuiltIn;
    settings.makerSiteUrl = onDisk ? QStringLiteral("file://") + start : QStringLiteral("https://maker.example/");
    TProgramBuildSettings::setCurrent(settings);

    TScriptedAnswers::startQueue();
    const auto page = makePage();
    QVERIFY(page);
    QCOMPARE(page->pageId(), ADMIN_WEBKIT_VIEWER);
    QCOMPARE(page->currentUrl(), settings.makerSiteUrl);
    QCOMPARE(shownText(*page), shown);
    QVERIFY(page->minimumWidth() >= 800);
    // Its help is the registry's entry for its id; leaving it asks nothing.
    QCOMPARE(page->helpUrl(), QString());
    QVERIFY(page->scrapePage());
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
}

void TstAdminWebKitViewerPage::chosenFileShownAndReadAgainOnRefresh()
{
    const QString path = mFolder.filePath(QStringLiteral("chosen page.html"));
    QVERIFY(writeFile(path, "<h1>First draft</h1>"));
    const auto page = makePage();
    QVERIFY(page);
    QSignalSpy selected(page.get(), &Page::selectWebKitViewerPage);

    QVERIFY(openFile(*page, path));
    QCOMPARE(selected.size(), 1);
    QCOMPARE(shownText(*page), QStringLiteral("First draft"));
    QVERIFY2(page->currentUrl().startsWith(QLatin1String("file:///")), qPrintable(page->currentUrl()));
    QCOMPARE(QUrl(page->currentUrl()).toLocalFile(), path);

    // Edited on disk, then Ctrl+R on the page.
    QVERIFY(writeFile(path, "<h1>Second draft</h1>"));
    QCOMPARE(shownText(*page), QStringLiteral("First draft"));
    // The window the file dialog left is made active again, as a click on it makes it.
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    QTest::keyClick(page.get(), Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(selected.size(), 2);
    QCOMPARE(shownText(*page), QStringLiteral("Second draft"));
}

void TstAdminWebKitViewerPage::typedAddressShown_data()
{
    QTest::addColumn<bool>("onDisk");
    QTest::addColumn<QString>("shown");

    QTest::newRow("a file's address") << true << QStringLiteral("Typed file");
    QTest::newRow("a data address") << false << QStringLiteral("Typed text");
}

void TstAdminWebKitViewerPage::typedAddressShown()
{
    QFETCH(bool, onDisk);
    QFETCH(QString, shown);

    const QString path = mFolder.filePath(QStringLiteral("typed.html"));
    QVERIFY(writeFile(path, "<p>Typed file</p>"));
    const QString typed = onDisk ? QStringLiteral("file://") + path : QStringLiteral("data:<p>Typed text</p>");
    const auto page = makePage();
    QVERIFY(page);
    const QString start = page->currentUrl();
    QSignalSpy selected(page.get(), &Page::selectWebKitViewerPage);

    TDialogAnswer<QInputDialog> answer([typed](QInputDialog *dialog) {
        dialog->setTextValue(typed);
        dialog->accept();
    });
    page->openUrl();
    QVERIFY(answer.answered);
    QCOMPARE(answer.wrongDialog, QString());
    QCOMPARE(answer.title, QStringLiteral("Enter a URL"));
    // The dialog offers the address shown.
    QCOMPARE(answer.prefilled, start);
    QCOMPARE(selected.size(), 1);
    QCOMPARE(page->currentUrl(), typed);
    QCOMPARE(shownText(*page), shown);

    // Read again on Refresh: a file with its edits.
    QVERIFY(writeFile(path, "<p>Typed file, edited</p>"));
    page->refreshAction()->trigger();
    QCOMPARE(selected.size(), 2);
    QCOMPARE(shownText(*page), onDisk ? QStringLiteral("Typed file, edited") : shown);
    QCOMPARE(page->currentUrl(), typed);
}

void TstAdminWebKitViewerPage::cancelledDialogsChangeNothing_data()
{
    QTest::addColumn<bool>("fileDialog");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("file dialog cancelled") << true << false;
    QTest::newRow("address dialog cancelled") << false << false;
    QTest::newRow("address dialog accepted empty") << false << true;
}

void TstAdminWebKitViewerPage::cancelledDialogsChangeNothing()
{
    QFETCH(bool, fileDialog);
    QFETCH(bool, accepted);

    const QString path = mFolder.filePath(QStringLiteral("kept.html"));
    QVERIFY(writeFile(path, "<p>Kept page</p>"));
    const auto page = makePage();
    QVERIFY(page);
    QVERIFY(openFile(*page, path));
    const QString address = page->currentUrl();
    QCOMPARE(shownText(*page), QStringLiteral("Kept page"));
    // Changed on disk: a dialog that showed the page again would show this.
    QVERIFY(writeFile(path, "<p>Changed page</p>"));
    QSignalSpy selected(page.get(), &Page::selectWebKitViewerPage);

    bool answered = false;
    QString wrong;
    if (fileDialog) {
        TDialogAnswer<QFileDialog> answer([](QFileDialog *dialog) { static_cast<QDialog *>(dialog)->reject(); });
        page->open();
        answered = answer.answered;
        wrong = answer.wrongDialog;
    } else {
        TDialogAnswer<QInputDialog> answer([accepted](QInputDialog *dialog) {
            dialog->setTextValue(QString());
            if (accepted)
                dialog->accept();
            else
                dialog->reject();
        });
        page->openUrl();
        answered = answer.answered;
        wrong = answer.wrongDialog;
    }
    QVERIFY(answered);
    QCOMPARE(wrong, QString());
    QCOMPARE(selected.size(), 1);
    QCOMPARE(page->currentUrl(), address);
    QCOMPARE(shownText(*page), QStringLiteral("Kept page"));
}

QTEST_MAIN(TstAdminWebKitViewerPage)
#include "tst_admin_webkit_viewer_page.moc"
