#pragma once

// The text editor: one window for the whole run, in which the club looks at
// RAPPORT.TXT and finishes it, and keeps three note files. It edits one file
// at a time; the file rules (portions of a large file, save, empty) are
// EditorFiles', the window asks the questions and shows the messages.
//
// It is opened modally from the total report view, by whoever has it as a
// program window:
//
//     entryWindow.openModal(*windows.form(ProgramWindow::Editor));
//
// and loads what ReportContext::editorStartMode chooses each time it opens
// (RAPPORT.TXT while the entry window is open). The three settings boxes keep
// their texts from one opening to the next.
//
// The print panel Panel3 (hidden until SpeedButton5 shows it) chooses the
// range, the whole text or the selection, and the orientation; its "OK" and
// the menu's "Print" (Ctrl+P) print at once with the choices it shows
// (editorprintjob.h). Loading a file and Save As hide it.

#include "editing/editorfiles.h"
#include "platform/form.h"
#include "windowset/windowset.h"

#include <QString>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

class TEditor : public ui::Form
{
    Q_OBJECT

public:
    explicit TEditor(WindowSet &windows);
    ~TEditor() override;

    // Window state, for printing and tests.
    const EditorFiles &files() const { return files_; }
    const QString &currentFileName() const { return files_.currentFileName(); }
    bool textChanged() const { return files_.textChanged(); }
    int marginChars() const { return marginChars_; }

    // The body of the window below the menu, in which the controls' places
    // are given.
    QWidget *client = nullptr;

    QMenuBar *MainMenu1 = nullptr;
    QMenu *File1 = nullptr;
    QMenu *Edit1 = nullptr;
    QAction *TabellfilA1 = nullptr;
    QAction *TabellfilC1 = nullptr;
    QAction *TabellfilC2 = nullptr;
    QAction *Notatfil1 = nullptr;
    QAction *Lagre1 = nullptr;
    QAction *LagreSom1 = nullptr;
    QAction *Print1 = nullptr;
    QAction *Avslutteditor1 = nullptr;
    QAction *Klipput1 = nullptr;
    QAction *Kopier1 = nullptr;
    QAction *Liminn1 = nullptr;
    QAction *Slett1 = nullptr;
    QAction *Velgalt1 = nullptr;

    QFrame *Panel1 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *SpeedButton2 = nullptr;
    QPushButton *SpeedButton3 = nullptr;
    QPushButton *SpeedButton9 = nullptr;
    QPushButton *SpeedButton12 = nullptr;
    QPushButton *SpeedButton4 = nullptr;
    QPushButton *SpeedButton7 = nullptr;
    QPushButton *SpeedButton5 = nullptr;
    QPushButton *SpeedButton8 = nullptr;
    QLabel *Label6 = nullptr;
    QComboBox *margbox = nullptr;
    QLabel *Label5 = nullptr;
    QComboBox *skrift = nullptr;
    QComboBox *Stil = nullptr;
    QPushButton *SpeedButton6 = nullptr;

    QPlainTextEdit *Memo3 = nullptr;
    QPlainTextEdit *memo1 = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    QFrame *Panel3 = nullptr;

    // The print panel's controls.
    QLabel *Label1 = nullptr; // "UTSKRIFT"
    QLabel *Label2 = nullptr; // "Fil:"
    QLabel *Label3 = nullptr; // the current file name
    QGroupBox *GroupBox2 = nullptr;
    QRadioButton *RadioButton2 = nullptr; // "Alt"
    QRadioButton *RadioButton1 = nullptr; // "Merket område"
    QGroupBox *GroupBox1 = nullptr;
    QRadioButton *RadioButton3 = nullptr; // "Stående"
    QRadioButton *RadioButton4 = nullptr; // "Liggende"
    QPushButton *Button1 = nullptr;       // "OK"
    QPushButton *Button2 = nullptr;       // "Avbryt"
    QPushButton *SpeedButton10 = nullptr; // "X"

    // The handlers of the toolbar and the menu.
    void SpeedButton1Click();  // RAPPORT.TXT
    void SpeedButton2Click();  // NOTAT1.TXT
    void SpeedButton3Click();  // NOTAT2.TXT
    void SpeedButton9Click();  // NOTAT.TXT
    void SpeedButton4Click();  // Save
    void LagreSom1Click();     // Save As
    void SpeedButton8Click();  // "Slett tekst"
    void SpeedButton12Click(); // "Slett TXT-fil"
    void SpeedButton6Click();  // close with the question
    void SpeedButton5Click();  // show the print panel
    void Button1Click();       // print: the panel's "OK" and the menu's "Print"
    void Button2Click();       // hide the print panel
    void SpeedButton10Click(); // hide the print panel
    void skriftExit();
    void StilExit();
    void margboxExit();

protected:
    void FormActivate() override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void buildControls();
    void buildPrintPanel();
    void buildMenu();
    void wireHandlers();

    void loadFile(EditorFile file);
    // Save under the current name; a failure is shown and gives false.
    bool save();
    void clearText();
    void memo1Change();
    void memo1KeyDown(ui::KeyDown &key);
    // Whether the editor may close: asks about unsaved changes.
    bool mayClose();
    void setCaption(const QString &fileName);
    void hidePrintPanel();

    WindowSet &windows_;
    EditorFiles files_;
    int marginChars_ = 4;
    // Set while the window itself puts text into memo1, which is no change.
    bool settingText_ = false;
};
