#pragma once

#include <QImage>
#include <QString>

namespace output {

// Modules of white around a QR code, as readers expect them.
constexpr int QrQuietZone = 4;

// The QR code of a text (UTF-8, error correction level M) as a picture of
// one pixel per module, black on white, with the quiet zone around it; a
// null image when the text is empty or too long for a QR code.
QImage qrCodeImage(const QString& text);

} // namespace output
