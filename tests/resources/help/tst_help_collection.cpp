// The help collections beside the programs, as the build makes them: each product's English
// collection is where the help system looks for it, registers the product's documentation,
// and holds a titled page for every help address the program can ask for from data: the
// administration table's help addresses, the topic and drill help of each registered topic, and
// the addresses that the pages and forms ask for themselves. A page's heading is the title of
// its form; the title the viewer lists it under holds no "&", which the viewer's list of open
// pages would show doubled.

#include "content/topics/registered_topic.h"
#include "core/program_version.h"
#include "packaged_test_database.h"
#include "test_paths.h"
#include "widget/help/help_system.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtHelp/QHelpEngineCore>
#include <QtTest/QtTest>

#include <memory>

namespace {

int majorVersion()
{
    return TProgramVersion::instance()->numbers().value(0);
}

// The collection of the product beside the programs, under the name the help system gives it.
QString programsCollection(const QString &appName)
{
    const QString name = QFileInfo(THelpSystem::collectionFilePath(appName, QStringLiteral("en_US"), majorVersion()))
                             .fileName();
    return QDir(kdTestPath(KD_PROGRAMS_HELP_DIR)).filePath(name);
}

} // namespace

class TstHelpCollection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void collectionOfEachProduct_data();
    void collectionOfEachProduct();
    void everyHelpAddressHasATitledPage_data();
    void everyHelpAddressHasATitledPage();

private:
    TPackagedTestDatabase mDatabases;
    QSqlDatabase mDatabase;
};

void TstHelpCollection::initTestCase()
{
    mDatabase = mDatabases.open();
    QVERIFY(mDatabase.isValid());
}

void TstHelpCollection::collectionOfEachProduct_data()
{
    QTest::addColumn<QString>("appName");
    QTest::newRow("Zentoria") << QStringLiteral("Zentoria");
    QTest::newRow("Yarvela") << QStringLiteral("Yarvela");
}

void TstHelpCollection::collectionOfEachProduct()
{
    QFETCH(QString, appName);
    const QString file = programsCollection(appName);
    QVERIFY2(QFileInfo::exists(file), qPrintable(file));
    QHelpEngineCore engine(file);
    engine.setReadOnly(true);
    QVERIFY2(engine.setupData(), qPrintable(engine.error()));
    // The namespace of the help system's addresses for the product.
    QCOMPARE(engine.registeredDocumentations(),
             QStringList{QStringLiteral("com.zentoria.%1.%2").arg(appName).arg(majorVersion())});
}

