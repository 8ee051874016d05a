// The demo school in the main window: signed in through the real login dialog to the local
// service, the teacher presses Syllabus, copies the supplied syllabus 47, opens the copy's
// Drill Options window and there the part-writing rule set's Manage button. In the editor
// that opens the teacher makes a rule set of the school's own, turns one of its rules off,
// changes a marking value and closes it, which saves it; the rule set is then chosen for the
// copy. The rows are read back through the service, and the editor opened again from the
// same window shows the changed rule. The sign-in runs in a process of its own.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "forms/admin/rulesets/part_writing_ruleset_editor.h"
#include "forms/admin/syllabus/admin_syllabus_page.h"
#include "forms/admin/syllabus/syllabus_options_page.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/editors/syllabus_options_widget.h"
#include "widget/value/combo_box.h"
#include "widget/value/list_widget.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <functional>

namespace {

const TWindowStep::TStepVariables Steps("KD_SYLLABUS_OPTIONS");
constexpr int SuppliedSyllabus = 47;
// A rule of the doubling page that a new rule set has on, and its key in the stored rules.
const QString RuleBox = QStringLiteral("opt_4P04_01_13a");
const QString RuleKey = QStringLiteral("4P04.01");
const QString RuleOption = QStringLiteral("13a");

// The first value the statement reads through the session's connection; "error" when it
// fails, empty when it reads no row.
QString storedValue(const QSqlDatabase &database, const QString &sql)
{
    QSqlQuery query(database);
    if (!query.exec(sql))
        return QStringLiteral("error");
    return query.next() ? query.value(0).toString() : QString();
}

// The part-writing rule set of the syllabus's drill options, as stored.
QString storedRulesetOf(const QSqlDatabase &database, int syllabusNum)
{
    return storedValue(database, QStringLiteral("SELECT COALESCE(D.PARWRI_RULESET_NUM, 0) FROM G_SYLLABUS S JOIN "
                                                "G_DRILL_OPTIONS D ON D.DRILL_OPTIONS_NUM = S.DRILL_OPTIONS_NUM "
                                                "WHERE S.SYLLABUS_NUM = %1")
                                     .arg(syllabusNum));
}

void answerTheBoxes()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("question")
            && asking.text.startsWith(QLatin1String("Are you sure you wish to make a copy of syllabus")))
            return QMessageBox::Yes;
        if (asking.kind == QLatin1String("warning")
            && asking.text.startsWith(QLatin1String("Please note that this syllabus is not currently available")))
            return QMessageBox::Ok;
        if (asking.kind == QLatin1String("error") || asking.kind == QLatin1String("warning")) {
            qWarning().noquote() << "unexpected" << asking.kind << asking.title << asking.text << asking.detail;
            return QMessageBox::Ok;
        }
        return TSignIn::usualAnswer(asking);
    });
}

// The syllabus options page of the window on show; null when none is.
TSyllabusOptionsPage *shownOptionsPage()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *page = qobject_cast<TSyllabusOptionsPage *>(widget); page && page->isVisible())
            return page;
    }
    return nullptr;
}

// Presses the Manage button of the part-writing rule set, lets edit work in the editor that
// it opens as soon as that is the modal window, and closes the editor; true when the editor
// was found and let itself be closed. The editor reads the stored rule sets before it
// shows, through the service, so the window is waited for rather than taken at once.
bool manageRulesets(TSyllabusOptionsWidget *options, const std::function<void(TPartWritingRulesetEditor *)> &edit)
{
    bool closed = false;
    QTimer wait;
    wait.setInterval(20);
    QObject::connect(&wait, &QTimer::timeout, [&] {
        auto *editor = qobject_cast<TPartWritingRulesetEditor *>(QApplication::activeModalWidget());
        if (!editor || !editor->isVisible())
            return;
        wait.stop();
        edit(editor);
        closed = editor->close();
        if (!closed)
            editor->reject();
    });
    wait.start();
    options->findChild<QPushButton *>(QStringLiteral("btnParWriRulesetManage"))->click();
    return closed;
}

} // namespace

class TstKoldarMainSyllabusOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void teacherManagesTheRulesetsOfACopy();

