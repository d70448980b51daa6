#pragma once

// The directory list of the directory chooser: the current directory with
// its parent directories above it and its subdirectories below it.
//
// The list's directory is the process's working directory: a double click on
// an entry, the space bar on it, and setDirectory(), change the working
// directory first and follow it only when that worked. ENTER does not enter
// the selected entry (the window's default button takes ENTER). The path label, when set, always
// shows the list's directory as a full path.
//
//     DirectoryListBox1 = ui::make<ui::DirectoryList>(this, "DirectoryListBox1",
//                                                     28, 72, 185, 164);
//     DirectoryListBox1->setPathLabel(Label1);
//     ...
//     QDir().mkdir(name);
//     DirectoryListBox1->reread();

#include <QListWidget>
#include <QPointer>

class QLabel;

namespace ui {

class DirectoryList : public QListWidget
{
    Q_OBJECT

public:
    // Item data: the entry's full path, and its depth (0 the root).
    static constexpr int PathRole = Qt::UserRole;
    static constexpr int DepthRole = Qt::UserRole + 1;

    // Starts at the process's working directory.
    explicit DirectoryList(QWidget *parent = nullptr);

    // The list's directory, a full path with the platform's separators.
    QString directory() const;
    // Makes `path` the working directory and the list's directory. False,
    // and nothing changes, when the working directory cannot be changed.
    bool setDirectory(const QString &path);
    // Reads the subdirectories of the list's directory again.
    void reread();

    void setPathLabel(QLabel *label);

    // The entries' names from the root down, then the subdirectories.
    QStringList names() const;

signals:
    void directoryChanged(const QString &directory);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void enter(QListWidgetItem *item);
    void showPath();

    QString directory_;
    QPointer<QLabel> pathLabel_;
};

} // namespace ui
