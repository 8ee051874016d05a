/*
 * Checks the panel that lists the modes and writes the chosen one above the scale it comes from. A
 * slot builds the widget, picks a mode through its list with choose and reads back the labels and
 * the notes, which partNotes turns into a short text. The panel takes its modes from the shared
 * TScaleHomeKeyData instance, so slots that need odd data change that instance before they build
 * the widget. After each slot cleanup drops the widget and loads the data again.
 */
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_colors.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "packaged_test_database.h"
#include "topics/z_scahomkey/z_scahomkey_info_widget.h"
#include "widget/lesson/lesson_widget.h"
#include "widget/lesson/objects/lesson_objects.h"
#include "widget/skin/skinning.h"
#include "widget/value/list_widget.h"
#include "z_scahomkey_fixture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>

#include <memory>

namespace {

// A part's notes as "C5 D5 ...", the highlighted ones marked "*".
QString partNotes(const TNotation &notation, int partIndex)
{
    // A missing part and a part without measures give the same marker, which cannot be mistaken
    // for a list of notes.
    if (partIndex >= notation.PartCount() || notation.Part(partIndex)->MeasureCount() < 1)
        return QStringLiteral("<none>");
    // Only the first voice of the first measure is read, so a scale spread over several measures
    // would come out short. A null voice gives an empty text.
    const TNotationVoice *voice = notation.Part(partIndex)->MeasureAt(0)->VoiceAt(0);
    QStringList notes;
    for (int e = 0; voice && e < voice->Count(); ++e) {
        const TNotationEvent *event = voice->Event(e);
        // Takes the first note of each event and expects one to be there, so a voice with rests is
        // not for this function.
        notes.append(event->NoteAt(0)->Pitch().toString() + (event->IsHighlighted() ? QStringLiteral("*") : QString()));
    }
    return notes.join(u' ');
}

} // namespace

class TstZScaHomKeyInfoWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void listsEveryModeAndShowsTheFirst();
    void chosenMode_data();
    void chosenMode();
    void sameModeTwice();
    void degreeBeyondTheSourceNotes();
    void withoutHomeKeyData();
    void lessonPageObject();

private:
    template<class T>
    T *child(const char *name) const
    {
        return mWidget->findChild<T *>(QLatin1String(name));
    }
    void choose(int scaleNum);

    // Kept for the whole run, because cleanup opens the database again after each slot.
    TPackagedTestDatabase mDatabases{QStringLiteral("scahomkey-info")};
    std::unique_ptr<TZScaHomKeyInfoWidget> mWidget;
};

void TstZScaHomKeyInfoWidget::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    QVERIFY(readScaleHomeKeys(mDatabases.open()));
    // The program's colours, so that the highlighted notes are drawn as in the program.
    TSkinning::buildColorTable(2);
    // Shows that the line above took effect; if the normal colour is still black, QtTest runs none
    // of the other slots.
    QVERIFY(notationNormalColor() != QColor(Qt::black));
}

void TstZScaHomKeyInfoWidget::cleanup()
{
    mWidget.reset();
    // degreeBeyondTheSourceNotes adds a record and withoutHomeKeyData clears them all, both in the
    // instance that the next slot reads.
    QVERIFY(readScaleHomeKeys(mDatabases.open()));
}

// Steps through the rows until the current value is the wanted scale number, so the panel passes
// through the modes listed before it. When none matches, QFAIL marks the slot failed but leaves
// only this function.
void TstZScaHomKeyInfoWidget::choose(int scaleNum)
{
    auto *list = child<TListWidget>("scaleList");
    for (int row = 0; row < list->count(); ++row) {
        list->setCurrentRow(row);
        if (list->currentValue(-1) == scaleNum)
            return;
    }
    QFAIL(qPrintable(QStringLiteral("scale %1 not listed").arg(scaleNum)));
}

