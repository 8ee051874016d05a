#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>

class QFileSystemWatcher;
class QTimer;
struct Sass_Compiler;
struct Sass_Function;
union Sass_Value;

// Styles the whole program with one SCSS stylesheet compiled by libsass: a block of variables
// (platform, product, scale, the style's button metrics, high contrast) goes in front of the
// source, the result is set on the application, and it is compiled again when the file changes
// or when the scale or high-contrast option changes. A source that cannot be read or does not
// compile leaves the sheet the application already has.
class TStylesheetLoader : public QObject
{
    Q_OBJECT

public:
    TStylesheetLoader(const QString &appName, QObject *parent = nullptr);
    ~TStylesheetLoader() override;

    // Compiles SCSS text into CSS in place; false (text unchanged) when libsass reports an error.
    static bool compile(QByteArray &text);

    void fileChanged();
    void reload();
    void setDpi(int dpi);
    void setHighContrast(bool highContrast);
    void setSource(const QString &path);
    QByteArray variablesHeader() const;

private:
    // Reports the stylesheet's @debug, @warn and @error in our log without stopping the compile.
    static Sass_Value *sassMessage(const Sass_Value *arguments, Sass_Function *function,
                                   Sass_Compiler *compiler);

    QString m_appName;
    QString m_source;
    QFileSystemWatcher *m_watcher;
    QTimer *m_reloadTimer;
    int m_dpi = 0;
    bool m_forcedHighContrast = false;
};
