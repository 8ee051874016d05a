#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QButtonGroup>

class TLabelWidget;

// The button group of choice buttons. A button may have a caption label whose click acts
// like a click on the button, and buttons can be addressed by their group id, including
// ways to leave an exclusive group with nothing checked. The group owns neither buttons
// nor captions.
class TButtonGroup : public QButtonGroup
{
    Q_OBJECT

public:
    explicit TButtonGroup(QObject *parent = nullptr);
    ~TButtonGroup() override;

    void addButtonWithLabel(QAbstractButton *button, TLabelWidget *label, int id);
    QList<int> checkedIds() const;
    bool isIdChecked(int id, bool defaultValue) const;
    TLabelWidget *labelOf(QAbstractButton *button) const;
    void removeAllButtons();
    void setCheckedId(int id);
    void setIdChecked(int id, bool checked);
    void uncheckAll();
    void uncheckOthers(int id);

private:
    void labelClicked();

    QHash<QAbstractButton *, QPointer<TLabelWidget>> labelLinks;
};