void TstHelpCollection::everyHelpAddressHasATitledPage_data()
{
    QTest::addColumn<QString>("page");
    // Empty when any title will do.
    QTest::addColumn<QString>("title");

    const QStringList adminPages =
        TPackagedTestDatabase::rows(mDatabase, QStringLiteral("SELECT HELP_URL FROM G_ADMIN WHERE HELP_URL <> ''"));
    QVERIFY(!adminPages.isEmpty());
    for (const QString &page : adminPages)
        QTest::newRow(qPrintable(page)) << page << QString();

    QVERIFY(!TRegisteredTopic::registry().isEmpty());
    for (const QSharedPointer<TRegisteredTopic> &topic : TRegisteredTopic::registry()) {
        const QString name = TPackagedTestDatabase::value(
                                 mDatabase, QStringLiteral("SELECT TOPIC_NAME FROM G_TOPICS WHERE TOPIC_NUM = %1")
                                                .arg(topic->topicNum))
                                 .toString();
        const QString code = topic->code.toLower();
        QTest::newRow(qPrintable(code)) << QStringLiteral("/topics/%1.html").arg(code) << name;
        QTest::newRow(qPrintable(code + QStringLiteral(" drill"))) << QStringLiteral("/topics/%1_d.html").arg(code)
                                                                    << name;
    }
    QTest::newRow("generic drill") << QStringLiteral("/topics/generic_d.html") << QString();
    // The library editors' help buttons.
    for (const char *page : {"/editors/chords.html", "/editors/scales.html", "/editors/concepts.html",
                             "/editors/terms.html", "/editors/composers.html"})
        QTest::newRow(page) << QString::fromLatin1(page) << QString();
    for (const char *type : {"audio", "image", "notation", "midi", "web_video"})
        QTest::newRow(type) << QStringLiteral("/admin/library_content_editor_%1.html").arg(QLatin1String(type)) << QString();
    QTest::newRow("score settings") << QStringLiteral("/general/notation_editor_settings.html") << QStringLiteral("Score Settings");
    QTest::newRow("notation editor page") << QStringLiteral("/main/notation.html") << QStringLiteral("Notation Editor");
    QTest::newRow("image settings") << QStringLiteral("/admin/image_selections.html") << QString();
    QTest::newRow("video preview") << QStringLiteral("/admin/video_preview.html") << QString();
    for (const char *page : {"/admin/course_entries.html", "/admin/test_entries.html"})
        QTest::newRow(page) << QString::fromLatin1(page) << QString();
    QTest::newRow("entry play options") << QStringLiteral("/admin/course_entries_playback_options.html")
                                        << QStringLiteral("Playback and Recording Options");
    QTest::newRow("question choices") << QStringLiteral("/admin/library_question_multi_choices.html") << QString();
    QTest::newRow("starting pitch") << QStringLiteral("/admin/library_question_starting_pitch.html")
                                    << QStringLiteral("Starting Pitch & Count-in");
    for (const char *page : {"display", "playback", "question_notate", "question_highlight", "question_chord", "assessment"})
        QTest::newRow(page) << QStringLiteral("/admin/notation_selections_%1.html").arg(QLatin1String(page)) << QString();
    QTest::newRow("class metronome and controllers") << QStringLiteral("/admin/class_metro.html")
                                                     << QStringLiteral("Metronome & Controllers Settings");
    // The other pages and forms that ask for help by an address of their own: the toolbar Help
    // of the main pages, the "?" buttons of the settings and class settings pages, and the
    // Help buttons of their dialogs.
    const QList<std::pair<const char *, const char *>> formPages = {
        {"/main/tests.html", "Tests"},
        {"/main/courses.html", "Courses"},
        {"/main/grading.html", "Grading"},
        {"/main/messages.html", "Messages"},
        {"/admin/scoring_system_settings.html", "Scoring"},
        {"/admin/user_system_settings.html", "User & Password Settings"},
        {"/admin/class_professor.html", "Professor"},
        {"/admin/class_topics.html", "Active Topics"},
        {"/admin/grading_editor.html", "Grading and Test Review"},
        {"/admin/course_drill_perc.html", "Course Progress Parameters"},
        {"/admin/course_syllabus_options.html", ""},
        {"/admin/course_timeslots.html", ""},
        {"/admin/library_extract_audio.html", ""},
        {"/admin/library_extract_notation.html", ""},
        {"/admin/library_extract_video.html", ""},
        {"/admin/library_notation_palette.html", ""},
        {"/admin/library_phonetic_palette.html", ""},
        {"/admin/library_question_notation_creative_options.html", ""},
        {"/admin/question_select.html", ""},
        {"/admin/sound.html", ""},
        {"/admin/syllabus_beaming.html", ""},
        {"/admin/syllabus_chord.html", ""},
        {"/admin/syllabus_drill.html", ""},
        {"/admin/test_syllabus_options.html", ""},
        {"/admin/test_timelimits.html", ""},
        {"/admin/test_timeslots.html", ""},
        {"/admin/xml_import.html", ""},
        {"/general/admin_question_usage_form.html", ""},
        {"/general/input_startnote.html", ""},
        {"/general/level_selection.html", ""},
        {"/general/microphone_setup.html", ""},
        {"/general/open_source.html", ""},
        {"/main/blank.html", ""},
        {"/main/home_student.html", ""},
        {"/main/library.html", ""},
        {"/main/people.html", ""},
        {"/main/practise.html", ""},
        {"/main/reports.html", ""},
        {"/main/syllabus.html", ""},
    };
    for (const auto &[page, title] : formPages)
        QTest::newRow(page) << QString::fromLatin1(page) << QString::fromUtf8(title);
}

void TstHelpCollection::everyHelpAddressHasATitledPage()
{
    QFETCH(QString, page);
    QFETCH(QString, title);

    for (const QString appName : {QStringLiteral("Zentoria"), QStringLiteral("Yarvela")}) {
        QHelpEngineCore engine(programsCollection(appName));
        engine.setReadOnly(true);
        QVERIFY2(engine.setupData(), qPrintable(engine.error()));
        const QUrl address(QStringLiteral("qthelp://com.zentoria.%1.%2/doc%3").arg(appName).arg(majorVersion()).arg(page));
        const QString text = QString::fromUtf8(engine.fileData(address));
        static const QRegularExpression titleTag(QStringLiteral("<title>([^<]+)</title>"));
        static const QRegularExpression headingTag(QStringLiteral("<h1>([^<]+)</h1>"));
        const QRegularExpressionMatch found = titleTag.match(text);
        const QRegularExpressionMatch heading = headingTag.match(text);
        QVERIFY2(found.hasMatch() && heading.hasMatch(), qPrintable(address.toString()));
        if (!title.isEmpty())
            QCOMPARE(heading.captured(1), title.toHtmlEscaped());
        // The viewer's list of open pages shows the page's title with every "&" doubled; the
        // title names the page as its heading does, with "and" for "&".
        const QString listed = found.captured(1);
        QVERIFY2(!listed.contains(QLatin1Char('&')), qPrintable(listed));
        QCOMPARE(listed, QString(heading.captured(1)).replace(QStringLiteral(" &amp; "), QStringLiteral(" and ")));
    }
}

QTEST_MAIN(TstHelpCollection)
#include "tst_help_collection.moc"
