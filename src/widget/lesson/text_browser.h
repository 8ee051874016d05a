#pragma once

#include <QtWidgets/QTextBrowser>

// The text browser of the lesson widget. Its four margins can be set from stylesheets and
// become the viewport margins. Resources of its pages load only from the program's own
// resources and inline data; a lesson page that names a file of a neighbouring folder as
// "../folder/file" gets the English one when its language lacks it. A page read from a
// local file (one the user chose) also shows the images it names by relative paths.
class TextBrowser : public QTextBrowser
{
    Q_OBJECT
    Q_PROPERTY(uint marginleft READ marginLeft WRITE setMarginLeft)
    Q_PROPERTY(uint marginright READ marginRight WRITE setMarginRight)
    Q_PROPERTY(uint margintop READ marginTop WRITE setMarginTop)
    Q_PROPERTY(uint marginbottom READ marginBottom WRITE setMarginBottom)

public:
    explicit TextBrowser(QWidget *parent = nullptr);

    uint marginLeft() const { return mMarginLeft; }
    uint marginRight() const { return mMarginRight; }
    uint marginTop() const { return mMarginTop; }
    uint marginBottom() const { return mMarginBottom; }
    void setMarginLeft(uint margin);
    void setMarginRight(uint margin);
    void setMarginTop(uint margin);
    void setMarginBottom(uint margin);

    // The name resolved against the page: relative names against the document's URL, and
    // "../" names of a resource page that its language lacks against the English folder.
    QUrl resolveResourceName(const QUrl &name) const;

    Q_INVOKABLE QVariant loadResource(int type, const QUrl &name) override;

private:
    void applyMargins();

    uint mMarginLeft = 0;
    uint mMarginRight = 0;
    uint mMarginTop = 0;
    uint mMarginBottom = 0;
};
