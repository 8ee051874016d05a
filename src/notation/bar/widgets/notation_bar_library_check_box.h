#pragma once

#include "notation/bar/widgets/notation_bar_library_button.h"

#include <QtWidgets/QCheckBox>

// A check-box answer of a library question; it stores its text alignment.
class TNotationBarLibraryCheckBox : public TNotationBarLibraryButton<QCheckBox>
{
public:
    TNotationBarLibraryCheckBox();

    QString AttributeRead(const QString &name, const QString &value) override;

protected:
    void OwnAttributesWrite(INotationWriter &writer) const override;
};
