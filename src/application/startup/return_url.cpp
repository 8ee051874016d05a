/*
 * Checks a launch's return address and hands it to openAllowedLink, reporting true only when that
 * call accepts it.
 */
#include "application/startup/return_url.h"

#include "application/startup/koldar_main_log_p.h"
#include "widget/helpers/link_policy.h"

#include <QtCore/QUrl>

bool openLaunchReturnUrl(const QUrl &url)
{
    if (url.isEmpty())
        return false;
    // QUrl may have parsed the original tolerantly, so its encoded text is parsed again in strict
    // mode.
    const QUrl strict(url.toString(QUrl::FullyEncoded), QUrl::StrictMode);
    const QString scheme = strict.scheme().toLower();
    if (strict.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !strict.host().isEmpty() && openAllowedLink(strict))
        return true;
    // User info and fragment are dropped too.
    qCWarning(lcKoldarMain).noquote() << "Return address not opened:"
                                      << url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo
                                                             | QUrl::RemoveFragment);
    return false;
}
