/*
 * Reads the chord lists from the options text of the question's notation link, has them edited in
 * a modal chord selection and writes them back only if they differ. The link and the required
 * chords are looked up first, since the dialog makes no sense without them. A question that is not
 * editable, or whose options do not parse, still gets the dialog, but read-only and with no
 * write-back.
 */
#include "forms/admin/harmony/figured_chord_selection.h"

#include "application/session/app_session.h"
#include "content/library/question_extract.h"
#include "content/topics/topic_level.h"
#include "core/task_result.h"
#include "forms/admin/admin_form_koldar.h"
#include "forms/admin/harmony/harmony_chord_select.h"
#include "notation/options/notation_content_options.h"
#include "widget/message/message_routines.h"

#include <QtCore/QSet>

#include <algorithm>

bool TFiguredChordSelection::editFiguredChordSelection(const TContentQuestionPtr &question, TAppSession *session,
                                                       QWidget *parent)
{
    if (!question || !session)
        return false;
    const TQuestionExtractPtr link = question->extracts.value(TQuestionExtract::NotationUpdate);
    if (!link) {
        IMessageRoutines::errorBox(parent, QString(),
                                   tr("You must select the notation for the question before you can select chords for "
                                      "the chord palette."));
        return false;
    }
    TNotationContentOptions options;
    // Options that do not parse are shown but never written again.
    const bool parsed = options.fromString(link->optionsText).isEmpty();
    const bool editable = question->editable && parsed;

    const QSharedPointer<const TChordSymbolMap> chordSymbols = session->chordSymbolTexts();
    QSet<int> requiredMajor;
    QSet<int> requiredMinor;
    TTaskResult result;
    if (!getFiguredChordsRequired(requiredMajor, requiredMinor, chordSymbols, {question->questionNum}, result, parent)) {
        IMessageRoutines::showErrorBox(parent, QString(), tr("We couldn't read the chords the question requires."),
                                       result, false);
        return false;
    }

    auto *select = new THarmonyChordSelect(nullptr);
    select->setAppSession(session);
    // Mode 0 lets the user switch between major and minor.
    select->setChordSelection(options.figuredMajorChords, options.figuredMinorChords, !editable, 0, false,
                              session->defaultTerminology(), &requiredMajor, &requiredMinor);
    auto *dialog = new TAdminFormKoldar(select, parent,
                                        Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                                            | Qt::WindowCloseButtonHint);
    dialog->setMinimumHeight(700);
    dialog->exec();
    bool changed = false;
    if (editable) {
        QList<int> major;
        QList<int> minor;
        // The dialog is deleted only further down, because the selection inside it is still read
        // after exec has returned.
        select->selectedChords(major, minor);
        qCDebug(lcAdminHarmony) << "selected major:" << major << ", minor:" << minor;
        QList<int> storedMajor = options.figuredMajorChords;
        QList<int> storedMinor = options.figuredMinorChords;
        // The tonality on show comes back in ascending order, so the stored copies are sorted
        // before comparing: stored 7, 3 against a returned 3, 7 is no change.
        std::sort(storedMajor.begin(), storedMajor.end());
        std::sort(storedMinor.begin(), storedMinor.end());
        if (major != storedMajor || minor != storedMinor) {
            options.figuredMajorChords = major;
            options.figuredMinorChords = minor;
            // The whole text is rebuilt from the parsed options, which is why a text that failed
            // to parse must not get here.
            link->optionsText = options.toString();
            link->setModified();
            changed = true;
        }
    }
    dialog->deleteLater();
    return changed;
}
