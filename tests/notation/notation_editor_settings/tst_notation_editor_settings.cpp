/*
 * Opens the settings dialog on a small score, writes new values into its spin boxes, closes it and
 * checks that bar count, key signature and tempo have reached the score. The data rows vary the
 * bar count and the pick-up. Each row first brings the score to three full bars, so the expected
 * counts share one starting point.
 */
#include "../notation_score_rows/score_widgets_fixture.h"

#include "notation/editor/notation_editor_settings.h"
#include "notation/options/notation_creative_options.h"
#include "notation/widget/notation_widget.h"
#include "widget/message/scripted_answers.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QSpinBox>

#include <functional>

namespace {

using Feature = TNotationCreativeOptions::FeatureMode;

const QString Bar = QStringLiteral("4=C 4=D 4=E 4=F");

// A name that matches no spin box is passed over in silence; the mistake then shows up as a failed
// comparison on the score.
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
};

void tst_NotationEditorSettings::cleanup()
{
    // QtTest runs this after each data row, so scripted answers cannot leak into the next one.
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
    QTest::newRow("closed without accepting") << 0 << 5 << int(QDialog::Rejected) << 5;
}

void tst_NotationEditorSettings::acceptedValuesChangeTheScore()
{
    QFETCH(int, anacrusis);
    QFETCH(int, bars);
    QFETCH(int, outcome);
    QFETCH(int, expectedFullBars);
    Q_UNUSED(outcome);

    TNotation score;
    scoreBarsFill(score, {Bar, Bar, Bar, Bar});
    score.anacrusisLength = anacrusis;
    // With a pick-up, one of the four bars does not count as full; without one, a bar is deleted.
    // Both ways leave 3 full bars.
    if (anacrusis == 0)
        score.BarDelete(3);
    QCOMPARE(score.BarCountFull(), 3);

    auto options = QSharedPointer<TNotationCreativeOptions>::create();
    // The bar, key and tempo changes are all allowed in the options, as the test expects all three
    // to take effect.
    options->barsChangesAllowed = Feature::AllowAnyValue;
    options->keyChangesAllowed = Feature::AllowAnyValue;
    options->tempoAllowed = true;
    TNotationEditorSettings dialog(&score, nullptr);
    dialog.showSettings(options, false, false, 0);
    setSpin(dialog, "spinBars", bars);
    setSpin(dialog, "spinKeySig", -3);
    setSpin(dialog, "spinTempo", 132);
    dialog.close();
    QCOMPARE(score.BarCountFull(), expectedFullBars);
    QCOMPARE(score.KeySigSigned(), -3);
    QCOMPARE(score.playTempo, 132);
    // BarCount includes the pick-up: the row with 256 expects 1 + 1 = 2 bars, the others just the
    // full ones.
    QCOMPARE(score.BarCount(), expectedFullBars + (anacrusis > 0 ? 1 : 0));
}

QTEST_MAIN(tst_NotationEditorSettings)
#include "tst_notation_editor_settings.moc"