// Every mode of the home-key data is listed in the data's order, by source scale and then
// degree, and the first (the major scale as its own first mode) is shown at once.
void TstZScaHomKeyInfoWidget::listsEveryModeAndShowsTheFirst()
{
    mWidget = std::make_unique<TZScaHomKeyInfoWidget>();
    auto *list = child<TListWidget>("scaleList");
    // The expected rows come from the same instance as the panel's, so the slot holds for any
    // number of records; the fixed texts below pin down the start of the list.
    const auto homeKeys = TScaleHomeKeyData::instance();
    QCOMPARE(list->count(), homeKeys->count());
    for (int row = 0; row < list->count(); ++row)
        QCOMPARE(list->item(row)->text(), homeKeys->at(row)->scale->displayName());
    QCOMPARE(list->item(1)->text(), QStringLiteral("Dorian"));
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(child<QLabel>("sourceScale")->text(), QStringLiteral("Major"));
    QCOMPARE(child<QLabel>("sourceDegree")->text(), QStringLiteral("1"));
    const TNotation *notation = child<TNotation>("notation");
    QCOMPARE(partNotes(*notation, 0), QStringLiteral("C5* D5 E5 F5 G5 A5 B5 C6"));
    QCOMPARE(partNotes(*notation, 1), QStringLiteral("C5* D5 E5 F5 G5 A5 B5 C6"));
}

void TstZScaHomKeyInfoWidget::chosenMode_data()
{
    QTest::addColumn<int>("scaleNum");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("degree");
    QTest::addColumn<QString>("modeNotes");
    QTest::addColumn<QString>("sourceNotes");
    // Degree 2 marks the second source note, D5, and the mode starts on that same note.
    QTest::newRow("Dorian") << 5 << "Major" << "2" << "D5* E5 F5 G5 A5 B5 C6 D6" << "C5 D5* E5 F5 G5 A5 B5 C6";
    // The mode may lie an octave from the marked source note: the sixth note of C major is A5,
    // while the Aeolian scale is written from A4. The octave at the end of the mode is not marked.
    QTest::newRow("Aeolian") << 2 << "Major" << "6" << "A4* B4 C5 D5 E5 F5 G5 A5" << "C5 D5 E5 F5 G5 A5* B5 C6";
    QTest::newRow("Altered") << 22 << "Melodic minor" << "7" << "G#5* A5 B5 C6 D6 E6 F#6 G#6"
                             << "A4 B4 C5 D5 E5 F#5 G#5* A5";
    QTest::newRow("Phrygian dominant") << 23 << "Harmonic minor" << "5" << "E5* F5 G#5 A5 B5 C6 D6 E6"
                                       << "A4 B4 C5 D5 E5* F5 G#5 A5";
}

// The mode chosen is written over its source scale in whole notes, in parts named "Scale"
// and "Source", the mode's first note highlighted in each; the labels name the source and
// the degree.
void TstZScaHomKeyInfoWidget::chosenMode()
{
    QFETCH(int, scaleNum);
    QFETCH(QString, source);
    QFETCH(QString, degree);
    QFETCH(QString, modeNotes);
    QFETCH(QString, sourceNotes);
    mWidget = std::make_unique<TZScaHomKeyInfoWidget>();
    mWidget->resize(720, 620);
    mWidget->show();
    // Waits until the window is really on screen, so that the mode is chosen in a panel that has
    // its final size and has been laid out.
    QVERIFY(QTest::qWaitForWindowExposed(mWidget.get()));
    choose(scaleNum);
    QCOMPARE(child<QLabel>("sourceScale")->text(), source);
    QCOMPARE(child<QLabel>("sourceDegree")->text(), degree);
    const TNotation *notation = child<TNotation>("notation");
    QCOMPARE(notation->PartCount(), 2);
    QCOMPARE(notation->Part(0)->partName, QStringLiteral("Scale"));
    QCOMPARE(notation->Part(1)->partName, QStringLiteral("Source"));
    // The cast gives both sides of QCOMPARE the same type, which it requires.
    QCOMPARE(notation->Part(0)->partNameFont, qint32(TNotationFontRoleNS::FontPartLabel));
    QVERIFY(notation->partNamesDraw);
    QCOMPARE(partNotes(*notation, 0), modeNotes);
    QCOMPARE(partNotes(*notation, 1), sourceNotes);
    const TNotationVoice *voice = notation->Part(0)->MeasureAt(0)->VoiceAt(0);
    // A duration of 1 is a whole note, and each event of the mode has to have it.
    for (int e = 0; e < voice->Count(); ++e)
        QCOMPARE(voice->Event(e)->duration, 1);
    // Pictures are saved on the xcb platform only; elsewhere the slot ends with the checks above.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // Pending events and the layout are settled first, so that the picture shows the mode just
        // chosen in its final place.
        QCoreApplication::sendPostedEvents();
        mWidget->layout()->activate();
        // Spaces in the row name become underscores, as in z_scahomkey_info_Phrygian_dominant.png.
        // The suffix from the environment is empty when the variable is not set.
        const QString name = QStringLiteral("z_scahomkey_info_%1%2.png")
                                 .arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'),
                                      qEnvironmentVariable("KD_SCREENSHOT_SUFFIX"));
        QVERIFY(mWidget->grab().toImage().save(QDir(QCoreApplication::applicationDirPath()).filePath(name)));
    }
}