private:
    void manageRules(TKoldarMain &window, TSignIn::TUser &teacher);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainSyllabusOptions::initTestCase()
{
    qputenv("LC_ALL", "en_GB.UTF-8");
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainSyllabusOptions::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainSyllabusOptions::teacherManagesTheRulesetsOfACopy()
{
    if (Steps.inWindowProcess()) {
        answerTheBoxes();
        Steps.inWindow(mIdentity, this, &TstKoldarMainSyllabusOptions::manageRules, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const TSignIn::TAccount teacher = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherManagesTheRulesetsOfACopy"), &output, teacher.loginName),
             "the teacher's window failed");
}

void TstKoldarMainSyllabusOptions::manageRules(TKoldarMain &window, TSignIn::TUser &)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QAction *button = pages->toolBarAction(ADMIN_SYLLABUS);
    QVERIFY(button && button->isVisible());
    button->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->pageId() == ADMIN_SYLLABUS, 30000);
    auto *page = qobject_cast<TAdminSyllabusPage *>(pages->currentPage());
    QVERIFY(page);
    auto *list = page->findChild<TListWidget *>(QStringLiteral("syllabusList"));
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(list->rowOfValue(SuppliedSyllabus) >= 0, 30000);
    list->setCurrentRow(list->rowOfValue(SuppliedSyllabus));
    const QSqlDatabase database = window.session().database();
    const QString suppliedRuleset = storedRulesetOf(database, SuppliedSyllabus);
    QVERIFY(!suppliedRuleset.isEmpty() && suppliedRuleset != QLatin1String("error"));

    page->findChild<QAbstractButton *>(QStringLiteral("btnCopySyllabus"))->click();
    const int copyNum = page->shownSyllabus();
    QVERIFY(copyNum >= 1000000);
    auto *syllabusName = page->findChild<QLineEdit *>(QStringLiteral("edtSyllabusName"));
    QTest::keyClick(syllabusName, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(syllabusName, QStringLiteral("Our Harmony Syllabus"));

    auto *drillOptions = page->findChild<QAction *>(QStringLiteral("actionDrillOptions"));
    QVERIFY(drillOptions && drillOptions->isEnabled());
    drillOptions->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(shownOptionsPage(), 30000);
    TSyllabusOptionsPage *optionsPage = shownOptionsPage();
    QCOMPARE(optionsPage->kind(), int(TSyllabusOptionsPage::DrillOptions));
    QCOMPARE(optionsPage->syllabusNum(), copyNum);
    auto *options = qobject_cast<TSyllabusOptionsWidget *>(optionsPage->stack()->currentWidget());
    QVERIFY(options);
    QVERIFY(options->findChild<QPushButton *>(QStringLiteral("btnParWriRulesetManage"))->isVisible());

    // A rule set of the school's own, one rule off and one marking value changed.
    int made = 0;
    bool ruleOnBefore = false;
    QVERIFY(manageRulesets(options, [&](TPartWritingRulesetEditor *editor) {
        editor->findChild<QToolButton *>(QStringLiteral("btnNew"))->click();
        made = editor->selectedRulesetNum();
        editor->findChild<QLineEdit *>(QStringLiteral("rulesetName"))->setText(QStringLiteral("Our harmony rules"));
        auto *rule = editor->findChild<QCheckBox *>(RuleBox);
        ruleOnBefore = rule && rule->isChecked();
        if (rule)
            rule->setChecked(false);
        editor->findChild<QSpinBox *>(QStringLiteral("marking_vl_spin1"))->setValue(8);
    }));
    QVERIFY(made >= 1000000);
    QVERIFY(ruleOnBefore);
    QCOMPARE(storedValue(database, QStringLiteral("SELECT RULESET_NAME || '/' || RULESET_TYPE || '/' || EDITABLE FROM "
                                                  "C_PARWRI_RULESET WHERE RULESET_NUM = %1")
                                       .arg(made)),
             QStringLiteral("Our harmony rules/1/1"));
    const QJsonObject stored =
        QJsonDocument::fromJson(
            storedValue(database, QStringLiteral("SELECT RULES_BLOB FROM C_PARWRI_RULESET WHERE RULESET_NUM = %1").arg(made))
                .toUtf8())
            .object();
    QCOMPARE(stored.value(QStringLiteral("rule_settings")).toObject().value(RuleKey).toObject().value(RuleOption),
             QJsonValue(QStringLiteral("off")));
    QCOMPARE(stored.value(QStringLiteral("marking")).toObject().value(QStringLiteral("vl_max1")), QJsonValue(8));

    // The combo lists the new rule set, which the copy then takes.
    auto *rulesets = options->findChild<TComboBox *>(QStringLiteral("comboParWriRuleset"));
    QVERIFY(rulesets);
    const int listed = rulesets->indexOfValue(made);
    QVERIFY(listed >= 0);
    QCOMPARE(rulesets->itemText(listed), QStringLiteral("Our harmony rules"));
    rulesets->setCurrentIndex(listed);
    QWidget *optionsWindow = optionsPage->window();
    QVERIFY(qobject_cast<TAdminFormGeneric *>(optionsWindow));
    QVERIFY(optionsWindow->close());
    QTRY_VERIFY(!optionsWindow->isVisible());
    QCOMPARE(page->shownSyllabus(), copyNum);

    // Leaving the copy stores its drill options through the service; the supplied
    // syllabus keeps its own rule set.
    list->setCurrentRow(list->rowOfValue(SuppliedSyllabus));
    QCOMPARE(page->shownSyllabus(), SuppliedSyllabus);
    QCOMPARE(storedRulesetOf(database, copyNum), QString::number(made));
    QCOMPARE(storedRulesetOf(database, SuppliedSyllabus), suppliedRuleset);

    // Opened again, the copy's window shows its rule set, and the editor the changed rule.
    list->setCurrentRow(list->rowOfValue(copyNum));
    QCOMPARE(page->shownSyllabus(), copyNum);
    drillOptions->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(shownOptionsPage(), 30000);
    QCOMPARE(shownOptionsPage(), optionsPage);
    QCOMPARE(rulesets->currentValue(0), made);
    int shownNum = 0;
    bool ruleOnAfter = true;
    int marking = 0;
    QVERIFY(manageRulesets(options, [&](TPartWritingRulesetEditor *editor) {
        shownNum = editor->selectedRulesetNum();
        ruleOnAfter = editor->findChild<QCheckBox *>(RuleBox)->isChecked();
        marking = editor->findChild<QSpinBox *>(QStringLiteral("marking_vl_spin1"))->value();
    }));
    QCOMPARE(shownNum, made);
    QVERIFY(!ruleOnAfter);
    QCOMPARE(marking, 8);
    QVERIFY(optionsWindow->close());
    QTRY_VERIFY(!optionsWindow->isVisible());
}

QTEST_MAIN(TstKoldarMainSyllabusOptions)
#include "tst_koldar_main_syllabus_options.moc"
