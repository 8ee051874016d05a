#include "application/session/app_session.h"
#include "content/school_message_list.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "forms/results/school_message_widget.h"
#include "widget/html/html_editor.h"
#include "widget/html/html_text_edit.h"
#include "widget/html_delegate/html_delegate.h"
#include "widget/value/table_widget.h"

#include "packaged_test_database.h"

#include <QtGui/QDesktopServices>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>

#include <memory>

namespace {

const int Student = 7;
const int App = 2;
const QDateTime FirstStamp(QDate(2026, 3, 2), QTime(10, 15), Qt::UTC);
const QDateTime LaterStamp(QDate(2026, 3, 2), QTime(11, 40), Qt::UTC);

QString sqlText(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

// A message to the student in the program's application, always due; a higher number is newer.
QStringList message(int number, const QString &title, const QString &text, bool popup, bool viewed = false,
                    int user = Student)
{
    return {QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE (MESSAGE_NUM, MESSAGE_NAME, MESSAGE_TITLE, MESSAGE_TEXT, "
                           "MESSAGE_CREATED_UTC, DELIVER_TYPE, HIDDEN, SHOW_POPUP) "
                           "VALUES (%1, 'Message %1', %2, %3, DATEADD(%1 MINUTE TO TIMESTAMP '2026-03-01 08:00'), "
                           "0, 0, %4)")
                .arg(number)
                .arg(sqlText(title), sqlText(text))
                .arg(popup ? 1 : 0),
            QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE_APP (MESSAGE_NUM, APP_NUM) VALUES (%1, %2)").arg(number).arg(App),
            QStringLiteral("INSERT INTO G_USER_MESSAGE (MESSAGE_NUM, USER_NUM, MESSAGE_VIEWED_UTC) VALUES (%1, %2, %3)")
                .arg(number)
                .arg(user)
                .arg(viewed ? QStringLiteral("TIMESTAMP '2026-03-01 09:00'") : QStringLiteral("NULL"))};
}

// 1 seen pop-up, 2 seen, 3 unseen, 4 unseen pop-up, 5 unseen pop-up without title; the
// list shows them newest first.
QStringList school()
{
    return message(1, QStringLiteral("Seen pop-up"), QStringLiteral("One"), true, true)
        + message(2, QStringLiteral("Seen"), QStringLiteral("Two"), false, true)
        + message(3, QStringLiteral("Unseen"), QStringLiteral("Three"), false)
        + message(4, QStringLiteral("Fees & <dates>"), QStringLiteral("<b>Four</b>"), true)
        + message(5, QString(), QStringLiteral("Five"), true);
}

// Makes every update of G_USER_MESSAGE fail while T_BLOCK holds a row.
QStringList blockedUpdates()
{
    return {QStringLiteral("CREATE TABLE T_BLOCK (ID INTEGER)"), QStringLiteral("INSERT INTO T_BLOCK (ID) VALUES (1)"),
            QStringLiteral("CREATE EXCEPTION E_BLOCK 'blocked'"),
            QStringLiteral("CREATE TRIGGER T_BLOCK_VIEWED FOR G_USER_MESSAGE BEFORE UPDATE AS BEGIN "
                           "IF (EXISTS (SELECT 1 FROM T_BLOCK)) THEN EXCEPTION E_BLOCK; END")};
}

// "number=time" of the student's messages that have a seen time, by number.
QString storedViews(const QSqlDatabase &database)
{
    QStringList views;
    const QStringList rows = TPackagedTestDatabase::rows(
        database, QStringLiteral("SELECT MESSAGE_NUM, MESSAGE_VIEWED_UTC FROM G_USER_MESSAGE WHERE USER_NUM = %1 "
                                 "AND MESSAGE_VIEWED_UTC IS NOT NULL ORDER BY MESSAGE_NUM")
                      .arg(Student));
    for (const QString &row : rows) {
        const QStringList fields = row.split(QLatin1Char('|'));
        if (fields.size() != 2)
            return row;
        views << fields.at(0) + QLatin1Char('=')
                + QDateTime::fromString(fields.at(1), Qt::ISODateWithMs).toString(QStringLiteral("HH:mm"));
    }
    return views.join(QLatin1Char(' '));
}

// "title|cell text|b" per line, b for bold lines.
QStringList shownRows(const TSchoolMessageWidget &widget)
{
    QStringList lines;
    const TTableWidget *body = widget.bodyTable();
    for (int row = 0; row < body->rowCount(); ++row) {
        const QTableWidgetItem *title = body->item(row, 0);
        const QTableWidgetItem *text = body->item(row, 1);
        QString line = title->text() + QLatin1Char('|') + text->text();
        if (title->font().bold() != text->font().bold())
            line += QStringLiteral("|mixed");
        else if (title->font().bold())
            line += QStringLiteral("|b");
        lines << line;
    }
    return lines;
}

int rowOf(const TSchoolMessageWidget &widget, int messageNum)
{
    const TTableWidget *body = widget.bodyTable();
    for (int row = 0; row < body->rowCount(); ++row) {
        if (body->item(row, 0)->data(Qt::UserRole).toInt() == messageNum)
            return row;
    }
    return -1;
}

class TUrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public Q_SLOTS:
    void handleUrl(const QUrl &url) { urls.append(url); }
};

const QStringList LinkSchemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                              QStringLiteral("file"), QStringLiteral("javascript")};

} // namespace

class TstSchoolMessageWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void layout();
    void load_data();
    void load();
    void cellText_data();
    void cellText();
    void failedReadKeepsTheLines();
    void linkClick_data();
    void linkClick();
    void selectingMarksSeen_data();
    void selectingMarksSeen();
    void markPopupsViewed();
    void failedSaveKeepsStampedTimes_data();
    void failedSaveKeepsStampedTimes();
    void saveBeforeLoad();
    void gradedNoticeShowsTheTestNameAsTyped_data();
    void gradedNoticeShowsTheTestNameAsTyped();

private:
    bool loadMessages(QString *html = nullptr);
    void click(int messageNum);
    QSqlDatabase open(const QStringList &statements);

    TPackagedTestDatabase mDatabases{QStringLiteral("messages")};
    TAppSession mSession;
    std::unique_ptr<TSchoolMessageWidget> mWidget;
    TUrlRecorder mOpened;
};

void TstSchoolMessageWidget::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    mSession.currentUser()->userNum = Student;
    for (const QString &scheme : LinkSchemes)
        QDesktopServices::setUrlHandler(scheme, &mOpened, "handleUrl");
}

void TstSchoolMessageWidget::cleanupTestCase()
{
    for (const QString &scheme : LinkSchemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void TstSchoolMessageWidget::init()
{
    mWidget = std::make_unique<TSchoolMessageWidget>();
    mWidget->resize(800, 500);
    mWidget->show();
    QVERIFY(QTest::qWaitForWindowExposed(mWidget.get()));
    TSchoolMessageList::setCurrentUtc(FirstStamp);
}

void TstSchoolMessageWidget::cleanup()
{
    mWidget.reset();
    TSchoolMessageList::setCurrentUtc(QDateTime());
}

QSqlDatabase TstSchoolMessageWidget::open(const QStringList &statements)
{
    const QSqlDatabase database = mDatabases.open(statements);
    mSession.setDatabase(database);
    return database;
}

void TstSchoolMessageWidget::layout()
{
    const TTableWidget *body = mWidget->bodyTable();
    QCOMPARE(body->columnCount(), 2);
    QCOMPARE(body->horizontalHeaderItem(0)->text(), QStringLiteral("Title"));
    QCOMPARE(body->horizontalHeaderItem(1)->text(), QStringLiteral("Message"));
    QCOMPARE(body->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
    QVERIFY(body->wordWrap());
    QVERIFY(!mWidget->summaryTable()->isVisible());
    auto *delegate = qobject_cast<THtmlDelegate *>(body->itemDelegateForColumn(1));
    QVERIFY(delegate);
    QCOMPARE(delegate->linkColumn(), 1);
    QCOMPARE(delegate->documentMargin, 2);
    // The delegate wraps to the width the message column has.
    QCOMPARE(delegate->columnWidth, body->columnWidth(1));
}

void TstSchoolMessageWidget::load_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("html");

    QTest::newRow("no messages") << QStringList() << QStringList() << QString();
    QTest::newRow("another student's messages only")
        << message(1, QStringLiteral("Theirs"), QStringLiteral("Text"), false, false, Student + 1) << QStringList()
        << QString();
    QTest::newRow("seen, unseen and pop-ups")
        << school()
        << QStringList{QStringLiteral("|Five"), QStringLiteral("Fees & <dates>|<b>Four</b>"),
                       QStringLiteral("Unseen|Three|b"), QStringLiteral("Seen|Two"), QStringLiteral("Seen pop-up|One")}
        << QStringLiteral("<p>Five</p><br/><h2>Fees &amp; &lt;dates&gt;</h2><p><b>Four</b></p>");
    QTest::newRow("one title in two lines")
        << message(1, QStringLiteral("Line one\nline two"), QStringLiteral("Text"), true)
        << QStringList{QStringLiteral("Line one\nline two|Text")}
        << QStringLiteral("<h2>Line one<br/>line two</h2><p>Text</p>");
}

void TstSchoolMessageWidget::load()
{
    QFETCH(QStringList, statements);
    QFETCH(QStringList, rows);
    QVERIFY(open(statements).isValid());
    const QString views = storedViews(mSession.database());
    TTaskResult result;
    QString html = QStringLiteral("left over");
    QVERIFY2(mWidget->loadForUser(result, &mSession, App, html), qPrintable(result.fullMessage()));
    QTEST(html, "html");
    QCOMPARE(shownRows(*mWidget), rows);
    QCOMPARE(mWidget->hasMessages(), !rows.isEmpty());
    QCOMPARE(mWidget->bodyTable()->selectedItems().size(), 0);
    // Loading marks nothing seen.
    QVERIFY(mWidget->saveViewed(result));
    QCOMPARE(storedViews(mSession.database()), views);
}

void TstSchoolMessageWidget::cellText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    const QString page = QStringLiteral("<html><head><style>p {}</style></head><body><p>Hi</p></body></html>");
    QTest::newRow("html page, cut to its body") << page << QStringLiteral("<body><p>Hi</p></body>");
    QTest::newRow("heading, first body only")
        << QStringLiteral("x<body a=1><h1>T</h1></body><body>y</body>") << QStringLiteral("<body a=1><h1>T</h1></body>");
    QTest::newRow("paragraph spelt with blanks") << QStringLiteral("<head/><body><p>Hi</p   ></body>")
                                                 << QStringLiteral("<body><p>Hi</p   ></body>");
    QTest::newRow("body not closed, to the end") << QStringLiteral("<head></head><body><p>Hi</p>")
                                                 << QStringLiteral("<body><p>Hi</p>");
    QTest::newRow("closing tag before the body only")
        << QStringLiteral("</body><body><p>Hi</p>") << QStringLiteral("<body><p>Hi</p>");
    QTest::newRow("paragraphs without a body") << QStringLiteral("<p>Hi</p><p>there</p>")
                                               << QStringLiteral("<p>Hi</p><p>there</p>");
    QTest::newRow("plain text naming the tag") << QStringLiteral("Put it in <body> and </body>")
                                               << QStringLiteral("Put it in <body> and </body>");
    QTest::newRow("plain text") << QStringLiteral("Lessons start at 9") << QStringLiteral("Lessons start at 9");
}

void TstSchoolMessageWidget::cellText()
{
    QFETCH(QString, text);
    QVERIFY(open(message(1, QStringLiteral("T"), text, false)).isValid());
    TTaskResult result;
    QString html;
    QVERIFY2(mWidget->loadForUser(result, &mSession, App, html), qPrintable(result.fullMessage()));
    QFETCH(QString, shown);
    QCOMPARE(shownRows(*mWidget), QStringList{QStringLiteral("T|%1|b").arg(shown)});
}

void TstSchoolMessageWidget::gradedNoticeShowsTheTestNameAsTyped_data()
{
    QTest::addColumn<bool>("regraded");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    QTest::newRow("graded") << false << QStringLiteral("Test Term 1 Test & <b>7B</b> has been graded")
                            << QStringLiteral("Your test 'Term 1 Test & <b>7B</b>' has been graded. You can view your "
                                              "result on the results page.");
    QTest::newRow("regraded") << true << QStringLiteral("Test Term 1 Test & <b>7B</b> has been regraded")
                              << QStringLiteral("Your test 'Term 1 Test & <b>7B</b>' has been regraded. You can view "
                                                "your result on the results page.");
}

void TstSchoolMessageWidget::gradedNoticeShowsTheTestNameAsTyped()
{
    QFETCH(bool, regraded);
    QFETCH(QString, title);
    QFETCH(QString, text);
    const QSqlDatabase database = open({});
    TTaskResult result;
    QVERIFY2(mSession.notifyTestGraded(result, regraded, Student, QStringLiteral("Ann A"), QStringLiteral("Mr B"),
                                       QStringLiteral("Term 1 Test & <b>7B</b>")),
             qPrintable(result.fullMessage()));

    // The title is stored as typed, the rich text with the name escaped.
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT MESSAGE_TITLE FROM G_SCHOOL_MESSAGE")),
             QStringList{title});
    const QStringList stored =
        TPackagedTestDatabase::rows(database, QStringLiteral("SELECT MESSAGE_TEXT FROM G_SCHOOL_MESSAGE"));
    QCOMPARE(stored.size(), 1);
    QVERIFY2(stored.constFirst().contains(QLatin1String("'Term 1 Test &amp; &lt;b&gt;7B&lt;/b&gt;'")),
             qPrintable(stored.constFirst()));

    // The student's list shows both as typed: the title as plain text, the text as the
    // delegate draws it.
    QVERIFY(loadMessages());
    const TTableWidget *body = mWidget->bodyTable();
    QCOMPARE(body->rowCount(), 1);
    QCOMPARE(body->item(0, 0)->text(), title);
    QTextDocument shown;
    shown.setHtml(body->item(0, 1)->text());
    QCOMPARE(shown.toPlainText(), text);
    // And the teacher's Messages page, whose editor takes the text as rich text.
    HtmlEditor editor;
    editor.setHtml(stored.constFirst(), QString());
    QCOMPARE(editor.textEdit()->toPlainText(), text);
}

