#include "application/settings/program_settings.h"
#include "forms/lesson_viewer_modal.h"

#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextBrowser>

class TstLessonViewerModal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageTexts_data();
    void pageTexts();
    void showPageReturnsWhenClosed();
};

void TstLessonViewerModal::pageTexts_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("html");

    QTest::newRow("html") << "<p>Scales</p>" << "<p>Scales</p>";
    QTest::newRow("base64 data") << "data:text/html;base64,PHA+U2NhbGVzIMOgIGRldXg8L3A+"
                                 << QString::fromUtf8("<p>Scales à deux</p>");
    QTest::newRow("percent-encoded data") << "data:text/html;charset=utf-8,%3Cp%3EA%20%26%20B%3C%2Fp%3E"
                                          << "<p>A & B</p>";
    QTest::newRow("data in capitals") << "DATA:text/html;BASE64,PHA+eDwvcD4=" << "<p>x</p>";
    QTest::newRow("data without a comma") << "data:text/html;base64" << "";
}

void TstLessonViewerModal::pageTexts()
{
    QFETCH(QString, page);
    QFETCH(QString, html);
    QCOMPARE(TLessonViewerModal::htmlOf(page), html);
}

void TstLessonViewerModal::showPageReturnsWhenClosed()
{
    TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
    QString title;
    QString text;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        if (auto *viewer = qobject_cast<TLessonViewerModal *>(QApplication::activeModalWidget())) {
            title = viewer->windowTitle();
            text = viewer->findChild<QTextBrowser *>()->toPlainText();
            viewer->reject();
        }
    });
    closer.start(0);
    TLessonViewerModal::showPage(QStringLiteral("data:text/html,%3Ch1%3EIntervals%3C%2Fh1%3E"),
                                 QStringLiteral("Lesson 3"), nullptr);
    QCOMPARE(title, QStringLiteral("Lesson 3"));
    QCOMPARE(text, QStringLiteral("Intervals"));

    TLessonViewerModal::showWelcome(nullptr);
    QCOMPARE(text, QStringLiteral("Welcome to Zentoria"));
}

QTEST_MAIN(TstLessonViewerModal)
#include "tst_lesson_viewer_modal.moc"
