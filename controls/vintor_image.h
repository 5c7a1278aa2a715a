#pragma once
// The program's push button: a picture control without a caption of its own (the words are drawn
// into its pictures). It shows one of three source pictures: normal, hover while the mouse is over
// it, and fixed while code marks it as pressed.
#include <QImage>
#include <QWidget>
#include <functional>

class TVintorImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool overChange READ OverChange WRITE SetOverChange)
    Q_PROPERTY(bool showFixedPicture READ ShowFixedPicture WRITE SetShowFixedPicture)
    Q_PROPERTY(bool autoSize READ AutoSize WRITE SetAutoSize)
public:
    explicit TVintorImage(QWidget* parent = nullptr);

    // Sources. Writing one copies the picture in; what is on the screen does not change.
    const QImage& NormalPicture() const { return normal_; }
    void SetNormalPicture(const QImage& picture) { normal_ = picture; }
    const QImage& OverPicture() const { return over_; }
    void SetOverPicture(const QImage& picture) { over_ = picture; }
    const QImage& FixedPicture() const { return fixed_; }
    void SetFixedPicture(const QImage& picture) { fixed_ = picture; }

    // The shown picture. Writing it shows the given picture at once.
    const QImage& Picture() const { return shown_; }
    void SetPicture(const QImage& picture) { Show(picture); }

    // Hover swapping on or off; nothing else changes when it is written.
    bool OverChange() const { return overChange_; }
    void SetOverChange(bool on) { overChange_ = on; }

    // Pressed look. Writing the stored value does nothing; otherwise the fixed or the normal
    // picture is shown. The hover memory is left alone.
    bool ShowFixedPicture() const { return showFixed_; }
    void SetShowFixedPicture(bool on);

    // When on, the control's fixed size follows the shown picture (an empty one keeps the size).
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);

    // The hover picture was put up since the mouse last left the control.
    bool MouseInside() const { return mouseInside_; }

    // Called with the button when the mouse leaves it, before the picture changes back.
    std::function<void(TVintorImage*)> OnMouseLeave;

    QSize sizeHint() const override;

signals:
    // Left button released over the control after a left press on it.
    void clicked();
    // A source was copied into the shown picture and painted; once per show, also when the
    // picture shown is the same as before.
    void pictureShown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Show(const QImage& picture);

    bool mouseInside_ = false;
    bool overChange_ = false;
    bool showFixed_ = false;
    bool autoSize_ = false;
    bool pressed_ = false;
    QImage over_;
    QImage fixed_;
    QImage normal_;
    QImage shown_;
};

// The window's button of that object name, or nullptr when it has none.
TVintorImage* FindButton(QWidget* form, const QString& name);
