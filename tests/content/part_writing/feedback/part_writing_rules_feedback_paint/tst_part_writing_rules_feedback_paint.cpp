/*
 * Compares pictures of the feedback panel with stored reference images. Each data row carries a
 * function that puts a fixture into one state and returns the widget to photograph, or null when
 * the answer did not give that state. pictures then shows the widget, grabs it, saves the shot and
 * measures how many pixels differ from the reference. Scale, style, palette, font and colours are
 * fixed beforehand for the whole run, since each of them changes pixels.
 */
#include "../feedback_panel_fixture.h"
#include "reference_picture.h"

#include "test_paths.h"
#include "widget/forms/dpi_scale.h"
#include "widget/skin/skinning.h"
#include "widget/stylesheet/stylesheet_loader.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleFactory>

#include <functional>

using namespace TPartWriting;

namespace {

// Two bars with faults in each: the first with a wrong bass, a soprano too high and a
// misspelt leading note, the second with a divided alto over a resting tenor.
const QList<QStringList> kTwoBarVoices{kCompleteFaultyVoices,
                                       {"E6 F6 D6 C6", "C6 C6 B5 G5+E5", "G5 A5 G5 r", "C4 F4 G4 C4"}};
// One inner list per bar, in step with kTwoBarVoices; the second bar has four beats and so four
// chord numbers.
const QList<QList<int>> kTwoBarChords{kFaultyChords, {1, 10, 13, 1}};

} // namespace

class tst_PartWritingRulesFeedbackPaint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void pictures_data();
    void pictures();

private:
    // Held by the test object, so the databases and the stylesheet loader outlive initTestCase and
    // last through all pictures.
    TPackagedTestDatabase databases{QStringLiteral("part_writing_rules_feedback_paint")};
    std::unique_ptr<TStylesheetLoader> stylesheet;
};

void tst_PartWritingRulesFeedbackPaint::initTestCase()
{
    setSimulatedDpi(96);
    // The same style on every platform the pictures are taken on.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Has to follow setStyle, because the palette is taken from the style now in force.
    QApplication::setPalette(QApplication::style()->standardPalette());
    // Text widths and line breaks depend on the font, so family and size are both fixed.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    TSkinning::buildColorTable(0);
    stylesheet = std::make_unique<TStylesheetLoader>(QStringLiteral("zentoria"));
    stylesheet->setDpi(96);
    stylesheet->setSource(kdTestPath(KD_STYLESHEET_SOURCE));
    // Stops the run if the sheet did not reach the application; otherwise the pictures would be
    // taken unstyled and fail with a less telling message.
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("#scoreFrame")));
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_PartWritingRulesFeedbackPaint::cleanupTestCase()
{
    // Stylesheet and simulated scale apply to the whole process, so they are set back here.
    qApp->setStyleSheet(QString());
    setSimulatedDpi(0);
}

using TShotMaker = std::function<QWidget *(TFeedbackPanelFixture &)>;
// QTest stores column values in QVariant, so the type must be declared before addColumn and QFETCH
// use it.
Q_DECLARE_METATYPE(TShotMaker)

