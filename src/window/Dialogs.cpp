/*
 * Puts the window's questions to the user through Qt's dialogs. qtDialogs() binds one callable per
 * question to the window; a file question goes on to chooseFile(), which sets up a QFileDialog
 * from it and waits until the user closes it.
 */
#include "window/Dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>

#include "app/Controls.h"
#include "window/Picture.h"

namespace {

// "Рисунок SVG (*.svg)" gives "svg".
QString suffixOf(const QString &filter)
{
    // Takes the first pattern alone: "Images (*.png *.jpg)" gives "png", while "All files (*)" has
    // no match and gives an empty text.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString chooseFile(QWidget *window, const FileQuestion &q)
{
    QFileDialog d(window, q.title, q.folder);
    d.setNameFilters(q.filters);
    if (q.save) {
        d.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without an extension gets the chosen filter's.
        d.setDefaultSuffix(suffixOf(q.filters.value(0)));
        QObject::connect(&d, &QFileDialog::filterSelected,
                         [&d](const QString &f) { d.setDefaultSuffix(suffixOf(f)); });
    } else {
        d.setFileMode(QFileDialog::ExistingFile);
    }
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().constFirst();
}

} // namespace

Dialogs qtDialogs(QWidget *window)
{
    // The callables keep the bare window pointer, so they must not be called once the window is
    // gone.
    return {
        .chooseFile = [window](const FileQuestion &q) { return chooseFile(window, q); },
        .warn =
            [window](const QString &text) {
                QMessageBox::warning(window, QString::fromUtf8(programName()), text);
            },
        .inform =
            [window](const QString &text) {
                QMessageBox::information(window, QString::fromUtf8(programName()), text);
            },
        .print = [window](const Surface &s) { printPictureWithDialog(s, window); },
    };
}
