/*
 * Checks a translator that returns the source text with the case of its ASCII letters swapped,
 * first called directly and then installed in the application, where it answers whatever context
 * is asked for.
 */
#include "application/i18n/mock_translator.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QtTest>

class TstMockTranslator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void swapsTheCaseOfAsciiLetters_data();
    void swapsTheCaseOfAsciiLetters();
    void answersEveryContext();
};

void TstMockTranslator::swapsTheCaseOfAsciiLetters_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("shown");

    QTest::newRow("words") << QByteArray("Loading Fonts") << QStringLiteral("lOADING fONTS");
    // The place marker %1 must come through unchanged, or a later arg() would have nothing to
    // replace.
    QTest::newRow("digits and punctuation stay") << QByteArray("Step 2: %1 of 10 (ok)!")
                                                 << QStringLiteral("sTEP 2: %1 OF 10 (OK)!");
    // Letters outside ASCII stay as they are, and stay whole.
    QTest::newRow("accented letters stay") << QString::fromUtf8("Grüße, Élève à Zürich").toUtf8()
                                           << QString::fromUtf8("gRüßE, ÉLèVE à züRICH");
    QTest::newRow("empty") << QByteArray("") << QString();
}

void TstMockTranslator::swapsTheCaseOfAsciiLetters()
{
    QFETCH(QByteArray, source);
    QFETCH(QString, shown);

    const TMockTranslator translator;
    QCOMPARE(translator.translate("AnyContext", source.constData()), shown);
}

void TstMockTranslator::answersEveryContext()
{
    TMockTranslator translator;
    // A QTranslator with no file loaded reports itself as empty, and installTranslator() returns
    // false for an empty one, so the mock has to say otherwise.
    QVERIFY(!translator.isEmpty());
    QVERIFY(translator.translate("ctx", nullptr).isEmpty());
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // The note and the plural count have no effect on the answer.
    QCOMPARE(QCoreApplication::translate("TProgramStartup", "Set Language", "a note", 3),
             QStringLiteral("sET lANGUAGE"));
    QCOMPARE(QCoreApplication::translate("g_topics.topic_name", "Intervals"), QStringLiteral("iNTERVALS"));
    // The translator is a local object, so it is taken out before it ends. The source text then
    // comes back unchanged, which shows that the swapped text came from the mock.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(QCoreApplication::translate("g_topics.topic_name", "Intervals"), QStringLiteral("Intervals"));
}

QTEST_GUILESS_MAIN(TstMockTranslator)
#include "tst_mock_translator.moc"
