/*
 * Builds the frameless splash, assigns its pictures, then puts Shape1 on top.
 */
#include "shell/splash_form.h"

#include "forms/pictures.h"

TSplashForm::TSplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setupUi(this);
    AssignFormPictures(this, QStringLiteral("splash"));
    Shape1->raise();
}
