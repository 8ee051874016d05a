#pragma once

#include "notation/model/notation_note_indexes.h"

#include <QtCore/QList>
#include <QtCore/QString>

// Writes a notation document, XML or its JSON form. Attributes follow their element's
// start right away, before any child, text or CDATA; each attribute is written once per
// element (a second write of a name is a programming error: the writer keeps the first
// value and logs it). Writing cannot fail at this level.
class INotationWriter
{
public:
    virtual ~INotationWriter() = default;

    virtual void DocumentStart(const QString &dtd, bool autoFormatting) = 0;
    virtual void ElementStart(const QString &name) = 0;
    // Closed by EmptyElementEnd; attributes may follow.
    virtual void EmptyElement(const QString &name) = 0;
    virtual void Attribute(const QString &name, const QString &value) = 0;
    virtual void EmptyElementEnd() = 0;
    // writeEmptyChildren keeps an empty children list in the JSON form.
    virtual void ElementEnd(bool writeEmptyChildren = true) = 0;
    virtual void DocumentEnd() = 0;
    virtual void TextElement(const QString &name, const QString &text) = 0;
    virtual void CData(const QString &text) = 0;
    virtual void Characters(const QString &text) = 0;
    // The typed attributes are written only when the value differs from the default.
    virtual void AttributeBool(const QString &name, bool value, bool defaultValue) = 0;
    virtual void AttributeInt(const QString &name, int value, int defaultValue) = 0;
    virtual void TextElementInt(const QString &name, int value, int defaultValue) = 0;

    // Notes written so far whose courtesy accidental is shown.
    QList<TNotationNoteIndexes> courtesyNotes;
    // Where the element being written sits; the element writers keep these current.
    int partIndex = 0;
    int measureIndex = 0;
    int voiceIndex = 0;
    int eventIndex = 0;
    int noteIndex = 0;
};
