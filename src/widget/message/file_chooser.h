#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

class QWidget;

// The program's file dialogs for opening and saving a file. While a test has installed a
// script, every ask goes to the script first: a name it gives is taken as the user's choice
// (an empty name as a cancelled dialog) and no dialog is shown; no answer shows the dialog
// as usual. The program never installs a script. GUI thread only.
class TFileChooser
{
public:
    enum class TMode { Open, Save };

    struct TAsked
    {
        TMode mode = TMode::Open;
        QString title;
        QString startName;
        QString filter;
    };
    using TScript = std::function<std::optional<QString>(const TAsked &asked)>;

    static void install(TScript script);
    // Ends the script and forgets the asks recorded under it.
    static void clear();
    // Every ask since the script was installed, in order.
    static QList<TAsked> asked();

    // The chosen file name, empty when the dialog was cancelled. selectedFilter, when
    // given, receives the filter the user chose (the first filter for a scripted answer).
    static QString openFileName(QWidget *parent, const QString &title, const QString &startName,
                                const QString &filter, QString *selectedFilter = nullptr);
    static QString saveFileName(QWidget *parent, const QString &title, const QString &startName,
                                const QString &filter, QString *selectedFilter = nullptr);
    // The chosen files, none when the dialog was cancelled; a scripted answer gives the
    // names one a line.
    static QStringList openFileNames(QWidget *parent, const QString &title, const QString &startName,
                                     const QString &filter);
};
