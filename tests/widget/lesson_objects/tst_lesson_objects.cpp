/*
 * Creates lesson objects by their type name and checks that the right widget class comes out, that
 * it takes the page's attributes and the lesson's terminology, and that unknown names yield
 * nothing. initTestCase loads the chord, scale and instrument data and registers the creators, and
 * the later tests rely on this shared state. The two tests that go through the whole vocabulary
 * take their rows from TLessonObjectFactory::objectTypes(), so a type added there is tested
 * without a new row but needs an entry in the table of classes.
 */
#include "content/reference/instrument_data.h"
#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/scale.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/chopro/y_chopro_info_widget.h"
#include "topics/z_con/z_con_info_widget.h"
#include "topics/z_polrhy/z_polrhy_info_widget.h"
#include "topics/z_sym/z_sym_info_widget.h"
#include "widget/lesson/lesson_object_factory.h"
#include "widget/lesson/lesson_widget.h"
#include "widget/lesson/objects/lesson_objects.h"

#include <QtCore/QMetaProperty>
#include <QtTest/QtTest>

#include <memory>

namespace {

const QString kNotation = QStringLiteral("notation");

// The class each object type of a page becomes.
const QHash<QString, QString> &expectedClasses()
{
    // Built on the first call and kept until the program ends, which lets callers hold a reference
    // to it. The names are plain text because they are compared with what the meta-object reports.
    static const QHash<QString, QString> classes{
        {QStringLiteral("play_blob"), QStringLiteral("HtmlPlayBlob")},
        {QStringLiteral("absolute_pitch_info"), QStringLiteral("TYAbsPitInfoWidget")},
        {QStringLiteral("chord_info"), QStringLiteral("TZChoInfoWidget")},
        {QStringLiteral("choscarel_info"), QStringLiteral("TZChoScaRelInfoWidget")},
        {QStringLiteral("concept_info"), QStringLiteral("TZConInfoWidget")},
        {QStringLiteral("guitar_symbol_info"), QStringLiteral("TZGuiSymInfoWidget")},
        {QStringLiteral("guitar_tab"), QStringLiteral("TGuitarTab")},
        {QStringLiteral("harmony_chords_info"), QStringLiteral("TYChoProInfoWidget")},
        {QStringLiteral("inskey_info"), QStringLiteral("TZInsKeyInfoWidget")},
        {QStringLiteral("inskno_info"), QStringLiteral("TZInsKnoInfoWidget")},
        {QStringLiteral("insrec_info"), QStringLiteral("TZInsRecInfoWidget")},
        {QStringLiteral("polrhy_info"), QStringLiteral("TZPolRhyInfoWidget")},
        {QStringLiteral("scale_info"), QStringLiteral("TZScaInfoWidget")},
        {QStringLiteral("scale_home_info"), QStringLiteral("TZScaHomKeyInfoWidget")},
        {QStringLiteral("symbol_info"), QStringLiteral("TZSymInfoWidget")},
        {QStringLiteral("term_info"), QStringLiteral("TZTerInfoWidget")},
    };
    return classes;
}

// The rhythm terminology a panel was made with; -1 for a panel that takes none.
int panelTerminology(QWidget *widget)
{
    // qobject_cast gives null for a widget of another class, so the classes are tried one after
    // another; a null widget ends at -1 too.
    if (auto *concepts = qobject_cast<TZConInfoWidget *>(widget))
        return concepts->terminology();
    if (auto *rhythms = qobject_cast<TZPolRhyInfoWidget *>(widget))
        return rhythms->terminology();
    if (auto *symbols = qobject_cast<TZSymInfoWidget *>(widget))
        return symbols->terminology();
    return -1;
}

// A value a page could give a property of the type, different for each position so that
// a setter storing into the wrong member shows.
QString pageValue(const QMetaProperty &property, int position)
{
    // A flag alternates, so position 0 gives true and position 1 gives false. Text counts up with
    // the position: 0 gives 17,18 and 2 gives 19,20.
    if (property.metaType().id() == QMetaType::Bool)
        return position % 2 == 0 ? QStringLiteral("true") : QStringLiteral("false");
    // Numbers that name chords (17 to 64) and scales (1 to 23) of the supplied libraries, which
    // the chord and scale panels keep.
    return QStringLiteral("%1,%2").arg(position + 17).arg(position + 18);
}

// Turns the text written by the page into what the property must read back: a bool for a flag, so
// the text true becomes the value true, and the unchanged text for other types.
QVariant expectedValue(const QMetaProperty &property, const QString &text)
{
    if (property.metaType().id() == QMetaType::Bool)
        return text == QLatin1String("true");
    return text;
}

// One row per type of the page vocabulary but the lesson widget's own notation.
void addObjectTypeRows()
{
    // The column must have the name and type that the tests fetch, and both data functions get it
    // from here.
    QTest::addColumn<QString>("type");
    for (const QString &type : TLessonObjectFactory::objectTypes()) {
        if (type != kNotation)
            QTest::newRow(qPrintable(type)) << type;
    }
}

} // namespace

