#pragma once
// The windows' pictures: button states, headings, strips, the title, the splash and the icons.
// Names are "<form>.<component>.<state>" for buttons (state normal, hover or fixed) and
// "<form>.<component>" for the other pictures, e.g. "main.VintorImage1.hover", "main.Image5".
#include <QImage>
#include <QString>
#include <QStringList>

class QWidget;

// The picture of that name; a null image when there is none.
QImage FormPicture(const QString& name);

// Every picture's name, in the table's order.
QStringList FormPictureNames();

// Gives the window's components their pictures, as the window's stored description would: every
// picture button gets its normal, hover and fixed pictures (empty when the table has none), auto
// size and hover swapping on, and shows its normal picture; every label with a picture shows it
// at its size (a label that stretches its picture keeps its own size). Components without
// pictures are left alone.
void AssignFormPictures(QWidget* form, const QString& formName);
