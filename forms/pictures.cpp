/*
 * Looks up built-in PNG pictures by name, decodes them and hands them to a form's widgets.
 * AssignFormPictures builds each name from the form name and the widget's objectName and asks
 * FormPicture for it. That searches the table, decodes a hit and keeps the image in a hash shared
 * by later calls, so renaming a widget silently detaches it from its picture.
 */
#include "forms/pictures.h"

#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include "controls/vintor_image.h"
#include "forms/pictures_data.h"

namespace {

// Decoded on first use and kept: windows are created once, but a few pictures serve several.
QHash<QString, QImage>& Cache()
{
    static QHash<QString, QImage> cache;
    return cache;
}

// Linear scan over exact UTF-8 bytes, so letter case counts; the result points into the constant
// table and must not be freed.
const TFormPictureData* Find(const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    for (int i = 0; i < kFormPictureDataCount; ++i)
        if (utf8 == kFormPictureData[i].name) return &kFormPictureData[i];
    return nullptr;
}

}  // namespace

QImage FormPicture(const QString& name)
{
    auto& cache = Cache();
    auto it = cache.constFind(name);
    if (it != cache.constEnd()) return *it;
    const TFormPictureData* data = Find(name);
    // A miss is not cached, so an unknown name walks the whole table on every call.
    if (!data) return {};
    QImage image = QImage::fromData(data->png, int(data->size), "PNG");
    // Decoded pictures end up in one of two layouts: 32-bit with alpha or packed 24-bit without.
    image = image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32)
                                    : image.convertToFormat(QImage::Format_RGB888);
    cache.insert(name, image);
    return image;
}

QStringList FormPictureNames()
{
    QStringList names;
    for (int i = 0; i < kFormPictureDataCount; ++i) names << QString::fromUtf8(kFormPictureData[i].name);
    return names;
}

void AssignFormPictures(QWidget* form, const QString& formName)
{
    if (!form) return;
    const QString prefix = formName + '.';
    for (TVintorImage* button : form->findChildren<TVintorImage*>()) {
        const QString stem = prefix + button->objectName() + '.';
        const QImage normal = FormPicture(stem + "normal");
        // The normal picture decides: without it the button is skipped even if the table has its
        // other states.
        if (normal.isNull()) continue;
        button->SetNormalPicture(normal);
        button->SetOverPicture(FormPicture(stem + "hover"));
        button->SetFixedPicture(FormPicture(stem + "fixed"));
        button->SetAutoSize(true);
        button->SetOverChange(true);
        button->SetPicture(normal);
    }
    for (QLabel* label : form->findChildren<QLabel*>()) {
        const QImage picture = FormPicture(prefix + label->objectName());
        if (picture.isNull()) continue;
        label->setPixmap(QPixmap::fromImage(picture));
        if (!label->hasScaledContents()) label->setFixedSize(picture.size());
    }
}
