/*
 * Tests the cadence answer form on a real drill: its scaled size, the buttons it offers for each
 * kind of question, and the way a choice gets back to the drill. Every test gets a new level, a
 * drill on that level and a form on that drill; ask() then sets up the level, generates a question
 * and shows it. showDrill carries the question from the drill to the form, and scrapeDrill carries
 * the choices back. The simulated DPI, colours, settings and cadence examples are in place before
 * the first form is made.
 */
#include "z_cad_fixture.h"

#include "core/drill_settings.h"
#include "core/random/random.h"
#include "notation/widget/notation_widget.h"
#include "packaged_test_database.h"
#include "topics/z_cad/z_cad_drill.h"
#include "topics/z_cad/z_cad_drill_form.h"
#include "widget/forms/dpi_scale.h"
#include "widget/skin/skinning.h"

#include <QtCore/QLoggingCategory>
#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

#include <cmath>
#include <memory>

namespace {

using Play = std::array<bool, 3>;

// Handed to TDrillSettings::setReader as a function, so the drill settings come from here, with
// just appNum changed from its default.
TDrillSettings testSettings()
{
    TDrillSettings values;
    values.appNum = 1;
    return values;
}

} // namespace

class TstZCadDrillForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void scaledSizes();
    void buttons_data();
    void buttons();
    void completeAndScraped();

private:
    void ask(int kind, const QList<int> &names);
    QGroupBox *box(const char *name) const { return mForm->findChild<QGroupBox *>(QLatin1String(name)); }

    TPackagedTestDatabase mDatabases{QStringLiteral("cad-form")};
    // The drill is given a raw pointer to the level and the form one to the drill. Members are
    // destroyed in reverse order of declaration, so this order keeps each pointer valid to the
    // end.
    std::unique_ptr<TZCadLevel> mLevel;
    std::unique_ptr<TZCadDrill> mDrill;
    std::unique_ptr<TZCadDrillForm> mForm;
};

void TstZCadDrillForm::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kd.drill_cadence.debug=false\nkd.notation.*.debug=false"));
    // The scale has to exceed 1 for scaledSizes, because at 1 a size that was never scaled would
    // pass too.
    setSimulatedDpi(120);
    TSkinning::buildColorTable(2);
    TDrillSettings::setReader(&testSettings);
    QVERIFY(mDatabases.isValid());
    const QString error = loadCadences(mDatabases.open());
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstZCadDrillForm::init()
{
    mLevel = std::make_unique<TZCadLevel>();
    mDrill = std::make_unique<TZCadDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(mLevel.get(), {});
    mForm = std::make_unique<TZCadDrillForm>(mDrill.get());
}

// Goes from the form back to the level, so that no object outlives the one it points to.
void TstZCadDrillForm::cleanup()
{
    mForm.reset();
    mDrill.reset();
    mLevel.reset();
}

// Puts one question on the form. Kind 0 is a lone cadence, 1 a cadence at the end of a melody and
// 2 two cadences in a melody; names are the cadence indexes the level may ask, in major keys and
// terminology 0.
void TstZCadDrillForm::ask(int kind, const QList<int> &names)
{
    // With a single entry true the drill has one kind of question to pick from. kind indexes an
    // array of three, so it must be 0, 1 or 2.
    Play play{false, false, false};
    play[size_t(kind)] = true;
    setLevel(*mLevel, true, false, names, {}, 0, play);
    TRandom::seed(11);
    QCOMPARE(mDrill->generateQuestion(), QString());
    // Shown before buttons() looks at it, because isVisible() is false for a child whose window is
    // hidden.
    mForm->show();
    mForm->showDrill();
}

// The form and its notation are at least their design sizes times the scale.
void TstZCadDrillForm::scaledSizes()
{
    const double scale = dpiScaleForWidget(mForm.get());
    QVERIFY(scale > 1.0);
    // Rounded to the nearest pixel: at a scale of 1.25 the 500 becomes 625, and the 200 by 240 of
    // the notation becomes 250 by 300.
    QCOMPARE(mForm->minimumSize(), QSize(int(std::lround(500 * scale)), int(std::lround(500 * scale))));
    auto *notation = mForm->findChild<TNotation *>(QStringLiteral("notation"));
    QCOMPARE(notation->minimumSize(), QSize(int(std::lround(200 * scale)), int(std::lround(240 * scale))));
}

void TstZCadDrillForm::buttons_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("names");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");

    QTest::newRow("four cadences alone") << 0 << QList<int>{0, 1, 2, 3}
                                         << QStringList{"Perfect", "Plagal", "Imperfect", "Interrupted"} << QStringList();
    // The names of the level limit the first group alone; the second still offers all four
    // cadences.
    QTest::newRow("two cadences") << 2 << QList<int>{2, 3} << QStringList{"Imperfect", "Interrupted"}
                                  << QStringList{"Perfect", "Plagal", "Imperfect", "Interrupted"};
}

// The first group shows one button per choice and hides the rest; the second group is
// there only for two cadences; the example is on the staff.
void TstZCadDrillForm::buttons()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, names);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    ask(kind, names);
    QCOMPARE(mForm->findChild<QLabel *>(QStringLiteral("instructions"))->text(), mDrill->instructions);
    for (int group = 0; group < 2; ++group) {
        const QStringList &texts = group == 0 ? first : second;
        for (int i = 0; i < TZCadDrillForm::ButtonCount; ++i) {
            QRadioButton *button = mForm->cadenceButton(group, i);
            QVERIFY(button);
            // With no texts expected, the whole second group is hidden, which the check of cad2
            // below covers.
            if (group == 1 && second.isEmpty())
                continue;
            QCOMPARE(button->isVisible(), i < texts.size());
            if (i < texts.size())
                QCOMPARE(button->text(), texts.at(i));
        }
    }
    QCOMPARE(box("cad2")->isVisible(), kind == 2);
    QCOMPARE(box("cad1")->title(), kind == 2 ? QStringLiteral("First Cadence") : QStringLiteral("Cadence"));
    auto *notation = mForm->findChild<TNotation *>(QStringLiteral("notation"));
    QCOMPARE(notation->BarCount(), mDrill->questionScore->BarCount());
}

// Two cadences are incomplete until both groups have a choice; the choices reach the drill.
void TstZCadDrillForm::completeAndScraped()
{
    ask(2, {0, 3});
    QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You must select an answer for both cadences."));
    QTest::mouseClick(mForm->cadenceButton(0, 1), Qt::LeftButton);
    QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You must select an answer for both cadences."));
    QTest::mouseClick(mForm->cadenceButton(1, 2), Qt::LeftButton);
    QCOMPARE(mForm->isAnswerComplete(), QString());
    mForm->scrapeDrill();
    // The drill gets the position of the button in its group, not the cadence index. With names
    // {0, 3} button 1 of the first group is Interrupted, index 3, yet 1 is stored.
    QCOMPARE(mDrill->userChoice1, 1);
    QCOMPARE(mDrill->userChoice2, 2);

    // The next question starts with nothing chosen.
    ask(0, {0, 3});
    QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You must select an answer."));
    mForm->scrapeDrill();
    // -1 means nothing chosen, so the 1 of the earlier question must not survive.
    QCOMPARE(mDrill->userChoice1, -1);
}

QTEST_MAIN(TstZCadDrillForm)
#include "tst_z_cad_drill_form.moc"