// Slots ending in _data supply the rows for the slot of the same name. initTestCase runs once
// before all of them.
class TLessonObjectsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTypeMakesItsWidget_data() { addObjectTypeRows(); }
    void everyTypeMakesItsWidget();
    void pageAttributesSetTheListedProperties_data() { addObjectTypeRows(); }
    void pageAttributesSetTheListedProperties();
    void panelsTakeTheLessonTerminology_data();
    void panelsTakeTheLessonTerminology();
    void harmonyChordsListTheKeyWithoutAccidentals();
    void unknownTypesMakeNoWidget_data();
    void unknownTypesMakeNoWidget();

private:
    // A member rather than a local of initTestCase, so it lives as long as the test object.
    TPackagedTestDatabase mDatabases{QStringLiteral("lesson-objects")};
};

void TLessonObjectsTest::initTestCase()
{
    // The chord and scale panels list the chords and scales of the libraries that a page names.
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    // One connection serves the three reads below, which are finished before the first panel is
    // created.
    const QSqlDatabase database = mDatabases.open();
    QVERIFY2(TChordData::instance()->readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TScaleData::instance()->readDB(result, database), qPrintable(result.fullMessage()));
    // The instrument recording panel keeps the numbers of catalogue instruments (17 and 18).
    QVERIFY2(TInstrumentData::instance().readDB(result, database), qPrintable(result.fullMessage()));
    // Start-up registers once; a second call must leave the same creators.
    registerLessonObjects();
    registerLessonObjects();
}

void TLessonObjectsTest::everyTypeMakesItsWidget()
{
    QFETCH(QString, type);
    // A type without an entry in the table stops here and is named, where the class comparison
    // further down would only show an empty expected name.
    QVERIFY2(expectedClasses().contains(type), qPrintable(QStringLiteral("no class known for ") + type));
    QVERIFY(TLessonObjectFactory::hasCreator(type));

    TLessonWidget lesson;
    // The widget has a parent and a unique_ptr at once. It is declared after the lesson and so
    // destroyed first, which takes it off its parent's list of children; in the other order it
    // would be deleted twice.
    std::unique_ptr<QWidget> widget(lesson.createObjectWidget(type, QString(), QString(), {}, {}));
    QVERIFY(widget);
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), expectedClasses().value(type));
    QCOMPARE(widget->parentWidget(), lesson.objectContainer());
}

