/*
 * Checks a panel that lists scales, writes the selected one on a staff and labels the step between
 * each pair of notes. The packaged scale data is loaded once into the shared TScaleData, and the
 * tests read their expected names and descriptions from it or spell out the notes. Most tests
 * build a panel, give it scale numbers, click a direction button and compare the staff as text
 * through shownNotes() and shownLabels(). One test makes the panel through the lesson code
 * instead, and another shows it on screen and measures where the labels stand.
 */
#include "core/drill_settings.h"
#include "test_paths.h"
#include "widget/lesson/lesson_widget.h"
#include "widget/lesson/objects/lesson_objects.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/voice/notation_voice.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "topics/z_sca/z_sca_info_widget.h"
#include "widget/value/list_widget.h"
#include "z_sca_test_scales.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTextBrowser>

#include <memory>

namespace {

// Carries the value from legend() to settingsWithTerminology(), which takes no arguments because
// it is installed as a settings reader. It must be set before the panel is built.
int terminology = 0;

TDrillSettings settingsWithTerminology()
{
    TDrillSettings values;
    values.rhythmTerminology = terminology;
    return values;
}

} // namespace

// Each test makes its own panel in mWidget, and cleanup() destroys it after every data row.
class TstZScaInfoWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void scaleNumbers_data();
    void scaleNumbers();
    void everyScaleWithoutNumbers();
    void writtenScale_data();
    void writtenScale();
    void directionButtonsRedraw();
    void legend_data();
    void legend();
    void suppliedLessonPage();
    void stepLabelsStandBetweenTheirNotes_data();
    void stepLabelsStandBetweenTheirNotes();

private:
    QString shownNotes() const;
    QString shownLabels() const;
    // Finds a child by type and object name, and gives null if there is none. The callers use the
    // result unchecked, so mWidget must be set and the name must exist.
    template<class T>
    T *child(const char *name) const
    {
        return mWidget->findChild<T *>(QLatin1String(name));
    }

    // Declared before mWidget, so it is destroyed after it and the databases outlast the last
    // panel.
    TPackagedTestDatabase mDatabases{QStringLiteral("dev-sca-info")};
    std::unique_ptr<TZScaInfoWidget> mWidget;
};

// If loading fails, QtTest runs none of the tests, and the reason is printed from problem.
void TstZScaInfoWidget::initTestCase()
{
    QString problem;
    QVERIFY2(loadPackagedScales(mDatabases, &problem), qPrintable(problem));
}

void TstZScaInfoWidget::cleanup()
{
    // The panel goes before the settings reader is taken away. Without the second step the
    // terminology chosen by legend() would reach the tests that follow.
    mWidget.reset();
    TDrillSettings::setReader(nullptr);
}

QString TstZScaInfoWidget::shownNotes() const
{
    TNotation *notation = child<TNotation>("notation");
    if (notation->PartCount() != 1 || notation->Part(0)->MeasureCount() < 1)
        return QStringLiteral("<none>");
    TMidiPlayList notes;
    notation->Part(0)->MeasureAt(0)->PlayNotesGet(notes, 0);
    return spelledNotes(notes);
}

QString TstZScaInfoWidget::shownLabels() const
{
    TNotation *notation = child<TNotation>("notation");
    if (notation->PartCount() != 1 || notation->Part(0)->MeasureCount() < 1)
        return QStringLiteral("<none>");
    // Joins the step labels from left to right. A scale of eight notes gives seven of them, such
    // as "T T S T T T S".
    QStringList texts;
    for (const TNotationMeasureLabel *label : notation->Part(0)->MeasureAt(0)->labels[1].labels)
        texts.append(label->text);
    return texts.join(u' ');
}

// kept is what the property gives back and listed is what the list shows. For "8,1,5" the property
// keeps that order, while the list sorts the three names.
void TstZScaInfoWidget::scaleNumbers_data()
{
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("one valid among empty, text and missing") << "4,,x,9999" << "4" << QStringList{"Harmonic minor"};
    QTest::newRow("in the page's order, listed by name")
        << "8,1,5" << "8,1,5" << QStringList{"Dorian", "Major", "Mixolydian"};
    QTest::newRow("blanks around numbers") << " 2 , 3" << "2,3" << QStringList{"Melodic minor", "Natural minor"};
}

