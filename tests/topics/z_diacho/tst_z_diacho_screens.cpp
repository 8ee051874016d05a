// The diatonic chord labels as the student sees them beside the answer buttons: Roman
// numerals with their figures in the analysis font, and names with their inversions. Each
// label offered is drawn where it stands, two labels never look alike, and the buttons
// and labels not offered draw nothing. On an X server the form is saved beside the test
// program for review.

#include "z_diacho_fixture.h"

#include "core/drill_settings.h"
#include "core/random/random.h"
#include "packaged_test_database.h"
#include "topics/z_diacho/z_diacho_drill.h"
#include "topics/z_diacho/z_diacho_drill_form.h"
#include "widget/controls/label_widget.h"
#include "widget/forms/dpi_scale.h"
#include "widget/skin/skinning.h"

#include <QtCore/QDir>
#include <QtCore/QLoggingCategory>
#include <QtGui/QFontDatabase>
#include <QtTest/QTest>
#include <QtWidgets/QRadioButton>

namespace {

// Reader function handed to TDrillSettings for the run, so the form gets fixed settings rather
// than those of the machine.
TDrillSettings testSettings()
{
    TDrillSettings values;
    values.appNum = 1;
    return values;
}

// Counts the pixels with a grey value below 96, which tells drawn text from a light background.
// The area is clipped to the image first, so pixel() is not asked for a point outside it; an area
// wholly outside gives 0.
int darkIn(const QImage &image, const QRect &area)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
    return n;
}

} // namespace

class TstZDiaChoScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void labels_data();
    void labels();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("diacho-screens")};
};

void TstZDiaChoScreens::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kd.topic.z_diacho.debug=false\nkd.notation.*.debug=false"));
    // Text size and layout follow the resolution, so it is fixed instead of taken from the screen.
    setSimulatedDpi(96);
    TSkinning::buildColorTable(2);
    TDrillSettings::setReader(&testSettings);
    // addApplicationFont() returns -1 on failure. The family name is checked too, because Qt
    // quietly substitutes another font for a missing one and the labels would still draw
    // something.
    QVERIFY(QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/ZenAnalysis.otf")) >= 0);
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("ZenAnalysis")));
    QVERIFY(mDatabases.isValid());
    const QString errors = loadHarmony(mDatabases.open());
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
}

void TstZDiaChoScreens::cleanupTestCase()
{
    THarData::instance().clear();
    // Settings reader and resolution are process-wide, so both are put back after the last row.
    TDrillSettings::setReader(nullptr);
    setSimulatedDpi(0);
}

void TstZDiaChoScreens::labels_data()
{
    QTest::addColumn<QString>("terms");
    QTest::addColumn<QString>("tonalities");
    QTest::addColumn<int>("count");

    // The three digits of "terms" switch the three terminologies, so "001" asks for the third
    // alone. "count" is the number of chords listed in the tonality: six here, since each chord is
    // expected to give one choice.
    QTest::newRow("roman numerals with figures") << "001" << "1:1,2,3,13,30,31" << 6;
    QTest::newRow("roman numerals in minor") << "001" << "2:1,4,104,19" << 4;
    QTest::newRow("names and inversions") << "100" << "1:1,11,15" << 3;
}

void TstZDiaChoScreens::labels()
{
    QFETCH(QString, terms);
    QFETCH(QString, tonalities);
    QFETCH(int, count);

    TZDiaChoLevel level;
    level.questionTypes = {true, false};
    level.terminologies = {terms.at(0) == u'1', terms.at(1) == u'1', terms.at(2) == u'1'};
    setTonalities(level.harmony, tonalities);
    TZDiaChoDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // A fixed seed makes every run draw the same question and the same order of choices.
    TRandom::seed(21);
    QCOMPARE(drill.generateQuestion(), QString());
    QCOMPARE(drill.choiceCount(), count);

    TZDiaChoDrillForm form(&drill);
    form.resize(640, 420);
    form.show();
    form.showDrill();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage image = form.grab().toImage();
    // Saves the picture only when the variable is set. With the suffix "_a", the last row is
    // written as "diacho_names_and_inversions_a.png".
    if (const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX"); !suffix.isEmpty()) {
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("diacho_") + name + suffix
                                                                          + QStringLiteral(".png")));
    }
    const qreal ratio = image.devicePixelRatio();
    // Turns a widget's place in the form into pixels of the grabbed image, which is larger than
    // the form on a scaled screen. With a ratio of 2, a label at (10, 20) of size 30 x 15 becomes
    // (20, 40) of size 60 x 30.
    const auto onImage = [&form, ratio](QWidget *widget) {
        const QRect r(widget->mapTo(&form, QPoint(0, 0)), widget->size());
        return QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio).toRect();
    };

    // Pictures of the labels seen so far; each new one is compared with all of them.
    QList<QImage> drawn;
    for (int i = 0; i < TZDiaChoDrillForm::AnswerCount; ++i) {
        TLabelWidget *label = form.answerLabel(i);
        // The form has AnswerCount places whatever the question, and those past the last choice
        // must be hidden, label and button alike.
        if (i >= count) {
            QVERIFY(!label->isVisible() && !form.answerButton(i)->isVisible());
            continue;
        }
        QVERIFY(label->isVisible());
        const QRect area = onImage(label);
        // A few dark pixels are enough to show that the text was drawn; an empty label has none.
        QVERIFY2(darkIn(image, area) > 4, qPrintable(label->text()));
        QImage own = image.copy(area);
        // Labels of different size count as different. Only those of equal size are compared pixel
        // by pixel.
        for (const QImage &other : std::as_const(drawn))
            QVERIFY2(own.size() != other.size() || own != other, qPrintable(label->text()));
        drawn.append(own);
        // The label stands to the right of its button, on its row.
        const QRect button = onImage(form.answerButton(i));
        QVERIFY(area.left() >= button.right());
        // The label and its button need not line up exactly; it is enough that their heights
        // overlap.
        QVERIFY(area.top() < button.bottom() && area.bottom() > button.top());
    }
}

QTEST_MAIN(TstZDiaChoScreens)
#include "tst_z_diacho_screens.moc"
