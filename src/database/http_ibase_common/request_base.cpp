/*
 * Builds and reads the XML documents of the cloud protocol. newRequestDoc and newResponseDoc start
 * a document and return its root for the caller to fill. writeStatement puts an SQL statement and
 * its binds under such an element and readStatement takes them out again, with typeName and
 * typeFromName supplying the type names both sides use. These two stop at the first fault and
 * return false, recording the faults they find themselves through setError.
 */
#include "database/http_ibase_common/request_base.h"

#include "database/http_ibase_common/cloud_login_data.h"
#include "database/http_ibase_common/request_base_p.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QSet>

namespace THttpIBase {

// Text that does not decode to a JSON object gives an empty object; isObject, when given, tells
// that apart from a genuine empty one.
QJsonObject RequestBase::base64TextToJsonObject(const QString &text, bool *isObject)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromBase64(text.toLatin1()));
    if (isObject)
        *isObject = document.isObject();
    return document.object();
}

QByteArray RequestBase::documentBytes(const QDomDocument &document)
{
    return document.toByteArray(1);
}

QByteArray RequestBase::errorDocument(TErrorType errorType, const QString &message)
{
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = document.createElement(QStringLiteral("error"));
    // The kind travels as its enum number, so renumbering TErrorType changes what a receiver
    // reads.
    root.setAttribute(QStringLiteral("type"), QString::number(int(errorType)));
    // A copy, because makeXmlCarriable works on the string in place and the message is const.
    QString text = message;
    Private::makeXmlCarriable(text);
    root.appendChild(document.createTextNode(text));
    document.appendChild(root);
    return documentBytes(document);
}

int RequestBase::intAttribute(const QDomElement &element, const QString &name, int defaultValue)
{
    bool ok = false;
    const int value = element.attribute(name).toInt(&ok, 10);
    // A missing attribute reads as empty text and fails the conversion, as do "12x" and a number
    // beyond int, so all of them give the default; "0" stays 0.
    return ok ? value : defaultValue;
}

bool RequestBase::isSelectStatement(const QString &statement)
{
    QString text = statement.trimmed();
    // Drops one leading comment line per pass: "-- a\n-- b\n select 1" becomes "-- b\n select 1",
    // then "select 1". Trimming each time brings the next "--" or the keyword to the front, where
    // startsWith looks.
    while (text.startsWith(QLatin1String("--"))) {
        const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
        if (lineEnd < 0)
            return false; // nothing but a comment
        text = text.mid(lineEnd + 1).trimmed();
    }
    return text.startsWith(QLatin1String("select"), Qt::CaseInsensitive);
}

QString RequestBase::minimumServerVersion()
{
    return QStringLiteral("1020");
}

QDomElement RequestBase::newRequestDoc(QDomDocument &document, const QString &requestName,
                                       const TCloudLoginData &loginData, int programId)
{
    // Whatever the caller's document held is replaced. The returned root shares its node with the
    // document, so children added to it appear there.
    document = QDomDocument();
    document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = document.createElement(requestName);
    document.appendChild(root);
    root.setAttribute(QStringLiteral("version"), protocolVersion());
    root.setAttribute(QStringLiteral("school"), loginData.schoolCode);
    root.setAttribute(QStringLiteral("programid"), QString::number(programId));
    // Before a sign-in this writes the -2 that the login data starts with.
    root.setAttribute(QStringLiteral("userNum"), QString::number(loginData.userNum));
    root.setAttribute(QStringLiteral("sessionId"), loginData.sessionId);
    return root;
}

QDomElement RequestBase::newResponseDoc(QDomDocument &document, const QString &requestName, const QString &version)
{
    document = QDomDocument();
    document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    // A request named "sql" is answered by a root named "sqlResponse". The version is the caller's
    // choice here, unlike in newRequestDoc.
    QDomElement root = document.createElement(requestName + QStringLiteral("Response"));
    document.appendChild(root);
    root.setAttribute(QStringLiteral("version"), version);
    return root;
}

QString RequestBase::protocolVersion()
{
    return QStringLiteral("1025");
}

