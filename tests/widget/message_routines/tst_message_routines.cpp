#include "link_recorder.h"
#include "message_box_catcher.h"

#include "widget/message/fatal_quit.h"
#include "widget/message/message_box_copy_button.h"
#include "widget/message/message_routines.h"
#include "widget/message/retry_box.h"
#include "widget/progress/long_running_task.h"
#include "widget/progress/progress_form.h"
#include "widget/settings/widget_settings.h"

#include <QtGui/QClipboard>
#include <QtGui/QDesktopServices>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <functional>

namespace {

class TRoutines : public IMessageRoutines
{
public:
    using IMessageRoutines::IMessageRoutines;
    using IMessageRoutines::messageParent;
};

// What a message box showed while it was open.
struct TSeenBox
{
    bool shown = false;
    QWidget *parent = nullptr;
    QString title;
    QString text;
    QString informative;
    QString detailed;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    Qt::TextFormat informativeFormat = Qt::AutoText;
    Qt::TextInteractionFlags interaction;
    QStringList buttons;
    QPixmap iconPixmap;
    bool progressVisible = false;
    Qt::CursorShape cursor = Qt::BlankCursor;
    bool labelOpensLinks = true;
};

// Waits for the next message box, records it and answers it.
class TBoxAnswer : public QObject
{
public:
    using Answer = std::function<void(QMessageBox *)>;

    explicit TBoxAnswer(Answer answer)
        : mAnswer(std::move(answer))
    {
        connect(&mPoll, &QTimer::timeout, this, &TBoxAnswer::poll);
        mPoll.start(0);
    }

    TSeenBox seen;

private:
    void poll()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            auto *box = qobject_cast<QMessageBox *>(window);
            if (!box || !box->isVisible())
                continue;
            mPoll.stop();
            seen.shown = true;
            seen.parent = box->parentWidget();
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.informative = box->informativeText();
            seen.detailed = box->detailedText();
            seen.icon = box->icon();
            seen.format = box->textFormat();
            seen.interaction = box->textInteractionFlags();
            // Without mnemonics, which depend on the platform theme.
            for (QAbstractButton *button : box->buttons())
                seen.buttons.append(button->text().remove(u'&'));
            seen.iconPixmap = box->iconPixmap();
            seen.progressVisible = TLongRunningTask::sharedForm() && TLongRunningTask::sharedForm()->isVisible();
            if (const QCursor *cursor = QGuiApplication::overrideCursor())
                seen.cursor = cursor->shape();
            if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
                seen.labelOpensLinks = label->openExternalLinks();
            if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
                seen.informativeFormat = label->textFormat();
            mAnswer(box);
            return;
        }
    }

    Answer mAnswer;
    QTimer mPoll;
};

void clickOk(QMessageBox *box)
{
    box->button(QMessageBox::Ok)->click();
}

std::function<void(QMessageBox *)> clickButton(QMessageBox::StandardButton which)
{
    return [which](QMessageBox *box) { box->button(which)->click(); };
}

void pressEscape(QMessageBox *box)
{
    QTest::keyClick(box, Qt::Key_Escape);
}

QStringList logged;

// The routines log with plain qWarning, in the default category.
void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The offscreen platform's own complaint is no message of ours.
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    if (type == QtWarningMsg && qstrcmp(context.category, "default") == 0)
        logged.append(message);
    else
        fprintf(stderr, "%s: %s\n", context.category, qPrintable(message));
}

const QString kContact = QStringLiteral("Please contact your instructor if the problem persists.");

} // namespace

class TestMessageRoutines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void simpleBoxes_data();
    void simpleBoxes();
    void errorBoxTexts_data();
    void errorBoxTexts();
    void cancelledResultShowsNoBox();
    void contactAndClosingSentences_data();
    void contactAndClosingSentences();
    void detailBehindTheDetailsButton();
    void copyButtonLeavesTheBoxOpen();
    void extraButtons();
    void linksOpenOnlyThroughTheAllowList();
    void richTextLoadsNoLocalFiles();
    void typedNamesAreShownAsTyped_data();
    void typedNamesAreShownAsTyped();
    void parentAndTitle();
    void boxBelongsToTheDialog_data();
    void boxBelongsToTheDialog();
    void progressWindowMakesWay();
    void questionBox();
    void questionBoxIcon();
    void fatalErrorEndsTheProgram();