bool TstSchoolMessageWidget::loadMessages(QString *html)
{
    TTaskResult result;
    QString text;
    const bool ok = mWidget->loadForUser(result, &mSession, App, text);
    if (!ok)
        qWarning().noquote() << result.fullMessage();
    if (html)
        *html = text;
    return ok;
}

void TstSchoolMessageWidget::click(int messageNum)
{
    TTableWidget *body = mWidget->bodyTable();
    const int row = rowOf(*mWidget, messageNum);
    QVERIFY(row >= 0);
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualItemRect(body->item(row, 0)).center());
    QCOMPARE(body->currentRow(), row);
}

void TstSchoolMessageWidget::failedReadKeepsTheLines()
{
    const QSqlDatabase database = open(school());
    QVERIFY(loadMessages());
    click(3);
    const QStringList rows = shownRows(*mWidget);

    mSession.setDatabase(QSqlDatabase());
    TTaskResult result;
    QString html = QStringLiteral("left over");
    QVERIFY(!mWidget->loadForUser(result, &mSession, App, html));
    QVERIFY(!result.isOk());
    QVERIFY(html.isEmpty());
    QCOMPARE(shownRows(*mWidget), rows);
    QVERIFY(mWidget->hasMessages());

    // The seen time stamped before the failed read is still saved.
    mSession.setDatabase(database);
    QVERIFY2(mWidget->saveViewed(result), qPrintable(result.fullMessage()));
    QCOMPARE(storedViews(database), QStringLiteral("1=09:00 2=09:00 3=10:15"));
}

