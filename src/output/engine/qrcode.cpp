#include "output/engine/qrcode.h"

#include <qrencode.h>

#include <memory>

namespace output {

QImage qrCodeImage(const QString& text) {
    if (text.isEmpty())
        return {};
    const QByteArray bytes = text.toUtf8();
    const std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), QRcode_free);
    if (!code)
        return {};
    // One bit a pixel, black first: the PDF takes it as it is, with no
    // lossy compression to blur the modules' edges.
    const int size = code->width + 2 * QrQuietZone;
    QImage image(size, size, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.fill(1);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // The lowest bit of a module is set where it is dark.
            if (code->data[y * code->width + x] & 1)
                image.setPixel(x + QrQuietZone, y + QrQuietZone, 0);
        }
    }
    return image;
}

} // namespace output
