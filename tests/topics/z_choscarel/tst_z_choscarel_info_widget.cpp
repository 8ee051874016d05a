/*
 * Checks the widget that lists chords and writes the selected chord and its related scales as
 * notation. Fixture relations are installed first, then the widget is built and its child widgets
 * are found by object name. The test moves the list's selection and reads the notation model back
 * as text, one part per scale. The label that splits a scale's name into lines beside its staff is
 * tested separately through a static function.
 */
#include "topics/z_choscarel/z_choscarel_info_widget.h"

#include "content/music/pitch.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "widget/value/list_widget.h"
#include "z_choscarel_fixture.h"

#include <QtTest/QtTest>

namespace {

// The notes of a part's first measure, as "C5 D5", with the events' durations as "q q".
QString partNotes(const TNotationPart &part, QString *durations = nullptr)
{
    QStringList notes;
    QStringList lengths;
    // A part without measures or without a first voice gives empty texts rather than a crash, as
    // the loop tests voice before using it.
    const TNotationMeasure *measure = part.MeasureCount() > 0 ? part.MeasureAt(0) : nullptr;
    const TNotationVoice *voice = measure ? measure->VoiceAt(0) : nullptr;
    for (int e = 0; voice && e < voice->Count(); ++e) {
        const TNotationEvent *event = voice->Event(e);
        // One duration per event but one name per note: a four-note chord gives four names and a
        // single duration. A rest adds a duration and no name. The durations are written as
        // numbers, a quarter as 4.
        lengths.append(QString::number(event->duration));
        for (int n = 0; !event->rest && n < event->NoteCount(); ++n)
            notes.append(event->NoteAt(n)->Pitch().toString());
    }
    if (durations)
        *durations = lengths.join(u' ');
    return notes.join(u' ');
}

} // namespace

class TstZChoScaRelInfoWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chordsAndTheirScales();
    void staffLabel_data();
    void staffLabel();
};

// The chords come sorted by name with the first shown at once; choosing another chord
// writes that chord and one staff per related scale, in the relation's order, from middle
// C in quarter notes, named after the scale.
void TstZChoScaRelInfoWidget::chordsAndTheirScales()
{
    // The chords are installed in neither name nor number order, and chord 7 has its scales as
    // "96", so the orders checked below cannot come from the input.
    TFixtureChord seventh = fixtureChord(5, QStringLiteral("13"));
    seventh.name = QStringLiteral("Dominant seventh");
    TFixtureChord altered = fixtureChord(7, QStringLiteral("96"));
    altered.name = QStringLiteral("Altered dominant");
    TFixtureChord major = fixtureChord(2, QStringLiteral("1"));
    major.name = QStringLiteral("Major seventh");
    // Must come before the widget is made, since the test makes no further call to fill the list.
    installFixtureRelations({seventh, altered, major});

    TZChoScaRelInfoWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QCOMPARE(widget.title(), QStringLiteral("Select a chord from the list to see its related scales"));
    auto *list = widget.findChild<TListWidget *>(QStringLiteral("chordList"));
    auto *chord = widget.findChild<TNotation *>(QStringLiteral("chord"));
    auto *scales = widget.findChild<TNotation *>(QStringLiteral("scales1"));
    QVERIFY(list && chord && scales);
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->text());
    QCOMPARE(names, (QStringList{QStringLiteral("Altered dominant"), QStringLiteral("Dominant seventh"),
                                 QStringLiteral("Major seventh")}));
    // Nothing has been selected by the test yet; the widget itself picks the first row and writes
    // its notation.
    QCOMPARE(list->currentRow(), 0);

    // Altered dominant: scales 6 and 9 in number order.
    QCOMPARE(chord->PartCount(), 1);
    // The fixture's chord notes C E G B flat, the flat spelled either way.
    const QStringList chordNotes = partNotes(*chord->Part(0)).split(u' ');
    QCOMPARE(chordNotes.size(), 4);
    QCOMPARE(chordNotes.mid(0, 3), (QStringList{QStringLiteral("C5"), QStringLiteral("E5"), QStringLiteral("G5")}));
    QCOMPARE(scales->PartCount(), 2);
    QCOMPARE(scales->Part(0)->partName, QStringLiteral("Altered"));
    // The name breaks at each space. The angle brackets and the ampersand stay as they are, since
    // the label is plain text and not rich text.
    QCOMPARE(scales->Part(1)->partName, QStringLiteral("Lydian\n<dominant>\n&\nco"));
    QCOMPARE(scales->Part(0)->partNameFont, int(TNotationFontRoleNS::FontPartLabel));
    QString durations;
    QCOMPARE(partNotes(*scales->Part(0), &durations), QStringLiteral("C5 D5 E5 F5 G5 A5 B5 C6"));
    const QString quarter = QString::number(4);
    // Eight quarters, all found in the first measure: the scale is written in one measure, not
    // divided into bars of four.
    QCOMPARE(durations, QStringList(8, quarter).join(u' '));

    // Row 1 is the dominant seventh with scales 1 and 3, so both labels have to change although
    // the number of staves stays the same.
    list->setCurrentRow(1);
    QCOMPARE(scales->PartCount(), 2);
    QCOMPARE(scales->Part(0)->partName, QStringLiteral("Major"));
    QCOMPARE(scales->Part(1)->partName, QStringLiteral("Mixolydian"));
    list->setCurrentRow(2);
    // Going from two scales to one shows that the staves of the previous chord are removed, not
    // just overwritten.
    QCOMPARE(scales->PartCount(), 1);
    QCOMPARE(chord->PartCount(), 1);
    // With no current item both notations must be emptied, so the last chord does not stay on
    // show.
    list->setCurrentItem(nullptr);
    QCOMPARE(scales->PartCount(), 0);
    QCOMPARE(chord->PartCount(), 0);
}

void TstZChoScaRelInfoWidget::staffLabel_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");

    QTest::newRow("one word") << "Dorian" << "Dorian";
    QTest::newRow("words on lines") << "Lydian dominant" << "Lydian\ndominant";
    // Not each space becomes a line break: "Half Tone," stays on one line here, as do "Aeolian /"
    // and "(natural 2)" in the rows below.
    QTest::newRow("half tone, whole tone") << "Half Tone, Wholetone" << "Half Tone,\nWholetone";
    QTest::newRow("aeolian") << "Aeolian / Natural minor" << "Aeolian /\nNatural\nminor";
    QTest::newRow("locrian natural two") << "Locrian (natural 2)" << "Locrian\n(natural 2)";
}

void TstZChoScaRelInfoWidget::staffLabel()
{
    QFETCH(QString, name);
    QFETCH(QString, label);
    // The function is static, so the label is checked without building a widget or installing
    // relations.
    QCOMPARE(TZChoScaRelInfoWidget::staffLabel(name), label);
}

QTEST_MAIN(TstZChoScaRelInfoWidget)
#include "tst_z_choscarel_info_widget.moc"
