#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "application/splash_image.h"
#include "content/files/content_option.h"
#include "core/program_version.h"
#include "forms/main/frm_about.h"
#include "label_contrast.h"
#include "packaged_test_database.h"
#include "widget/forms/dpi_scale.h"
#include "widget/skin/skinning.h"
#include "widget/stylesheet/stylesheet_loader.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>


namespace {

// A session on the cloud database as far as the about box asks.
class TCloudSession : public TAppSession
{
public:
    using TAppSession::TAppSession;
    bool isHttpDatabase() const override { return true; }
};

QLabel *label(const QWidget &about, const char *name)
{
    auto *found = about.findChild<QLabel *>(QLatin1String(name));
    if (!found)
        qFatal("no label %s", name);
    return found;
}

} // namespace

class TstFrmAbout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void versionsOfTheMainDatabase();
    void failedVersionReadShowsMinusOne();
    void contentOptionsOnlyOnTheCloud_data();
    void contentOptionsOnlyOnTheCloud();
    void textsNameTheProgram();
    void sizeFollowsTheSplashAndTheScale_data();
    void sizeFollowsTheSplashAndTheScale();
    void labelsReadWellUnderTheStylesheet_data();
    void labelsReadWellUnderTheStylesheet();

private:
    TPackagedTestDatabase mDatabases;
};

void TstFrmAbout::initTestCase()
{
    QVERIFY(!programAboutPixmap().isNull());
}

void TstFrmAbout::init()
{
    TProgramSettings::deleteInstance();
    TProgramSettings::instance()->initApplication(2, QStringLiteral("Zentoria"));
}

void TstFrmAbout::cleanup()
{
    programPicturesSet(QStringLiteral("splash_cloud"), QStringLiteral("splash_cloud"));
    TContentOptionList::instance().clear();
    setSimulatedDpi(0);
    TProgramSettings::deleteInstance();
}

void TstFrmAbout::versionsOfTheMainDatabase()
{
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("UPDATE G_VERSION SET VERSION_NUM = 781, CONTENT_VERSION_NUM = 14")});
    QVERIFY(database.isValid());
    TAppSession session(false);
    session.setDatabase(database);
    TfrmAbout about(&session, nullptr);
    QCOMPARE(label(about, "labelDBVersion")->text(), QStringLiteral("DB 781, content 14"));
}

void TstFrmAbout::failedVersionReadShowsMinusOne()
{
    const QSqlDatabase database = mDatabases.open({QStringLiteral("DROP TABLE G_VERSION")});
    QVERIFY(database.isValid());
    TAppSession session(false);
    session.setDatabase(database);
    TfrmAbout about(&session, nullptr);
    QCOMPARE(label(about, "labelDBVersion")->text(), QStringLiteral("DB -1, content -1"));

    // Without any connection the box opens all the same.
    TAppSession unconnected(false);
    TfrmAbout second(&unconnected, nullptr);
    QCOMPARE(label(second, "labelDBVersion")->text(), QStringLiteral("DB -1, content -1"));
}

void TstFrmAbout::contentOptionsOnlyOnTheCloud_data()
{
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("shown");

    const QStringList two{QStringLiteral("Jazz pack"), QStringLiteral("Early music")};
    QTest::newRow("local with options") << false << two << QString();
    QTest::newRow("cloud with options") << true << two << QStringLiteral("Jazz pack\nEarly music");
    QTest::newRow("cloud without options") << true << QStringList() << QString();
}

void TstFrmAbout::contentOptionsOnlyOnTheCloud()
{
    QFETCH(bool, cloud);
    QFETCH(QStringList, options);
    QFETCH(QString, shown);

    for (const QString &text : options) {
        auto option = QSharedPointer<TContentOption>::create();
        option->description.setText(text);
        TContentOptionList::instance().append(option);
    }
    std::unique_ptr<TAppSession> session =
        cloud ? std::make_unique<TCloudSession>(false) : std::make_unique<TAppSession>(false);
    TfrmAbout about(session.get(), nullptr);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(label(about, "labelContentOptions")->text(), shown);
    QCOMPARE(label(about, "labelContentOptions")->isVisible(), !shown.isEmpty());

    // A change of language gives every label its text again.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&about, &change);
    QCOMPARE(label(about, "labelContentOptions")->text(), shown);
    QVERIFY(label(about, "labelDBVersion")->text().startsWith(QStringLiteral("DB ")));
}

