/*
 * Decides where the resources of a lesson page come from. The document sends its requests to the
 * browser, which either reads an image of a local page itself or resolves the name and hands it
 * back through loadSafely. Both paths take the page address from the document's DocumentUrl, so
 * that must be set before relative names can be resolved.
 */
#include "widget/lesson/text_browser.h"

#include "widget/html/safe_text_document.h"
#include "widget/lesson/lesson_log_p.h"

#include <QtCore/QFile>
#include <QtGui/QTextDocument>

namespace {

const QLatin1String kPageParentFolder("../");
const QLatin1String kFallbackFolder("../../en-US/");

// The browser's document: its resources go through the browser's name resolution and are
// then loaded only from the program's resources or inline data.
class TLessonTextDocument : public TSafeTextDocument
{
public:
    explicit TLessonTextDocument(TextBrowser *browser)
        : TSafeTextDocument(browser)
        , mBrowser(browser)
    {
    }

    // Calls the base class by name. Going through the virtual loadResource instead would return to
    // the browser and recurse without end.
    QVariant loadSafely(int type, const QUrl &name) { return TSafeTextDocument::loadResource(type, name); }

protected:
    QVariant loadResource(int type, const QUrl &name) override { return mBrowser->loadResource(type, name); }

private:
    TextBrowser *mBrowser;
};

// A name that only a page's own address makes whole: no scheme, no host, no absolute path.
bool isPageRelativeName(const QUrl &name)
{
    return name.isRelative() && name.host().isEmpty() && !name.path().isEmpty() && !name.path().startsWith(u'/');
}

} // namespace

TextBrowser::TextBrowser(QWidget *parent)
    : QTextBrowser(parent)
{
    setDocument(new TLessonTextDocument(this));
}

void TextBrowser::setMarginLeft(uint margin)
{
    mMarginLeft = margin;
    applyMargins();
}

void TextBrowser::setMarginRight(uint margin)
{
    mMarginRight = margin;
    applyMargins();
}

void TextBrowser::setMarginTop(uint margin)
{
    mMarginTop = margin;
    applyMargins();
}

void TextBrowser::setMarginBottom(uint margin)
{
    mMarginBottom = margin;
    applyMargins();
}

void TextBrowser::applyMargins()
{
    // Qt takes the four margins together, so every setter stores its own value and then applies
    // the whole set.
    setViewportMargins(int(mMarginLeft), int(mMarginTop), int(mMarginRight), int(mMarginBottom));
}

QUrl TextBrowser::resolveResourceName(const QUrl &name) const
{
    const QUrl pageUrl(document()->metaInformation(QTextDocument::DocumentUrl));
    // Without an absolute page address, as for text given directly, there is nothing to resolve
    // against and the name stays as it is.
    if (!name.isRelative() || pageUrl.isEmpty() || pageUrl.isRelative())
        return name;
    QUrl resolved = pageUrl.resolved(name);
    const QString path = name.path();
    // QFile knows resources by a leading colon, not by the "qrc" scheme, hence the path is rebuilt
    // for the test.
    if (path.startsWith(kPageParentFolder) && resolved.scheme() == QLatin1String("qrc")
        && !QFile::exists(QLatin1Char(':') + resolved.path())) {
        QUrl fallback = name;
        // For the page qrc:/x/de/a/p.html, "../b/c.png" first gives qrc:/x/de/b/c.png. If that is
        // missing, "../../en-US/b/c.png" gives qrc:/x/en-US/b/c.png. The fallback is not tested
        // for existence.
        fallback.setPath(kFallbackFolder + path.mid(kPageParentFolder.size()));
        const QUrl rewritten = pageUrl.resolved(fallback);
        qCDebug(lcLessonWidget).noquote() << "rewrote missing" << resolved.toString() << "as" << rewritten.toString();
        resolved = rewritten;
    }
    return resolved;
}

QVariant TextBrowser::loadResource(int type, const QUrl &name)
{
    auto *safeDocument = dynamic_cast<TLessonTextDocument *>(document());
    if (!safeDocument) {
        // A document set from outside keeps its own loading; this one reads no files either.
        return QVariant();
    }
    if (type == QTextDocument::ImageResource && isPageRelativeName(name)) {
        const QUrl pageUrl(document()->metaInformation(QTextDocument::DocumentUrl));
        // A local page's relative image is settled in this branch: a failed read returns an empty
        // result and does not go on to the document's loading.
        if (pageUrl.isLocalFile()) {
            const QString path = pageUrl.resolved(name).toLocalFile();
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                return file.readAll();
            qCDebug(lcLessonWidget).noquote() << "image of the page not read" << path << file.errorString();
            return QVariant();
        }
    }
    return safeDocument->loadSafely(type, resolveResourceName(name));
}
