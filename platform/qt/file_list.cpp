#include "platform/qt/file_list.h"

#include <QCollator>
#include <QDir>
#include <QLocale>
#include <algorithm>

void SortFileNames(QStringList& names)
{
    QCollator collator(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
}

void TFileListBox::Update()
{
    QDir folder(Directory);
    // Without QDir::CaseSensitive the mask ignores letter case; without QDir::Hidden, names
    // that begin with a dot (our own temporary files among them) stay out.
    QStringList names = folder.entryList(QStringList{Mask}, QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    SortFileNames(names);
    items_ = names;
}
