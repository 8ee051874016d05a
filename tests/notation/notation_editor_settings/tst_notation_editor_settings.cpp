#include "../notation_score_rows/score_widgets_fixture.h"

#include "notation/editor/notation_editor_settings.h"
#include "notation/options/notation_creative_options.h"
#include "widget/message/scripted_answers.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QSpinBox>

#include <functional>

namespace {

using Feature = TNotationCreativeOptions::FeatureMode;

const QString Bar = QStringLiteral("4=C 4=D 4=E 4=F");

// The open settings dialog, as the script sees it while the dialog would run.
TNotationEditorSettings *openDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<TNotationEditorSettings *>(widget))
            return dialog;
    }
    return nullptr;
}

// Answers the dialog with the outcome after letting edit change its fields.
void scriptDialog(int outcome, const std::function<void(TNotationEditorSettings &)> &edit)
{
    TScriptedAnswers::install([outcome, edit](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        if (asked.kind != QLatin1String("TNotationEditorSettings"))
            return std::nullopt;
        if (TNotationEditorSettings *dialog = openDialog())
            edit(*dialog);
        return outcome;
    });
}

void setSpin(TNotationEditorSettings &dialog, const char *name, int value)
{
    if (auto *spin = dialog.findChild<QSpinBox *>(QLatin1String(name)))
        spin->setValue(value);
}

} // namespace

class tst_NotationEditorSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void acceptedValuesChangeTheScore_data();
    void acceptedValuesChangeTheScore();
    void onlyOfferedSettingsChange();
    void barLimitsBoundTheChoice();
};

void tst_NotationEditorSettings::cleanup()
{
    TScriptedAnswers::clear();
}

void tst_NotationEditorSettings::acceptedValuesChangeTheScore_data()
{
    QTest::addColumn<int>("anacrusis");
    QTest::addColumn<int>("bars");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("expectedFullBars");

    QTest::newRow("more bars") << 0 << 5 << int(QDialog::Accepted) << 5;
    QTest::newRow("fewer bars") << 0 << 1 << int(QDialog::Accepted) << 1;
    QTest::newRow("fewer bars keep the pick-up") << 256 << 1 << int(QDialog::Accepted) << 1;
    QTest::newRow("cancelled") << 0 << 5 << int(QDialog::Rejected) << 3;
}

void tst_NotationEditorSettings::acceptedValuesChangeTheScore()
{
    QFETCH(int, anacrusis);
    QFETCH(int, bars);
    QFETCH(int, outcome);
    QFETCH(int, expectedFullBars);

    TNotationScore score;
    scoreBarsFill(score, {Bar, Bar, Bar, Bar});
    score.anacrusisLength = anacrusis;
    if (anacrusis == 0)
        score.BarDelete(3);
    QCOMPARE(score.BarCountFull(), 3);

    TNotationCreativeOptions options;
    options.barsChangesAllowed = Feature::AllowAnyValue;
    options.keyChangesAllowed = Feature::AllowAnyValue;
    options.tempoAllowed = true;
    options.barsMin = 1;
    options.barsMax = 8;
    scriptDialog(outcome, [bars](TNotationEditorSettings &dialog) {
        setSpin(dialog, "spinBars", bars);
        setSpin(dialog, "spinKeySig", -3);
        setSpin(dialog, "spinTempo", 132);
    });

    TNotationEditorSettings dialog(&score, nullptr);
    QCOMPARE(dialog.showSettings(&options), outcome == QDialog::Accepted);
    QCOMPARE(score.BarCountFull(), expectedFullBars);
    const bool accepted = outcome == QDialog::Accepted;
    QCOMPARE(score.KeySigSigned(), accepted ? -3 : 0);
    QCOMPARE(score.playTempo, accepted ? 132 : 90);
    if (anacrusis > 0)
        QCOMPARE(score.BarCount(), expectedFullBars + 1);
}

void tst_NotationEditorSettings::onlyOfferedSettingsChange()
{
    TNotationScore score;
    scoreBarsFill(score, {Bar, Bar});
    TNotationCreativeOptions options;
    options.tempoAllowed = true;
    scriptDialog(QDialog::Accepted, [](TNotationEditorSettings &dialog) {
        QVERIFY(dialog.findChild<QSpinBox *>(QStringLiteral("spinBars"))->isHidden());
        QVERIFY(dialog.findChild<QSpinBox *>(QStringLiteral("spinKeySig"))->isHidden());
        setSpin(dialog, "spinBars", 6);
        setSpin(dialog, "spinKeySig", 4);
        setSpin(dialog, "spinTempo", 60);
    });

    TNotationEditorSettings dialog(&score, nullptr);
    QVERIFY(dialog.showSettings(&options));
    QCOMPARE(score.BarCountFull(), 2);
    QCOMPARE(score.KeySigSigned(), 0);
    QCOMPARE(score.playTempo, 60);
}

void tst_NotationEditorSettings::barLimitsBoundTheChoice()
{
    TNotationScore score;
    scoreBarsFill(score, {Bar, Bar, Bar});
    TNotationCreativeOptions options;
    options.barsChangesAllowed = Feature::AllowAnyValue;
    options.barsMin = 2;
    options.barsMax = 4;
    scriptDialog(QDialog::Accepted, [](TNotationEditorSettings &dialog) {
        setSpin(dialog, "spinBars", 9);
        QCOMPARE(dialog.barCount(), 4);
        setSpin(dialog, "spinBars", 1);
        QCOMPARE(dialog.barCount(), 2);
    });

    TNotationEditorSettings dialog(&score, nullptr);
    QVERIFY(dialog.showSettings(&options));
    QCOMPARE(score.BarCountFull(), 2);
}

QTEST_MAIN(tst_NotationEditorSettings)
#include "tst_notation_editor_settings.moc"
