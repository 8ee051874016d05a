#pragma once

// Checks of what both rule-set editors do alike through their shared controller, run by each
// editor's own test on its own fixture (TRulesetEditorFixture).
#include "widget/forms/dpi_scale.h"
#include "widget/message/scripted_answers.h"

#include "ruleset_editor_fixture.h"

#include <QtCore/QDir>
#include <QtCore/QTranslator>
#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

#include <cmath>

namespace TRulesetEditorChecks {

// The German fixture catalogue that the build of these tests compiled into "i18n" beside them.
inline bool loadGermanCatalogue(QTranslator &translator)
{
    return translator.load(QStringLiteral("kd_de_DE"), QCoreApplication::applicationDirPath() + QStringLiteral("/i18n"));
}

// The rule set on show is the caller's, or the first by name for -1.
template<class F>
void showsTheCallersOrTheFirst(const F &f, int shown)
{
    const int expected = shown == -1 ? f.list()->cellValue(0, 0) : shown;
    QCOMPARE(f.editor->selectedRulesetNum(), expected);
    QCOMPARE(f.list()->currentValue(), expected);
    QCOMPARE(f.name()->text(), f.session->partWritingRulesets()->findByNum(expected)->name.text());
}

// Closing with these texts warns once and writes nothing.
template<class F>
void refusedScrape(const F &f, const QString &allRows, const QString &name, const QString &description,
                   const QString &warning)
{
    const QStringList before = TPackagedTestDatabase::rows(f.database, allRows);
    f.name()->setText(name);
    f.desc()->setPlainText(description);
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, std::nullopt, warning});
    QVERIFY(!f.close());
    QCOMPARE(TPackagedTestDatabase::rows(f.database, allRows), before);
    QVERIFY(TScriptedAnswers::pending().isEmpty());
}

template<class F>
void renameShownAndResorted(const F &f)
{
    f.name()->setText(QStringLiteral("Aaa first"));
    f.emitNameEdited();
    QCOMPARE(f.listedNames().first(), QStringLiteral("Aaa first"));
    f.name()->clear();
    f.emitNameEdited();
    QVERIFY(f.listedNames().contains(QStringLiteral("< New Ruleset >")));
    QVERIFY(f.name()->text().isEmpty());
}

// A copy of the read-only source is editable and written at once; the source stays as it was.
template<class F>
void copyOfReadOnlySetIsEditableAndSaved(const F &f, int source)
{
    const QString sourceName = f.name()->text();
    f.button("btnCopy")->click();
    const int number = f.editor->selectedRulesetNum();
    QVERIFY(number >= 1000000);
    QCOMPARE(f.name()->text(), QStringLiteral("Copy of %1").arg(sourceName));
    QVERIFY(!f.name()->isReadOnly());
    QCOMPARE(TPackagedTestDatabase::value(f.database, QStringLiteral("SELECT RULESET_NAME || '/' || EDITABLE FROM "
                                                                     "C_PARWRI_RULESET WHERE RULESET_NUM = %1")
                                                          .arg(number))
                 .toString(),
             QStringLiteral("Copy of %1/1").arg(sourceName));
    QCOMPARE(TPackagedTestDatabase::value(f.database,
                                          QStringLiteral("SELECT EDITABLE FROM C_PARWRI_RULESET WHERE RULESET_NUM = %1")
                                              .arg(source))
                 .toInt(),
             0);
    QVERIFY(f.session->partWritingRulesets()->findByNum(number));
}

template<class F>
void copyNameIsCutToTheFieldLength(const F &f)
{
    const int length = f.name()->maxLength();
    QCOMPARE(length, 100);
    f.name()->setText(QString(length, QLatin1Char('n')));
    f.button("btnCopy")->click();
    QCOMPARE(f.name()->text(), QString(QStringLiteral("Copy of ") + QString(length, QLatin1Char('n'))).left(length));
}

// No keeps the rule set; Yes deletes its row and shows another.
template<class F>
void deleteAsksThenRemovesTheRow(const F &f, int number, const QString &name)
{
    const QString ask = QStringLiteral("Are you sure you wish to delete ruleset %1?").arg(name);
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::No, std::nullopt, ask});
    f.button("btnDelete")->click();
    QVERIFY(f.session->partWritingRulesets()->findByNum(number));
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, std::nullopt, ask});
    f.button("btnDelete")->click();
    QVERIFY(!f.session->partWritingRulesets()->findByNum(number));
    QCOMPARE(TPackagedTestDatabase::value(
                 f.database, QStringLiteral("SELECT COUNT(*) FROM C_PARWRI_RULESET WHERE RULESET_NUM = %1").arg(number))
                 .toInt(),
             0);
    QVERIFY(!f.listedNames().contains(name));
    QVERIFY(f.editor->selectedRulesetNum() > 0);
}

