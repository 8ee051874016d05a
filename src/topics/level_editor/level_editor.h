#pragma once

#include <QtWidgets/QTabWidget>

// The tabbed editor of a topic's level parameters. Each topic's editor builds its pages
// on it; the topic's factory makes one and hands it to the parent widget.
class TLevelEditor : public QTabWidget
{
    Q_OBJECT

public:
    explicit TLevelEditor(QWidget *parent = nullptr);
    ~TLevelEditor() override;
};
