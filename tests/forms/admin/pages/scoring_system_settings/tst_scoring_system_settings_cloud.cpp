// The scoring page over sessions of the local service, whose rules leave the scoring bands
// to administrators: an administrator's band text is stored and read back through the
// service, a teacher's is refused with nothing kept, by the page and, for a program that
// would not ask, by the service.

#include "../support/settings_page_support.h"

#include "forms/admin/pages/admin_form_generic.h"
#include "forms/admin/pages/scoring_system_settings.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>

#include <memory>

using namespace TSettingsPageSupport;

class TstScoringSystemSettingsCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void bandTextByLevel_data();
    void bandTextByLevel();

private:
    TServedSchool mSchool;
    TProgramSettings mDefaults;
};

void TstScoringSystemSettingsCloud::initTestCase()
{
    mDefaults = *TProgramSettings::instance();
    QString error;
    QVERIFY2(mSchool.start(QStringLiteral("scoring-settings"), sevenBands(), &error), qPrintable(error));
}

void TstScoringSystemSettingsCloud::cleanup()
{
    TServedSchool::closeConnections();
    TProgramSettings::setInstance(mDefaults);
}

void TstScoringSystemSettingsCloud::cleanupTestCase()
{
    mSchool.peer.reset();
}

void TstScoringSystemSettingsCloud::bandTextByLevel_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<int>("claimed");
    // The boxes one of which the close shows; none when it stores.
    QTest::addColumn<QStringList>("boxes");

    QTest::newRow("teacher, refused by the page")
        << "teacher" << int(TUserAccessLevel::Teacher)
        << QStringList{"error: Changing the scoring system needs the access of an administrator."};
    // A program that took the teacher for an administrator writes; the service refuses.
    QTest::newRow("teacher, refused by the service")
        << "teacher" << int(TUserAccessLevel::Admin)
        << QStringList{"error: We couldn't save scoring band details.", "error: We couldn't commit options details."};
    QTest::newRow("administrator") << "admin" << int(TUserAccessLevel::Admin) << QStringList();
}

// The fourth band's text changed and the form closed: stored and held by the session for
// an administrator; for a teacher the form stays open, and the bands stored and held are
// those of before.
void TstScoringSystemSettingsCloud::bandTextByLevel()
{
    QFETCH(QString, login);
    QFETCH(int, claimed);
    QFETCH(QStringList, boxes);

    QString error;
    const QSqlDatabase database = mSchool.signIn(login, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QStringList before = bandRows(database);
    QCOMPARE(before.size(), 7);
    TAppSession session;
    session.setDatabase(database);
    signInAs(session, TUserAccessLevel(claimed));
    TAdminForm *created = TScoringSystemSettings::createForm(14, &session, nullptr);
    std::unique_ptr<TAdminFormGeneric> form(qobject_cast<TAdminFormGeneric *>(created));
    QVERIFY(form);
    form->show();
    const QString text = QStringLiteral("Pass, by %1").arg(login);
    form->page()->findChild<QLineEdit *>(QStringLiteral("scoreBand4"))->setText(text);
    TBoxes seen;

    const bool closed = form->close();
    QStringList expected = before;
    if (boxes.isEmpty()) {
        QVERIFY(closed);
        QCOMPARE(seen.seen, QStringList());
        expected[3] = QStringLiteral("50|64|") + text;
        // Put back for the rows after this one.
        const auto restore = qScopeGuard([&] {
            QString failure;
            QVERIFY2(mSchool.run(QStringLiteral("UPDATE G_SCORING_BAND SET BAND_TEXT = 'Pass' WHERE FROM_PERCENT = 50"),
                                 &failure),
                     qPrintable(failure));
        });
        QCOMPARE(bandRows(database), expected);
        QCOMPARE(session.scoringBands()->at(3)->text.text(), text);
    } else {
        QVERIFY(!closed);
        QCOMPARE(seen.seen.size(), 1);
        QVERIFY2(boxes.contains(seen.seen.constFirst()), qPrintable(seen.seen.constFirst()));
        QVERIFY(form->isVisible());
        QCOMPARE(bandRows(database), expected);
        QCOMPARE(session.scoringBands()->at(3)->text.text(), QStringLiteral("Pass"));
    }
}

QTEST_MAIN(TstScoringSystemSettingsCloud)
#include "tst_scoring_system_settings_cloud.moc"
