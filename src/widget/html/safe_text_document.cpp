#include "widget/html/safe_text_document.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QUrl>
#include <QtGui/QImage>

Q_LOGGING_CATEGORY(lcSafeTextDocument, "kd.widget.safe_text_document")

namespace {

// The text engine's image handler falls back to reading the image name as a file when
// the document gives it nothing, so a refused image gets a blank picture instead.
const QByteArray &blankImage()
{
    static const QByteArray bytes = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return png;
    }();
    return bytes;
}

// The bytes of an inline address "data:[<type>][;base64],<data>"; false when it has no data
// part. Characters outside Base64 are skipped, as the text engine's own decoding skips them.
bool decodeInlineData(const QUrl &name, QByteArray &content)
{
    const QByteArray text = name.path(QUrl::FullyEncoded).toLatin1();
    const qsizetype comma = text.indexOf(',');
    if (comma < 0)
        return false;
    const QByteArray header = text.left(comma);
    const QByteArray data = QByteArray::fromPercentEncoding(text.mid(comma + 1));
    if (!header.toLower().endsWith(";base64")) {
        content = data;
        return true;
    }
    content = QByteArray::fromBase64(data);
    return true;
}

} // namespace

TSafeTextDocument::TSafeTextDocument(QObject *parent)
    : QTextDocument(parent)
{
}

bool TSafeTextDocument::isInternalResource(const QUrl &name)
{
    const QString scheme = name.scheme();
    if (scheme.compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0
        || scheme.compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
        return true;
    return scheme.isEmpty() && name.host().isEmpty() && name.path().startsWith(QLatin1String(":/"));
}

QVariant TSafeTextDocument::loadResource(int type, const QUrl &name)
{
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
        // Decoded here: the text engine's own loading first asks the document's parent,
        // and a browser whose loading comes back to its document would never end.
        QByteArray content;
        if (decodeInlineData(name, content)) {
            addResource(type, name, content);
            return content;
        }
        qCWarning(lcSafeTextDocument).noquote() << "Refused to load inline data without a data part";
    } else if (isInternalResource(name)) {
        // Read here: the text engine neither opens "qrc:" addresses nor should it take
        // ":/" for a relative file name.
        const QString path = name.path();
        QFile file(path.startsWith(QLatin1Char(':')) ? path : QLatin1Char(':') + path);
        if (file.open(QIODevice::ReadOnly)) {
            const QVariant content = file.readAll();
            addResource(type, name, content);
            return content;
        }
    } else {
        qCWarning(lcSafeTextDocument).noquote() << "Refused to load the resource" << name.toDisplayString();
    }
    if (type != QTextDocument::ImageResource)
        return QVariant();
    // Remembered, so that repainting neither asks nor warns again.
    addResource(type, name, blankImage());
    return blankImage();
}