// Only numbers that name a scale are kept, and the list holds their scales sorted by name
// with the first one given shown.
void TstZScaInfoWidget::scaleNumbers()
{
    QFETCH(QString, numbers);
    QFETCH(QString, kept);
    QFETCH(QStringList, listed);
    mWidget = std::make_unique<TZScaInfoWidget>();
    // setProperty() returns true only for a property the class declares, so this also checks that
    // scaleNumbers can be set by name, as a lesson page does.
    QVERIFY(mWidget->setProperty("scaleNumbers", numbers));
    QCOMPARE(mWidget->property("scaleNumbers").toString(), kept);
    auto *list = child<TListWidget>("scaleList");
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    QCOMPARE(texts, listed);
    // The selected scale follows the first number and not the top row: for "8,1,5" it is scale 8,
    // wherever its name is sorted.
    const int first = kept.section(u',', 0, 0).toInt();
    QCOMPARE(list->currentValue(-1), first);
    QCOMPARE(child<QTextBrowser>("description")->toPlainText(),
             TScaleData::instance()->findScale(first)->description.text());
}

// With no numbers set, the panel offers all the scales in the data.
void TstZScaInfoWidget::everyScaleWithoutNumbers()
{
    mWidget = std::make_unique<TZScaInfoWidget>();
    auto *list = child<TListWidget>("scaleList");
    QCOMPARE(list->count(), TScaleData::instance()->count());
    // The first scale of the data is shown, though another sorts first by name.
    const QSharedPointer<TScale> first = TScaleData::instance()->constFirst();
    // Makes sure the data can tell the two cases apart: if the first scale also came first by
    // name, the next check would prove nothing.
    QVERIFY(list->item(0)->text() != first->displayName());
    QCOMPARE(list->currentValue(-1), first->scaleNum);
    QCOMPARE(shownNotes(), QStringLiteral("C5 D5 E5 F5 G5 A5 B5 C6"));
}

// T stands for two semitones, S for one, and a larger step is written as its number. In the
// harmonic minor row F5 to G#5 is three semitones and gives 3, and the blues row starts with 3 for
// C5 to Eb5.
void TstZScaInfoWidget::writtenScale_data()
{
    QTest::addColumn<int>("scaleNum");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("labels");
    QTest::newRow("major up") << 1 << "dirAsc" << "C5 D5 E5 F5 G5 A5 B5 C6" << "T T S T T T S";
    QTest::newRow("major down: whole steps down are tones") << 1 << "dirDesc" << "C6 B5 A5 G5 F5 E5 D5 C5"
                                                           << "S T T T S T T";
    QTest::newRow("harmonic minor: a step of three") << 4 << "dirAsc" << "A4 B4 C5 D5 E5 F5 G#5 A5"
                                                    << "T S T T S 3 S";
    QTest::newRow("blues") << 12 << "dirAsc" << "C5 Eb5 F5 Gb5 G5 Bb5 C6" << "3 T S S 3 T";
    // For this scale dirDesc gives the same as dirAscDesc: up with F#5 and G#5 and down with G5
    // and F5, which makes 15 notes and 14 labels.
    QTest::newRow("melodic minor descending comes down natural")
        << 3 << "dirDesc" << "A4 B4 C5 D5 E5 F#5 G#5 A5 G5 F5 E5 D5 C5 B4 A4" << "T S T T T T S T T S T T S T";
    QTest::newRow("melodic minor both") << 3 << "dirAscDesc" << "A4 B4 C5 D5 E5 F#5 G#5 A5 G5 F5 E5 D5 C5 B4 A4"
                                        << "T S T T T T S T T S T T S T";
}

