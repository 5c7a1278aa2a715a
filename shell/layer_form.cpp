/*
 * Runs the layer properties dialog as one reused window that works on a copy. ShowLayerProperties
 * fills the copy and the controls and notes the layer list's serial; chosen and measured colours
 * then change only the controls. OK reads the controls into the copy, cancel does not, and both
 * pass it to the main window with an index checked against that serial. FormCreate must have run
 * before either button is used, since it supplies the main window.
 */
#include "shell/layer_form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QValidator>

#include "controls/vintor_image.h"
#include "forms/pictures.h"
#include "model/layer_commands.h"
#include "platform/qt/bind_handler.h"
#include "platform/qt/canvas.h"
#include "platform/qt/color_dialog.h"
#include "platform/plain/cp1250.h"
#include "platform/qt/handler.h"
#include "platform/qt/layout.h"
#include "platform/qt/message_box.h"
#include "platform/qt/paint_box.h"
#include "platform/qt/qt_text.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/main_state.h"

// A layer name is stored as code page 1250 bytes: a character without a byte there could not
// come back from the mask file, so the name box refuses it (and the box holds at most the 31
// bytes a stored name keeps).
class TNameValidator : public QValidator {
public:
    using QValidator::QValidator;

    // Works on whole code points, so a character outside the 16-bit range is tested once and
    // reported whole. Empty text is Acceptable too, which leaves that case to the OK handler.
    State validate(QString& input, int&) const override
    {
        for (const char32_t c : input.toUcs4())
            if (!cp1250::FromUnicode(c)) {
                refused = QString::fromUcs4(&c, 1);
                return Invalid;
            }
        return Acceptable;
    }

    mutable QString refused;  // the last character refused, until it has been reported
};

TeLayer::TeLayer(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setupUi(this);
    setFixedSize(255, 175);
    AssignFormPictures(this, QStringLiteral("layer"));
    AlignClient(PaintBox1);
    nameValidator_ = new TNameValidator(lName);
    lName->setValidator(nameValidator_);

    OnClicked(VintorImage1, this, &TeLayer::VintorImage1Click);
    OnClicked(VintorImage2, this, &TeLayer::VintorImage2Click);
    realColor->OnClick = [this](TPanel*) { RunHandler([&] { realColorClick(); }); };
    maskColor->OnClick = [this](TPanel*) { RunHandler([&] { maskColorClick(); }); };
    connect(lName, &QLineEdit::returnPressed, this, [this] { RunHandler([&] { VintorImage1Click(); }); });
    connect(lName, &QLineEdit::inputRejected, this, [this] { RunHandler([&] { ShowNameRefusal(); }); });
    PaintBox1->OnPaint = [this](TPaintBox* s, QPainter& p) { PaintBox1Paint(s, p); };
}

void TeLayer::FormCreate()
{
    mainForm_ = Form1;
    if (mainForm_)
        mainForm_->WallColorMeasured = [this](std::optional<TColor> measured) { WallColorMeasured(measured); };
    // rect() starts at (0, 0), so its centre is half the size, (127, 87) for 255 by 175, and
    // subtracting it centres the window.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

int TeLayer::KeptLayerIndex() const
{
    if (EditedLayerIndex == NewLayerIndex) return NewLayerIndex;
    // Opened for layer 2 at serial 7, this gives 2 while the serial is still 7 and LostLayerIndex
    // once it is 8.
    return EditedLayerSerial == Main::Project.LayerListSerial ? EditedLayerIndex : LostLayerIndex;
}

void TeLayer::realColorClick()
{
    if (const auto chosen = ExecuteColorDialog(realColor->Color(), this)) realColor->SetColor(*chosen);
}

void TeLayer::maskColorClick()
{
    if (const auto chosen = ExecuteColorDialog(maskColor->Color(), this)) maskColor->SetColor(*chosen);
}

void TeLayer::VintorImage1Click()
{
    // Converted first: if this throws, EditedLayer is still unchanged and the dialog stays open.
    EditedLayer.Name = ToCp1250(lName->text());
    EditedLayer.RealColor = realColor->Color();
    EditedLayer.MaskColor = maskColor->Color();
    if (EditedLayer.Name.empty()) return;  // the dialog stays open and the measure goes on
    mainForm_->ApplyLayerProperties(EditedLayer, KeptLayerIndex(), true);
    hide();  // also when the name was refused
}

void TeLayer::VintorImage2Click()
{
    // The controls are not read here, so typed text and picked colours stay behind in them until
    // the next ShowLayerProperties overwrites them.
    mainForm_->ApplyLayerProperties(EditedLayer, KeptLayerIndex(), false);
    hide();
}

int TeLayer::PaintBox1Paint(TPaintBox*, QPainter& painter)
{
    return PaintStrip(painter, Image1->pixmap().toImage(), width());
}

void TeLayer::WallColorMeasured(std::optional<TColor> Measured)
{
    if (Measured) realColor->SetColor(*Measured);
    show();
    raise();
    activateWindow();
}

// The two buttons use hide(), which sends no close event and so is not blocked here.
void TeLayer::closeEvent(QCloseEvent* event) { event->ignore(); }

void TeLayer::ShowNameRefusal()
{
    // Also raised for text beyond the box's length, which needs no message.
    if (nameValidator_->refused.isEmpty()) return;
    const QString character = nameValidator_->refused;
    // Cleared before the message opens, so that a later rejection for length alone finds it empty
    // and is not blamed on this character.
    nameValidator_->refused.clear();
    ApplicationMessageBox(QStringLiteral("Znak „%1“ nelze použít v názvu vrstvy: název smí obsahovat "
                                         "jen znaky české znakové sady (Windows-1250).")
                              .arg(character),
                          QStringLiteral("Chyba"), MB_ICONERROR);
}

void ShowLayerProperties(TLayer& Layer, TColor NewMaskColor, int Index)
{
    // Layer is the caller's object, so these defaults reach the caller as well; they must be set
    // before the copy and the controls are filled from it.
    if (NewMaskColor >= 0) {
        Layer.Name.clear();
        Layer.RealColor = 0xD0D0D0;
        Layer.MaskColor = NewMaskColor;
    }
    TeLayer& dialog = *eLayer;
    dialog.EditedLayerIndex = Index;
    dialog.EditedLayer = Layer;
    dialog.EditedLayerSerial = Main::Project.LayerListSerial;
    dialog.lName->setText(FromCp1250(Layer.Name));
    dialog.realColor->SetColor(Layer.RealColor);
    dialog.maskColor->SetColor(Layer.MaskColor);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}