void tst_PartWritingRulesFeedbackPaint::pictures_data()
{
    QTest::addColumn<TShotMaker>("make");
    // Score, counts and both tips.
    QTest::newRow("summary_tips") << TShotMaker([](TFeedbackPanelFixture &fixture) -> QWidget * {
        writeDrillAnswer(fixture.notation, kCompleteFaultyVoices, kFaultyChords);
        fixture.drill->setRulesJson(drillRulesJson({}, QJsonObject{{"assign_zero_vl", "on"}}));
        TTaskResult result;
        if (!fixture.drill->applyRules(result, &fixture.notation))
            return nullptr;
        // Set by hand after applyRules and before show, which passes the drill to the panel: 2 of
        // 4 marks with one error.
        fixture.drill->romanMaxMarks = 4;
        fixture.drill->romanMarks = 2;
        fixture.drill->romanErrors = 1;
        fixture.show();
        fixture.panel.resize(340, 520);
        return &fixture.panel;
    });
    // The failures of two bars, the second bar folded.
    QTest::newRow("rows_by_bar") << TShotMaker([](TFeedbackPanelFixture &fixture) -> QWidget * {
        writeDrillAnswer(fixture.notation, kTwoBarVoices, kTwoBarChords);
        fixture.drill->setRulesJson(drillRulesJson());
        TTaskResult result;
        if (!fixture.drill->applyRules(result, &fixture.notation))
            return nullptr;
        fixture.show();
        const QList<RulesFeedbackWidgetGroup *> groups = fixture.groups();
        // The click below needs a second group, so any other count is reported as null.
        if (groups.size() != 2)
            return nullptr;
        // Called directly, as the panel is not on screen yet and is only shown in pictures.
        fixture.panel.group_clicked(groups.at(1));
        fixture.panel.resize(340, 520);
        return &fixture.panel;
    });
    // The score beside the panel, one row selected and its failure drawn.
    QTest::newRow("selected_row") << TShotMaker([](TFeedbackPanelFixture &fixture) -> QWidget * {
        if (!fixture.assess(kCompleteFaultyVoices, kFaultyChords) || fixture.rows().size() < 2)
            return nullptr;
        // Has no parent; pictures takes ownership of it. addWidget makes the fixture's score and
        // panel its children, although they remain members of the fixture.
        auto *host = new QWidget;
        auto *layout = new QHBoxLayout(host);
        layout->addWidget(&fixture.notation);
        layout->addWidget(&fixture.panel);
        fixture.panel.item_clicked(fixture.rows().at(1));
        host->resize(960, 420);
        return host;
    });
}

void tst_PartWritingRulesFeedbackPaint::pictures()
{
    QFETCH(TShotMaker, make);
    // A host made for the picture holds the fixture's widgets, which leave it as the fixture,
    // declared after it, goes first.
    std::unique_ptr<QWidget> host;
    auto fixture = std::make_unique<TFeedbackPanelFixture>();
    QWidget *shown = make(*fixture);
    // The panel belongs to the fixture and must not be deleted twice, so only a separate host is
    // taken over. A null result passes through here harmlessly and fails the check below.
    if (shown != &fixture->panel)
        host.reset(shown);
    QVERIFY2(shown, "the answer did not give the failures the picture needs");
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    // Widgets queued with deleteLater would otherwise still be there and could appear in the
    // picture.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QImage shot = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    // Saved before the comparison, so a shot that fails can still be looked at beside the test
    // program.
    QVERIFY(shot.save(QCoreApplication::applicationDirPath()
                      + QStringLiteral("/feedback_%1%2.png").arg(name, qEnvironmentVariable("KD_SCREENSHOT_SUFFIX"))));
    const QString path = kdTestPath(KD_FEEDBACK_REFERENCE_DIR "/") + name + QStringLiteral(".png");
    // With this variable set the shot becomes the new reference, which is then read back and
    // compared with itself, so such a run says nothing about changes.
    if (qEnvironmentVariableIsSet("KD_FEEDBACK_REFERENCE_WRITE"))
        QVERIFY(shot.save(path));
    const QImage reference(path);
    QVERIFY2(!reference.isNull(), qPrintable(path));
    const double share = TReferencePicture::differingShare(shot, reference.convertToFormat(QImage::Format_RGB32));
    // Allows small differences in drawing: of the 176,800 pixels in a 340 by 520 picture, up to
    // 3,536 may differ.
    QVERIFY2(share <= 0.02, qPrintable(QStringLiteral("%1: %2 of the pixels differ").arg(name).arg(share)));
}

QTEST_MAIN(tst_PartWritingRulesFeedbackPaint)
#include "tst_part_writing_rules_feedback_paint.moc"