private:
    QtMessageHandler mPreviousHandler = nullptr;
};

void TestMessageRoutines::initTestCase()
{
    mPreviousHandler = qInstallMessageHandler(collectWarnings);
}

void TestMessageRoutines::init()
{
    logged.clear();
    TWidgetSettings::instance().appName = QStringLiteral("Zentoria");
    TWidgetSettings::instance().showInstructorContact = false;
    IMessageRoutines::setSupportText(QString());
    IMessageRoutines::setDetailsAsInformativeText(true);
}

void TestMessageRoutines::cleanup()
{
    // A failed check must not leave a fatal quit behind for the next test.
    if (isFatalQuitPending())
        runMainLoop();
}

void TestMessageRoutines::cleanupTestCase()
{
    qInstallMessageHandler(mPreviousHandler);
}

void TestMessageRoutines::simpleBoxes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("log");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("title");
    const QStringList ok{QStringLiteral("OK")};
    const QStringList yesNo{QStringLiteral("Yes"), QStringLiteral("No")};
    QTest::newRow("warning") << "warning" << "!!! Warning: Disk full" << int(QMessageBox::Warning) << ok << "Editor";
    QTest::newRow("warning box") << "warningBox" << "!!! Warning: Disk full" << int(QMessageBox::Warning) << ok << "Own";
    QTest::newRow("information") << "information" << "Info: Disk full" << int(QMessageBox::Information) << ok
                                 << "Editor";
    QTest::newRow("information titled") << "informationTitled" << "Info: Disk full" << int(QMessageBox::Information)
                                        << ok << "Own";
    QTest::newRow("yes") << "askYes" << "??? Disk full answer true" << int(QMessageBox::Warning) << yesNo << "Editor";
    QTest::newRow("no") << "askNo" << "??? Disk full answer false" << int(QMessageBox::Warning) << yesNo << "Editor";
    QTest::newRow("escape") << "askEscape" << "??? Disk full answer false" << int(QMessageBox::Warning) << yesNo
                            << "Own";
    QTest::newRow("closed") << "askClosed" << "??? Disk full answer false" << int(QMessageBox::Warning) << yesNo
                            << "Own";
}

void TestMessageRoutines::simpleBoxes()
{
    QFETCH(QString, kind);
    QFETCH(QString, log);
    QFETCH(int, icon);
    QFETCH(QStringList, buttons);
    QFETCH(QString, title);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Editor"));
    window.show();
    const TRoutines routines(&window);
    const QString text = QStringLiteral("Disk full");

    bool answer = false;
    std::function<void(QMessageBox *)> how = clickOk;
    if (kind == QLatin1String("askYes"))
        how = clickButton(QMessageBox::Yes);
    else if (kind == QLatin1String("askNo"))
        how = clickButton(QMessageBox::No);
    else if (kind == QLatin1String("askEscape"))
        how = pressEscape;
    else if (kind == QLatin1String("askClosed"))
        how = [](QMessageBox *box) { box->close(); };
    TBoxAnswer box(how);

    if (kind == QLatin1String("warning"))
        routines.warning(text);
    else if (kind == QLatin1String("warningBox"))
        IMessageRoutines::warningBox(&window, QStringLiteral("Own"), text);
    else if (kind == QLatin1String("information"))
        routines.information(text);
    else if (kind == QLatin1String("informationTitled"))
        routines.informationTitled(QStringLiteral("Own"), text);
    else if (kind == QLatin1String("askYes") || kind == QLatin1String("askNo"))
        answer = routines.askYesNo(text);
    else
        answer = IMessageRoutines::askYesNoBox(&window, QStringLiteral("Own"), text, QMessageBox::Yes);

    QVERIFY(box.seen.shown);
    QCOMPARE(logged.join(u'|'), log);
    QCOMPARE(int(box.seen.icon), icon);
    QCOMPARE(box.seen.buttons, buttons);
    QCOMPARE(box.seen.title, title);
    QCOMPARE(box.seen.text, text);
    QCOMPARE(box.seen.parent, &window);
    QCOMPARE(answer, kind == QLatin1String("askYes"));
}