// No settings reader is installed here, so the labels come out in the same T and S as in the
// British row of legend_data().
void TstZScaInfoWidget::writtenScale()
{
    QFETCH(int, scaleNum);
    QFETCH(QString, direction);
    QFETCH(QString, notes);
    QFETCH(QString, labels);
    mWidget = std::make_unique<TZScaInfoWidget>();
    mWidget->setScaleNumbers(QString::number(scaleNum));
    mWidget->findChild<QRadioButton *>(direction)->click();
    QCOMPARE(shownNotes(), notes);
    QCOMPARE(shownLabels(), labels);
}

// Uses one panel throughout, so each click has to replace what the one before it wrote. Going down
// reverses both notes and labels, "T T 3 T 3" becoming "3 T 3 T T". Going both ways writes the top
// C6 once, so six notes up and six down make 11.
void TstZScaInfoWidget::directionButtonsRedraw()
{
    mWidget = std::make_unique<TZScaInfoWidget>();
    mWidget->setScaleNumbers(QStringLiteral("10"));
    QCOMPARE(shownNotes(), QStringLiteral("C5 D5 E5 G5 A5 C6"));
    QCOMPARE(shownLabels(), QStringLiteral("T T 3 T 3"));
    child<QRadioButton>("dirDesc")->click();
    QCOMPARE(shownNotes(), QStringLiteral("C6 A5 G5 E5 D5 C5"));
    QCOMPARE(shownLabels(), QStringLiteral("3 T 3 T T"));
    child<QRadioButton>("dirAscDesc")->click();
    QCOMPARE(shownNotes(), QStringLiteral("C5 D5 E5 G5 A5 C6 A5 G5 E5 D5 C5"));
    child<QRadioButton>("dirAsc")->click();
    QCOMPARE(shownNotes(), QStringLiteral("C5 D5 E5 G5 A5 C6"));
}

// Both rows show the same major scale, so only the wording differs: T becomes WS and S becomes HS,
// in the labels as in the legend.
void TstZScaInfoWidget::legend_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("labels");
    QTest::addColumn<QString>("legend");
    QTest::newRow("British") << 0 << "T T S T T T S"
                             << "Key: S: Semitone.  T: Tone.  A number indicates the number of Semitones from the "
                                "previous note.";
    QTest::newRow("American") << 1 << "WS WS HS WS WS WS HS"
                              << "Key: HS: Half Step.  WS: Step.  A number indicates the number of Half Steps from "
                                 "the previous note.";
}

// The steps and the legend follow the program's rhythm terminology.
void TstZScaInfoWidget::legend()
{
    QFETCH(int, setting);
    QFETCH(QString, labels);
    QFETCH(QString, legend);
    // The value and the reader are both in place before the panel is made, so that it is built
    // with this terminology.
    terminology = setting;
    TDrillSettings::setReader(&settingsWithTerminology);
    mWidget = std::make_unique<TZScaInfoWidget>();
    mWidget->setScaleNumbers(QStringLiteral("1"));
    QCOMPARE(shownLabels(), labels);
    QCOMPARE(child<QLabel>("keyText")->text(), legend);
}

// The panel of the supplied lesson "Scales on the Keyboard", made as the lesson page makes
// it: it lists the page's scales, and a property the page names that the panel only
// inherits (its style sheet) is left alone.
void TstZScaInfoWidget::suppliedLessonPage()
{
    QFile page(kdTestPath(KD_SCALES_LESSON_PAGE));
    QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
    // Takes the text between the quotes after scaleNumbers. The pattern needs that attribute to
    // follow the type directly, with a single space between them.
    const QRegularExpressionMatch object = QRegularExpression(QStringLiteral(
        "<object type=\"scale_info\" scaleNumbers=\"([^\"]*)\"")).match(QString::fromUtf8(page.readAll()));
    QVERIFY(object.hasMatch());
    const QString numbers = object.captured(1);
    QVERIFY(!numbers.isEmpty());

    // Registers the lesson objects first, so that createObjectWidget() can find "scale_info" by
    // its type name.
    registerLessonObjects();
    TLessonWidget lesson;
    const QString pageSheet = QStringLiteral("QWidget { color: red; }");
    // The names and the values are parallel lists: scaleNumbers goes with the numbers from the
    // page and styleSheet with pageSheet. The unique_ptr is declared after the lesson, so the
    // panel is destroyed before it.
    std::unique_ptr<QWidget> widget(lesson.createObjectWidget(
        QStringLiteral("scale_info"), QString(), QString(), {QStringLiteral("scaleNumbers"), QStringLiteral("styleSheet")},
        {numbers, pageSheet}));
    auto *panel = qobject_cast<TZScaInfoWidget *>(widget.get());
    QVERIFY(panel);
    // Every scale the page names is in the packaged data.
    QCOMPARE(panel->scaleNumbers(), numbers);
    auto *list = panel->findChild<TListWidget *>(QStringLiteral("scaleList"));
    // One row for each number on the page: a text with two commas must give three rows. The cast
    // gives both sides of QCOMPARE the same type.
    QCOMPARE(list->count(), int(numbers.split(u',').size()));
    QVERIFY(panel->styleSheet() != pageSheet);
}

