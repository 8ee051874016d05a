/*
 * Builds the polyrhythm panel the way a lesson page does, then walks its pattern list and counts
 * the drum notes in the MIDI data it hands out. initTestCase fills the shared pattern table once,
 * reading it over the connection of the time signatures, so those have to load first. After that,
 * lessonPanel gives each test a panel of its own, and drumHits turns the panel's play data into
 * counts the tests can compare.
 */
#include "content/rhythm/poly_rhythm.h"
#include "core/task_result.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "packaged_time_signatures.h"
#include "sound/midi/smf.h"
#include "topics/drill/play_controls.h"
#include "topics/z_polrhy/z_polrhy_info_widget.h"
#include "widget/lesson/lesson_widget.h"
#include "widget/lesson/objects/lesson_objects.h"
#include "widget/value/list_widget.h"

#include <QtTest/QtTest>
#include <QtWidgets/QSpinBox>

#include <memory>
#include <set>

namespace {

// Note-on events of the file on channel 10, by drum.
std::multiset<int> drumHits(const QByteArray &midi)
{
    TSMF smf;
    std::multiset<int> hits;
    // loadFromBlob reports failure as text. Unreadable data then gives an empty set, which fails
    // the check for at least one hit on each drum.
    if (!smf.loadFromBlob(midi, -1).isEmpty())
        return hits;
    for (const TSMF::Event &event : smf.events()) {
        const int status = int(event.message & 0xFF);
        // The low byte is the status, then come drum and velocity. For 0x642799 the status is
        // 0x99, a note-on on channel 10 (nibble 9, counted from 0), with drum 0x27 = 39 and
        // velocity 100. A note-on with velocity 0 means note-off in MIDI, so counting it would
        // count a note twice.
        if ((status & 0xF0) == 0x90 && ((event.message >> 16) & 0xFF) > 0 && (status & 0x0F) == 9)
            hits.insert(int((event.message >> 8) & 0xFF));
    }
    return hits;
}

} // namespace

class TstZPolRhyInfoWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lessonPageShowsThePatterns();
    void playsTheRepetitions_data();
    void playsTheRepetitions();

private:
    std::unique_ptr<TZPolRhyInfoWidget> lessonPanel();

    TPackagedTimeSignatures mSupplied;
};

void TstZPolRhyInfoWidget::initTestCase()
{
    QCOMPARE(mSupplied.load(), QString());
    TTaskResult result;
    QVERIFY2(TPolyRhythmData::instance().readDB(result, mSupplied.connection()), qPrintable(result.fullMessage()));
    QVERIFY(TPolyRhythmData::instance().size() >= 6);
    registerLessonObjects();
}

// The panel as a lesson page's "polrhy_info" object makes it.
std::unique_ptr<TZPolRhyInfoWidget> TstZPolRhyInfoWidget::lessonPanel()
{
    TLessonWidget lesson;
    std::unique_ptr<QWidget> widget(lesson.createObjectWidget(QStringLiteral("polrhy_info"), QString(), QString(), {}, {}));
    auto *panel = qobject_cast<TZPolRhyInfoWidget *>(widget.get());
    // On a wrong type the first pointer still owns the widget and deletes it on return.
    if (!panel)
        return nullptr;
    // Ownership moves from the QWidget pointer to the returned one; without the release both would
    // delete the panel.
    widget.release();
    // A parent deletes its children, and the lesson widget dies at the end of this method, so the
    // panel must not stay below it.
    panel->setParent(nullptr);
    return std::unique_ptr<TZPolRhyInfoWidget>(panel);
}

// Every pattern listed by name; each one shown as the right hand above the left, each
// hand on its drum, playable by clicking.
void TstZPolRhyInfoWidget::lessonPageShowsThePatterns()
{
    const std::unique_ptr<TZPolRhyInfoWidget> panel = lessonPanel();
    QVERIFY(panel);
    QCOMPARE(panel->objectName(), QStringLiteral("TZPolRhyInfo"));
    auto *patterns = panel->findChild<TListWidget *>(QStringLiteral("patterns"));
    QVERIFY(patterns);
    const TPolyRhythmData &data = TPolyRhythmData::instance();
    QCOMPARE(patterns->count(), int(data.size()));
    QCOMPARE(patterns->currentRow(), 0);
    for (int row = 0; row < patterns->count(); ++row) {
        QCOMPARE(patterns->item(row)->data(Qt::UserRole).toInt(), data.at(row)->number);
        QVERIFY(!patterns->item(row)->text().isEmpty());
        QVERIFY(!patterns->item(row)->text().contains(u'['));
        // Row 0 is current already, so the first pass checks the score the panel drew when it was
        // made, and later passes check the redraw.
        patterns->setCurrentRow(row);
        TNotation *score = panel->notation();
        QCOMPARE(score->PartCount(), 2);
        QCOMPARE(score->Part(0)->partName, QStringLiteral("Right Hand"));
        QCOMPARE(score->Part(1)->partName, QStringLiteral("Left Hand"));
        QCOMPARE(score->Part(0)->playChannel, 10);
        QCOMPARE(score->Part(0)->playInstrument, 39);
        QCOMPARE(score->Part(1)->playInstrument, 56);
        QCOMPARE(score->mouseMode, qint32(TNotationMouseModeNS::SelectToPlay));
        QVERIFY(score->BarCount() > 0);
    }
}

void TstZPolRhyInfoWidget::playsTheRepetitions_data()
{
    QTest::addColumn<int>("repetitions");
    QTest::newRow("once") << 1;
    QTest::newRow("twice") << 2;
    QTest::newRow("sixteen times") << 16;
}

// The file handed to the play controls holds the pattern as many times as asked, the right
// hand on drum 39 and the left on 56.
void TstZPolRhyInfoWidget::playsTheRepetitions()
{
    QFETCH(int, repetitions);
    const std::unique_ptr<TZPolRhyInfoWidget> panel = lessonPanel();
    QVERIFY(panel);
    auto *spin = panel->findChild<QSpinBox *>(QStringLiteral("repetitions"));
    QCOMPARE(spin->value(), 2);
    spin->setValue(1);
    const std::multiset<int> once = drumHits(panel->playData());
    QVERIFY(once.count(39) > 0 && once.count(56) > 0);
    // The two hands account for every channel 10 hit, so no further drum sounds with them.
    QCOMPARE(int(once.size()), int(once.count(39) + once.count(56)));
    spin->setValue(repetitions);
    const std::multiset<int> played = drumHits(panel->playData());
    // The single pass is the yardstick: 3 hits once must become 48 at sixteen repetitions.
    QCOMPARE(int(played.count(39)), repetitions * int(once.count(39)));
    QCOMPARE(int(played.count(56)), repetitions * int(once.count(56)));
}

QTEST_MAIN(TstZPolRhyInfoWidget)

#include "tst_z_polrhy_info_widget.moc"
