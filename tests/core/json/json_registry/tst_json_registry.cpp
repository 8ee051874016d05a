/*
 * Checks which converters to and from QJsonValue are present in Qt's process-wide metatype system,
 * and what registerJsonConverters returns and adds. The first slots look at what exists without
 * any explicit call; the later ones register types declared here and look again. Converters and
 * the registeredJsonTypes list outlive a slot, so the slots share that state, and counts are
 * compared only within one slot.
 */
#include "core/int_text_list.h"
#include "core/json/json_registry.h"
#include "core/task_result.h"

#include <QtTest/QtTest>

#include <optional>

class TRegistryItem
{
    Q_GADGET
    Q_PROPERTY(int number MEMBER number)

public:
    int number = 1;
};

// Something else registered a conversion to JSON for this type first.
class TRefusedItem
{
    Q_GADGET
    Q_PROPERTY(int number MEMBER number)

public:
    int number = 1;
};

using TRegistryMap = QMap<int, TRegistryItem>;
using TRegistryList = QList<TRegistryItem>;

namespace {

// Sees only converter functions that were registered; conversions built into QMetaType do not
// count.
bool hasConverter(QMetaType from, QMetaType to)
{
    return QMetaType::hasRegisteredConverterFunction(from, to);
}

// One writer and two readers make a complete set. QJsonValueConstRef, which a const iterator of a
// QJsonArray yields, is a metatype of its own and so needs its own reader.
template<class T>
bool hasReadAndWrite()
{
    const QMetaType type = QMetaType::fromType<T>();
    return hasConverter(type, QMetaType::fromType<QJsonValue>())
        && hasConverter(QMetaType::fromType<QJsonValue>(), type)
        && hasConverter(QMetaType::fromType<QJsonValueConstRef>(), type);
}

} // namespace

class tst_JsonRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void coreTypesRegisteredAtStartup();
    void coreTypeNames();
    void errorTypeTravelsAsKey();
    void secondRegistrationDoesNothing();
    void arrayAndObjectFormsOnlyForListsAndMaps();
    void refusedRegistrationStopsAndIsNotRetried();
};

void tst_JsonRegistry::coreTypesRegisteredAtStartup()
{
    // This slot runs first, before any explicit registration in this program, so what it finds was
    // put there at startup.
    QVERIFY(hasReadAndWrite<TErrorTypeNS::TErrorType>());
    QVERIFY(hasReadAndWrite<TIntText>());
    QVERIFY(hasReadAndWrite<TIntTextList>());
    QVERIFY(hasReadAndWrite<QList<int>>());
    QVERIFY(hasReadAndWrite<QList<qlonglong>>());
    QVERIFY(hasReadAndWrite<QSet<int>>());
    QVERIFY(hasReadAndWrite<std::optional<int>>());
    QVERIFY(hasReadAndWrite<std::optional<float>>());
    QVERIFY(hasReadAndWrite<std::optional<QString>>());

    // A type listed twice would give a count of 2, so this also catches double registration.
    const QList<QMetaType> registered = registeredJsonTypes();
    for (QMetaType type : {QMetaType::fromType<TIntText>(), QMetaType::fromType<TIntTextList>(),
                           QMetaType::fromType<QSet<int>>(), QMetaType::fromType<TErrorTypeNS::TErrorType>()})
        QCOMPARE(registered.count(type), 1);

    // Nothing registers a form for the plain values the variant writer handles itself.
    QVERIFY(!hasConverter(QMetaType::fromType<QColor>(), QMetaType::fromType<QJsonValue>()));
}

void tst_JsonRegistry::coreTypeNames()
{
    // An unknown name gives an invalid QMetaType, which equals neither type.
    QCOMPARE(QMetaType::fromName("TIntText"), QMetaType::fromType<TIntText>());
    QCOMPARE(QMetaType::fromName("TIntTextList"), QMetaType::fromType<TIntTextList>());
}