// Choosing another mode and the first again draws the same two parts, nothing added.
void TstZScaHomKeyInfoWidget::sameModeTwice()
{
    mWidget = std::make_unique<TZScaHomKeyInfoWidget>();
    choose(19);
    // Fetched once and read again after two more choices, so the panel has to refill this notation
    // and may not replace it with a new one.
    const TNotation *notation = child<TNotation>("notation");
    const QString first = partNotes(*notation, 0) + u'|' + partNotes(*notation, 1);
    choose(7);
    choose(19);
    QCOMPARE(notation->PartCount(), 2);
    QCOMPARE(partNotes(*notation, 0) + u'|' + partNotes(*notation, 1), first);
}

// A degree past the source's notes highlights nothing in the source part.
void TstZScaHomKeyInfoWidget::degreeBeyondTheSourceNotes()
{
    // A made-up record whose degree 7 has no note to point at, because its source is written with
    // six.
    auto odd = QSharedPointer<TScaleHomeKey>::create();
    odd->scale = TScaleData::instance()->findScale(12);
    odd->sourceScale = TScaleData::instance()->findScale(10); // six notes written
    odd->degree = 7;
    // Added before the widget is built, so that the record is there when the panel fills its list.
    TScaleHomeKeyData::instance()->append(odd);
    mWidget = std::make_unique<TZScaHomKeyInfoWidget>();
    choose(12);
    const TNotation *notation = child<TNotation>("notation");
    // No star at all: a degree limited to the last note would show up as C6 with a star.
    QCOMPARE(partNotes(*notation, 1), QStringLiteral("C5 D5 E5 G5 A5 C6"));
    QVERIFY(partNotes(*notation, 0).startsWith(QStringLiteral("C5*")));
}

void TstZScaHomKeyInfoWidget::withoutHomeKeyData()
{
    // Emptied before the widget is built, so the panel starts without a row to select and has to
    // fill its labels and notation without a record.
    TScaleHomeKeyData::instance()->clear();
    mWidget = std::make_unique<TZScaHomKeyInfoWidget>();
    QCOMPARE(child<TListWidget>("scaleList")->count(), 0);
    QCOMPARE(child<QLabel>("sourceScale")->text(), QStringLiteral("Scale not found."));
    QCOMPARE(child<QLabel>("sourceDegree")->text(), QString());
    QCOMPARE(child<TNotation>("notation")->PartCount(), 0);
}

// Made by a lesson page as the page makes it: the object is the panel, and a style sheet
// the page names, which the panel only inherits, is left alone.
void TstZScaHomKeyInfoWidget::lessonPageObject()
{
    // Makes the object names known to lesson pages; without it createObjectWidget would have no
    // panel to make for scale_home_info.
    registerLessonObjects();
    TLessonWidget lesson;
    const QString pageSheet = QStringLiteral("QWidget { color: red; }");
    // Declared after lesson and so destroyed before it. A Qt child deleted first leaves its
    // parent's list and is not deleted a second time.
    std::unique_ptr<QWidget> widget(lesson.createObjectWidget(QStringLiteral("scale_home_info"), QString(), QString(),
                                                              {QStringLiteral("styleSheet")}, {pageSheet}));
    auto *panel = qobject_cast<TZScaHomKeyInfoWidget *>(widget.get());
    QVERIFY(panel);
    // The panel may have a style sheet of its own, so the check is only that the page's text did
    // not become it.
    QVERIFY(panel->styleSheet() != pageSheet);
    auto *list = panel->findChild<TListWidget *>(QStringLiteral("scaleList"));
    QCOMPARE(list->count(), TScaleHomeKeyData::instance()->count());
    QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("sourceScale"))->text(), QStringLiteral("Major"));
}

QTEST_MAIN(TstZScaHomKeyInfoWidget)
#include "tst_z_scahomkey_info_widget.moc"
