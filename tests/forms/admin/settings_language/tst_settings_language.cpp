#include "application/i18n/i18n_system.h"
#include "application/settings/program_settings.h"
#include "core/resources/search_paths.h"
#include "core/task_result.h"
#include "forms/admin/settings_language.h"
#include "forms/admin/settings_note_names.h"

#include "message_box_catcher.h"
#include "packaged_test_database.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>

namespace {

constexpr int AppNum = 1;

TProgramSettings &settings()
{
    return *TProgramSettings::instance();
}

// The language page and the note-name page as the language form places them.
class THost : public QWidget
{
public:
    THost()
        : language(new TSettingsLanguage(this))
        , noteNames(new TSettingsNoteNames(this))
    {
        setWindowTitle(QStringLiteral("Languages"));
        language->fillLanguages();
        language->setLanguageCode(settings().mLangCurrent);
        noteNames->showNameStyle(settings().mLangRhythm);
        noteNames->setGermanNotation(settings().mLangGermanNotation);
        connect(language, &TSettingsLanguage::setGermanNotation, noteNames, &TSettingsNoteNames::setGermanNotation);
    }

    // What the form does when the program language has changed.
    void languageChanged()
    {
        Ti18nSystem::instance()->retranslate();
        language->fillLanguages();
        language->setLanguageCode(settings().mLangCurrent);
        noteNames->retranslate();
    }

    QComboBox *combo() const { return language->findChild<QComboBox *>(QStringLiteral("comboLanguage")); }
    QString currentCode() const { return combo()->currentData().toString(); }
    QStringList names() const
    {
        QStringList list;
        for (int i = 0; i < combo()->count(); ++i)
            list.append(combo()->itemText(i));
        return list;
    }
    // As the user picks an entry.
    void choose(const QString &code) { combo()->setCurrentIndex(language->findLanguage(code)); }
    QString noteNamesTitle() const { return noteNames->findChild<QGroupBox *>()->title(); }
    bool germanNotationBox() const { return noteNames->findChild<QCheckBox *>()->isChecked(); }

    TSettingsLanguage *language;
    TSettingsNoteNames *noteNames;
};

} // namespace

class TstSettingsLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void catalogueStepBuildsTheLanguage();
    void choosingTheLanguageSwitchesAndTranslates();
    void setLanguageCodeSwitchesNothing_data();
    void setLanguageCodeSwitchesNothing();
    void fillingNeverSwitches();
    void germanNotationFollowsTheEntry();
    void failedSwitchRestoresTheLanguage();

private:
    TPackagedTestDatabase mDatabases;
    QSqlDatabase mDatabase;
};

void TstSettingsLanguage::initTestCase()
{
    // "i18n:" is the folder beside this test, where its build put the French catalogues.
    setupSearchPaths();
    // French as the fixture's second language, and two codes the language system refuses:
    // one not of the form of a code, and German, whose catalogues this build lacks but
    // whose code is sound.
    mDatabase = mDatabases.open({QStringLiteral("INSERT INTO G_LANGUAGE VALUES ('fr_FR', 'French')"),
                                 QStringLiteral("INSERT INTO G_LANGUAGE VALUES ('de_DE', 'German')"),
                                 QStringLiteral("INSERT INTO G_APPLICATION_LANGUAGE VALUES (1, 'fr_FR')"),
                                 QStringLiteral("INSERT INTO G_APPLICATION_LANGUAGE VALUES (1, 'de_DE')"),
                                 QStringLiteral("INSERT INTO G_APPLICATION_LANGUAGE VALUES (1, 'en-GB')")});
    QVERIFY(mDatabase.isValid());
}

void TstSettingsLanguage::cleanupTestCase()
{
    Ti18nSystem::deleteInstance();
}

void TstSettingsLanguage::init()
{
    TProgramSettings::setInstance(TProgramSettings());
    settings().initApplication(AppNum, TProgramSettings::appNameFor(AppNum));
    settings().mLangRhythm = 0;
    Ti18nSystem::deleteInstance();
    TTaskResult result;
    QVERIFY2(Ti18nSystem::instance()->readAppLanguages(result, mDatabase, AppNum), qPrintable(result.fullMessage()));
}

void TstSettingsLanguage::cleanup()
{
    Ti18nSystem::deleteInstance();
}

void TstSettingsLanguage::catalogueStepBuildsTheLanguage()
{
    for (const char *name : {"kd_fr_FR.qm", "kd_fr_FR_content.qm", "qtbase_fr_FR.qm"})
        QVERIFY2(QFile::exists(QStringLiteral("i18n:") + QLatin1String(name)), name);
}

