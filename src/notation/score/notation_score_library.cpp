/*
 * Builds the rows of check boxes, radio buttons, text boxes and combo boxes a library question
 * places in its bars, and turns highlighted measures into a stored number list and back. A builder
 * measures one editor, inserts a row of that size and creates a widget for the entries that match.
 * What differs between the kinds goes in through a callback that runs before the widget gets its
 * editor and its bar. The combo builder fills the score's text model before measuring, because the
 * size is taken from it.
 */
#include "notation/model/notation_score.h"

#include "content/music/duration.h"
#include "core/text/text_helpers.h"
#include "database/translated/translated_field_context.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_library_combo.h"
#include "notation/bar/widgets/notation_bar_library_edit.h"
#include "notation/bar/widgets/notation_bar_widget_sizes.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_logging.h"
#include "notation/palette/library_text.h"
#include "notation/options/notation_content_options.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_colors.h"

#include <QtCore/QStringListModel>

using namespace TNotationBarWidgetTypeNS;

namespace {

// The translation column of texts inside notation documents ('L').
constexpr int LibraryTextColumn = 76;

// A library text as the student sees it: translated and, for a duration style other
// than -1, with its duration tags written out.
QString libraryTextShown(const QString &text, int durationStyle)
{
    const QString translated = translateField(LibraryTextColumn, text);
    return durationStyle == -1 ? translated : TDuration::expandTags(translated, durationStyle);
}

// Inserts the row of a library builder on the options' side, after the side's first
// chord row, sized by one measured editor (pixels); returns the row's index.
int libraryRowInsert(TNotationScore &score, const TNotationContentOptions &options, int type, const QSize &pixels)
{
    const bool above = options.noteTextVAlign == 0;
    // Editor sizes come in pixels while rows are kept without the scale, hence the division: at a
    // scale of 2 an editor 31 pixels high gives int(15.5), a row height of 15. A scale of 0 counts
    // as 1, which keeps the division defined.
    const double scale = score.scaleFactor > 0 ? score.scaleFactor : 1.0;
    const int n = score.RowIndexOf(above, bwtChordSymbol) + 1;
    score.RowInsert(above, n, type, int(pixels.height() / scale), int(pixels.width() / scale), options.noteTextHAlign);
    return n;
}

// One widget of the row's type for every entry of that type on the row's side, each
// given to setUp before it goes into its bar; then the row becomes current.
template<typename SetUp>
void libraryWidgetsAdd(TNotationScore &score, const TNotationContentOptions &options, int type, int row, SetUp setUp)
{
    const bool above = options.noteTextVAlign == 0;
    for (const TNotationBarWidgetEntry &entry : options.barWidgets) {
        // The entry's own row number is not consulted: the widget goes to the row passed in, which
        // the caller has just inserted.
        if (entry.type != type || entry.above != above)
            continue;
        if (entry.bar < 0 || entry.bar >= score.BarCount()) {
            qCWarning(lcNotationScore).noquote() << "Library widget entry outside the bars: bar" << entry.bar;
            continue;
        }
        TNotationBar *bar = score.BarAt(entry.bar);
        // Two entries at the same bar offset give one widget, for the first in the list. The check
        // comes before the creation, since a widget made earlier would have no owner.
        if (bar->WidgetFind(entry.barOffset, above, row))
            continue;
        // The type is the same for the whole pass, so when it yields no widget the pass ends, and
        // the row is not made current.
        TNotationBarWidget *widget = barWidgetCreate(type);
        if (!widget)
            return;
        widget->barIndex = entry.bar;
        widget->offset = entry.barOffset;
        widget->above = above;
        widget->row = row;
        setUp(widget, entry);
        // A score without an editor parent still gets its widgets; they go into the bar without an
        // editor.
        if (QWidget *parent = score.EditorParent())
            widget->EditorCreate(parent, &score);
        bar->WidgetInsert(widget);
    }
    score.CurrentRowSet(above, row);
}

// Check boxes and radio buttons: sized alike, each optionally starting as its entry says.
void libraryButtonsAdd(TNotationScore &score, const TNotationContentOptions &options, bool applyStates, int type,
                       const QSize &pixels)
{
    const int row = libraryRowInsert(score, options, type, pixels);
    libraryWidgetsAdd(score, options, type, row, [applyStates](TNotationBarWidget *widget, const TNotationBarWidgetEntry &entry) {
        if (applyStates)
            widget->CheckedSet(entry.checked);
    });
}

} // namespace

