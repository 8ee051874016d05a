// The teacher of the demo school in the main window: People, the Default Class selected,
// opens "Metronome and Controllers..." from the class settings menu; the page of that class
// comes on the window's stack in its form, the piano roll is switched there, and closing
// the form stores it, as read back through the service afterwards. The sign-in runs in a
// process of its own.

#include "class_settings_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/startup/koldar_main.h"
#include "content/topics/class_list.h"
#include "content/topics/class.h"
#include "database/database/database.h"
#include "forms/admin/classes/admin_classes_page.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "forms/admin/pages/class_metro_page.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/value/table_widget.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

namespace {

const TWindowStep::TStepVariables Steps("KD_CLASS_METRO");

// The boxes a test looks at: not the notice of a machine without sound.
QStringList ownBoxes(const QStringList &boxes)
{
    QStringList own = boxes;
    own.removeIf([](const QString &box) { return box.contains(QLatin1String("MIDI output")); });
    return own;
}

} // namespace

class TstKoldarMainClassMetro : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void teacherSwitchesThePianoRollOfTheDefaultClass();

private:
    // USE_KEYBOARD of the Default Class as stored, read through the service as the account;
    // -1 with the error when it cannot be read.
    int storedKeyboard(const TSignIn::TAccount &account, QString *error);
    void useWindow(TKoldarMain &window, TSignIn::TUser &teacher);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainClassMetro::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainClassMetro::init()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) { return TSignIn::usualAnswer(asking); });
}

void TstKoldarMainClassMetro::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

int TstKoldarMainClassMetro::storedKeyboard(const TSignIn::TAccount &account, QString *error)
{
    QSqlDatabase database = TDatabase::addCloudConnection(QStringLiteral("class-metro-reader"), QStringLiteral("DEMO"),
                                                          account.loginName, account.password, 2, true,
                                                          mDemo.peer->entryPoint().toString(), true);
    int keyboard = -1;
    if (!database.open()) {
        *error = database.lastError().text();
    } else {
        QSqlQuery query(database);
        if (query.exec(QStringLiteral("SELECT USE_KEYBOARD FROM G_CLASS WHERE CLASS_NUM = %1").arg(TClass::DefaultClassNum))
            && query.next())
            keyboard = query.value(0).toInt();
        else
            *error = query.lastError().text();
        query.finish();
    }
    database.close();
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("class-metro-reader"));
    return keyboard;
}

void TstKoldarMainClassMetro::teacherSwitchesThePianoRollOfTheDefaultClass()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainClassMetro::useWindow, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString error;
    const int before = storedKeyboard(teacher, &error);
    QVERIFY2(before >= 0, qPrintable(error));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherSwitchesThePianoRollOfTheDefaultClass"), &output,
                       teacher.loginName),
             "the teacher's window failed");
    // The piano roll is bit 1; the keyboard's bit 0 stays.
    QCOMPARE(storedKeyboard(teacher, &error), before ^ 2);
}

void TstKoldarMainClassMetro::useWindow(TKoldarMain &window, TSignIn::TUser &teacher)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    TAdminClassesPage *classes = TClassSettingsRoad::openPeople(window);
    QVERIFY(classes);
    QVERIFY(TClassSettingsRoad::selectClass(*classes, TClass::DefaultClassNum));

    // The class settings menu's first entry.
    QMenu *settings = TClassSettingsRoad::classSettingsMenu(*classes);
    QVERIFY(settings);
    auto *form = qobject_cast<TAdminFormGeneric *>(TClassSettingsRoad::openFrom(window, *settings, "actionClassMetro"));
    QVERIFY(form);
    auto *page = qobject_cast<TClassMetroPage *>(form->page());
    QVERIFY(page);
    QCOMPARE(page->recordNum(), TClass::DefaultClassNum);
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible(), 30000);
    auto *pianoRoll = page->findChild<QCheckBox *>(QStringLiteral("usePianoRoll"));
    QVERIFY(pianoRoll && pianoRoll->isEnabled());
    const bool wasOn = pianoRoll->isChecked();
    QTRY_VERIFY_WITH_TIMEOUT(pianoRoll->isVisible(), 30000);
    // On its box: the row is wider than what takes a click.
    QTest::mouseClick(pianoRoll, Qt::LeftButton, {}, QPoint(pianoRoll->height() / 2, pianoRoll->height() / 2));
    QCOMPARE(pianoRoll->isChecked(), !wasOn);

    // Closed with its window's close button, as a user's click comes.
    QTimer::singleShot(0, form, &QWidget::close);
    QTRY_VERIFY_WITH_TIMEOUT(window.formStack().isEmpty(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(pages->pageStack()->isEnabled(), 30000);
    QVERIFY2(ownBoxes(teacher.boxes).isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(window.session().classes()->findByNum(TClass::DefaultClassNum)->usePianoRoll, !wasOn);
}

QTEST_MAIN(TstKoldarMainClassMetro)
#include "tst_koldar_main_class_metro.moc"