void TLessonObjectsTest::pageAttributesSetTheListedProperties()
{
    QFETCH(QString, type);
    const QStringList listed = TLessonObjectFactory::settableProperties(type);

    // What the page writes: the listed names, the first one capitalised as a page may spell it.
    TLessonWidget lesson;
    // A first widget made without attributes only supplies the meta-object in which the properties
    // are looked up. The attributes are tried on a second widget, so nothing set earlier can hide
    // a failure.
    std::unique_ptr<QWidget> probe(lesson.createObjectWidget(type, QString(), QString(), {}, {}));
    QVERIFY(probe);
    const QMetaObject *meta = probe->metaObject();
    QStringList names;
    QStringList values;
    QList<QMetaProperty> properties;
    for (qsizetype i = 0; i < listed.size(); ++i) {
        const QByteArray name = listed[i].toLatin1();
        const int index = meta->indexOfProperty(name.constData());
        // indexOfProperty searches the base classes too. The class's own properties start at
        // propertyOffset(), so a smaller index is an inherited property and -1 an unknown name;
        // both fail here.
        QVERIFY2(index >= meta->propertyOffset(),
                 qPrintable(QStringLiteral("%1 has no property %2 of its own").arg(type, listed[i])));
        const QMetaProperty property = meta->property(index);
        QVERIFY2(property.isWritable(), name.constData());
        properties.append(property);
        QString attribute = listed[i];
        // A listed name such as chordNumbers is written as ChordNumbers. Only the first name is
        // changed, so the listed spelling is covered by the names after it.
        if (i == 0)
            attribute[0] = attribute[0].toUpper();
        names.append(attribute);
        values.append(pageValue(property, int(i)));
    }

    std::unique_ptr<QWidget> widget(lesson.createObjectWidget(type, QString(), QString(), names, values));
    QVERIFY(widget);
    // Read back only after all attributes were set, so a setter that overwrites a neighbouring
    // property is noticed as well.
    for (qsizetype i = 0; i < properties.size(); ++i) {
        const QMetaProperty &property = properties[i];
        QCOMPARE(property.read(widget.get()), expectedValue(property, values[i]));
    }
}

void TLessonObjectsTest::panelsTakeTheLessonTerminology_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("terminology");
    QTest::newRow("concepts, American") << QStringLiteral("concept_info") << 1;
    QTest::newRow("polyrhythms, American") << QStringLiteral("polrhy_info") << 1;
    QTest::newRow("symbols, American") << QStringLiteral("symbol_info") << 1;
    QTest::newRow("symbols, default") << QStringLiteral("symbol_info") << -1;
}

void TLessonObjectsTest::panelsTakeTheLessonTerminology()
{
    QFETCH(QString, type);
    QFETCH(int, terminology);
    TLessonWidget lesson;
    // Set before the panel is created, since it is the creation that passes the terminology on.
    lesson.setTerminology(terminology);
    std::unique_ptr<QWidget> widget(lesson.createObjectWidget(type, QString(), QString(), {}, {}));
    QVERIFY(widget);
    // Compared with what the lesson reports rather than with the number in the row, so the row
    // with -1 holds for whatever the lesson returns as its default.
    QCOMPARE(panelTerminology(widget.get()), lesson.terminology());
}

void TLessonObjectsTest::harmonyChordsListTheKeyWithoutAccidentals()
{
    TLessonWidget lesson;
    std::unique_ptr<QWidget> widget(
        lesson.createObjectWidget(QStringLiteral("harmony_chords_info"), QString(), QString(), {}, {}));
    auto *panel = qobject_cast<TYChoProInfoWidget *>(widget.get());
    QVERIFY(panel);
    QVERIFY(panel->key().isValid());
    // A valid key that is not minor and has no accidentals is C major.
    QVERIFY(!panel->key().isMinor());
    QCOMPARE(panel->key().signedAccidentals(), 0);
}

void TLessonObjectsTest::unknownTypesMakeNoWidget_data()
{
    // Type names must match exactly, so a capital letter or a trailing blank makes a known name
    // unknown.
    QTest::addColumn<QString>("type");
    QTest::newRow("capital letter") << QStringLiteral("Chord_info");
    QTest::newRow("trailing space") << QStringLiteral("term_info ");
    QTest::newRow("not a type") << QStringLiteral("piano");
    QTest::newRow("empty") << QString();
}

void TLessonObjectsTest::unknownTypesMakeNoWidget()
{
    QFETCH(QString, type);
    TLessonWidget lesson;
    // An attribute is passed along, so the call also has to get past the step of setting
    // attributes with no widget to set them on.
    QVERIFY(!lesson.createObjectWidget(type, QString(), QString(), {QStringLiteral("termNumbers")},
                                       {QStringLiteral("1")}));
    // The factory is asked directly too, which shows that the refusal does not come from the
    // lesson widget alone.
    TLessonObjectRequest request;
    request.type = type;
    QVERIFY(!TLessonObjectFactory::create(request));
}

QTEST_MAIN(TLessonObjectsTest)
#include "tst_lesson_objects.moc"
