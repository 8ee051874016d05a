#include "widget/forms/form_properties.h"

#include "widget/skin/button_image_table.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

void addButtonImages(QWidget *root)
{
    if (!root)
        return;
    const QList<QAbstractButton *> buttons = root->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (!button->icon().isNull() || button->property("no-add-image").toBool())
            continue;
        const bool qualifies = qobject_cast<QToolButton *>(button)
            || (qobject_cast<QPushButton *>(button) && button->text().isEmpty());
        if (qualifies)
            TButtonImageTable::instance()->setButtonIcon(button);
    }
}

void clearMobileProperty(QObject *object)
{
    if (object)
        object->setProperty("mobile", false);
}

void connectDialogButtons(QObject *dialog, QObject *buttonBox)
{
    if (!dialog || !buttonBox || !(dialog->inherits("QDialog") || dialog->inherits("TKoldarShowForm")))
        return;
    QObject::disconnect(buttonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
    QObject::connect(buttonBox, SIGNAL(rejected()), dialog, SLOT(reject()));
}

void setNoAdjustSize(QObject *object)
{
    if (object)
        object->setProperty("no-adjust-size", true);
}
