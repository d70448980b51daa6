/*
 * A list widget that shows the path from the root down to the current directory, one entry per
 * level, followed by that directory's subdirectories, each entry indented by its depth. Entering
 * an entry, by a double click or the space bar, makes its path the process's working directory,
 * rebuilds the list, updates the optional path label and emits directoryChanged. directory_ is
 * read back from QDir::currentPath after each successful change, and reread rebuilds the whole
 * list from it.
 */
#include "platform/directorylist.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

namespace ui {

namespace {

// Pixels per depth level; paint and sizeHint both use it, so the drawn indent and the reported
// width agree.
constexpr int indentPerLevel = 10;

// Draws each entry indented by its depth, as a directory tree is read.
class IndentDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem shifted = option;
        // Only the left edge moves, so depth 2 starts 20 pixels right of the row's edge while the
        // right edge stays.
        shifted.rect.setLeft(option.rect.left() +
                             indentPerLevel * index.data(DirectoryList::DepthRole).toInt());
        QStyledItemDelegate::paint(painter, shifted, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The hint grows by the same indent, so a deep entry's text is not cut off when the list
        // sizes to its content.
        size.rwidth() += indentPerLevel * index.data(DirectoryList::DepthRole).toInt();
        return size;
    }
};

// The directories from the root down to `path` itself.
QStringList chainTo(const QString &path)
{
    QStringList chain;
    QDir dir(path);
    // Climbing with cdUp and prepending puts the root first and the directory itself last:
    // /home/kari gives /, /home, /home/kari.
    chain.prepend(dir.absolutePath());
    while (dir.cdUp())
        chain.prepend(dir.absolutePath());
    return chain;
}

QString entryName(const QString &path)
{
    const QDir dir(path);
    // The root has no name of its own, so it shows its full path with native separators instead of
    // the empty dirName.
    if (dir.isRoot())
        return QDir::toNativeSeparators(dir.absolutePath());
    return dir.dirName();
}

} // namespace

// directory_ starts as the process's working directory, and the list is filled at once.
DirectoryList::DirectoryList(QWidget *parent) : QListWidget(parent), directory_(QDir::currentPath())
{
    setItemDelegate(new IndentDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QListWidget::itemDoubleClicked, this, &DirectoryList::enter);
    reread();
}

void DirectoryList::keyPressEvent(QKeyEvent *event)
{
    // The space bar enters the marked entry, as a double click does; ENTER
    // stays the window's.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        if (QListWidgetItem *item = currentItem())
            enter(item);
        return;
    }
    QListWidget::keyPressEvent(event);
}

QString DirectoryList::directory() const
{
    return QDir::toNativeSeparators(directory_);
}

bool DirectoryList::setDirectory(const QString &path)
{
    // This changes the whole process's working directory; when it fails, directory_, the list and
    // the label stay as they were.
    if (!QDir::setCurrent(path))
        return false;
    // Read back from the process, so directory_ holds the absolute, cleaned path and not the path
    // as passed.
    directory_ = QDir::currentPath();
    reread();
    showPath();
    emit directoryChanged(directory());
    return true;
}

void DirectoryList::reread()
{
    clear();
    const QStyle *look = style();
    const QIcon openIcon = look->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = look->standardIcon(QStyle::SP_DirClosedIcon);

    const QStringList chain = chainTo(directory_);
    for (int depth = 0; depth < chain.size(); ++depth) {
        auto *entry = new QListWidgetItem(openIcon, entryName(chain[depth]), this);
        entry->setData(PathRole, chain[depth]);
        entry->setData(DepthRole, depth);
    }
    // The chain always holds at least the directory itself, so the last chain entry is the current
    // directory; it is selected and scrolled to after its subdirectories are added.
    QListWidgetItem *here = item(count() - 1);

    const QDir dir(directory_);
    const QStringList subdirectories =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : subdirectories) {
        auto *entry = new QListWidgetItem(closedIcon, name, this);
        entry->setData(PathRole, dir.absoluteFilePath(name));
        // Subdirectories sit one level below the current directory, whose depth is chain.size() -
        // 1.
        entry->setData(DepthRole, int(chain.size()));
    }
    setCurrentItem(here);
    scrollToItem(here);
}

void DirectoryList::setPathLabel(QLabel *label)
{
    pathLabel_ = label;
    showPath();
}

QStringList DirectoryList::names() const
{
    QStringList result;
    for (int i = 0; i < count(); ++i)
        result << item(i)->text();
    return result;
}

void DirectoryList::enter(QListWidgetItem *entry)
{
    if (!entry)
        return;
    if (!setDirectory(entry->data(PathRole).toString()))
        reread(); // the directory went away meanwhile; show what is there
}

void DirectoryList::showPath()
{
    if (!pathLabel_)
        return;
    pathLabel_->setText(directory());
    pathLabel_->adjustSize();
}

} // namespace ui