bool RequestBase::readStatement(const QDomElement &source, QString &statement, QList<Bind> &binds)
{
    // Cleared first, so no binds of an earlier call survive. After a failure further down, the
    // list holds the binds read before the faulty one, so use it only when true is returned.
    binds.clear();
    const QDomElement query = source.firstChildElement(QStringLiteral("query"));
    if (query.isNull()) {
        setError(QStringLiteral("sql request has no query"), TErrorTypeNS::etInvalidRequest);
        return false;
    }
    statement = query.text();

    // Visits direct children only, in document order, which becomes the order of the list.
    for (QDomElement element = source.firstChildElement(QStringLiteral("bind")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("bind"))) {
        Bind bind;
        bind.name = element.attribute(QStringLiteral("name"));
        if (bind.name.isEmpty()) {
            setError(QStringLiteral("bind without a name"), TErrorTypeNS::etInvalidRequest);
            return false;
        }
        // A NULL carries no type; an invalid value binds NULL.
        if (!element.hasAttribute(QStringLiteral("null"))) {
            const QString typeText = element.attribute(QStringLiteral("type"));
            const QMetaType type = typeFromName(typeText);
            if (!type.isValid()) {
                setError(QStringLiteral("bind %1 unrecognised type '%2'").arg(bind.name, typeText),
                         TErrorTypeNS::etInvalidRequest);
                return false;
            }
            // Gives the variant its declared type before readValueText fills it from the element's
            // text. That call returns an empty string on success and otherwise the reason, which
            // goes into the error message.
            bind.value = QVariant(type);
            const QString failure = Private::readValueText(Private::valueText(element), type, bind.value);
            if (!failure.isEmpty()) {
                setError(QStringLiteral("bind %1 %2").arg(bind.name, failure), TErrorTypeNS::etInvalidRequest);
                return false;
            }
        }
        binds.append(bind);
    }
    return true;
}

// Names match exactly, including case. An unknown one gives an invalid QMetaType, which
// readStatement refuses.
QMetaType RequestBase::typeFromName(const QString &name)
{
    if (name == QLatin1String("int"))
        return QMetaType::fromType<int>();
    if (name == QLatin1String("longlong"))
        return QMetaType::fromType<qlonglong>();
    if (name == QLatin1String("double"))
        return QMetaType::fromType<double>();
    if (name == QLatin1String("string"))
        return QMetaType::fromType<QString>();
    if (name == QLatin1String("bytes"))
        return QMetaType::fromType<QByteArray>();
    if (name == QLatin1String("date"))
        return QMetaType::fromType<QDate>();
    if (name == QLatin1String("datetime"))
        return QMetaType::fromType<QDateTime>();
    return QMetaType();
}

// The reverse of typeFromName, except that a float is also sent as "double" and so comes back as a
// double. A type not listed, such as bool, gives an empty name, which writeStatement refuses
// unless the value is null. A new type needs an entry in both methods.
QString RequestBase::typeName(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
        return QStringLiteral("int");
    case QMetaType::LongLong:
        return QStringLiteral("longlong");
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("double");
    case QMetaType::QString:
        return QStringLiteral("string");
    case QMetaType::QByteArray:
        return QStringLiteral("bytes");
    case QMetaType::QDate:
        return QStringLiteral("date");
    case QMetaType::QDateTime:
        return QStringLiteral("datetime");
    default:
        return QString();
    }
}

// The target is passed by value, but a QDomElement copy refers to the same node, so the caller
// sees what is added. A false return leaves the query and any binds already written in place,
// without a bindcount.
bool RequestBase::writeStatement(QDomElement target, const QString &statement, const QList<Bind> &binds)
{
    QDomDocument document = target.ownerDocument();
    QDomElement query = document.createElement(QStringLiteral("query"));
    query.appendChild(document.createTextNode(statement));
    target.appendChild(query);

    // A placeholder used twice carries one value.
    QSet<QString> written;
    for (const Bind &bind : binds) {
        if (bind.direction != QSql::In) {
            setError(QStringLiteral("bind %1 is not type QSql::In").arg(bind.name), TErrorTypeNS::etClientLogic);
            return false;
        }
        // The first value wins: binds a=1, b=2, a=3 write a=1 and b=2. The direction check above
        // still covers the repeated ones.
        if (written.contains(bind.name))
            continue;
        written.insert(bind.name);

        QDomElement element = document.createElement(QStringLiteral("bind"));
        target.appendChild(element);
        element.setAttribute(QStringLiteral("name"), bind.name);
        // Tested before the type lookup, so a null value passes whatever its type. readStatement
        // looks only for the presence of this attribute, not its text.
        if (bind.value.isNull()) {
            element.setAttribute(QStringLiteral("null"), QStringLiteral("true"));
            continue;
        }
        const QString type = typeName(bind.value.metaType());
        if (type.isEmpty()) {
            setError(QStringLiteral("bind %1 unrecognised variant type %2")
                         .arg(bind.name, QString::fromLatin1(bind.value.metaType().name())),
                     TErrorTypeNS::etClientLogic);
            return false;
        }
        element.setAttribute(QStringLiteral("type"), type);
        if (!encodeValue(document, element, bind.value.metaType(), bind.value, 6))
            return false;
    }
    // Counts the distinct names written, not the list passed in: 2 for a, b, a.
    target.setAttribute(QStringLiteral("bindcount"), QString::number(written.size()));
    return true;
}

} // namespace THttpIBase
