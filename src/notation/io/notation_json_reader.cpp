/*
 * Walks a JSON object tree as if it were a stream of start and end tags. Enter makes an element
 * current, indexes its attributes and, when it has a children member, pushes a level;
 * NextStartElement then hands out that level's children one by one and pops it at the end.
 * Elements without children push nothing, so two flags record whether the current element still
 * has to be ended and whether the top level is its own. Attributes must be read before the next
 * element is entered, since there is one current element at a time.
 */
#include "notation/io/notation_json_reader.h"

#include "notation/io/notation_json_keys_p.h"
#include "notation/model/notation_logging.h"

#include <QtCore/QCoreApplication>

#include <cmath>

namespace {

using NotationJsonKeys::elementNameKey;
using NotationJsonKeys::childrenKey;
using NotationJsonKeys::charactersKey;
using NotationJsonKeys::cdataKey;

QString numberText(double number)
{
    // Whole numbers as integers: 1234567, not 1.23457e+06.
    if (std::isfinite(number) && std::trunc(number) == number && std::abs(number) < 9.0e18)
        return QString::number(qint64(number));
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

} // namespace

TNotationJsonReader::TNotationJsonReader(const QJsonObject &root)
    : mRoot(root)
{
}

void TNotationJsonReader::Attribute(int index, QString &name, QString &value)
{
    if (index < 0 || index >= mAttributes.size()) {
        name.clear();
        value.clear();
        return;
    }
    // The stored position is an offset into mCurrent's members and holds because mCurrent is
    // replaced only in Enter, which rebuilds the list.
    const QJsonObject::const_iterator member = mCurrent.constBegin() + mAttributes.at(index);
    name = mAttributeNames.at(index);
    // Read through the reference: a value copy of each attribute is not needed.
    const QJsonValueConstRef memberValue = member.value();
    switch (memberValue.type()) {
    case QJsonValue::String:
        value = memberValue.toString();
        break;
    case QJsonValue::Bool:
        value = memberValue.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
        break;
    case QJsonValue::Double:
        value = numberText(memberValue.toDouble());
        break;
    default:
        value = QStringLiteral("Unexpected JSON type for attribute ") + name;
        break;
    }
}

int TNotationJsonReader::AttributeCount()
{
    return int(mAttributes.size());
}

QString TNotationJsonReader::CDataRead()
{
    LevelOfCurrentClose();
    return TextMember(cdataKey);
}

QString TNotationJsonReader::ElementEndRead(const QString &name)
{
    // The children are looked at before the level is closed; a first child means the caller
    // expected a leaf, and its name goes into the error.
    const QJsonArray children = mCurrent.value(childrenKey).toArray();
    if (!children.isEmpty()) {
        const QString child = children.first().toObject().value(elementNameKey).toString();
        return tr("Unexpected %1 sub element name %2").arg(name, child);
    }
    // An empty children list is no child: the element ends here as in XML.
    LevelOfCurrentClose();
    return {};
}

QString TNotationJsonReader::ElementText()
{
    LevelOfCurrentClose();
    return TextMember(charactersKey);
}

QString TNotationJsonReader::Enter(const QJsonObject &element)
{
    // The name and the children are looked up: the lookup compares the stored keys in
    // place, while walking the members copies each key out. The walk then copies only the
    // other members' keys, the attributes' names, and finds their positions, so that
    // attributes are read by position, without a lookup.
    mCurrent = element;
    mAttributes.clear();
    mAttributeNames.clear();
    const QJsonObject::const_iterator end = element.constEnd();
    const QJsonObject::const_iterator nameMember = element.constFind(QLatin1StringView("$"));
    const QJsonObject::const_iterator childrenMember = element.constFind(QLatin1StringView("zzz"));
    QString name;
    if (nameMember != end)
        name = nameMember.value().toString();
    // The member's presence decides, not its length: an empty array opens a level too, and
    // NextStartElement ends the element by popping it.
    mCurrentOwnsTopLevel = childrenMember != end;
    mCurrentChildless = !mCurrentOwnsTopLevel;
    mCurrentName = name;
    if (mCurrentOwnsTopLevel)
        mLevels.append({name, childrenMember.value().toArray(), 0});
    // The position also counts the skipped members, so that it matches the iterator offset used in
    // Attribute: with members "$", "color", "width" and "zzz" the attributes are at 1 and 2.
    int position = 0;
    for (QJsonObject::const_iterator member = element.constBegin(); member != end; ++member, ++position) {
        if (member == nameMember || member == childrenMember)
            continue;
        QString key = member.key();
        if (key != charactersKey && key != cdataKey) {
            mAttributes.append(position);
            mAttributeNames.append(std::move(key));
        }
    }
    return name;
}

void TNotationJsonReader::LevelOfCurrentClose()
{
    // Without the ownership test, closing a childless element would drop its parent's level and
    // lose the remaining siblings.
    if (mCurrentOwnsTopLevel && !mLevels.isEmpty())
        mLevels.removeLast();
    mCurrentOwnsTopLevel = false;
    mCurrentChildless = false;
}

bool TNotationJsonReader::NextStartElement(QString &name)
{
    name.clear();
    // This has to come before the levels are looked at, as the top one belongs to the parent here.
    // For a "bar" holding one childless "note", successive calls give true "note", false "note",
    // false "bar".
    if (mCurrentChildless) {
        mCurrentChildless = false;
        name = mCurrentName;
        return false;
    }
    if (mLevels.isEmpty())
        return false;
    Level &top = mLevels.last();
    if (top.next < top.children.size()) {
        const QJsonValue child = top.children.at(top.next);
        // The index moves on before Enter, which may append to mLevels and so leave the reference
        // top dangling.
        ++top.next;
        name = Enter(child.toObject());
        return true;
    }
    name = top.name;
    mLevels.removeLast();
    mCurrentOwnsTopLevel = false;
    return false;
}

void TNotationJsonReader::SkipElement()
{
    // Dropping the level is enough to skip the whole subtree, since nested elements are entered
    // only on request. It works right after the element was delivered, before any of its children
    // is entered.
    LevelOfCurrentClose();
}

QString TNotationJsonReader::TextMember(const QString &member)
{
    const QJsonValue value = mCurrent.value(member);
    // A missing or null member is an ordinary empty text; other types also read as empty but are
    // logged.
    if (value.isString())
        return value.toString();
    if (!value.isNull() && !value.isUndefined()) {
        qCDebug(lcNotationSymbol).noquote()
            << (member == cdataKey ? "Unexpected attribute type for CDATA" : "Unexpected attribute type for characters")
            << value;
    }
    return {};
}

QString TNotationJsonReader::TopElementRead(const QString &expectedName)
{
    // Clearing the levels lets a read start again from the root, even after an earlier one stopped
    // halfway.
    mLevels.clear();
    const QString name = Enter(mRoot);
    if (name != expectedName)
        return tr("Top element is not %1, but '%2'").arg(expectedName, name);
    return {};
}