void TestMessageRoutines::errorBoxTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TTaskResult>("result");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("detail");

    QTest::newRow("text only") << "Could not save." << TTaskResult()
                               << QStringList{"*** Could not save."} << "Could not save." << "";
    QTest::newRow("text and result")
        << "Could not save."
        << TTaskResult("Write failed.", TErrorTypeNS::etDatabaseError, "UPDATE G_SETTINGS")
        << QStringList{"*** Could not save.", "*** Write failed.", "*** UPDATE G_SETTINGS"} << "Could not save."
        << "Write failed.\n\nUPDATE G_SETTINGS";
    QTest::newRow("result without detail")
        << "Could not save." << TTaskResult("Write failed.", TErrorTypeNS::etDatabaseError)
        << QStringList{"*** Could not save.", "*** Write failed."} << "Could not save." << "Write failed.";
    QTest::newRow("no text: the result speaks")
        << "" << TTaskResult("Write failed.", TErrorTypeNS::etDatabaseError, "UPDATE G_SETTINGS")
        << QStringList{"*** ", "*** Write failed.", "*** UPDATE G_SETTINGS"} << "Write failed."
        << "UPDATE G_SETTINGS";
    QTest::newRow("soft error's own message")
        << "Could not save." << TTaskResult("The name is taken.", TErrorTypeNS::etSoftError, "NAME=Scales")
        << QStringList{"*** Could not save.", "*** The name is taken.", "*** NAME=Scales"} << "The name is taken."
        << "NAME=Scales";
    QTest::newRow("latin-1 in the log") << QString::fromUtf8("Café closed") << TTaskResult()
                                        << QStringList{QString::fromUtf8("*** Café closed")}
                                        << QString::fromUtf8("Café closed") << "";
    QTest::newRow("beyond latin-1") << QString::fromUtf8("\u97f3\u697d") << TTaskResult() << QStringList{"*** ??"}
                                    << QString::fromUtf8("\u97f3\u697d") << "";
}

void TestMessageRoutines::errorBoxTexts()
{
    QFETCH(QString, text);
    QFETCH(TTaskResult, result);
    QFETCH(QStringList, log);
    QFETCH(QString, body);
    QFETCH(QString, detail);
    QWidget window;
    window.show();
    TBoxAnswer box(clickOk);
    TRoutines(&window).errorResult(text, result);
    QVERIFY(box.seen.shown);
    QCOMPARE(logged.join(u'|'), log.join(u'|'));
    QCOMPARE(box.seen.text, body);
    QCOMPARE(box.seen.informative, detail);
    QCOMPARE(box.seen.icon, QMessageBox::Warning);
    QCOMPARE(box.seen.format, Qt::PlainText);
    QCOMPARE(box.seen.interaction, Qt::TextSelectableByMouse);
    const QStringList expectedButtons = detail.isEmpty() ? QStringList{"OK"}
                                                         : QStringList{"Copy to clipboard...", "OK"};
    QCOMPARE(QSet<QString>(box.seen.buttons.begin(), box.seen.buttons.end()),
             QSet<QString>(expectedButtons.begin(), expectedButtons.end()));
}

void TestMessageRoutines::cancelledResultShowsNoBox()
{
    TBoxAnswer box(clickOk);
    TRoutines(nullptr).errorResult("Import stopped.", TTaskResult("Cancelled by the user.", TErrorTypeNS::etUserCancelled,
                                                                  "step 3"));
    QCoreApplication::processEvents();
    QVERIFY(!box.seen.shown);
    QCOMPARE(logged, (QStringList{"*** Import stopped.", "*** Cancelled by the user.", "*** step 3"}));
}