void TstSchoolMessageWidget::linkClick_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<QUrl>("opened");

    QTest::newRow("web address") << "https://example.org/concert" << QUrl(QStringLiteral("https://example.org/concert"));
    QTest::newRow("mail address") << "mailto:office@example.org" << QUrl(QStringLiteral("mailto:office@example.org"));
    QTest::newRow("local file") << "file:///etc/passwd" << QUrl();
    QTest::newRow("script") << "javascript:alert(1)" << QUrl();
}

void TstSchoolMessageWidget::linkClick()
{
    QFETCH(QString, href);
    QFETCH(QUrl, opened);
    const QString text = QStringLiteral("<p><a href=\"%1\">Linktext</a> and plain words after it</p>").arg(href);
    QVERIFY(open(message(1, QStringLiteral("Concert"), text, true)).isValid());
    QVERIFY(loadMessages());
    mOpened.urls.clear();

    TTableWidget *body = mWidget->bodyTable();
    const QRect cell = body->visualItemRect(body->item(0, 1));
    const QFontMetrics metrics(body->font());
    const QPoint onLink(cell.left() + 2 + metrics.horizontalAdvance(QStringLiteral("Link")),
                        cell.top() + 2 + metrics.height() / 2);
    // From the title to the link, so that the pointer moves whatever case ran before.
    QTest::mouseMove(body->viewport(), body->visualItemRect(body->item(0, 0)).center());
    QCOMPARE(body->viewport()->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(body->viewport(), onLink);
    QCOMPARE(body->viewport()->cursor().shape(), Qt::PointingHandCursor);
    if (opened.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Refused to open the link")));
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, onLink);
    QCOMPARE(mOpened.urls, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{opened});
}

void TstSchoolMessageWidget::selectingMarksSeen_data()
{
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("current"); // the message of the line then current
    QTest::addColumn<QString>("views");
    QTest::addColumn<QString>("html"); // of the next load

    const QString both = QStringLiteral("<p>Five</p><br/><h2>Fees &amp; &lt;dates&gt;</h2><p><b>Four</b></p>");
    QTest::newRow("click on an unseen message") << 3 << 0 << 3 << "1=09:00 2=09:00 3=10:15" << both;
    QTest::newRow("arrow key onto an unseen message")
        << 2 << int(Qt::Key_Up) << 3 << "1=09:00 2=09:00 3=10:15" << both;
    QTest::newRow("click on a seen message keeps its time") << 2 << 0 << 2 << "1=09:00 2=09:00" << both;
    QTest::newRow("click on an unseen pop-up")
        << 4 << 0 << 4 << "1=09:00 2=09:00 4=10:15" << QStringLiteral("<p>Five</p>");
}

void TstSchoolMessageWidget::selectingMarksSeen()
{
    QFETCH(int, clicked);
    QFETCH(int, key);
    QFETCH(int, current);
    const QSqlDatabase database = open(school());
    QVERIFY(loadMessages());
    click(clicked);
    if (key)
        QTest::keyClick(mWidget->bodyTable(), Qt::Key(key));
    const int row = rowOf(*mWidget, current);
    QCOMPARE(mWidget->bodyTable()->currentRow(), row);

    // The line is normal at once; nothing is written before the save.
    QVERIFY(!mWidget->bodyTable()->item(row, 0)->font().bold());
    QVERIFY(!mWidget->bodyTable()->item(row, 1)->font().bold());
    QCOMPARE(storedViews(database), QStringLiteral("1=09:00 2=09:00"));
    TTaskResult result;
    QVERIFY2(mWidget->saveViewed(result), qPrintable(result.fullMessage()));
    QTEST(storedViews(database), "views");

    QString html;
    QVERIFY(loadMessages(&html));
    QTEST(html, "html");
    QVERIFY(!mWidget->bodyTable()->item(rowOf(*mWidget, current), 0)->font().bold());
    QCOMPARE(mWidget->bodyTable()->item(rowOf(*mWidget, 3), 0)->font().bold(), current != 3);
}

void TstSchoolMessageWidget::markPopupsViewed()
{
    const QSqlDatabase database = open(school());
    QVERIFY(loadMessages());
    TTaskResult result;
    QVERIFY2(mWidget->markPopupsViewed(result), qPrintable(result.fullMessage()));
    QCOMPARE(storedViews(database), QStringLiteral("1=09:00 2=09:00 4=10:15 5=10:15"));

    QString html = QStringLiteral("left over");
    QVERIFY(loadMessages(&html));
    QVERIFY(html.isEmpty());
    // The unseen message that did not pop up stays unseen and bold.
    QCOMPARE(shownRows(*mWidget),
             (QStringList{QStringLiteral("|Five"), QStringLiteral("Fees & <dates>|<b>Four</b>"),
                          QStringLiteral("Unseen|Three|b"), QStringLiteral("Seen|Two"),
                          QStringLiteral("Seen pop-up|One")}));
}

void TstSchoolMessageWidget::failedSaveKeepsStampedTimes_data()
{
    QTest::addColumn<bool>("popups");
    QTest::addColumn<QString>("views");
    QTest::newRow("pop-ups marked seen") << true << "1=09:00 2=09:00 4=10:15 5=10:15";
    QTest::newRow("line selected") << false << "1=09:00 2=09:00 3=10:15";
}

void TstSchoolMessageWidget::failedSaveKeepsStampedTimes()
{
    QFETCH(bool, popups);
    const QSqlDatabase database = open(school() + blockedUpdates());
    QVERIFY(loadMessages());
    TTaskResult result;
    if (popups) {
        QVERIFY(!mWidget->markPopupsViewed(result));
    } else {
        click(3);
        QVERIFY(!mWidget->saveViewed(result));
    }
    QVERIFY(!result.isOk());
    QVERIFY(result.fullMessage().contains(QStringLiteral("blocked")));
    QCOMPARE(storedViews(database), QStringLiteral("1=09:00 2=09:00"));

    // The next save, later and once the cause is gone, writes the times first stamped.
    TSchoolMessageList::setCurrentUtc(LaterStamp);
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DELETE FROM T_BLOCK")));
    TTaskResult retry;
    QVERIFY2(mWidget->saveViewed(retry), qPrintable(retry.fullMessage()));
    QTEST(storedViews(database), "views");

    // Once written nothing is left to save, even should writing fail again.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("INSERT INTO T_BLOCK (ID) VALUES (1)")));
    QVERIFY2(mWidget->saveViewed(retry), qPrintable(retry.fullMessage()));
}

void TstSchoolMessageWidget::saveBeforeLoad()
{
    TTaskResult result;
    QVERIFY(mWidget->saveViewed(result));
    QVERIFY(mWidget->markPopupsViewed(result));
    QVERIFY(result.isOk());
    QVERIFY(!mWidget->hasMessages());
}

QTEST_MAIN(TstSchoolMessageWidget)
#include "tst_school_message_widget.moc"
