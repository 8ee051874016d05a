#include "widget/skin/theme_icon.h"

#include <QtCore/QStandardPaths>

namespace {

const QString fallbackTheme = QStringLiteral("Tango");

// The themes of the system and the user lie in the "icons" folders of the XDG data folders;
// some platforms (offscreen among them) leave these out of Qt's search path.
void useInstalledThemes()
{
    QStringList paths = QIcon::themeSearchPaths();
    const QStringList installed =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                  QStandardPaths::LocateDirectory);
    bool added = false;
    for (const QString &path : installed) {
        if (!paths.contains(path)) {
            paths.append(path);
            added = true;
        }
    }
    if (added)
        QIcon::setThemeSearchPaths(paths);
    // A theme the platform chose stays first.
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
        QIcon::setFallbackThemeName(fallbackTheme);
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(fallbackTheme);
}

} // namespace

QIcon themeIcon(const QStringList &names)
{
    static const bool ready = (useInstalledThemes(), true);
    Q_UNUSED(ready)
    for (const QString &name : names) {
        if (QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    }
    return QIcon();
}