void TestMessageRoutines::contactAndClosingSentences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("contact");
    QTest::addColumn<QString>("support");
    QTest::addColumn<QString>("body");
    const QString close = QStringLiteral("Zentoria will now close.");
    QTest::newRow("plain, contact")
        << "Line one\nline two" << true << "" << "Line one\nline two\n\n" + kContact + "\n\n" + close;
    QTest::newRow("plain, no contact") << "Line one" << false << "" << "Line one\n\n" + close;
    QTest::newRow("support text replaces the contact")
        << "Line one" << true << "Write to help@example.org." << "Line one\n\nWrite to help@example.org.\n\n" + close;
    QTest::newRow("html document")
        << "<html><body><p>Broken</p></body></html>" << true << ""
        << "<html><body><p>Broken</p><br/><br/>" + kContact + "<br/><br/>" + close + "</body></html>";
}

// Fatal boxes: each test ends the application's loop it runs afterwards.
void TestMessageRoutines::contactAndClosingSentences()
{
    QFETCH(QString, text);
    QFETCH(bool, contact);
    QFETCH(QString, support);
    QFETCH(QString, body);
    TWidgetSettings::instance().showInstructorContact = contact;
    IMessageRoutines::setSupportText(support);
    TBoxAnswer box(clickOk);
    IMessageRoutines::errorBox(nullptr, QStringLiteral("Zentoria"), text, true);
    QCOMPARE(box.seen.text, body);
    QCOMPARE(box.seen.icon, QMessageBox::Critical);
    QCOMPARE(logged.first(), "*** Fatal error has occurred: " + text);
    QCOMPARE(runMainLoop(), EXIT_FAILURE);
}

void TestMessageRoutines::detailBehindTheDetailsButton()
{
    IMessageRoutines::setDetailsAsInformativeText(false);
    TBoxAnswer box(clickOk);
    IMessageRoutines::showErrorBox(nullptr, "T", "Could not save.",
                                   TTaskResult("Write failed.", TErrorTypeNS::etDatabaseError, "UPDATE"), false);
    QVERIFY(box.seen.informative.isEmpty());
    QCOMPARE(box.seen.detailed, QStringLiteral("Write failed.\n\nUPDATE"));
}

void TestMessageRoutines::copyButtonLeavesTheBoxOpen()
{
    QGuiApplication::clipboard()->clear();
    bool stayedOpen = false;
    TBoxAnswer box([&stayedOpen](QMessageBox *messageBox) {
        auto *copy = messageBox->findChild<TMessageBoxCopyButton *>();
        QVERIFY(copy);
        QCOMPARE(copy->text(), QStringLiteral("Copy to clipboard..."));
        copy->click();
        QCoreApplication::processEvents();
        stayedOpen = messageBox->isVisible();
        clickOk(messageBox);
    });
    TWidgetSettings::instance().showInstructorContact = true;
    IMessageRoutines::showErrorBox(nullptr, "T", "Could not save.",
                                   TTaskResult("Write failed.", TErrorTypeNS::etDatabaseError, "UPDATE"), false);
    QVERIFY(box.seen.shown);
    QVERIFY(stayedOpen);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             "Could not save.\n\n" + kContact + "\nWrite failed.\n\nUPDATE");
}

void TestMessageRoutines::extraButtons()
{
    QList<QAbstractButton *> extra{new QPushButton(QStringLiteral("Retry")), new QPushButton(QStringLiteral("Log"))};
    QMessageBox::ButtonRole role = QMessageBox::InvalidRole;
    TBoxAnswer box([&role, &extra](QMessageBox *messageBox) {
        role = messageBox->buttonRole(extra.first());
        clickOk(messageBox);
    });
    IMessageRoutines::showErrorBox(nullptr, "T", "Could not save.", TTaskResult(), false, extra);
    QCOMPARE(role, QMessageBox::ActionRole);
    QVERIFY(box.seen.buttons.indexOf("Retry") < box.seen.buttons.indexOf("Log"));
    QVERIFY(box.seen.buttons.contains("OK"));
}

