/*
 * Asks for a file to open or to save, through the modal hook when one is set and through Qt's file
 * dialog otherwise. The hook receives the filter as the program wrote it, while Qt's dialog gets
 * it rewritten by QtNameFilters. An empty name means that nothing was chosen, and it passes
 * through WithDefaultExtension unchanged.
 */
#include "platform/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "platform/dialog_owner.h"
#include "platform/modal.h"

namespace {

// "*.jpg" as "*.[jJ][pP][gG]": Qt's own dialog compares names with their letter case.
QString AnyCase(const QString& pattern)
{
    QString out;
    for (const QChar c : pattern) {
        // Digits, dots, stars and letters without two cases are copied as they are; brackets
        // around them would add nothing.
        if (c.isLetter() && c.toLower() != c.toUpper())
            out += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

}  // namespace

QString QtNameFilters(const QString& Filter)
{
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList filters;
    // Steps over caption and pattern pairs: "A|*.jpg;*.png" becomes "A (*.[jJ][pP][gG]
    // *.[pP][nN][gG])". A last caption without a pattern is dropped, since i + 1 must still be a
    // valid index.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) patterns << AnyCase(p.trimmed());
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

QString OpenPictureDialog(QWidget* Owner, const QString& Filter)
{
    if (const TModalHook& hook = ModalHook()) {
        TModalRequest request;
        request.kind = TModalRequest::Kind::OpenDialog;
        request.text = Filter;
        request.owner = Owner;
        return hook(request).value;
    }
    QFileDialog dialog(Owner);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(QtNameFilters(Filter).split(QStringLiteral(";;")));
    // The captions alone, as the filter names them; the case-blind patterns stay unseen.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    OpenAboveOwner(&dialog);
    // The list is checked as well as the result, because front() needs at least one entry.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

QString WithDefaultExtension(const QString& Name, const QString& DefaultExt)
{
    // With "jpg" as the default, "photo" becomes "photo.jpg", but "photo.v2" stays, since the text
    // after its last dot counts as an extension.
    if (Name.isEmpty() || DefaultExt.isEmpty() || !QFileInfo(Name).suffix().isEmpty()) return Name;
    return Name + QLatin1Char('.') + DefaultExt;
}

QString SaveFileDialog(QWidget* Owner, const QString& Filter, const QString& DefaultExt)
{
    if (const TModalHook& hook = ModalHook()) {
        TModalRequest request;
        request.kind = TModalRequest::Kind::SaveDialog;
        request.text = Filter;
        request.owner = Owner;
        return WithDefaultExtension(hook(request).value, DefaultExt);
    }
    QFileDialog dialog(Owner);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(QtNameFilters(Filter).split(QStringLiteral(";;")));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // Qt returns an existing file without asking whether to replace it, so the caller gets no sign
    // that the name is taken.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(DefaultExt);
    OpenAboveOwner(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // Qt has appended the extension already; a name it left alone is left alone here too.
    return WithDefaultExtension(dialog.selectedFiles().front(), DefaultExt);
}