void tst_JsonRegistry::errorTypeTravelsAsKey()
{
    QCOMPARE(variantToJson(QVariant::fromValue(TErrorTypeNS::etNetworkError)), QJsonValue(QStringLiteral("etNetworkError")));
    QCOMPARE(QVariant::fromValue(QJsonValue(QStringLiteral("etUnauthorizedContent"))).value<TErrorType>(),
             TErrorTypeNS::etUnauthorizedContent);
    // A value that could not be converted at all would come back as 0; the -1 shows that the
    // reader ran and refused the number 4.
    QCOMPARE(QVariant::fromValue(QJsonValue(4)).value<TErrorType>(), TErrorType(-1));
}

void tst_JsonRegistry::secondRegistrationDoesNothing()
{
    QVERIFY(registerJsonConverters<TRegistryItem>());
    // Counted after the first call, because that call may add an entry. The next two must not.
    const qsizetype count = registeredJsonTypes().size();
    QVERIFY(registerJsonConverters<TRegistryItem>());
    QVERIFY(registerJsonConverters<TIntText>());
    QCOMPARE(registeredJsonTypes().size(), count);
    QVERIFY(hasReadAndWrite<TRegistryItem>());
}

void tst_JsonRegistry::arrayAndObjectFormsOnlyForListsAndMaps()
{
    // Repeated registration returns true, so this slot works alone or after the one before it.
    QVERIFY(registerJsonConverters<TRegistryItem>());
    QVERIFY(registerJsonConverters<TRegistryList>());
    QVERIFY(registerJsonConverters<TRegistryMap>());
    const QMetaType array = QMetaType::fromType<QJsonArray>();
    const QMetaType object = QMetaType::fromType<QJsonObject>();

    QVERIFY(hasConverter(QMetaType::fromType<TRegistryList>(), array));
    QVERIFY(!hasConverter(QMetaType::fromType<TRegistryList>(), object));
    QVERIFY(hasConverter(QMetaType::fromType<TRegistryMap>(), object));
    QVERIFY(!hasConverter(QMetaType::fromType<TRegistryMap>(), array));
    QVERIFY(!hasConverter(QMetaType::fromType<TRegistryItem>(), array));
    QVERIFY(!hasConverter(QMetaType::fromType<TRegistryItem>(), object));
    // A set can be read and written as a QJsonValue, yet it gets no QJsonArray form.
    QVERIFY(!hasConverter(QMetaType::fromType<QSet<int>>(), array));
    QVERIFY(hasReadAndWrite<TRegistryList>());
    QVERIFY(hasReadAndWrite<TRegistryMap>());
}

void tst_JsonRegistry::refusedRegistrationStopsAndIsNotRetried()
{
    // Takes the TRefusedItem to QJsonValue pair. Qt keeps one converter for a pair, so the later
    // attempt must fail.
    const auto earlier = [](const TRefusedItem &) { return QJsonValue(1); };
    QVERIFY((QMetaType::registerConverter<TRefusedItem, QJsonValue>(earlier)));

    // Must come before the call that warns; the slot fails if no matching message arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("already registered.*TRefusedItem")));
    QVERIFY(!registerJsonConverters<TRefusedItem>());
    // Registration stops at the refused writer: no reader is added and the type is not listed.
    QVERIFY(!hasConverter(QMetaType::fromType<QJsonValue>(), QMetaType::fromType<TRefusedItem>()));
    QVERIFY(!registeredJsonTypes().contains(QMetaType::fromType<TRefusedItem>()));

    // True here does not mean that converters exist. The type was already tried once, the call
    // does nothing more, and the reader is still absent.
    QVERIFY(registerJsonConverters<TRefusedItem>());
    QVERIFY(!hasConverter(QMetaType::fromType<QJsonValue>(), QMetaType::fromType<TRefusedItem>()));
}

// The Q_OBJECT class lives in this source file, so the moc output has to be included below it.
QTEST_MAIN(tst_JsonRegistry)
#include "tst_json_registry.moc"