void TestMessageRoutines::linksOpenOnlyThroughTheAllowList()
{
    TLinkRecorder recorder;
    for (const char *scheme : {"https", "http", "mailto", "file", "ftp"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    const QStringList links{"https://example.org/help", "file:///etc/passwd", "mailto:help@example.org",
                            "ftp://example.org/x", "help.html"};
    TBoxAnswer box([&links](QMessageBox *messageBox) {
        auto *label = messageBox->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        for (const QString &link : links)
            Q_EMIT label->linkActivated(link);
        clickOk(messageBox);
    });
    IMessageRoutines::errorBox(nullptr, "T", "See <a href=\"https://example.org/help\">the help</a>\nor ask.", false);
    for (const char *scheme : {"https", "http", "mailto", "file", "ftp"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));

    QCOMPARE(box.seen.format, Qt::RichText);
    QCOMPARE(box.seen.interaction, Qt::TextBrowserInteraction);
    QCOMPARE(box.seen.text, QStringLiteral("See <a href=\"https://example.org/help\">the help</a><br>or ask."));
    QVERIFY(!box.seen.labelOpensLinks);
    QCOMPARE(recorder.opened, (QList<QUrl>{QUrl("https://example.org/help"), QUrl("mailto:help@example.org")}));
}

void TestMessageRoutines::richTextLoadsNoLocalFiles()
{
    TBoxAnswer box(clickOk);
    IMessageRoutines::informationBox(
        nullptr, "T",
        "<p>Chart <img src=\"/etc/passwd\"> <img src=':/images/misc_icons/alarmclock.png'> "
        "<img src=chart.png><table background=\"file:///tmp/x.png\"><tr><td "
        "style=\"background-image: url(/tmp/y.png)\">a</td></tr></table></p>");
    QCOMPARE(box.seen.text,
             QStringLiteral("<p>Chart <img src=\"\"> <img src=':/images/misc_icons/alarmclock.png'> "
                            "<img src=\"\"><table background=\"\"><tr><td "
                            "style=\"background-image: url()\">a</td></tr></table></p>"));
}

void TestMessageRoutines::typedNamesAreShownAsTyped_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("format");
    const QString named = QStringLiteral("The user '<i>Ann</i>' could not be saved.\nTry again.");
    const QString document = QStringLiteral("<html><body><p>Saved <b>%1</b>.</p></body></html>")
                                 .arg(QStringLiteral("<i>Ann</i>").toHtmlEscaped());
    for (const char *kind : {"warning", "information", "ask", "error", "question", "retry"}) {
        QTest::addRow("%s, a typed name", kind) << kind << named << int(Qt::PlainText);
        QTest::addRow("%s, the program's own HTML", kind) << kind << document << int(Qt::RichText);
    }
}

// A name or text a user typed is shown as typed, markup and all; markup the program writes
// (a text that begins with a tag) is still drawn.
void TestMessageRoutines::typedNamesAreShownAsTyped()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(int, format);
    QWidget window;
    window.show();
    const TRoutines routines(&window);
    TBoxAnswer box(kind == QLatin1String("ask") || kind == QLatin1String("question") ? clickButton(QMessageBox::No)
                   : kind == QLatin1String("retry")                                   ? clickButton(QMessageBox::Close)
                                                                                      : clickOk);
    const TTaskResult failure(text, TErrorTypeNS::etDatabaseError);
    if (kind == QLatin1String("warning"))
        routines.warning(text);
    else if (kind == QLatin1String("information"))
        routines.information(text);
    else if (kind == QLatin1String("ask"))
        routines.askYesNo(text);
    else if (kind == QLatin1String("error"))
        routines.errorResult(text, failure);
    else if (kind == QLatin1String("question"))
        IMessageRoutines::questionBox(&window, "T", text, failure, "", "", QMessageBox::No, "", "", nullptr);
    else
        execRetryBox(&window, "T", text, text, QMessageBox::Close, QMessageBox::Warning);
    QVERIFY(box.seen.shown);
    QCOMPARE(int(box.seen.format), format);
    QCOMPARE(box.seen.text, text);
    // The detail (a result's message, which may hold the same name) follows its own form.
    if (kind == QLatin1String("error") || kind == QLatin1String("question") || kind == QLatin1String("retry"))
        QCOMPARE(int(box.seen.informativeFormat), format);
}