void TstFrmAbout::textsNameTheProgram()
{
    TAppSession session(false);
    TfrmAbout about(&session, nullptr);
    const TProgramVersion *version = TProgramVersion::instance();
    QCOMPARE(about.windowTitle(), QStringLiteral("About Zentoria"));
    QCOMPARE(label(about, "labelVersion")->text(), QStringLiteral("Zentoria ") + version->versionText());
    QCOMPARE(label(about, "labelCopyright")->text(), version->copyright());
    QVERIFY(label(about, "labelOpenSource")->text().startsWith(QStringLiteral("Zentoria uses third-party")));
    QVERIFY(label(about, "labelOpenSource")->text().contains(QStringLiteral("<a href='/'")));
    QVERIFY(about.isModal());
    QVERIFY(about.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!about.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

void TstFrmAbout::sizeFollowsTheSplashAndTheScale_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("minimumHeight");

    QTest::newRow("100 %") << 96 << 350;
    QTest::newRow("150 %") << 144 << 525;
    QTest::newRow("125 %, rounded down") << 121 << 441;
}

void TstFrmAbout::sizeFollowsTheSplashAndTheScale()
{
    QFETCH(int, dpi);
    QFETCH(int, minimumHeight);

    setSimulatedDpi(dpi);
    TAppSession session(false);
    TfrmAbout about(&session, nullptr);
    QCOMPARE(about.minimumHeight(), minimumHeight);
    QCOMPARE(about.minimumWidth(), programAboutPixmap().width());
    // The about picture lies on the skin-coloured field at its right edge.
    const QBrush background = about.palette().brush(QPalette::Window);
    QCOMPARE(background.texture().size(), QSize(programAboutPixmap().width(), minimumHeight));
    QVERIFY(about.autoFillBackground());
}

void TstFrmAbout::labelsReadWellUnderTheStylesheet_data()
{
    QTest::addColumn<int>("appNum");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("picture");
    QTest::newRow("Zentoria") << 2 << "Zentoria" << "splash_cloud";
    QTest::newRow("Yarvela") << 1 << "Yarvela" << "splash_yarvela";
}

// The labels lie on the product's about picture and banner colour: under the product's
// stylesheet each must read as the rest of the skin does (a contrast of at least 4.5 between
// its text and what lies behind it, links included), and no line of the picture may run
// through it.
void TstFrmAbout::labelsReadWellUnderTheStylesheet()
{
    QFETCH(int, appNum);
    QFETCH(QString, name);
    QFETCH(QString, picture);
    TProgramSettings::deleteInstance();
    TProgramSettings::instance()->initApplication(appNum, name);
    programPicturesSet(picture, picture);
    TSkinning::buildColorTable(appNum);
    const auto resetSkin = qScopeGuard([] { TSkinning::buildColorTable(2); });
    TStylesheetLoader loader(name.toLower());
    loader.setDpi(96);
    loader.setSource(QStringLiteral(":/styles/common_main.scss"));
    QVERIFY(!qApp->styleSheet().isEmpty());
    const auto clearSheet = qScopeGuard([] { qApp->setStyleSheet(QString()); });

    TAppSession session(false);
    TfrmAbout about(&session, nullptr);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // The product's own picture is the background.
    const QImage background = about.palette().brush(QPalette::Window).texture().toImage();
    const QImage own = programAboutPixmap().toImage().convertToFormat(background.format());
    QCOMPARE(background.copy(QRect(background.width() - own.width(), (background.height() - own.height()) / 2,
                                   own.width(), own.height())),
             own);
    int checked = 0;
    const QString problem = TLabelContrast::problem(about, &checked);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(checked >= 4);
}

QTEST_MAIN(TstFrmAbout)
#include "tst_frm_about.moc"
