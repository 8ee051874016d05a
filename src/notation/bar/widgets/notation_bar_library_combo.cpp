/*
 * Keeps a drop-down answer that works with or without its combo box. Until EditorCreate builds the
 * box, the stored text is the answer; afterwards Text reads the box and TextSet selects in it.
 * Reading, clearing and refreshing end in TextSet, so the matching rule lives in one place.
 */
#include "notation/bar/widgets/notation_bar_library_combo.h"

#include "notation/bar/widgets/notation_bar_widget_editors.h"
#include "notation/io/notation_attribute_helpers.h"
#include "notation/io/notation_writer.h"
#include "notation/model/notation_score.h"
#include "widget/html_delegate/html_combo.h"

#include <QtCore/QStringListModel>

TNotationBarLibraryCombo::TNotationBarLibraryCombo()
    : TNotationBarWidget(TNotationBarWidgetTypeNS::bwtLibraryCombo)
{
}

TNotationBarLibraryCombo::~TNotationBarLibraryCombo() = default;

void TNotationBarLibraryCombo::Assign(const TNotationBarWidget &other)
{
    // First the flag: the text then selects as the other would.
    if (const auto *same = dynamic_cast<const TNotationBarLibraryCombo *>(&other))
        firstIfEmpty = same->firstIfEmpty;
    TNotationBarWidget::Assign(other);
}

QString TNotationBarLibraryCombo::AttributeRead(const QString &name, const QString &value)
{
    if (name == QLatin1String("first-if-empty")) {
        firstIfEmpty = attributeYesNo(value);
        return QString();
    }
    return TNotationBarWidget::AttributeRead(name, value);
}

void TNotationBarLibraryCombo::AttributesWrite(INotationWriter &writer) const
{
    if (!IsWritten())
        return;
    ElementStartWrite(writer);
    writer.AttributeBool(QStringLiteral("first-if-empty"), firstIfEmpty, false);
    barWidgetTextWrite(*this, writer);
}

void TNotationBarLibraryCombo::Clear()
{
    TextSet(QString());
}

void TNotationBarLibraryCombo::CurrentSet(bool on)
{
    editorFocusSet(combo, on);
}

void TNotationBarLibraryCombo::EditorCreate(QWidget *parent, TNotationScore *score)
{
    if (combo)
        return;
    auto *box = new THtmlCombo(parent);
    // The model goes in before TextSet below, which can select only among items already there.
    if (score && score->libraryTextModel)
        box->setModel(score->libraryTextModel.data());
    // TextSet skips the selection while combo is null, so the box is assigned first.
    combo = box;
    editor = box;
    StyleClassSet(styleClass);
    TextSet(text);
    box->show();
}

void TNotationBarLibraryCombo::EditorDelete()
{
    TNotationBarWidget::EditorDelete();
    // Text falls back to the stored text from here, and EditorCreate can build a new box.
    combo = nullptr;
}

void TNotationBarLibraryCombo::EditorUpdate(TNotationScore *)
{
    TextSet(Text());
}

bool TNotationBarLibraryCombo::IsCurrent() const
{
    return editorHasFocus(combo);
}

QString TNotationBarLibraryCombo::Read(INotationReader &reader)
{
    return barWidgetTextRead(*this, reader);
}

QString TNotationBarLibraryCombo::Text() const
{
    return combo ? combo->currentText() : text;
}

void TNotationBarLibraryCombo::TextSet(const QString &value)
{
    TNotationBarWidget::TextSet(value);
    if (!combo)
        return;
    // With items "A" and "B", the value "C" gives -1: firstIfEmpty turns that into 0 and selects
    // "A", otherwise -1 leaves no item selected. A value without a match counts here, not just an
    // empty one.
    int index = combo->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0 && firstIfEmpty && combo->count() > 0)
        index = 0;
    combo->setCurrentIndex(index);
}