// The row names also go into the file name of the saved picture.
void TstZScaInfoWidget::stepLabelsStandBetweenTheirNotes_data()
{
    QTest::addColumn<int>("scaleNum");
    QTest::addColumn<QString>("direction");
    QTest::newRow("major_up") << 1 << "dirAsc";
    QTest::newRow("melodic_minor_both") << 3 << "dirAscDesc";
    QTest::newRow("blues_down") << 12 << "dirDesc";
}

// As laid out, each step's label stands below the staff between the two notes it measures,
// the notes from left to right in the scale's order. On an X server the panel is saved
// beside the test program.
void TstZScaInfoWidget::stepLabelsStandBetweenTheirNotes()
{
    QFETCH(int, scaleNum);
    QFETCH(QString, direction);
    mWidget = std::make_unique<TZScaInfoWidget>();
    // The panel gets a fixed size and is shown, because this test reads laid-out positions and not
    // just the contents.
    mWidget->resize(862, 530);
    mWidget->show();
    mWidget->setScaleNumbers(QString::number(scaleNum));
    mWidget->findChild<QRadioButton *>(direction)->click();
    QVERIFY(QTest::qWaitForWindowExposed(mWidget.get()));
    TNotation *notation = child<TNotation>("notation");
    const TNotationMeasure *measure = notation->BarAt(0)->Measure(0);
    const TNotationVoice *voice = measure->VoiceAt(0);
    const QList<TNotationMeasureLabel *> &labels = measure->labels[1].labels;
    // One label fewer than there are notes. This is checked before the loop, which uses the same
    // index for a label and for the note to its left.
    QCOMPARE(labels.size(), voice->Count() - 1);
    for (int i = 0; i + 1 < voice->Count(); ++i) {
        const int left = voice->Event(i)->division->x;
        const int right = voice->Event(i + 1)->division->x;
        QVERIFY2(left < right, qPrintable(QStringLiteral("note %1").arg(i)));
        // The label's x counts from the note on its left, so that note's position is added. With
        // the notes at 100 and 140 and a label x of 20, the centre is 120, which lies between
        // them.
        const int centre = left + labels.at(i)->textItem.x;
        QVERIFY2(centre > left && centre < right, qPrintable(QStringLiteral("label %1").arg(i)));
        // y grows downwards, so a positive value puts the label below.
        QVERIFY2(labels.at(i)->textItem.y > 0, qPrintable(QStringLiteral("label %1").arg(i)));
    }
    // On other platforms, such as offscreen, the test ends here without writing a file.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // The row major_up gives z_sca_info_major_up.png. The suffix from the environment comes
        // before the extension and is empty when the variable is not set.
        const QString name = QStringLiteral("z_sca_info_%1%2.png")
                                 .arg(QString::fromLatin1(QTest::currentDataTag()),
                                      qEnvironmentVariable("KD_SCREENSHOT_SUFFIX"));
        QVERIFY(mWidget->grab().toImage().save(QDir(QCoreApplication::applicationDirPath()).filePath(name)));
    }
}

QTEST_MAIN(TstZScaInfoWidget)
#include "tst_z_sca_info_widget.moc"