void TestMessageRoutines::parentAndTitle()
{
    QWidget top;
    top.setWindowTitle(QStringLiteral("Main"));
    auto *middle = new QWidget(&top);
    auto *owner = new QWidget(middle);
    top.show();
    QCOMPARE(TRoutines(owner).messageParent(), owner);
    QCOMPARE(TRoutines(owner).messageTitle(), QStringLiteral("Main"));

    owner->hide();
    QCOMPARE(TRoutines(owner).messageParent(), middle);
    middle->hide();
    owner->hide();
    QCOMPARE(TRoutines(owner).messageParent(), &top);

    // All hidden: the top of the chain.
    top.hide();
    QCOMPARE(TRoutines(owner).messageParent(), &top);

    // No window title: the program name.
    top.setWindowTitle(QString());
    QCOMPARE(TRoutines(owner).messageTitle(), QStringLiteral("Zentoria"));

    QVERIFY(!TRoutines(nullptr).messageParent());
    QVERIFY(TRoutines(nullptr).messageTitle().isEmpty());
    TBoxAnswer box(clickOk);
    TRoutines(nullptr).warning(QStringLiteral("No owner"));
    QVERIFY(!box.seen.parent);
    QVERIFY(box.seen.title.isEmpty());
}

void TestMessageRoutines::boxBelongsToTheDialog_data()
{
    QTest::addColumn<bool>("fromInside"); // the box asked for by a control inside the dialog
    QTest::addColumn<QString>("kind");
    for (const bool inside : {true, false}) {
        for (const QString &kind : {QStringLiteral("warning"), QStringLiteral("error"), QStringLiteral("question")}) {
            QTest::addRow("%s, %s", inside ? "a control inside" : "no parent, the dialog modal", qPrintable(kind))
                << inside << kind;
        }
    }
}