// Creates the model on the first call and hands out the same one afterwards, so the palette reader
// and the combo builder fill one list. The caller gets a plain pointer and must not delete it.
QStringListModel *TNotationScore::LibraryTextModelEnsure()
{
    // The model is shared by the score's copies, so the shared pointer alone owns it.
    if (!libraryTextModel)
        libraryTextModel = QSharedPointer<QStringListModel>::create();
    return libraryTextModel.data();
}

void TNotationScore::LibraryCheckBoxesAdd(const TNotationContentOptions &options, bool applyStates)
{
    libraryButtonsAdd(*this, options, applyStates, bwtLibraryCheckBox, libraryCheckBoxSize(EditorParent()));
}

void TNotationScore::LibraryRadiosAdd(const TNotationContentOptions &options, bool applyStates)
{
    libraryButtonsAdd(*this, options, applyStates, bwtLibraryRadio, libraryRadioSize(EditorParent()));
}

void TNotationScore::LibraryEditsAdd(const TNotationContentOptions &options)
{
    const QSize pixels = libraryEditSize(EditorParent(), options.noteTextEditMWidth);
    const int row = libraryRowInsert(*this, options, bwtLibraryEdit, pixels);
    libraryWidgetsAdd(*this, options, bwtLibraryEdit, row, [&options](TNotationBarWidget *widget, const TNotationBarWidgetEntry &) {
        if (auto *edit = dynamic_cast<TNotationBarLibraryEdit *>(widget))
            edit->textAlign = options.noteTextEditHAlign;
    });
}

void TNotationScore::LibraryCombosAdd(const TNotationContentOptions &options, bool showTexts, int durationStyle)
{
    QStringList items = libraryTextSplit(options.noteTextLines);
    for (QString &item : items)
        item = libraryTextShown(item, durationStyle);
    QStringListModel *model = LibraryTextModelEnsure();
    model->setStringList(items);

    const QSize pixels = libraryComboSize(EditorParent(), model);
    const int row = libraryRowInsert(*this, options, bwtLibraryCombo, pixels);
    libraryWidgetsAdd(*this, options, bwtLibraryCombo, row,
                      [&options, showTexts, durationStyle](TNotationBarWidget *widget, const TNotationBarWidgetEntry &entry) {
                          auto *combo = dynamic_cast<TNotationBarLibraryCombo *>(widget);
                          if (!combo)
                              return;
                          // When the entries' texts are shown, the first-item option is off
                          // whatever the question says. The text goes through the same translation
                          // and tag expansion as the items, so the two are spelled alike.
                          combo->firstIfEmpty = showTexts ? false : options.noteTextComboFirst;
                          if (showTexts)
                              combo->TextSet(libraryTextShown(entry.text, durationStyle));
                      });
}

// The list holds pairs of zero-based part and measure indexes: "0,2,1,5" highlights measure 2 of
// part 0 and measure 5 of part 1. A pair that fails its check is logged and skipped, and later
// pairs still count. Existing highlights are not cleared first.
void TNotationScore::LibrarySelectedMeasuresApply()
{
    const QList<int> numbers = parseIntList(librarySelectedMeasures);
    // A trailing number without its partner is left alone.
    for (int i = 0; i + 1 < numbers.size(); i += 2) {
        const int partIndex = numbers.at(i);
        const int measureIndex = numbers.at(i + 1);
        if (partIndex < 0 || partIndex >= PartCount()) {
            qCWarning(lcNotationScore) << "LibrarySelectedMeasuresApply: Unexpected part index" << partIndex;
            continue;
        }
        TNotationPart *part = Part(partIndex);
        if (measureIndex < 0 || measureIndex >= part->MeasureCount()) {
            qCWarning(lcNotationScore) << "LibrarySelectedMeasuresApply: Unexpected measure index" << measureIndex
                                       << "for part index" << partIndex;
            continue;
        }
        part->MeasureAt(measureIndex)->HighlightSet(true, false, notationHighlightColor(), nullptr);
    }
}

// Writes the pairs that LibrarySelectedMeasuresApply reads, replacing the former text, so with no
// highlighted measure the result is empty. Parts left out for not being editable still count in
// the numbering: an editable part after a locked first one is written as 1.
void TNotationScore::LibrarySelectedMeasuresFromHighlight(bool allParts)
{
    QStringList numbers;
    for (int p = 0; p < PartCount(); ++p) {
        const TNotationPart *part = Part(p);
        if (!allParts && !part->editable)
            continue;
        for (int m = 0; m < part->MeasureCount(); ++m) {
            if (part->MeasureAt(m)->highlighted)
                numbers << QString::number(p) << QString::number(m);
        }
    }
    librarySelectedMeasures = numbers.join(QLatin1Char(','));
}
