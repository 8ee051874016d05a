/*
 * Sends a request for file names through one process-wide state before it reaches Qt's static file
 * dialogs. The two single-name calls share a helper that records the ask, runs the script and
 * falls back to the dialog. The multi-name call goes through the same steps itself, because its
 * answer has to become a list. The record grows only while a script is set, and the state has no
 * lock.
 */
#include "widget/message/file_chooser.h"

#include <QtWidgets/QFileDialog>

namespace {

struct TChooserState
{
    TFileChooser::TScript script;
    QList<TFileChooser::TAsked> asked;
};

TChooserState &chooserState()
{
    static TChooserState state;
    return state;
}

QString choose(TFileChooser::TMode mode, QWidget *parent, const QString &title, const QString &startName,
               const QString &filter, QString *selectedFilter)
{
    TChooserState &state = chooserState();
    if (state.script) {
        const TFileChooser::TAsked asked{mode, title, startName, filter};
        // Recorded before the script runs, so an ask the script leaves unanswered is still in the
        // list.
        state.asked.append(asked);
        if (const std::optional<QString> answer = state.script(asked)) {
            // For the filter "Text (*.txt);;All (*)" the caller gets "Text (*.txt)", even when the
            // answer is an empty name.
            if (selectedFilter)
                *selectedFilter = filter.section(QStringLiteral(";;"), 0, 0);
            return *answer;
        }
    }
    return mode == TFileChooser::TMode::Open
               ? QFileDialog::getOpenFileName(parent, title, startName, filter, selectedFilter)
               : QFileDialog::getSaveFileName(parent, title, startName, filter, selectedFilter);
}

} // namespace

void TFileChooser::install(TScript script)
{
    // Replacing the whole state drops the earlier record together with the earlier script.
    chooserState() = TChooserState{std::move(script), {}};
}

void TFileChooser::clear()
{
    chooserState() = TChooserState();
}

QList<TFileChooser::TAsked> TFileChooser::asked()
{
    return chooserState().asked;
}

QString TFileChooser::openFileName(QWidget *parent, const QString &title, const QString &startName,
                                   const QString &filter, QString *selectedFilter)
{
    return choose(TMode::Open, parent, title, startName, filter, selectedFilter);
}

QString TFileChooser::saveFileName(QWidget *parent, const QString &title, const QString &startName,
                                   const QString &filter, QString *selectedFilter)
{
    return choose(TMode::Save, parent, title, startName, filter, selectedFilter);
}

QStringList TFileChooser::openFileNames(QWidget *parent, const QString &title, const QString &startName,
                                        const QString &filter)
{
    TChooserState &state = chooserState();
    if (state.script) {
        const TAsked asked{TMode::Open, title, startName, filter};
        state.asked.append(asked);
        // The answer "a.txt\n\nb.txt" gives two names, and an empty answer gives an empty list,
        // the same as a cancelled dialog.
        if (const std::optional<QString> answer = state.script(asked))
            return answer->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    return QFileDialog::getOpenFileNames(parent, title, startName, filter);
}
