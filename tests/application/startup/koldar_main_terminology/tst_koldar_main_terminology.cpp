// The demo school in the main window, each sign-in in a process of its own: the school's
// row leaves its rhythm names unset until a first sign-in fills them from the locale, here
// a British one, so that the school reads British names while the complete syllabus and
// the school's own copy of it, which follow the school's terminology, name them the
// American way. The administrator then changes only the chord symbols in Settings >
// Language & terminology: the chord symbols of those syllabi follow, their rhythm names
// stay American, on the Syllabus page's Rhythm Terminology (of the syllabi it lists) and as
// the service stores them.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/settings/program_settings.h"
#include "application/startup/koldar_main.h"
#include "forms/admin/settings/frm_admin_language.h"
#include "forms/main/main_page_settings_menu.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page.h"
#include "widget/value/list_widget.h"

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

namespace {

const TWindowStep::TStepVariables Steps("KD_TERMINOLOGY");

// The syllabi that follow the school's terminology, with their rhythm names as stored.
const QString FollowingSyllabi = QStringLiteral(
    "SELECT S.SYLLABUS_NUM, D.RHYTHM_US, D.RHYTHM_UK FROM G_SYLLABUS S JOIN G_DRILL_OPTIONS D ON "
    "D.DRILL_OPTIONS_NUM = S.DRILL_OPTIONS_NUM WHERE S.ALLOW_TERMINOLOGY_CHANGE = 1 ORDER BY S.SYLLABUS_NUM");
const QString SchoolTerminology = QStringLiteral("SELECT LANG_RHYTHM, LANG_CHOPRO FROM G_SETTINGS");
// The complete syllabus and the copy the demo school makes of it.
const QStringList AmericanNames{QStringLiteral("47|1|0"), QStringLiteral("1000000|1|0")};

} // namespace

class TstKoldarMainTerminology : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void chordSymbolsKeepTheRhythmNamesOfTheSyllabi();

private:
    void play(TKoldarMain &window, TSignIn::TUser &user);
    void changeTheChordSymbols(TKoldarMain &window);
    QStringList stored(const QString &sql);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainTerminology::initTestCase()
{
    // With the school's own syllabus, a copy of the complete one.
    mDemo.schoolContent = true;
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainTerminology::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

QStringList TstKoldarMainTerminology::stored(const QString &sql)
{
    QString error;
    const QStringList rows =
        TSignIn::throughService(mDemo, mDemo.accounts.value(QStringLiteral("Teacher")), {sql}, &error);
    return error.isEmpty() ? rows : QStringList{error};
}

void TstKoldarMainTerminology::chordSymbolsKeepTheRhythmNamesOfTheSyllabi()
{
    if (Steps.inWindowProcess()) {
        TScriptedAnswers::install(TSignIn::usualAnswer);
        Steps.inWindow(mIdentity, this, &TstKoldarMainTerminology::play, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QCOMPARE(stored(FollowingSyllabi), AmericanNames);
    QVERIFY2(stored(SchoolTerminology).value(0).startsWith(QLatin1String("-1|")),
             qPrintable(stored(SchoolTerminology).join(QLatin1Char(','))));

    // The student's first sign-in, in a British locale.
    QProcessEnvironment british;
    british.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_GB.UTF-8"));
    british.insert(QStringLiteral("LANG"), QStringLiteral("en_GB.UTF-8"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("chordSymbolsKeepTheRhythmNamesOfTheSyllabi"), &output, QString(),
                       QStringLiteral("student"), british),
             "the student's window failed");
    const QString chords = stored(SchoolTerminology).value(0).section(QLatin1Char('|'), 1);
    QCOMPARE(stored(SchoolTerminology), QStringList{QStringLiteral("0|") + chords});
    QCOMPARE(stored(FollowingSyllabi), AmericanNames);

    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("chordSymbolsKeepTheRhythmNamesOfTheSyllabi"), &output,
                       mDemo.accounts.value(QStringLiteral("Admin")).loginName, QStringLiteral("admin")),
             "the administrator's window failed");
    QCOMPARE(stored(SchoolTerminology), QStringList{QStringLiteral("0|%1").arg(chords.toInt() != 0 ? 0 : 1)});
    QCOMPARE(stored(FollowingSyllabi), AmericanNames);
}

void TstKoldarMainTerminology::play(TKoldarMain &window, TSignIn::TUser &)
{
    if (Steps.step() == QLatin1String("admin"))
        changeTheChordSymbols(window);
    window.close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 60000);
}

// Settings > Language & terminology: the other chord symbols, and the form closed, which
// stores them. The Syllabus page then shows each following syllabus with American names.
void TstKoldarMainTerminology::changeTheChordSymbols(TKoldarMain &window)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages && pages->settingsMenu());
    QAction *language = pages->settingsMenu()->languageAction();
    QVERIFY(language && language->isVisible());
    language->trigger();
    QPointer<TfrmAdminLanguage> form;
    QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TfrmAdminLanguage *>()) && form->isVisible(), 30000);
    // The school's names as the first sign-in filled them.
    QVERIFY(form->findChild<QRadioButton *>(QStringLiteral("rhythm_uk"))->isChecked());
    const bool letters = TProgramSettings::instance()->mLangChopro;
    const QString other = letters ? QStringLiteral("chopro_figured") : QStringLiteral("chopro_letters");
    form->findChild<QRadioButton *>(other)->click();
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!form || !form->isVisible(), 30000);

    QAction *syllabus = pages->toolBarAction(ADMIN_SYLLABUS);
    QVERIFY(syllabus && syllabus->isVisible());
    syllabus->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->pageId() == ADMIN_SYLLABUS, 30000);
    QWidget *page = pages->currentPage();
    auto *list = page->findChild<TListWidget *>(QStringLiteral("syllabusList"));
    auto *american = page->findChild<QCheckBox *>(QStringLiteral("cbRhythmUS"));
    auto *british = page->findChild<QCheckBox *>(QStringLiteral("cbRhythmUK"));
    QVERIFY(list && american && british);
    // The syllabi the page lists (the school's own, in a locale of no territory).
    QStringList shown;
    for (int row = 0; row < list->count(); ++row) {
        list->selectRow(row);
        QTRY_COMPARE_WITH_TIMEOUT(list->currentRow(), row, 10000);
        shown << QStringLiteral("%1: %2 %3")
                     .arg(list->currentValue())
                     .arg(american->isChecked())
                     .arg(british->isChecked());
    }
    QVERIFY2(shown.contains(QStringLiteral("1000000: 1 0")), qPrintable(shown.join(QLatin1Char(','))));
    for (const QString &syllabus : std::as_const(shown))
        QVERIFY2(syllabus.endsWith(QLatin1String(": 1 0")), qPrintable(syllabus));
}

QTEST_MAIN(TstKoldarMainTerminology)
#include "tst_koldar_main_terminology.moc"