// A delete that the database refuses (f's database has a trigger that refuses it) is told,
// the rule set is listed and shown again as it was, and the dialog closes without sending
// the delete again.
template<class F>
void refusedDeleteKeepsTheRuleset(const F &f, const QString &allRows, int number, const QString &name)
{
    const QStringList before = TPackagedTestDatabase::rows(f.database, allRows);
    const QString ask = QStringLiteral("Are you sure you wish to delete ruleset %1?").arg(name);
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, std::nullopt, ask});
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("We couldn't save ruleset details.")});
    f.button("btnDelete")->click();
    QVERIFY(TScriptedAnswers::pending().isEmpty());
    QCOMPARE(TPackagedTestDatabase::rows(f.database, allRows), before);
    const auto record = f.session->partWritingRulesets()->findByNum(number);
    QVERIFY(record);
    QVERIFY(!record->deletedFlag());
    QVERIFY(f.listedNames().contains(name));
    QCOMPARE(f.editor->selectedRulesetNum(), number);
    QCOMPARE(f.name()->text(), name);
    // No delete is left to send: the dialog closes, without another box, and the row stays.
    QVERIFY(f.close());
    QCOMPARE(TPackagedTestDatabase::value(
                 f.database, QStringLiteral("SELECT COUNT(*) FROM C_PARWRI_RULESET WHERE RULESET_NUM = %1").arg(number))
                 .toInt(),
             1);
}

// Deleting the only listed rule set leaves New alone usable, and closing allowed.
template<class F>
void deletingTheLastLeavesADetachedRecord(const F &f)
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &) { return QMessageBox::Yes; });
    f.button("btnDelete")->click();
    QCOMPARE(f.list()->rowCount(), 0);
    QVERIFY(!f.button("btnDelete")->isEnabled());
    QVERIFY(!f.button("btnCopy")->isEnabled());
    QVERIFY(f.button("btnNew")->isEnabled());
    QVERIFY(!f.child(QStringLiteral("rulesetNameGroup"))->isEnabled());
    QVERIFY(f.close());
}

// A change of the supplied rule set that no widget allowed is refused at the save, and
// nothing of the save is written.
template<class F>
void rowsThatAreNotEditableAreNeverWritten(const F &f, const QString &allRows, int supplied)
{
    const QStringList before = TPackagedTestDatabase::rows(f.database, allRows);
    const auto record = f.session->partWritingRulesets()->findByNum(supplied);
    QVERIFY(!record->editable);
    record->description.setText(QStringLiteral("Changed behind the widgets"));
    record->setModified();
    f.desc()->setPlainText(QStringLiteral("Saved with it"));
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("We couldn't save ruleset details.")});
    QVERIFY(!f.close());
    QVERIFY2(TScriptedAnswers::asked().value(0).detail.contains(QStringLiteral("This ruleset cannot be changed.")),
             qPrintable(TScriptedAnswers::asked().value(0).detail));
    QCOMPARE(TPackagedTestDatabase::rows(f.database, allRows), before);
}

// The minimum sizes scale with the screen's DPI; the X server runs (which name a suffix)
// save the dialog as drawn beside the test program for review.
template<class F>
void sizesFollowTheScreensDpi(const F &f, const QWidget *rulesTree, const QString &screenshot)
{
    f.editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.editor.get()));
    const double scale = dpiScaleForWidget(f.editor.get());
    QCOMPARE(f.editor->minimumWidth(), int(std::lround(950 * scale)));
    QCOMPARE(f.list()->minimumHeight(), int(std::lround(150 * scale)));
    QCOMPARE(f.child(QStringLiteral("rulesetNameGroup"))->minimumWidth(), int(std::lround(300 * scale)));
    QCOMPARE(rulesTree->minimumWidth(), int(std::lround(450 * scale)));
    QVERIFY(f.editor->width() >= f.editor->minimumWidth());
    const QImage image = f.editor->grab().toImage();
    QVERIFY(!image.isNull());
    const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
    if (!suffix.isEmpty())
        QVERIFY(image.save(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("%1%2.png").arg(screenshot, suffix))));
}

} // namespace TRulesetEditorChecks