// A box over a dialog belongs to the dialog: asked for by a control inside it, or without a
// parent while the dialog runs modally. Closing it leaves the dialog in front.
void TestMessageRoutines::boxBelongsToTheDialog()
{
    QFETCH(bool, fromInside);
    QFETCH(QString, kind);
    QWidget main;
    main.show();
    QDialog dialog(&main);
    auto *control = new QPushButton(QStringLiteral("Test"), &dialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(QApplication::activeModalWidget(), &dialog);
    QWidget *parent = fromInside ? control : nullptr;
    TBoxAnswer box(kind == QLatin1String("question") ? clickButton(QMessageBox::No) : TBoxAnswer::Answer(clickOk));
    if (kind == QLatin1String("warning"))
        IMessageRoutines::warningBox(parent, QStringLiteral("MIDI output"), QStringLiteral("Not open"));
    else if (kind == QLatin1String("error"))
        IMessageRoutines::errorBox(parent, QStringLiteral("MIDI output"), QStringLiteral("Not open"), false);
    else
        IMessageRoutines::askYesNoBox(parent, QStringLiteral("MIDI output"), QStringLiteral("Try again?"),
                                      QMessageBox::No);
    QVERIFY(box.seen.shown);
    QCOMPARE(box.seen.parent, &dialog);
}

void TestMessageRoutines::progressWindowMakesWay()
{
    QWidget window;
    window.show();
    TLongRunningTask task(&window, QStringLiteral("Importing..."), true, 0);
    TProgressForm *form = TLongRunningTask::sharedForm();
    QVERIFY(form && form->isVisible());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

    TBoxAnswer box(clickOk);
    TRoutines(&window).error(QStringLiteral("Import failed."));
    QVERIFY(box.seen.shown);
    QVERIFY(!box.seen.progressVisible);
    QCOMPARE(box.seen.cursor, Qt::ArrowCursor);
    // The window stays out of the way; the task's cursor is back.
    QVERIFY(!form->isVisible());
    QVERIFY(!form->showFlag());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

void TestMessageRoutines::questionBox()
{
    int clicked = -1;
    TBoxAnswer box(clickButton(QMessageBox::Cancel));
    const bool yes = IMessageRoutines::questionBox(nullptr, "Save", "Save the changes?",
                                                   TTaskResult("Locked.", TErrorTypeNS::etSoftError, "by admin"),
                                                   "Save", "Discard", QMessageBox::Yes, QString(), "Back", &clicked);
    QVERIFY(!yes);
    QCOMPARE(clicked, int(QMessageBox::Cancel));
    QCOMPARE(box.seen.title, QStringLiteral("Save"));
    // A soft error's own message replaces the question's text.
    QCOMPARE(box.seen.text, QStringLiteral("Locked."));
    QCOMPARE(box.seen.informative, QStringLiteral("by admin"));
    QCOMPARE(box.seen.icon, QMessageBox::Question);
    QCOMPARE(QSet<QString>(box.seen.buttons.begin(), box.seen.buttons.end()), (QSet<QString>{"Save", "Discard", "Back"}));
    QVERIFY(logged.isEmpty());

    TBoxAnswer yesBox(clickButton(QMessageBox::Yes));
    QVERIFY(IMessageRoutines::questionBox(nullptr, "T", "Go on?", TTaskResult(), "", "", QMessageBox::No, "", "",
                                          nullptr));
    QCOMPARE(QSet<QString>(yesBox.seen.buttons.begin(), yesBox.seen.buttons.end()), (QSet<QString>{"Yes", "No"}));

    TBoxAnswer escapeBox(pressEscape);
    QVERIFY(!IMessageRoutines::questionBox(nullptr, "T", "Go on?", TTaskResult(), "", "", QMessageBox::Yes, "", "",
                                           &clicked));
    QCOMPARE(clicked, int(QMessageBox::No));
}

void TestMessageRoutines::questionBoxIcon()
{
    TBoxAnswer box(clickButton(QMessageBox::No));
    IMessageRoutines::questionBox(nullptr, "T", "Time is up. Go on?", TTaskResult(), "", "", QMessageBox::Yes,
                                  "misc_icons/alarmclock", "", nullptr);
    QVERIFY(!box.seen.iconPixmap.isNull());
    QCOMPARE(box.seen.iconPixmap.deviceIndependentSize(), QSizeF(64, 64));
    QCOMPARE(box.seen.iconPixmap.size(), QSize(64, 64));
    // The alarm clock: red bells at the top corners, a white face in the middle.
    const QImage icon = box.seen.iconPixmap.toImage();
    QVERIFY(icon.pixelColor(16, 12).red() > 150 && icon.pixelColor(16, 12).green() < 100);
    QVERIFY(icon.pixelColor(32, 44).lightness() > 200);
}

void TestMessageRoutines::fatalErrorEndsTheProgram()
{
    TBoxAnswer box(clickOk);
    TRoutines(nullptr).error(QStringLiteral("The database is damaged."), true);
    QVERIFY(box.seen.shown);
    QVERIFY(isFatalQuitPending());
    // No event loop runs yet: events pass, the request waits for one.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QVERIFY(isFatalQuitPending());
    QCOMPARE(runMainLoop(), EXIT_FAILURE);
    QVERIFY(!isFatalQuitPending());

    // A modal dialog's loop that runs before the main loop is ended too, and the
    // main loop after it still ends the program.
    TBoxAnswer second(clickOk);
    IMessageRoutines::errorBox(nullptr, "T", "Broken again.", true);
    QDialog dialog;
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, &dialog, [&dialog] { dialog.done(42); });
    guard.start(10000);
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    guard.stop();
    QCOMPARE(runMainLoop(), EXIT_FAILURE);
}

QTEST_MAIN(TestMessageRoutines)
#include "tst_message_routines.moc"
