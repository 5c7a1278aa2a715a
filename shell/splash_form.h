#pragma once
// The borderless splash window shown while the windows are created. It has no code of its own.
#include <QWidget>

#include "forms/ui_splash.h"

class TSplashForm : public QWidget, private Ui::TSplashForm {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* parent = nullptr);
};
