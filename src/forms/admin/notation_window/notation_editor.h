#pragma once

#include "widget/admin/admin_page.h"

#include <QtCore/QString>

#include <memory>

class QButtonGroup;
class QToolBar;
class TNotation;
class TNotationBar;
class TNotationMeasure;
class TNotationPart;

namespace Ui {
class NotationEditor;
}

// A stand-alone editor for one score: every score, bar, part and measure setting of the
// notation model beside the notation widget, with the native format (compressed and plain
// XML), MusicXML and standard MIDI files, and one MIDI file per part. The option controls
// write straight into the score and lay it out again; the bar, part and measure controls
// act on the bar and part chosen in their number lists.
class TNotationEditor : public TAdminPage
{
    Q_OBJECT

public:
    TNotationEditor(int pageId, TAdminSession *session, QWidget *parent);
    ~TNotationEditor() override;

    QString fileName() const { return mFileName; }
    // The root element of the loaded document, or of the last file saved as: "notation" or
    // "score-partwise".
    QString documentType() const { return mDocumentType; }
    TNotation *notation() const;
    QString windowTitleText() const;
    // An empty name starts a new score; otherwise the file is read by its suffix. A file
    // that fails to load leaves the window without a current name.
    void loadFile(const QString &name);
    // As the loaded document: MusicXML again for a MusicXML document (compressed for a
    // ".mxl" name), else plain native XML for a ".xml" name and the compressed native file
    // for any other. False, having shown the reason, when the file could not be written.
    bool saveTo(const QString &name);
    void refreshPage() override;
    bool scrapePage() override;

    // Shows the colour on the widget and names it in the widget's KoldarBG property.
    static void setBackground(QWidget *widget, const QColor &colour);

private Q_SLOTS:
    void on_actionNew_triggered();
    void on_actionOpenXML_triggered();
    void on_actionSaveXML_triggered();
    void on_actionSaveAsXML_triggered();
    void on_actionSaveAsMusicXML_triggered();
    void on_actionSaveAsPartMidis_triggered();
    void on_actionOptionsVisible_triggered(bool checked);
    void on_AllowDelete_stateChanged(int state);
    void on_AllowInsert_stateChanged(int state);
    void on_AllowTupletsDotted_stateChanged(int state);
    void on_AllowTupletsMixed_stateChanged(int state);
    void on_BarLineTypesAuto_stateChanged(int state);
    void on_BarRestsDraw_stateChanged(int state);
    void on_CheckBarLength_stateChanged(int state);
    void on_ClefDraw_stateChanged(int state);
    void on_Description_textChanged();
    void on_FillEmptyWithRests_stateChanged(int state);
    void on_Justified_currentIndexChanged(int index);
    void on_KeySigDraw_stateChanged(int state);
    void on_MouseMode_currentIndexChanged(int index);
    void on_Notation_MouseMoved();
    void on_PartNamesDraw_stateChanged(int state);
    void on_PlayAll_clicked();
    void on_SnapToEvents_stateChanged(int state);
    void on_ShowAllAccidentals_stateChanged(int state);
    void on_SpaceLastEvent_stateChanged(int state);
    void on_SystemLineDraw_stateChanged(int state);
    void on_TimeSigDraw_stateChanged(int state);
    void on_Zoom_valueChanged(int value);
    void on_BarBeamGrouping_editingFinished();
    void on_BarBeatGrouping_editingFinished();
    void on_BarCopyPrev_clicked(bool checked);
    void on_BarInsert_clicked();
    void on_BarLineType_currentIndexChanged(int index);
    void on_BarNumber_currentIndexChanged(int index);
    void on_BarRemove_clicked();
    void on_BarTimeSig_currentIndexChanged(int index);
    void on_PartBeamAuto_stateChanged(int state);
    void on_PartChannel_valueChanged(int value);
    void on_PartClefDraw_stateChanged(int state);
    void on_PartClefOctave_valueChanged(int value);
    void on_PartClefType_currentIndexChanged(int index);
    void on_PartEditable_clicked(bool checked);
    void on_PartGroup_valueChanged(int value);
    void on_PartHasBraceToNext_stateChanged(int state);
    void on_PartInsert_clicked();
    void on_PartInstrument_currentIndexChanged(int index);
    void on_PartKeySig_currentIndexChanged(int index);
    void on_PartKeySigDraw_stateChanged(int state);
    void on_PartName_textChanged(const QString &text);
    void on_PartNumber_currentIndexChanged(int index);
    void on_PartPlay_clicked();
    void on_PartRemove_clicked();
    void on_PartStaffLines_currentIndexChanged(int index);
    void on_PartTimeSigDraw_stateChanged(int state);
    void on_PartVoice1StemDir_currentIndexChanged(int index);
    void on_PartVoice2StemDir_currentIndexChanged(int index);
    void on_PartVoice3StemDir_currentIndexChanged(int index);
    void on_PartVoice4StemDir_currentIndexChanged(int index);
    void on_MeasureLabelsAbove_clicked();
    void on_MeasureLabelsBelow_clicked();
    void on_MeasureTransparent_clicked(bool checked);
    void playModes_buttonClicked(int id);
    void playOptions_changed();

private:
    void barControlsFill();
    void editOptionSet(int bit, int state);
    // A score flag from a check box, then a relayout; nothing while the controls are filled.
    void flagSet(bool &flag, int state);
    void instrumentsFill(int clefType);
    void measureControlsFill();
    void measureLabelsEdit(int side);
    void optionControlsFill();
    void paletteAndPromptSet();
    void partControlsFill();
    void partStemDirSet(int voice, int index);
    void relayout();
    void titleSet();
    // Writes the score under the name as MusicXML (compressed for a ".mxl" name) or in the
    // native format (plain for a ".xml" name). A name the file would not open again under is
    // refused. False, having shown the reason, when nothing was written.
    bool write(const QString &name, bool musicXml);
    // The chosen bar and part, or null.
    TNotationBar *selectedBar() const;
    TNotationPart *selectedPart() const;
    TNotationMeasure *selectedMeasure() const;

    std::unique_ptr<Ui::NotationEditor> ui;
    QToolBar *mToolBar = nullptr;
    QButtonGroup *mPlayModes = nullptr;
    QString mFileName;
    QString mDocumentType;
    int mBarIndex = -1;
    int mPartIndex = -1;
    bool mUpdating = false;
};
