/*
 * Decides which links may leave the program and strips outside resources from rich text. A link
 * request passes isAllowedLink first, and just an accepted address reaches QDesktopServices. The
 * text cleaner runs four patterns one after another, each over the result of the one before, and
 * keeps references that isInternalResource accepts, except in link elements, which go whatever
 * they name.
 */
#include "widget/helpers/link_policy_p.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

Q_LOGGING_CATEGORY(lcLinkPolicy, "kd.widget.link_policy")

namespace {

bool isInternalResource(QStringView reference)
{
    const QString trimmed = reference.trimmed().toString();
    return trimmed.startsWith(QLatin1String(":/")) || trimmed.startsWith(QLatin1String("qrc:"), Qt::CaseInsensitive)
        || trimmed.startsWith(QLatin1String("data:"), Qt::CaseInsensitive);
}

} // namespace

bool isAllowedLink(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool openAllowedLink(const QUrl &url)
{
    if (!isAllowedLink(url)) {
        // RemoveUserInfo keeps a name and password written in the address out of the log.
        qCWarning(lcLinkPolicy).noquote() << "Refused to open the link" << url.toDisplayString(QUrl::RemoveUserInfo);
        return false;
    }
    return QDesktopServices::openUrl(url);
}

QString withoutLocalResources(const QString &html)
{
    // Each rule finds one kind of resource reference; group 1 is kept, group 2 is the
    // reference, and the whole match becomes group 1 plus the replacement.
    struct Rule {
        QRegularExpression pattern;
        QLatin1String replacement;
        bool keepsInternal;
    };
    static const QRegularExpression::PatternOptions options = QRegularExpression::CaseInsensitiveOption;
    // With these, src="a.png" becomes src="", url(a.png) becomes url(), and a whole link element
    // becomes a bare span tag.
    static const Rule rules[] = {
        {QRegularExpression(QStringLiteral(R"((\b(?:src|background)\s*=\s*)("[^"]*"|'[^']*'|[^\s>]+))"), options),
         QLatin1String("\"\""), true},
        {QRegularExpression(QStringLiteral(R"((\burl\(\s*)("[^"]*"|'[^']*'|[^)\s]*)\s*\))"), options),
         QLatin1String(")"), true},
        {QRegularExpression(QStringLiteral(R"((@import\s+)("[^"]*"|'[^']*'))"), options), QLatin1String("\"\""), true},
        // Linked style sheets are always files.
        {QRegularExpression(QStringLiteral(R"((<)(link\b[^>]*)>)"), options), QLatin1String("span>"), false},
    };
    const auto unquoted = [](QStringView value) {
        // A lone quote has nothing to unwrap, hence the size of at least two.
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\''))
            return value.mid(1, value.size() - 2);
        return value;
    };
    QString text = html;
    for (const Rule &rule : rules) {
        QString cleaned;
        cleaned.reserve(text.size());
        qsizetype last = 0;
        auto it = rule.pattern.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            // A kept reference leaves last where it was, so the next copied stretch, or the tail
            // after the loop, carries it over unchanged.
            if (rule.keepsInternal && isInternalResource(unquoted(match.capturedView(2))))
                continue;
            cleaned += QStringView(text).mid(last, match.capturedStart(0) - last);
            cleaned += match.capturedView(1);
            cleaned += rule.replacement;
            last = match.capturedEnd(0);
        }
        cleaned += QStringView(text).mid(last);
        text = cleaned;
    }
    return text;
}
