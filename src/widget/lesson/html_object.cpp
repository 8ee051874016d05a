#include "widget/lesson/html_object.h"

namespace {

// The largest width and height of an object: what a page gives beyond it is cut to it, so
// that a page lays out, shows and prints in bounded time (a printed page of one object
// millions of pixels tall would take thousands of sheets).
constexpr int kLargestObjectSize = 10000;

} // namespace

HtmlObject::~HtmlObject()
{
    if (widget)
        widget->deleteLater();
}

QStringList splitObjectAttributes(const QString &text)
{
    QStringList tokens;
    QString token;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        if (c == u' ' && !quoted) {
            if (!token.isEmpty())
                tokens.append(token);
            token.clear();
            continue;
        }
        token.append(c);
    }
    if (!token.isEmpty())
        tokens.append(token);
    return tokens;
}

bool parseObjectElement(const QString &text, HtmlObject &object)
{
    QStringList tokens = splitObjectAttributes(text);
    if (tokens.isEmpty())
        return false;
    if (tokens.last().endsWith(u'>'))
        tokens.last().chop(1);
    object.type.clear();
    object.data.clear();
    object.width = 0;
    object.height = 0;
    for (qsizetype i = tokens.size() - 1; i >= 0; --i) {
        const QString &token = tokens.at(i);
        const qsizetype equals = token.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString name = token.left(equals);
        QString value = token.mid(equals + 1);
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        if (name == QLatin1String("type")) {
            object.type = value;
        } else if (name == QLatin1String("data")) {
            object.data = value;
        } else if (name == QLatin1String("width")) {
            object.width = value.toInt();
        } else if (name == QLatin1String("height")) {
            object.height = value.toInt();
        } else if (name != QLatin1String("class")) {
            object.names.append(name);
            object.values.append(value);
        }
    }
    object.width = qMin(object.width, kLargestObjectSize);
    object.height = qMin(object.height, kLargestObjectSize);
    if (object.type == QLatin1String("play_blob") && object.width == 17)
        object.width = 40;
    return true;
}
