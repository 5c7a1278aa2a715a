#pragma once
// A file list box: the names of the files of one folder that match a mask, read anew on every
// Update. It is never shown; windows read its names.
#include <QString>
#include <QStringList>

class TFileListBox {
public:
    QString Directory;
    QString Mask = QStringLiteral("*.*");

    // Reads the folder: the regular files whose names match the mask whatever their letter
    // case, without hidden ones and without folders, in alphabetical order with letter case
    // ignored, as a sorted list of the program's language orders them. A folder that cannot be
    // read gives an empty list.
    void Update();

    const QStringList& Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }
    QString Item(int index) const { return items_.value(index); }

private:
    QStringList items_;
};

// Sorts names as the lists of the program do: Czech alphabetical order, letter case ignored,
// names that differ only in case kept in a fixed order.
void SortFileNames(QStringList& names);
