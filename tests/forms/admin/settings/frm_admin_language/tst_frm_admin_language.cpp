// The language and terminology form over a school served by the stand-in: its close
// stores the settings row only when something changed, tells the program of a new
// terminology once it is stored, rewrites on the syllabi only the terminology that changed,
// and after a refused save stays open to store it next time.

#include "settings_form_school.h"

#include "forms/admin/settings/frm_admin_language.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_manager.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QRadioButton>

namespace {

// The cadence naming's buttons by value.
const char *const CadenceButtons[] = {"cadence_uk", "cadence_us_perf_auth", "cadence_us_auth"};

} // namespace

class TstFrmAdminLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void untouchedFormWritesNothing();
    void changedCadenceIsStored();
    void chordSymbolsAloneKeepTheRhythmNames();
    void refusedSaveIsWrittenAtTheNextClose();

private:
    std::unique_ptr<TfrmAdminLanguage> openForm(TAppSession &session);
    // Clicks a cadence naming other than the stored one; its value.
    int chooseOtherCadence(TfrmAdminLanguage &form, const QSqlDatabase &database);

    TSettingsFormSchool mSchool;
};

void TstFrmAdminLanguage::initTestCase()
{
    QString error;
    QVERIFY2(mSchool.start(QStringLiteral("language"), &error), qPrintable(error));
}

void TstFrmAdminLanguage::cleanup()
{
    mSchool.finish();
}

void TstFrmAdminLanguage::cleanupTestCase()
{
    mSchool.peer.reset();
}

std::unique_ptr<TfrmAdminLanguage> TstFrmAdminLanguage::openForm(TAppSession &session)
{
    TAdminForm *form = TAdminManager::instance()->createAdmin(ADMIN_LANG_TERM, 0, 0, &session, nullptr);
    auto *language = qobject_cast<TfrmAdminLanguage *>(form);
    if (!language)
        delete form;
    else
        language->show();
    return std::unique_ptr<TfrmAdminLanguage>(language);
}

int TstFrmAdminLanguage::chooseOtherCadence(TfrmAdminLanguage &form, const QSqlDatabase &database)
{
    const int value = TSettingsFormSchool::stored(database, QStringLiteral("LANG_CADENCE")).toInt() == 2 ? 0 : 2;
    if (auto *button = form.findChild<QRadioButton *>(QLatin1String(CadenceButtons[value])))
        button->click();
    return value;
}

