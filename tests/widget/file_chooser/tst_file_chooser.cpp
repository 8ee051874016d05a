#include "widget/message/file_chooser.h"

#include <QtTest/QtTest>

class tst_FileChooser : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { TFileChooser::clear(); }

    void scriptedAnswerIsTheChoice_data();
    void scriptedAnswerIsTheChoice();
    void askIsRecordedWithItsTexts();
    void clearForgetsScriptAndAsks();
};

void tst_FileChooser::scriptedAnswerIsTheChoice_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("answer");

    QTest::newRow("open a file") << false << QStringLiteral("/tmp/in.kolml");
    QTest::newRow("save a file") << true << QStringLiteral("/tmp/out.musicxml");
    QTest::newRow("cancelled save") << true << QString();
}

void tst_FileChooser::scriptedAnswerIsTheChoice()
{
    QFETCH(bool, save);
    QFETCH(QString, answer);
    TFileChooser::install([&](const TFileChooser::TAsked &) { return std::optional<QString>(answer); });

    QString filter;
    const QString chosen = save ? TFileChooser::saveFileName(nullptr, QStringLiteral("t"), QString(),
                                                             QStringLiteral("A (*.a);;B (*.b)"), &filter)
                                : TFileChooser::openFileName(nullptr, QStringLiteral("t"), QString(),
                                                             QStringLiteral("A (*.a);;B (*.b)"), &filter);
    QCOMPARE(chosen, answer);
    QCOMPARE(filter, QStringLiteral("A (*.a)"));
}

void tst_FileChooser::askIsRecordedWithItsTexts()
{
    TFileChooser::install([](const TFileChooser::TAsked &asked) {
        return std::optional<QString>(asked.mode == TFileChooser::TMode::Save ? QStringLiteral("s") : QStringLiteral("o"));
    });
    QCOMPARE(TFileChooser::openFileName(nullptr, QStringLiteral("Open it"), QStringLiteral("/a/b"), QStringLiteral("X (*.x)")),
             QStringLiteral("o"));
    QCOMPARE(TFileChooser::saveFileName(nullptr, QStringLiteral("Save it"), QStringLiteral("/c"), QStringLiteral("Y (*.y)")),
             QStringLiteral("s"));

    const QList<TFileChooser::TAsked> asked = TFileChooser::asked();
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked[0].mode, TFileChooser::TMode::Open);
    QCOMPARE(asked[0].title, QStringLiteral("Open it"));
    QCOMPARE(asked[0].startName, QStringLiteral("/a/b"));
    QCOMPARE(asked[0].filter, QStringLiteral("X (*.x)"));
    QCOMPARE(asked[1].mode, TFileChooser::TMode::Save);
    QCOMPARE(asked[1].title, QStringLiteral("Save it"));
}

void tst_FileChooser::clearForgetsScriptAndAsks()
{
    TFileChooser::install([](const TFileChooser::TAsked &) { return std::optional<QString>(QStringLiteral("x")); });
    TFileChooser::openFileName(nullptr, QString(), QString(), QString());
    TFileChooser::clear();
    QVERIFY(TFileChooser::asked().isEmpty());
}

QTEST_MAIN(tst_FileChooser)
#include "tst_file_chooser.moc"
