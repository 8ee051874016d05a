/*
 * Holds a fixed table of object types with their settable properties, and a changeable table of
 * creators that other code fills at run time. create consults just the second, so a type can be
 * listed without having a creator, and a creator can be registered for a type that is not listed.
 * The creator table has no lock, so its users belong on one thread.
 */
#include "widget/lesson/lesson_object_factory.h"

#include <QtCore/QHash>

namespace {

struct TObjectType {
    QString type;
    QStringList properties;
};

const QList<TObjectType> &objectTypeTable()
{
    static const QList<TObjectType> table{
        {QStringLiteral("notation"), {QStringLiteral("zoom")}},
        {QStringLiteral("play_blob"), {QStringLiteral("blobname"), QStringLiteral("blobtype")}},
        {QStringLiteral("absolute_pitch_info"), {}},
        {QStringLiteral("chord_info"),
         {QStringLiteral("chordNumbers"), QStringLiteral("showVoiced"), QStringLiteral("showJazzSymbols"),
          QStringLiteral("onlyJazzSymbols"), QStringLiteral("onlyChoRec")}},
        {QStringLiteral("choscarel_info"), {}},
        {QStringLiteral("concept_info"), {QStringLiteral("conceptNumbers")}},
        {QStringLiteral("guitar_symbol_info"), {}},
        {QStringLiteral("guitar_tab"),
         {QStringLiteral("string1EHigh"), QStringLiteral("string2B"), QStringLiteral("string3G"),
          QStringLiteral("string4D"), QStringLiteral("string5A"), QStringLiteral("string6ELow")}},
        {QStringLiteral("harmony_chords_info"), {}},
        {QStringLiteral("inskey_info"), {QStringLiteral("insNumbers"), QStringLiteral("showRange")}},
        {QStringLiteral("inskno_info"), {QStringLiteral("insNumbers")}},
        {QStringLiteral("insrec_info"), {QStringLiteral("insNumbers")}},
        {QStringLiteral("polrhy_info"), {}},
        {QStringLiteral("scale_info"), {QStringLiteral("scaleNumbers")}},
        {QStringLiteral("scale_home_info"), {}},
        {QStringLiteral("symbol_info"), {QStringLiteral("symbolNumbers")}},
        {QStringLiteral("term_info"), {QStringLiteral("termNumbers")}},
    };
    return table;
}

// A static inside the function is built at the first call, so creators can be registered even
// while other static objects are being initialised.
QHash<QString, TLessonObjectCreator> &creators()
{
    static QHash<QString, TLessonObjectCreator> table;
    return table;
}

} // namespace

namespace TLessonObjectFactory {

void registerCreator(const QString &type, TLessonObjectCreator creator)
{
    // Keeps empty functions out of the table, so that create can call whatever it finds; calling
    // an empty std::function throws.
    if (!creator) {
        creators().remove(type);
        return;
    }
    creators().insert(type, std::move(creator));
}

void unregisterCreator(const QString &type)
{
    creators().remove(type);
}

bool hasCreator(const QString &type)
{
    return creators().contains(type);
}

QWidget *create(const TLessonObjectRequest &request)
{
    const auto it = creators().constFind(request.type);
    if (it == creators().constEnd())
        return nullptr;
    // The creator runs from its entry in the table, so it must not register or unregister creators
    // itself.
    return (*it)(request);
}

const QStringList &objectTypes()
{
    // Built once from the type table, so the returned reference stays valid and keeps the table's
    // order.
    static const QStringList types = [] {
        QStringList names;
        for (const TObjectType &entry : objectTypeTable())
            names.append(entry.type);
        return names;
    }();
    return types;
}

QStringList settableProperties(const QString &type)
{
    for (const TObjectType &entry : objectTypeTable()) {
        if (entry.type == type)
            return entry.properties;
    }
    return {};
}

} // namespace TLessonObjectFactory