// Nothing changed: the close writes nothing, even a value that differs only in memory.
void TstFrmAdminLanguage::untouchedFormWritesNothing()
{
    QString error;
    const QSqlDatabase database = mSchool.signIn(QStringLiteral("admin"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!TProgramSettings::instance()->mChanged);
    const int stored = TSettingsFormSchool::stored(database, QStringLiteral("PWS_LENGTH")).toInt();
    TProgramSettings::instance()->mPwsLength = stored + 1;
    TAppSession session;
    session.setDatabase(database);
    std::unique_ptr<TfrmAdminLanguage> form = openForm(session);
    QVERIFY(form);
    QSignalSpy finished(form.get(), &TAdminForm::finished);

    QVERIFY(form->close());
    QCOMPARE(finished.size(), 1);
    QCOMPARE(mSchool.boxes, QStringList());
    QCOMPARE(TSettingsFormSchool::stored(database, QStringLiteral("PWS_LENGTH")).toInt(), stored);
}

// A new cadence naming is stored with the row, and the program hears of it once.
void TstFrmAdminLanguage::changedCadenceIsStored()
{
    QString error;
    const QSqlDatabase database = mSchool.signIn(QStringLiteral("admin"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    TAppSession session;
    session.setDatabase(database);
    QSignalSpy options(&session, &TAppSession::languageOptionsChanged);
    std::unique_ptr<TfrmAdminLanguage> form = openForm(session);
    QVERIFY(form);
    const int cadence = chooseOtherCadence(*form, database);
    QCOMPARE(TProgramSettings::instance()->mLangCadence, cadence);
    QVERIFY(TProgramSettings::instance()->mChanged);

    QVERIFY(form->close());
    QCOMPARE(mSchool.boxes, QStringList());
    QCOMPARE(options.size(), 1);
    QVERIFY(!TProgramSettings::instance()->mChanged);
    QCOMPARE(TSettingsFormSchool::stored(database, QStringLiteral("LANG_CADENCE")).toInt(), cadence);
}

// The school's row names note values the British way, as the first sign-in filled it from
// its locale, while the supplied syllabus that follows the school's terminology names them
// the American way. A change of the chord symbols alone rewrites the syllabus's chord
// symbols and leaves its rhythm names as they are.
void TstFrmAdminLanguage::chordSymbolsAloneKeepTheRhythmNames()
{
    QString error;
    {
        const QSqlDatabase filled = mSchool.open(QStringLiteral("admin"), &error);
        QVERIFY2(filled.isOpen(), qPrintable(error));
        QSqlQuery query(filled);
        QVERIFY2(query.exec(QStringLiteral("UPDATE G_SETTINGS SET LANG_RHYTHM = 0")),
                 qPrintable(query.lastError().text()));
    }
    const QSqlDatabase database = mSchool.signIn(QStringLiteral("admin"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(TProgramSettings::instance()->mLangRhythm, 0);
    const auto syllabusRow = [&database] {
        QSqlQuery query(database);
        if (!query.exec(QStringLiteral("SELECT D.RHYTHM_US, D.RHYTHM_UK, S.ALLOW_TERMINOLOGY_CHANGE FROM G_SYLLABUS S "
                                       "JOIN G_DRILL_OPTIONS D ON D.DRILL_OPTIONS_NUM = S.DRILL_OPTIONS_NUM WHERE "
                                       "S.SYLLABUS_NUM = 47"))
            || !query.next())
            return query.lastError().text();
        return QStringLiteral("%1|%2|%3")
            .arg(query.value(0).toInt())
            .arg(query.value(1).toInt())
            .arg(query.value(2).toInt());
    };
    QCOMPARE(syllabusRow(), QStringLiteral("1|0|1"));
    const bool letters = TProgramSettings::instance()->mLangChopro;
    TAppSession session;
    session.setDatabase(database);
    std::unique_ptr<TfrmAdminLanguage> form = openForm(session);
    QVERIFY(form);
    auto *other =
        form->findChild<QRadioButton *>(letters ? QStringLiteral("chopro_figured") : QStringLiteral("chopro_letters"));
    QVERIFY(other);
    other->click();
    QCOMPARE(TProgramSettings::instance()->mLangChopro, !letters);

    QVERIFY(form->close());
    QCOMPARE(mSchool.boxes, QStringList());
    QCOMPARE(TSettingsFormSchool::stored(database, QStringLiteral("LANG_CHOPRO")).toBool(), !letters);
    QCOMPARE(syllabusRow(), QStringLiteral("1|0|1"));
}

// The service refuses a teacher's change of the terminology: the form says so, stays open
// and tells nobody; closed again over an administrator's session it stores the change.
void TstFrmAdminLanguage::refusedSaveIsWrittenAtTheNextClose()
{
    QString error;
    const QSqlDatabase teacher = mSchool.signIn(QStringLiteral("teacher"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    TAppSession session;
    session.setDatabase(teacher);
    QSignalSpy options(&session, &TAppSession::languageOptionsChanged);
    std::unique_ptr<TfrmAdminLanguage> form = openForm(session);
    QVERIFY(form);
    const int cadence = chooseOtherCadence(*form, teacher);
    mSchool.answer = QMessageBox::Ok;

    QVERIFY(!form->close());
    QCOMPARE(mSchool.boxes.size(), 1);
    QVERIFY2(mSchool.boxes.constFirst() == QLatin1String("error: We couldn't save language/terminology details.")
                 || mSchool.boxes.constFirst() == QLatin1String("error: We couldn't commit language/terminology details."),
             qPrintable(mSchool.boxes.constFirst()));
    QVERIFY(form->isVisible());
    QCOMPARE(options.size(), 0);
    QVERIFY(TProgramSettings::instance()->mChanged);
    QVERIFY(TSettingsFormSchool::stored(teacher, QStringLiteral("LANG_CADENCE")).toInt() != cadence);

    const QSqlDatabase admin = mSchool.open(QStringLiteral("admin"), &error);
    QVERIFY2(admin.isOpen(), qPrintable(error));
    session.setDatabase(admin);
    mSchool.boxes.clear();
    QVERIFY(form->close());
    QCOMPARE(mSchool.boxes, QStringList());
    QCOMPARE(options.size(), 1);
    QCOMPARE(TSettingsFormSchool::stored(admin, QStringLiteral("LANG_CADENCE")).toInt(), cadence);
    mSchool.answer = QMessageBox::Yes;
}

QTEST_MAIN(TstFrmAdminLanguage)
#include "tst_frm_admin_language.moc"