void TstSettingsLanguage::choosingTheLanguageSwitchesAndTranslates()
{
    THost host;
    QCOMPARE(host.currentCode(), QStringLiteral("en_US"));
    QVERIFY(host.names().contains(QStringLiteral("French")));
    QCOMPARE(host.noteNamesTitle(), QStringLiteral("Note Names"));
    QVERIFY(!settings().mChanged);

    host.choose(QStringLiteral("fr_FR"));
    QCOMPARE(settings().mLangCurrent, QStringLiteral("fr_FR"));
    QVERIFY(settings().mChanged);
    QCOMPARE(Ti18nSystem::instance()->currentLanguage(), QStringLiteral("fr_FR"));
    host.languageChanged();
    QCOMPARE(host.currentCode(), QStringLiteral("fr_FR"));
    QVERIFY2(host.names().contains(QStringLiteral("Français")), qPrintable(host.names().join(", ")));
    QVERIFY(host.names().contains(QStringLiteral("Anglais")));
    QCOMPARE(host.noteNamesTitle(), QStringLiteral("Noms des notes"));
    // Qt's own texts come from the catalogue the step copied.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));

    host.choose(QStringLiteral("en_US"));
    host.languageChanged();
    QCOMPARE(settings().mLangCurrent, QStringLiteral("en_US"));
    QCOMPARE(host.noteNamesTitle(), QStringLiteral("Note Names"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

void TstSettingsLanguage::setLanguageCodeSwitchesNothing_data()
{
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("selected");
    QTest::newRow("offered") << true << "fr_FR" << "fr_FR";
    QTest::newRow("not offered: the default language") << true << "it_IT" << "en_US";
    QTest::newRow("case differs: the default language") << true << "FR_fr" << "en_US";
    QTest::newRow("empty list") << false << "fr_FR" << "";
}

void TstSettingsLanguage::setLanguageCodeSwitchesNothing()
{
    QFETCH(bool, filled);
    QFETCH(QString, code);
    QFETCH(QString, selected);
    TSettingsLanguage page;
    if (filled)
        page.fillLanguages();
    page.setLanguageCode(QStringLiteral("de_DE"));
    page.setLanguageCode(code);
    auto *combo = page.findChild<QComboBox *>();
    QCOMPARE(combo->currentData().toString(), selected);
    QCOMPARE(settings().mLangCurrent, QStringLiteral("en_US"));
    QCOMPARE(Ti18nSystem::instance()->currentLanguage(), QStringLiteral("en_US"));
    QVERIFY(!settings().mChanged);
}

// The entry that filling makes current differs from LANG_CURRENT.
void TstSettingsLanguage::fillingNeverSwitches()
{
    settings().mLangCurrent = QStringLiteral("fr_FR");
    TSettingsLanguage page;
    page.fillLanguages();
    QVERIFY(page.findChild<QComboBox *>()->currentIndex() >= 0);
    QCOMPARE(Ti18nSystem::instance()->currentLanguage(), QStringLiteral("en_US"));
    QCOMPARE(settings().mLangCurrent, QStringLiteral("fr_FR"));
    QVERIFY(!settings().mChanged);
}

void TstSettingsLanguage::germanNotationFollowsTheEntry()
{
    THost host;
    QSignalSpy german(host.language, &TSettingsLanguage::setGermanNotation);

    // Shown, not chosen: the signal follows, nothing switches.
    host.language->setLanguageCode(QStringLiteral("de_DE"));
    QCOMPARE(german.count(), 1);
    QCOMPARE(german.takeFirst().at(0).toBool(), true);
    QVERIFY(host.germanNotationBox());
    QCOMPARE(settings().mLangCurrent, QStringLiteral("en_US"));
    QCOMPARE(Ti18nSystem::instance()->currentLanguage(), QStringLiteral("en_US"));

    host.choose(QStringLiteral("fr_FR"));
    QCOMPARE(german.count(), 1);
    QCOMPARE(german.takeFirst().at(0).toBool(), false);
    QVERIFY(!host.germanNotationBox());
    QVERIFY(!settings().mLangGermanNotation);

    host.choose(QStringLiteral("de_DE"));
    QCOMPARE(german.count(), 1);
    QCOMPARE(german.takeFirst().at(0).toBool(), true);
    QCOMPARE(settings().mLangCurrent, QStringLiteral("de_DE"));
    QVERIFY(settings().mLangGermanNotation);
    QVERIFY(settings().mChanged);

    // Refilling while German is shown leaves it for a moment and comes back.
    host.language->fillLanguages();
    host.language->setLanguageCode(QStringLiteral("de_DE"));
    QCOMPARE(german.count(), 2);
    QCOMPARE(german.at(0).at(0).toBool(), false);
    QCOMPARE(german.at(1).at(0).toBool(), true);
    QCOMPARE(settings().mLangCurrent, QStringLiteral("de_DE"));
}

void TstSettingsLanguage::failedSwitchRestoresTheLanguage()
{
    THost host;
    host.show();
    host.choose(QStringLiteral("fr_FR"));
    settings().mChanged = false;

    TMessageBoxCatcher boxes;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not one of the application's languages")));
    host.choose(QStringLiteral("en-GB"));
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY2(boxes.seen.constFirst().startsWith(QStringLiteral(
                 "Language: Cannot load the language file for: en-GB\n\nThe language will not change.")),
             qPrintable(boxes.seen.constFirst()));
    QCOMPARE(settings().mLangCurrent, QStringLiteral("fr_FR"));
    QCOMPARE(host.currentCode(), QStringLiteral("fr_FR"));
    QCOMPARE(Ti18nSystem::instance()->currentLanguage(), QStringLiteral("fr_FR"));
    QVERIFY(!settings().mChanged);
}

QTEST_MAIN(TstSettingsLanguage)
#include "tst_settings_language.moc"
